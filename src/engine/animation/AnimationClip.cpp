/*
 * Loads animation clips from design data and answers time queries on them. Parse reads length and
 * frame rate, then tracks and events; Link later fills in the sprite pointers from the ids Parse
 * stored. During play, LocalTime maps running time into the clip, the At methods step through
 * sprite and active keys, and CollectEvents takes unwrapped times to find the events passed. Keys
 * and events must be in time order for these lookups to work.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"

namespace engine {

// Returns the last key at or before the time, or the first key's sprite when the time lies before
// it. With keys at 0, 0.25 and 0.5, time 0.3 gives the second and 0.5 the third. The early break
// depends on ascending key times.
const Sprite* ClipSpriteTrack::At(float time) const {
    const Sprite* s = keys.empty() ? nullptr : keys.front().sprite;
    for (auto& k : keys) {
        if (k.time > time) break;
        s = k.sprite;
    }
    return s;
}

bool ClipActiveTrack::At(float time) const {
    // A track without keys reads as active; before the first key, that key's value holds.
    bool v = keys.empty() ? true : keys.front().value;
    for (auto& k : keys) {
        if (k.time > time) break;
        v = k.value;
    }
    return v;
}

int AnimationClip::FrameCount() const {
    // Rounds rather than truncates, so a product just under a whole number still gives the full
    // count: 0.5 s at 12 frames per second is 6.
    return static_cast<int>(std::nearbyint(static_cast<double>(length) * frameRate));
}

// With length 2, a looping clip maps 5 to 1 and -0.5 to 1.5, while a clip that does not loop
// clamps them to 2 and 0. A clip of no length stays at 0, which also keeps fmod from a zero
// divisor.
float AnimationClip::LocalTime(double playTime) const {
    if (length <= 0.0f) return 0.0f;
    if (loop) {
        // A clip mostly plays its first or second lap: there fmod's result is playTime itself or
        // playTime - length, both exact, so the same bits without the division.
        const auto len = static_cast<double>(length);
        if (playTime >= 0 && playTime < len) return static_cast<float>(playTime);
        if (playTime >= len && playTime < 2 * len) return static_cast<float>(playTime - len);
        double r = std::fmod(playTime, len);
        // The result of fmod takes the sign of playTime, so a negative remainder is shifted up by
        // one lap.
        if (r < 0) r += length;
        return static_cast<float>(r);
    }
    if (playTime <= 0) return 0.0f;
    if (playTime >= length) return length;
    return static_cast<float>(playTime);
}

void AnimationClip::SortEvents() {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out, int maxCycles) const {
    if (events.empty()) return;
    if (to == from && !includeFrom) return;
    const bool forward = to >= from;
    // The start is left out and the end included, so steps that follow on from each other neither
    // repeat nor skip an event on their shared boundary: one at 0.5 fires in the step 0 to 0.5,
    // not in 0.5 to 1.
    auto take = [&](double t) {
        if (forward) return (t > from || (includeFrom && t == from)) && t <= to;
        return (t < from || (includeFrom && t == from)) && t >= to;
    };
    if (!loop || length <= 0.0f) {
        if (forward) {
            for (auto& e : events)
                if (take(e.time)) out.push_back(&e);
        } else {
            // Events are stored in ascending time, so backward play walks them from the end.
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (take(it->time)) out.push_back(&*it);
        }
        return;
    }
    const double len = length;
    // Rounding down, not towards zero, gives negative times their proper cycle. With length 2,
    // times 1.5 and 4.5 fall in cycles 0 and 2.
    long long k0 = static_cast<long long>(std::floor(from / len));
    long long k1 = static_cast<long long>(std::floor(to / len));
    if (forward) {
        // An event at the very end of cycle k-1 and one at the start of cycle k share an instant;
        // start one cycle early so the former is seen.
        --k0;
        // Bounds the work when time jumps far ahead; events in cycles past the limit are left out.
        k1 = std::min(k1, k0 + maxCycles);
        for (long long k = k0; k <= k1; ++k) {
            // Moves the clip's event times into unwrapped time. With length 2 and an event at 0.5,
            // going from 1.5 to 4.5 tests -1.5, 0.5, 2.5 and 4.5 and takes the last two.
            double base = static_cast<double>(k) * len;
            for (auto& e : events)
                if (take(base + e.time)) out.push_back(&e);
        }
    } else {
        ++k0;
        k1 = std::max(k1, k0 - maxCycles);
        for (long long k = k0; k >= k1; --k) {
            double base = static_cast<double>(k) * len;
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (take(base + it->time)) out.push_back(&*it);
        }
    }
}

namespace {

// A key's time from "time" or "frame", checked against the clip.
float KeyTime(const DataReader& k, float length, float frameRate) {
    bool hasTime = k.Has("time"), hasFrame = k.Has("frame");
    if (hasTime && hasFrame) {
        k.Error("frame", "give either time or frame, not both");
        return 0;
    }
    if (hasFrame) {
        // The small margin keeps the last frame usable when the float length falls just short: 0.7
        // at 10 frames per second multiplies to slightly under 7, which would otherwise round down
        // to 6.
        int maxFrame = static_cast<int>(std::floor(static_cast<double>(length) * frameRate + 1e-4));
        int f = k.Int("frame", 0, maxFrame);
        return static_cast<float>(f / static_cast<double>(frameRate));
    }
    if (!hasTime) {
        k.Error("time", "is missing (give time or frame)");
        return 0;
    }
    return k.Float("time", 0, length);
}

// One float curve that a track expands into: "position" gives two, reading x and y, while
// "position.x" gives one, reading "value".
struct Component {
    ClipProperty property;
    const char* field;  // key field carrying this component
};

// Builds the curve of one component from the keys; interpolation: 0 linear, 1 smooth, 2 constant.
AnimationCurve BuildCurve(const std::vector<float>& times, const std::vector<float>& values,
                          int interpolation) {
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < times.size(); ++i) keys.emplace_back(times[i], values[i]);
    AnimationCurve curve(std::move(keys));
    if (interpolation == 0) {
        curve.MakeLinear();
    } else if (interpolation == 2) {
        std::vector<Keyframe> k = curve.keys();
        // Infinite tangents make the curve hold each key's value until the next key.
        for (auto& key : k) key.inTangent = key.outTangent = std::numeric_limits<float>::infinity();
        curve.SetKeys(std::move(k));
    } else {
        std::vector<Keyframe> k = curve.keys();
        for (std::size_t i = 0; i < k.size(); ++i) {
            // The first and last keys stay flat, so motion eases in and out. Inner keys take the
            // slope between their neighbours: for values 0, 2, 6 at times 0, 1, 2 the middle slope
            // is (6 - 0) / 2 = 3.
            float slope = 0;
            if (i > 0 && i + 1 < k.size()) {
                float dt = k[i + 1].time - k[i - 1].time;
                slope = dt > 0 ? (k[i + 1].value - k[i - 1].value) / dt : 0.0f;
            }
            k[i].inTangent = k[i].outTangent = slope;
        }
        curve.SetKeys(std::move(k));
    }
    return curve;
}

// Appends one data track to the matching list of the clip. The clip's length and frame rate must
// be set beforehand, since key times are converted and checked with them.
void ReadTrack(DataReader& t, AnimationClip& clip) {
    // A float property added here also needs a branch below; without one it has no components and
    // produces no track.
    static const std::vector<std::string_view> kProps = {
        "sprite",     "active",     "position", "scale",   "rotation", "color",   "alpha",   "position.x",
        "position.y", "position.z", "scale.x",  "scale.y", "color.r",  "color.g", "color.b", "color.a"};
    int prop = t.Enum("property", kProps);
    std::string path = t.OptString("path", "");
    auto keys = t.List("keys", 1);

    // Key times must increase.
    std::vector<float> times;
    for (auto& k : keys) {
        float time = KeyTime(k, clip.length, clip.frameRate);
        // Equal times are refused as well, so each key has its own instant.
        if (!times.empty() && time <= times.back()) k.Error("time", "keys must be in increasing time");
        times.push_back(time);
    }

    const std::string_view name = kProps[static_cast<std::size_t>(prop)];
    if (name == "sprite") {
        ClipSpriteTrack track{path, {}};
        // Only the id is stored now; the sprite pointer stays null until Link.
        for (std::size_t i = 0; i < keys.size(); ++i)
            track.keys.push_back({times[i], keys[i].Ref("sprite", SpriteRegistry::kType).id, nullptr});
        clip.spriteTracks.push_back(std::move(track));
        return;
    }
    if (name == "active") {
        ClipActiveTrack track{path, {}};
        for (std::size_t i = 0; i < keys.size(); ++i) track.keys.push_back({times[i], keys[i].Bool("value")});
        clip.activeTracks.push_back(std::move(track));
        return;
    }

    int interpolation = t.OptEnum("interpolation", {"linear", "smooth", "constant"}, 0);
    std::vector<Component> comps;
    bool colorKeys = false;
    if (name == "position")
        comps = {{ClipProperty::PositionX, "x"}, {ClipProperty::PositionY, "y"}};
    else if (name == "scale")
        comps = {{ClipProperty::ScaleX, "x"}, {ClipProperty::ScaleY, "y"}};
    else if (name == "rotation")
        comps = {{ClipProperty::RotationZ, "value"}};
    else if (name == "alpha")
        comps = {{ClipProperty::ColorA, "value"}};
    else if (name == "color") {
        comps = {{ClipProperty::ColorR, "r"},
                 {ClipProperty::ColorG, "g"},
                 {ClipProperty::ColorB, "b"},
                 {ClipProperty::ColorA, "a"}};
        // Colour keys hold a single "color" field, so the component field names above are not read
        // for them.
        colorKeys = true;
    } else if (name == "position.x")
        comps = {{ClipProperty::PositionX, "value"}};
    else if (name == "position.y")
        comps = {{ClipProperty::PositionY, "value"}};
    else if (name == "position.z")
        comps = {{ClipProperty::PositionZ, "value"}};
    else if (name == "scale.x")
        comps = {{ClipProperty::ScaleX, "value"}};
    else if (name == "scale.y")
        comps = {{ClipProperty::ScaleY, "value"}};
    else if (name == "color.r")
        comps = {{ClipProperty::ColorR, "value"}};
    else if (name == "color.g")
        comps = {{ClipProperty::ColorG, "value"}};
    else if (name == "color.b")
        comps = {{ClipProperty::ColorB, "value"}};
    else if (name == "color.a")
        comps = {{ClipProperty::ColorA, "value"}};

    // A position track may animate z too when its keys say so.
    if (name == "position" && !keys.empty() && keys.front().Has("z"))
        comps.push_back({ClipProperty::PositionZ, "z"});

    // One list per component, each filled in key order, so entry i matches times[i].
    std::vector<std::vector<float>> values(comps.size());
    for (auto& k : keys) {
        if (colorKeys) {
            Color c = k.ColorField("color");
            // The order must match the r, g, b, a order of comps.
            values[0].push_back(c.r);
            values[1].push_back(c.g);
            values[2].push_back(c.b);
            values[3].push_back(c.a);
            continue;
        }
        for (std::size_t c = 0; c < comps.size(); ++c) values[c].push_back(k.Float(comps[c].field));
    }
    // Each component becomes a float track of its own with the same path, so a "position" track
    // with x and y adds two.
    for (std::size_t c = 0; c < comps.size(); ++c)
        clip.floatTracks.push_back({path, comps[c].property, BuildCurve(times, values[c], interpolation)});
}

}  // namespace

AnimationClip AnimationClip::Parse(DataReader& r) {
    AnimationClip clip;
    clip.name = r.RecordId();
    // Read ahead of tracks and events, whose times depend on length and frame rate. The minimum
    // keeps a parsed length above zero, as the loop arithmetic divides by it.
    clip.length = r.Float("length", 1e-4f, 3600.0f);
    clip.frameRate = r.OptFloat("frameRate", 60.0f, 1.0f, 1000.0f);
    clip.loop = r.OptBool("loop", false);
    for (DataReader& t : r.OptList("tracks")) ReadTrack(t, clip);
    for (DataReader& e : r.OptList("events")) {
        AnimationEvent ev;
        ev.time = KeyTime(e, clip.length, clip.frameRate);
        ev.functionName = e.String("function");
        // Each argument present overwrites ev.arg, so the count is what reveals that more than one
        // was given.
        int args = 0;
        if (e.Has("int")) {
            ev.arg = e.Int("int");
            ++args;
        }
        if (e.Has("float")) {
            ev.arg = e.Float("float");
            ++args;
        }
        if (e.Has("string")) {
            ev.arg = e.OptString("string");
            ++args;
        }
        if (e.Has("ref")) {
            ev.arg = e.AnyRef("ref");
            ++args;
        }
        if (args > 1) e.Error("", "an event takes at most one argument (int, float, string or ref)");
        clip.events.push_back(std::move(ev));
    }
    // Unlike keys, events may be listed in any order in the data; CollectEvents needs them sorted
    // to return them in play order.
    clip.SortEvents();
    return clip;
}

// Runs after Parse, turning stored sprite ids into pointers. An empty id gives null, meaning no
// sprite from that key on.
void AnimationClip::Link(AnimationClip& clip, DataLinkContext& ctx) {
    for (auto& track : clip.spriteTracks)
        for (auto& key : track.keys)
            key.sprite = key.spriteId.empty()
                             ? nullptr
                             : ctx.registry().Find<Sprite>(SpriteRegistry::kType, key.spriteId);
}

void AnimationClip::Register(DataRegistry& data) {
    // Hands the registry both steps: Parse to build a clip and Link to complete its sprite keys.
    data.RegisterType<AnimationClip>(kType, "animation", "clips", &AnimationClip::Parse,
                                     &AnimationClip::Link);
}

}  // namespace engine

#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/MethodArg.h"
#include "engine/render/Sprite.h"

namespace engine {

class DataReader;
class DataRegistry;
class DataLinkContext;

// The float properties a clip can animate on the object at a track's path.
enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,  // local position
    ScaleX,
    ScaleY,     // local scale
    RotationZ,  // local z rotation, degrees
    ColorR,
    ColorG,
    ColorB,
    ColorA,  // the object's sprite renderer colour
};

struct ClipFloatTrack {
    std::string path;  // child path from the animated object ("" itself, "Body/Arm" a grandchild)
    ClipProperty property = ClipProperty::PositionX;
    AnimationCurve curve;
};

struct ClipSpriteKey {
    float time = 0;
    std::string spriteId;
    const Sprite* sprite = nullptr;  // resolved when the data links
};

// Sprite frames: each key's sprite holds until the next key.
struct ClipSpriteTrack {
    std::string path;
    std::vector<ClipSpriteKey> keys;
    const Sprite* At(float time) const;
};

struct ClipActiveKey {
    float time = 0;
    bool value = true;
};

// The object's active flag, stepped like sprite frames.
struct ClipActiveTrack {
    std::string path;
    std::vector<ClipActiveKey> keys;
    bool At(float time) const;
};

// A named method called on every component of the animated object when play passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MethodArg arg;
};

// An animation clip (design data, type "animationClip", in data/animation/*.json, section "clips"):
//
//   { "id": "hero_jab", "length": 0.5, "frameRate": 12, "loop": false,
//     "tracks": [
//       { "property": "sprite", "keys": [ {"frame": 0, "sprite": "hero_jab_0"}, {"frame": 3, "sprite": "hero_jab_1"} ] },
//       { "property": "position", "path": "Body", "interpolation": "linear",
//         "keys": [ {"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 0.3, "y": 0} ] },
//       { "property": "scale" | "color" | "alpha" | "rotation" | "active" | "position.x" | ..., "keys": [...] } ],
//     "events": [ {"frame": 3, "function": "ActivateAttack", "ref": {"type": "attack", "id": "jab"}},
//                 {"time": 0.45, "function": "PlaySound", "string": "whoosh"} ] }
//
// Key and event times are given as "time" (seconds) or "frame" (time = frame / frameRate) and lie in
// [0, length]. Interpolation of float tracks: "linear" (default), "smooth" or "constant". Colour keys
// carry "color"; alpha, rotation and single-component keys carry "value"; active keys a bool "value".
// An event carries at most one argument: "int", "float", "string" or "ref".
class AnimationClip {
public:
    static constexpr const char* kType = "animationClip";

    std::string name;
    float length = 1.0f;
    float frameRate = 60.0f;
    bool loop = false;
    std::vector<ClipFloatTrack> floatTracks;
    std::vector<ClipSpriteTrack> spriteTracks;
    std::vector<ClipActiveTrack> activeTracks;
    std::vector<AnimationEvent> events;  // by time; equal times keep their data order

    // The nearest integer to length x frame rate.
    int FrameCount() const;
    // Time within the clip for a time since the clip started: wraps when looping, else clamps.
    float LocalTime(double playTime) const;

    // Appends the events play passes when going from `from` to `to` (times since the clip started,
    // unwrapped: a looping clip repeats its events every cycle). Forward play takes (from, to],
    // backward play [to, from), in play order; `includeFrom` also takes events exactly at `from` (the
    // first step after entering). At most `maxCycles` loop cycles are scanned in one call.
    void CollectEvents(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out,
                       int maxCycles = 64) const;

    // Sorts events by time (stable); call after editing `events` by hand.
    void SortEvents();

    static AnimationClip Parse(DataReader& r);

    // A clip's length; no clip lasts 0 s (an action without its clip ends at once).
    static float LengthOf(const AnimationClip* clip) { return clip ? clip->length : 0.0f; }
    static void Link(AnimationClip& clip, DataLinkContext& ctx);
    static void Register(DataRegistry& data);
};

}  // namespace engine

/*
 * Plays one clip at a time on its object, applying the pose and then sending the events passed in
 * each step. Play sets up current_, time_ and the flags, and nothing is posed until the animation
 * system, joined in OnEnable and left in OnDisable, calls AnimationStep. Clips are added by
 * pointer or registry id but played by name.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>

#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace engine {

// Copies the settings and the clip list only. The copy starts stopped at time 0, with its own
// bindings and with Start still to come.
ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Component(other),
      AnimationSystem::Client(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      useUnscaledTime(other.useUnscaledTime),
      speed(other.speed),
      clips_(other.clips_) {}

ClipPlayer::~ClipPlayer() {
    AnimationSystem::Get().Remove(this);
}

// Null and clips already listed are ignored. The default clip is not added to this list, so
// GetClipCount leaves it out.
void ClipPlayer::AddClip(const AnimationClip* c) {
    if (c && std::find(clips_.begin(), clips_.end(), c) == clips_.end()) clips_.push_back(c);
}

bool ClipPlayer::AddClip(std::string_view clipId) {
    const AnimationClip* c = DataRegistry::Main().Find<AnimationClip>(AnimationClip::kType, clipId);
    if (!c) {
        Log::Warning("ClipPlayer on \"" + (gameObject() ? gameObject()->name() : std::string()) +
                     "\": no clip \"" + std::string(clipId) + "\"");
        return false;
    }
    AddClip(c);
    return true;
}

// The default clip wins over a listed one of the same name, and among listed clips the first added
// wins.
const AnimationClip* ClipPlayer::GetClip(std::string_view name) const {
    if (clip && clip->name == name) return clip;
    for (const AnimationClip* c : clips_)
        if (c->name == name) return c;
    return nullptr;
}

// Restarts even a clip already playing. A missing default clip gives false without a warning.
bool ClipPlayer::Play() {
    if (!clip) return false;
    current_ = clip;
    time_ = 0;
    playing_ = true;
    fresh_ = true;
    return true;
}

bool ClipPlayer::Play(std::string_view name) {
    const AnimationClip* c = GetClip(name);
    if (!c) {
        Log::Warning("ClipPlayer on \"" + (gameObject() ? gameObject()->name() : std::string()) +
                     "\": no clip named \"" + std::string(name) + "\" to play");
        return false;
    }
    current_ = c;
    time_ = 0;
    playing_ = true;
    fresh_ = true;
    return true;
}

// Keeps the clip and its time, so currentClip() and time() still answer.
void ClipPlayer::Stop() {
    playing_ = false;
}

void ClipPlayer::Stop(std::string_view name) {
    if (current_ && current_->name == name) playing_ = false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return isPlaying() && current_->name == name;
}

float ClipPlayer::GetClipLength(std::string_view name) const {
    if (const AnimationClip* c = GetClip(name)) return c->length;
    Log::Warning("ClipPlayer on \"" + (gameObject() ? gameObject()->name() : std::string()) +
                 "\": no clip named \"" + std::string(name) + "\"");
    return 0.0f;
}

void ClipPlayer::Advance(float deltaTime) {
    if (!playing_ || !current_ || !gameObject()) return;
    const AnimationClip* c = current_;
    double from = time_;
    double to = time_ + static_cast<double>(deltaTime) * speed;
    // Ends exactly on the last moment: length 1, time 0.9 and a step of 0.2 give 1.0, not 1.1.
    if (!c->loop && to >= c->length) to = c->length;
    events_.clear();
    c->CollectEvents(from, to, fresh_, events_);
    fresh_ = false;
    time_ = to;
    bindings_.Apply(gameObject(), *c, c->LocalTime(time_), 1.0f);
    // Done before the events go out, so a handler that calls Play on the last event is not stopped
    // again here.
    if (!c->loop && time_ >= c->length) playing_ = false;
    if (events_.empty()) return;
    std::vector<const AnimationEvent*> fired;
    fired.swap(events_);
    GameObject* go = gameObject();
    for (const AnimationEvent* e : fired) {
        // A handler may destroy or disable this object; the remaining events are then dropped.
        if (!alive() || !isActiveAndEnabled()) break;
        go->SendMessage(e->functionName, e->arg, true);
    }
}

void ClipPlayer::Start() {
    started_ = true;
    // A clip that was set playing before Start is left to run on.
    if (playAutomatically && clip && !playing_) Play();
}

void ClipPlayer::OnEnable() {
    AnimationSystem::Get().Add(this);
    // On the first enable started_ is still false if Start has not run, which leaves the first
    // automatic play to Start.
    if (started_ && playAutomatically && clip) Play();
}

void ClipPlayer::OnDisable() {
    AnimationSystem::Get().Remove(this);
    playing_ = false;
}

void ClipPlayer::AnimationStep(float scaledDeltaTime, float unscaledDeltaTime) {
    Advance(useUnscaledTime ? unscaledDeltaTime : scaledDeltaTime);
}

}  // namespace engine

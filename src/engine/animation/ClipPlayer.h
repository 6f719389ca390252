#pragma once
#include <string_view>
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Component.h"

namespace engine {

// Plays single clips by name with no state machine (UI pop-ins, chests opening): Play(name) starts
// a clip from its start, a non-looping clip stops by itself at its end (its last pose stays), and
// its events reach every component of the object as the Animator's do. Advanced in the Animation
// phase on scaled time unless useUnscaledTime.
class ClipPlayer : public Component, public AnimationSystem::Client {
public:
    ClipPlayer() = default;
    ClipPlayer(const ClipPlayer& other);
    ~ClipPlayer() override;

    const AnimationClip* clip = nullptr;  // the default clip, played by Play() and automatically
    bool playAutomatically = true;        // plays the default clip when it starts and on each re-enable
    bool useUnscaledTime = false;
    float speed = 1.0f;

    void AddClip(const AnimationClip* c);
    // By id from the main registry; an unknown id warns.
    bool AddClip(std::string_view clipId);
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Plays the default clip / the named one from its start; false (and a warning for a name it
    // does not have) when there is nothing to play.
    bool Play();
    bool Play(std::string_view name);
    // Stops playing (the pose stays where it is).
    void Stop();
    void Stop(std::string_view name);

    bool isPlaying() const { return current_ && playing_; }
    bool IsPlaying(std::string_view name) const;
    // A clip's length by name; 0 and a warning when it has no such clip.
    float GetClipLength(std::string_view name) const;
    const AnimationClip* currentClip() const { return current_; }
    float time() const { return static_cast<float>(time_); }

    void Advance(float deltaTime);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationStep(float scaledDeltaTime, float unscaledDeltaTime) override;

private:
    std::vector<const AnimationClip*> clips_;
    const AnimationClip* current_ = nullptr;
    double time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;
    bool started_ = false;
    AnimationBindings bindings_;
    std::vector<const AnimationEvent*> events_;
};

}  // namespace engine

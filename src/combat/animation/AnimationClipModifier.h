#pragma once

namespace engine {
class AnimationClip;
}

// A clip played over a chosen duration (-1: its own length).
struct AnimationClipModifier {
    const engine::AnimationClip* animationClip = nullptr;
    float desiredDuration = -1.0f;

    float GetDesiredDuration() const;
    // Clip length / desired duration; 0 without a clip or for a zero duration.
    float modifiedSpeed() const;
    float GetModifiedSpeed() const { return modifiedSpeed(); }
};

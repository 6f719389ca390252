#pragma once

namespace engine {
class AnimationClip;
}

// A clip retimed to play as if it had targetFrameCount frames.
struct ModifiedClip {
    const engine::AnimationClip* animationClip = nullptr;
    int targetFrameCount = 0;

    ModifiedClip() = default;
    // Plays at its own speed until an author changes the target.
    explicit ModifiedClip(const engine::AnimationClip* clip);

    // The nearest integer to length x frame rate; 0 without a clip.
    int currentFrameCount() const;
    int GetAnimationFrameCount() const { return currentFrameCount(); }
    // currentFrameCount / targetFrameCount; 0 without a clip or without a target.
    float scaledSpeed() const;
    // Length / scaledSpeed + 0.05 s; 0 without a clip.
    float mLenght() const;
    float GetModifiedLength() const { return mLenght(); }
    // When a clip is set, the target becomes its own frame count.
    void OnAnimationClipChanged();
};

/*
 * Retimes a clip by a ratio of frame counts: 30 frames of its own against a target of 60 give
 * speed 0.5, and a 1 s clip then lasts 1 / 0.5 + 0.05 = 2.05 s.
 */
#include "combat/animation/ModifiedClip.h"

#include "engine/animation/AnimationClip.h"

ModifiedClip::ModifiedClip(const engine::AnimationClip* clip) : animationClip(clip) {
    OnAnimationClipChanged();
}

int ModifiedClip::currentFrameCount() const {
    return animationClip ? animationClip->FrameCount() : 0;
}

float ModifiedClip::scaledSpeed() const {
    if (!animationClip || targetFrameCount == 0) return 0.0f;
    return static_cast<float>(currentFrameCount()) / static_cast<float>(targetFrameCount);
}

float ModifiedClip::mLenght() const {
    float s = scaledSpeed();
    // Also keeps a missing clip from being dereferenced below.
    if (s <= 0.0f) return 0.0f;
    return animationClip->length / s + 0.05f;
}

void ModifiedClip::OnAnimationClipChanged() {
    if (animationClip) targetFrameCount = currentFrameCount();
}

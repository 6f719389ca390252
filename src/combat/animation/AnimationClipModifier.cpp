/*
 * Converts a wanted play time into a playback speed: a 2 s clip wanted in 0.5 s gives 4.
 */
#include "combat/animation/AnimationClipModifier.h"

#include "engine/animation/AnimationClip.h"

float AnimationClipModifier::GetDesiredDuration() const {
    if (desiredDuration < 0.0f && animationClip) return animationClip->length;
    return desiredDuration;
}

float AnimationClipModifier::modifiedSpeed() const {
    if (!animationClip) return 0.0f;
    float d = GetDesiredDuration();
    // Also catches a clip of zero length.
    if (d <= 0.0f) return 0.0f;
    return animationClip->length / d;
}

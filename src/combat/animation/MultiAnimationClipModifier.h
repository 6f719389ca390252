#pragma once
#include <vector>

#include "combat/animation/AnimationClipModifier.h"

// Clips played one after another (the phases of a special).
struct MultiAnimationClipModifier {
    std::vector<AnimationClipModifier> clips;

    float GetModifiedLength() const;
    // At most `count` clips from startIndex on, stopping at the end of the list.
    float GetModifiedLength(int startIndex, int count) const;
};

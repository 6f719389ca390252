/*
 * Adds up the desired durations of a list of clips, whole or in part; an empty list gives 0.
 */
#include "combat/animation/MultiAnimationClipModifier.h"

float MultiAnimationClipModifier::GetModifiedLength() const {
    float total = 0.0f;
    for (const auto& c : clips) total += c.GetDesiredDuration();
    return total;
}

float MultiAnimationClipModifier::GetModifiedLength(int startIndex, int count) const {
    float total = 0.0f;
    if (startIndex < 0) startIndex = 0;
    const int size = static_cast<int>(clips.size());
    // Subtracting here keeps a huge count from overflowing; with 5 clips, start 3 and count 10
    // take clips 3 and 4.
    for (int i = startIndex; i < size && i - startIndex < count; ++i)
        total += clips[static_cast<std::size_t>(i)].GetDesiredDuration();
    return total;
}

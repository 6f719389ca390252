/*
 * Checks the arithmetic that retimes an animation clip, using small clips built in memory and no
 * engine fixture. A ModifiedClip compares a clip's own frame count with a target count and derives
 * a speed and a length from the two. The clip modifiers start from a wanted duration in seconds
 * instead, and the multi-clip version sums those durations over a run of phases. The modifiers
 * point at their clips rather than owning them, so the tests keep the clips as locals that live at
 * least as long.
 */
#include <gtest/gtest.h>

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationClipModifier.h"
#include "combat/animation/ModifiedClip.h"
#include "combat/animation/MultiAnimationClipModifier.h"
#include "engine/animation/AnimationClip.h"

using engine::AnimationClip;

namespace {

AnimationClip Clip(float length, float frameRate) {
    AnimationClip c;
    c.length = length;
    c.frameRate = frameRate;
    return c;
}

TEST(ModifiedClipTest, RetimesToTheTargetFrameCount) {
    const AnimationClip thirty = Clip(0.5f, 60.0f);  // 30 frames
    ModifiedClip m(&thirty);
    EXPECT_EQ(m.currentFrameCount(), 30);
    EXPECT_EQ(m.targetFrameCount, 30);  // plays at its own speed until retimed
    EXPECT_FLOAT_EQ(m.scaledSpeed(), 1.0f);
    // The length is the scaled play time plus a fixed 0.05 s, here 0.5 / 1 + 0.05. The addition is
    // not scaled by speed.
    EXPECT_FLOAT_EQ(m.GetModifiedLength(), 0.55f);

    // Speed is own frames over target frames, 30 / 20 = 1.5, so a smaller target plays faster.
    m.targetFrameCount = 20;
    EXPECT_FLOAT_EQ(m.scaledSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(m.GetModifiedLength(), 0.5f / 1.5f + 0.05f);
    m.targetFrameCount = 60;
    EXPECT_FLOAT_EQ(m.scaledSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(m.mLenght(), 1.05f);

    // Nearest frame count: 0.41 s at 12 fps is 4.92 frames.
    const AnimationClip odd = Clip(0.41f, 12.0f);
    EXPECT_EQ(ModifiedClip(&odd).GetAnimationFrameCount(), 5);
}

TEST(ModifiedClipTest, MissingClipOrTargetGivesZeroNotInfinity) {
    ModifiedClip none;
    EXPECT_EQ(none.currentFrameCount(), 0);
    EXPECT_EQ(none.scaledSpeed(), 0.0f);
    EXPECT_EQ(none.GetModifiedLength(), 0.0f);
    const AnimationClip clip = Clip(0.5f, 60.0f);
    // The clip is assigned after default construction, so the target stays 0 instead of being
    // taken from the clip.
    ModifiedClip zeroTarget;
    zeroTarget.animationClip = &clip;
    EXPECT_EQ(zeroTarget.scaledSpeed(), 0.0f);
    EXPECT_EQ(zeroTarget.GetModifiedLength(), 0.0f);
}

TEST(AnimationClipModifierTest, DesiredDurationsAndSpeeds) {
    const AnimationClip clip = Clip(0.8f, 10.0f);
    // A negative duration means the clip's own length, which gives speed 1.
    AnimationClipModifier own{&clip, -1.0f};
    EXPECT_FLOAT_EQ(own.GetDesiredDuration(), 0.8f);
    EXPECT_FLOAT_EQ(own.GetModifiedSpeed(), 1.0f);
    AnimationClipModifier fixed{&clip, 0.4f};
    EXPECT_FLOAT_EQ(fixed.GetDesiredDuration(), 0.4f);
    EXPECT_FLOAT_EQ(fixed.GetModifiedSpeed(), 2.0f);
    // A fixed duration needs no clip, but the speed does, because it divides the clip's length by
    // that duration.
    AnimationClipModifier noClip{nullptr, 0.4f};
    EXPECT_FLOAT_EQ(noClip.GetDesiredDuration(), 0.4f);
    EXPECT_EQ(noClip.GetModifiedSpeed(), 0.0f);
    EXPECT_EQ((AnimationClipModifier{&clip, 0.0f}).GetModifiedSpeed(), 0.0f);

    MultiAnimationClipModifier phases;
    const AnimationClip a = Clip(0.5f, 10), b = Clip(1.0f, 10);
    phases.clips = {{&a, -1}, {&b, 0.25f}, {&a, 0.75f}, {&b, -1}};
    EXPECT_FLOAT_EQ(phases.GetModifiedLength(), 2.5f);
    // The range starts at index 2 and is cut at the end of the list: 0.75 + 1.0 = 1.75.
    EXPECT_FLOAT_EQ(phases.GetModifiedLength(2, 5), 1.75f);  // clips 2 and 3 only
    EXPECT_FLOAT_EQ(phases.GetModifiedLength(1, 1), 0.25f);
    EXPECT_FLOAT_EQ(phases.GetModifiedLength(4, 2), 0.0f);
}

TEST(ActionClipsTest, CopyAttackClipsToModifiedKeepsEachClipsOwnFrameCount) {
    const AnimationClip a = Clip(0.5f, 12), b = Clip(0.75f, 12);
    ActionClips clips;
    // A leftover entry for the wrong clip: the copy must replace the list, not append to it.
    clips.mAttackClips.emplace_back(&b);
    clips.attackClips = {&a, &b};
    clips.CopyAttackClipsToModified();
    ASSERT_EQ(clips.mAttackClips.size(), 2u);
    EXPECT_EQ(clips.mAttackClips[0].animationClip, &a);
    EXPECT_EQ(clips.mAttackClips[0].targetFrameCount, 6);
    EXPECT_EQ(clips.mAttackClips[1].targetFrameCount, 9);
}

}  // namespace

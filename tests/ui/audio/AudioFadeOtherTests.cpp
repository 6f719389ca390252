/*
 * Checks the fading of one audio category by stepping frames of fixed length and reading the
 * players' resulting volumes. StartFade is static and works through one shared fader, which it
 * makes itself when the scene has none. The volume heard is the player's own rate times the
 * category's stored volume times how far the fade has come, so the expected numbers are products
 * of these.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/AudioTestFixture.h"
#include "ui/audio/AudioFadeOther.h"

using namespace engine;

namespace {
// A quarter second is exact in binary, so four steps add up to exactly one second and the volumes
// carry no rounding from the clock.
constexpr float kDt = 0.25f;
}

TEST_F(AudioTest, MusicFadesOutOverTwoSecondsAndStaysSilent) {
    TaggedAudioSource* music = MakePlayer("music", AudioType::BGM, 0.8f);
    TaggedAudioSource* effects = MakePlayer("hit", AudioType::SFX, 1.0f);
    Step(1, kDt);
    AudioFadeOther::StartFade(true, 2.0f, AudioType::BGM);
    TaggedAudioSource* late = MakePlayer("late music", AudioType::BGM, 1.0f);

    // Four frames are 1 s of the 2 s fade, which leaves a factor of 0.5: 0.8 * 0.5 = 0.4.
    Step(4, kDt);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.4f);  // half of its rate after 1 s
    EXPECT_TRUE(AudioFadeOther::instance->isFading);
    Step(4, kDt);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.0f);
    EXPECT_FALSE(AudioFadeOther::instance->isFading);
    EXPECT_FLOAT_EQ(VolumeOf(effects), 1.0f);  // another category
    EXPECT_FLOAT_EQ(VolumeOf(late), 1.0f);     // came after the fade started

    Step(10, kDt);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.0f);  // silent until something brings it back
    TaggedAudioSource::UpdateVolume(AudioType::BGM, 1.0f);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.8f);
}

// The second fade replaces the first and does not go on from the level reached. After one frame it
// stands at 0.25 / 1.0 = 0.25, quieter than the 0.5 heard just before it.
TEST_F(AudioTest, FadeInDuringAFadeOutStartsAgainFromSilence) {
    TaggedAudioSource* music = MakePlayer("music", AudioType::BGM, 1.0f);
    Step(1, kDt);
    AudioFadeOther::StartFade(true, 2.0f, AudioType::BGM);
    Step(4, kDt);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.5f);
    AudioFadeOther::StartFade(false, 1.0f, AudioType::BGM);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.25f);
    Step(3, kDt);
    EXPECT_FLOAT_EQ(VolumeOf(music), 1.0f);
    EXPECT_FALSE(AudioFadeOther::instance->isFading);
}

TEST_F(AudioTest, ZeroDurationCompletesInTheFirstFrameEvenAtTimeScaleZero) {
    // With 0.5 stored, a finished fade-in must end at 0.5; ending at the player's own rate of 1
    // would show that the stored volume was skipped.
    DataManager::SaveAudioVolume(AudioType::BGM, 0.5f);
    TaggedAudioSource* music = MakePlayer("music", AudioType::BGM, 1.0f);
    Step(1, kDt);
    // A negative duration has to behave just like zero.
    for (float duration : {0.0f, -1.0f}) {
        AudioFadeOther::StartFade(true, duration, AudioType::BGM);
        Time::SetTimeScale(0.0f);  // the frame's time is 0 too: 0/0 must not stall the fade
        Step(1, kDt);
        Time::SetTimeScale(1.0f);
        EXPECT_FLOAT_EQ(VolumeOf(music), 0.0f) << duration;
        EXPECT_FALSE(AudioFadeOther::instance->isFading) << duration;
        // The rate is the progress of the fade and not a loudness: it is 1 at the end of a
        // fade-out as well, while the music is silent.
        EXPECT_FLOAT_EQ(AudioFadeOther::instance->volumeRate, 1.0f) << duration;

        AudioFadeOther::StartFade(false, duration, AudioType::BGM);
        Step(1, kDt);
        EXPECT_FLOAT_EQ(VolumeOf(music), 0.5f) << duration;  // back to the stored volume
    }
}

TEST_F(AudioTest, OneFaderPerSceneAndANewOneAfterASceneChange) {
    SceneManager::RegisterScene("Battle", 0, [](Scene) {});
    SceneManager::RegisterScene("Victory", 1, [](Scene) {});
    SceneManager::LoadScene("Battle");
    Step();
    AudioFadeOther::StartFade(true, 1.0f, AudioType::BGM);
    // The reference turns false once its object is destroyed, which shows further down that the
    // fader went with its scene.
    Ref<AudioFadeOther> first = AudioFadeOther::instance;
    auto* extra = GameObject::Create("second fader")->AddComponent<AudioFadeOther>();
    EXPECT_FALSE(Ref<AudioFadeOther>(extra));  // a later one removes itself
    EXPECT_EQ(AudioFadeOther::instance, first);

    SceneManager::LoadScene("Victory");
    Step(2);
    EXPECT_FALSE(first);
    AudioFadeOther::StartFade(false, 1.0f, AudioType::BGM);
    ASSERT_TRUE(AudioFadeOther::instance);
    EXPECT_EQ(AudioFadeOther::instance->gameObject()->name(), "Audio Fade Object");
}

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NullAudioBackend::Instance().Clear();
        music = {"music", 2.0f, "Music"};
        hit = {"hit", 0.3f, "Hit"};
    }
    AudioClip music, hit;
};

TEST_F(AudioSourceTest, PlaysForItsLengthOverPitchOnRealTime) {
    auto* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    src->clip = &music;  // set after AddComponent: playOnAwake plays it at Start
    src->pitch = 2.0f;
    Time::SetTimeScale(0.0f);  // sound is not paused by the time scale
    Step(1, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 1.0f, 1e-5f);
    Step(1, 0.5f);  // 2 s of clip in 1 s at pitch 2
    EXPECT_FALSE(src->isPlaying());
    auto& log = NullAudioBackend::Instance();
    EXPECT_EQ(log.Count(AudioEventKind::Play, "music"), 1);
    EXPECT_EQ(log.Count(AudioEventKind::Ended, "music"), 1);

    src->loop = true;
    src->Play();
    Step(3, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    src->Pause();
    Step(1, 0.5f);
    EXPECT_NEAR(src->time(), 1.0f, 1e-5f);  // 3 frames of 1 s of clip, wrapped at 2
    src->UnPause();
    src->gameObject()->SetActive(false);  // switching off stops it
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(log.Count(AudioEventKind::Stop, "music"), 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCarryTheirVolume) {
    auto* src = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    src->volume = 0.5f;
    src->PlayOneShot(&hit, 0.8f);
    Step(1, 0.1f);
    src->PlayOneShot(&hit);
    src->PlayOneShot(nullptr);  // nothing
    EXPECT_EQ(src->activeOneShots(), 2);
    EXPECT_FALSE(src->isPlaying());
    Step(1, 0.25f);  // the first ends (0.35 s), the second plays on
    EXPECT_EQ(src->activeOneShots(), 1);
    Step(1, 0.1f);
    EXPECT_EQ(src->activeOneShots(), 0);
    const auto& events = NullAudioBackend::Instance().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(events[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(events[1].volume, 0.5f);
    EXPECT_EQ(events[0].source, "Sfx");
    src->mute = true;
    src->PlayOneShot(&hit);
    EXPECT_FLOAT_EQ(NullAudioBackend::Instance().Events().back().volume, 0.0f);
}

}  // namespace

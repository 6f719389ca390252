/*
 * Checks the players for short sounds by counting what reaches the null audio backend.
 * StaticAudioSource::Play takes a clip from the sound and plays it as a one-shot on a single
 * shared player, created when first needed and kept across scene changes. AnimationAudioPlayer
 * goes the same way, while MultipleAudioSource starts an AudioSource that it is handed.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Random.h"
#include "support/AudioTestFixture.h"
#include "ui/audio/AnimationAudioPlayer.h"
#include "ui/audio/MultipleAudioSource.h"
#include "ui/audio/StaticAudioSource.h"

using namespace engine;

namespace {

// Counts the backend's recorded events instead of asking a player, so it also works where no
// player may exist.
int OneShots(std::string_view clip = {}) {
    return NullAudioBackend::Instance().Count(AudioEventKind::PlayOneShot, clip);
}

// The sounds in the tests hold plain pointers to these clips. As fixture members, the clips
// outlive the locals of each test body.
class OneShotTest : public AudioTest {
protected:
    AudioClip punch1{"sfx_punch_1", 0.25f, ""};
    AudioClip punch2{"sfx_punch_2", 0.25f, ""};
    AudioClip click{"sfx_click", 0.1f, ""};
};

}  // namespace

TEST_F(OneShotTest, FirstSoundCreatesThePlayerAndIsHeardAtCategoryTimesAssetVolume) {
    DataManager::SaveAudioVolume(AudioType::SFX, 0.5f);
    ClipVolumeData sound;
    sound.audioClip = &click;
    sound.volume = 0.8f;
    StaticAudioSource::Play(&sound);  // same frame as the player is made
    ASSERT_TRUE(StaticAudioSource::instance);
    EXPECT_EQ(StaticAudioSource::instance->gameObject()->name(), "Static Audio Source");
    ASSERT_EQ(OneShots("sfx_click"), 1);
    // The stored 0.5 times the sound's 0.8 gives 0.4. The one-shot has to be the latest event
    // recorded for this to read the right one.
    EXPECT_FLOAT_EQ(NullAudioBackend::Instance().Events().back().volume, 0.4f);

    StaticAudioSource::Play(&sound);  // overlaps the first
    // No frame passes between the two calls, so the first one-shot is still active and the second
    // must be added without cutting it off.
    EXPECT_EQ(StaticAudioSource::instance->audioSource->activeOneShots(), 2);
}

// A null sound and a sound without a clip must both be turned away before the shared player is
// created.
TEST_F(OneShotTest, NothingToPlayCreatesNothing) {
    ClipVolumeData noClip;
    StaticAudioSource::Play(nullptr);
    StaticAudioSource::Play(&noClip);
    EXPECT_FALSE(StaticAudioSource::instance);
    EXPECT_EQ(OneShots(), 0);
}

TEST_F(OneShotTest, ArraySoundPicksAmongItsClipsOrFallsBackToItsClip) {
    ClipVolumeData emptyArray;
    emptyArray.isArray = true;
    emptyArray.audioClip = &click;
    EXPECT_EQ(emptyArray.GetAudio(), &click);
    StaticAudioSource::Play(&emptyArray);
    EXPECT_EQ(OneShots("sfx_click"), 1);

    ClipVolumeData punches;
    punches.isArray = true;
    // The single clip is set as well, but a filled array must win over it. The two counters adding
    // up to 40 proves that the click was never drawn.
    punches.audioClip = &click;
    punches.audioClips = {&punch1, &punch2};
    // A fixed seed makes the draws repeatable; otherwise a rare run could miss one of the two
    // clips in all 40.
    Random::InitState(3);
    int seen1 = 0, seen2 = 0;
    for (int i = 0; i < 40; ++i) {
        const AudioClip* c = punches.GetAudio();
        seen1 += c == &punch1;
        seen2 += c == &punch2;
    }
    EXPECT_EQ(seen1 + seen2, 40);
    EXPECT_GT(seen1, 0);
    EXPECT_GT(seen2, 0);
}

TEST_F(OneShotTest, PlayerSurvivesSceneChangesAndLaterCopiesRemoveThemselves) {
    SceneManager::RegisterScene("Title Screen", 0, [](Scene) {});
    SceneManager::RegisterScene("Over World", 1, [](Scene) {});
    SceneManager::LoadScene("Title Screen");
    Step();
    StaticAudioSource* first = StaticAudioSource::CreateInstance();
    SceneManager::LoadScene("Over World");
    Step(2);
    EXPECT_EQ(StaticAudioSource::instance.get(), first);
    GameObject* copy = GameObject::Create("another");
    copy->AddComponent<AudioSource>();
    Ref<GameObject> copyRef = copy;
    // Adding the component destroys the whole object at once, without waiting for a frame. From
    // here on only the reference may be used, as the plain pointer is dead.
    copy->AddComponent<StaticAudioSource>();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(StaticAudioSource::instance.get(), first);
}

TEST_F(OneShotTest, AnimationEventsPlayThroughTheOneShotPlayerUnlessInactive) {
    auto* fighter = GameObject::Create("fighter")->AddComponent<AnimationAudioPlayer>();
    ClipVolumeData sound;
    sound.audioClip = &punch1;
    fighter->PlayAudio(&sound);
    EXPECT_EQ(OneShots("sfx_punch_1"), 1);
    // Only the component's own flag is cleared and the object stays on, so the unchanged count
    // shows that the flag alone stops the sound.
    fighter->active = false;
    fighter->PlayAudio(&sound);
    EXPECT_EQ(OneShots("sfx_punch_1"), 1);
    fighter->active = true;
    // The message carries the sound by name and not by pointer. An unknown name must end in a
    // warning.
    fighter->gameObject()->SendMessage("PlayAudio", AssetRef{"sound", "no_such_sound"});
    EXPECT_TRUE(LogHas(LogLevel::Warning, "no_such_sound"));
}

TEST_F(OneShotTest, MultipleAudioSourceStartsPlayersWithTheirLoopFlag) {
    auto* multi = GameObject::Create("spikes audio")->AddComponent<MultipleAudioSource>();
    Step();
    EXPECT_EQ(MultipleAudioSource::instance.get(), multi);
    auto* spikes = GameObject::Create("spikes")->AddComponent<AudioSource>();
    // With this off, the playing state checked below can come only from the Play call.
    spikes->playOnAwake = false;
    spikes->clip = &punch1;
    multi->Play(spikes, true);
    EXPECT_TRUE(spikes->loop);
    EXPECT_TRUE(spikes->isPlaying());
    // A null player must be tolerated; the test passes if the call returns.
    multi->Play(nullptr, true);
}

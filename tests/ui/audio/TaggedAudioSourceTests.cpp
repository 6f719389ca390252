#include <gtest/gtest.h>

#include "support/AudioTestFixture.h"

using namespace engine;

TEST_F(AudioTest, VolumeIsRateTimesStoredCategoryVolume) {
    DataManager::SaveAudioVolume(AudioType::SFX, 0.5f);
    TaggedAudioSource* effects = MakePlayer("hit", AudioType::SFX, 0.8f);
    TaggedAudioSource* music = MakePlayer("music", AudioType::BGM, 0.6f);
    Step();
    EXPECT_FLOAT_EQ(VolumeOf(effects), 0.4f);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.6f);  // never set: 1

    // The slider stores, then announces: the change is at once, and only for its category.
    DataManager::SaveAudioVolume(AudioType::SFX, 1.0f);
    TaggedAudioSource::UpdateVolume(AudioType::SFX, 1.0f);
    EXPECT_FLOAT_EQ(VolumeOf(effects), 0.8f);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.6f);
}

TEST_F(AudioTest, DestroyedPlayersLeaveTheEvent) {
    TaggedAudioSource* a = MakePlayer("a", AudioType::VO, 1.0f);
    MakePlayer("b", AudioType::VO, 1.0f);
    Step();
    EXPECT_EQ(TaggedAudioSource::OnVolumeChangeEvent.Count(), 2u);
    Object::Destroy(a->gameObject());
    Step();
    EXPECT_EQ(TaggedAudioSource::OnVolumeChangeEvent.Count(), 1u);
    TaggedAudioSource::UpdateVolume(AudioType::VO, 0.3f);  // must not reach the dead one
}

TEST_F(AudioTest, WithoutAPlayerVolumeChangesAreIgnored) {
    TaggedAudioSource* player = MakePlayer("hit", AudioType::SFX, 1.0f);
    // A tag without a player of its own, under one that has a player: it never takes that one.
    auto* bare = GameObject::Create("no player")->AddComponent<TaggedAudioSource>();
    bare->transform()->SetParent(player->transform(), false);
    bare->audioType = AudioType::SFX;
    bare->volumeRate = 0.5f;
    Step();
    TaggedAudioSource::UpdateVolume(AudioType::SFX, 0.2f);
    EXPECT_FALSE(bare->audioSource);
    EXPECT_FLOAT_EQ(VolumeOf(player), 0.2f) << "only its own tag's rate applies";
}

TEST_F(AudioTest, CorruptStoredVolumesStayWithinRange) {
    platform::Platform::Store().SetFloat("SETTINGSBGM", 5.0f);
    platform::Platform::Store().SetFloat("SETTINGSVO", -1.0f);
    EXPECT_FLOAT_EQ(TaggedAudioSource::GetStoredVolume(AudioType::BGM), 1.0f);
    EXPECT_FLOAT_EQ(TaggedAudioSource::GetStoredVolume(AudioType::VO), 0.0f);
    EXPECT_STREQ(TaggedAudioSource::AudioTypeName(AudioType::SYSTEM), "SYSTEM");
}

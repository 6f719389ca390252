// The older stage flow: the team picker's stored team and swaps, a locked difficulty tab, and the
// stage-information screen asked for before its scene is there.
#include <gtest/gtest.h>

#include <vector>

#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "hub/StageInfoMenu.h"
#include "hub/TeamSelectManager.h"
#include "support/FoundFixture.h"

namespace {

class TeamSelectTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        for (int i = 0; i < 3; ++i) klonders[i].data = {i, "KLONDER", true, 1, 10};
        auto* go = engine::GameObject::Create("Team Select");
        // Inactive before the component is added, so the manager doesn't start yet. Each test can
        // store a team or lock a klonder first, and Open then lets the manager read it.
        go->SetActive(false);
        manager = go->AddComponent<TeamSelectManager>();
        manager->charactersData = {&klonders[0], &klonders[1], &klonders[2]};
    }
    void Open() {
        manager->gameObject()->SetActive(true);
        Step();
    }
    // Teams are stored as positions in this array but held in the manager as pointers to its
    // elements.
    CharacterSelectData klonders[3];
    TeamSelectManager* manager = nullptr;
};

TEST_F(TeamSelectTest, WithoutAStoredTeamSlotZeroHoldsTheFirstKlonder) {
    Open();
    EXPECT_EQ(manager->teamCharacters, (std::vector<CharacterSelectData*>{&klonders[0], nullptr}));
}

TEST_F(TeamSelectTest, StoredEntriesOutsideTheKlondersOrLockedOnesLeaveTheirSlotEmpty) {
    klonders[1].data.unlocked = false;
    // Position 7 lies outside 0 to 2, and position 1 exists but is locked. Both slots end up null,
    // with no fallback to the first klonder as when nothing is stored.
    DataManager::SaveTeamCharacterIndexes({7, 1});
    Open();
    EXPECT_EQ(manager->teamCharacters, (std::vector<CharacterSelectData*>{nullptr, nullptr}));
    EXPECT_TRUE(engine::Log::Contains("\"TEAM\" slot 0 holds position 7"));
}

TEST_F(TeamSelectTest, SelectingIntoSlotOneTheKlonderOfSlotZeroSwapsThem) {
    // The slots start as klonders 0 and 2. Putting klonder 0 into slot 1 sends klonder 2 to slot
    // 0, so nobody appears twice. Play then stores {2, 0} and hands the same order to the game
    // manager.
    DataManager::SaveTeamCharacterIndexes({0, 2});
    Open();
    manager->SetSelectingCharacter(1);
    manager->SelectCharacterData(&klonders[0]);
    EXPECT_EQ(manager->teamCharacters, (std::vector<CharacterSelectData*>{&klonders[2], &klonders[0]}));
    manager->Play();
    EXPECT_EQ(DataManager::GetTeamCharacterIndexes(), (std::vector<int>{2, 0}));
    EXPECT_EQ(GameManager::instance->selectedCharactersData,
              (std::vector<CharacterSelectData*>{&klonders[2], &klonders[0]}));
}

TEST_F(TeamSelectTest, ALockedTabOnlySaysSoAndTheScreenWaitsForItsScene) {
    auto* tab = engine::GameObject::Create("Hard Tab")->AddComponent<StageSelect::StageDifficultyButton>();
    // Difficulty 2 is still locked, so the click may only log its message and must leave the
    // chosen difficulty at 0.
    tab->difficulty = 2;
    GameManager::CreateInstance();
    tab->OnClick();
    EXPECT_TRUE(engine::Log::Contains("Locked. Finish the previous difficulty 1st"));
    EXPECT_EQ(GameManager::instance->stageDifficulty, 0);

    // No screen yet: nothing shows; once it exists, the next call shows it.
    StageInfo stage;
    GameManager::SetSelectedStageInfo(&stage, 0);
    StageSelect::StageInfoMenu::ShowMenu();
    EXPECT_FALSE(StageSelect::StageInfoMenu::HasInstance());
    auto* menu = engine::GameObject::Create("Stage Info")->AddComponent<StageSelect::StageInfoMenu>();
    menu->panel = engine::GameObject::Create("Stage Info Panel");
    // The start of the menu hides its panel. The ShowMenu made before the menu existed is not
    // remembered, so a fresh call is needed to show it.
    Step();
    EXPECT_FALSE(menu->panel->activeSelf());
    StageSelect::StageInfoMenu::ShowMenu();
    EXPECT_TRUE(menu->panel->activeSelf());
}

}  // namespace

namespace {

// Shares only the base record type with the klonders, which lets it be assigned to an entry that
// can't display it.
struct OtherRecord : LoopingContentData {};

TEST_F(TeamSelectTest, ACarouselEntryShowsItsKlondersLockAndRefusesAnotherRecord) {
    auto* entry = engine::GameObject::Create("Entry")->AddComponent<CharacterContent>();
    entry->lockObject = engine::GameObject::Create("Lock");
    klonders[1].data.unlocked = false;
    entry->data = &klonders[1];
    // The entry doesn't follow its record by itself: SetDataToUI has to run again after each
    // change of the unlocked flag.
    entry->SetDataToUI();
    EXPECT_TRUE(entry->lockObject->activeSelf());
    klonders[1].data.unlocked = true;
    entry->SetDataToUI();
    EXPECT_FALSE(entry->lockObject->activeSelf());

    OtherRecord other;
    entry->data = &other;
    entry->SetDataToUI();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "its record is not a klonder"));
}

}  // namespace

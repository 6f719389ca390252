// The hub's dispatch screens, driven as a player taps them: a klonder sent from the dispatch
// mode, kept from playing while away, the badge once the clock passes the end, and one collect.
#include <gtest/gtest.h>

#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "hub/OverworldMenu.h"
#include "platform/DateTime.h"
#include "progression/DispatchSystem.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/screens/Back.h"

namespace {

class DispatchSceneTest : public SceneFlowFixture {
protected:
    static void Press(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_TRUE(object) << name;
        object->GetComponent<engine::Button>()->Press();
        StepSeconds(0.5f);
    }
    static bool Active(const char* name) { return engine::GameObject::Find(name) != nullptr; }
};

TEST_F(DispatchSceneTest, AKlonderSentFromTheDispatchModeComesBackOnceWithItsRewards) {
    // Chapter 1 cleared on EASY, Mayor unlocked beside the starting klonder, the price in coins.
    for (int s = 1; s <= 5; ++s) DataManager::SaveStage(1, s, false, {1, s, {1, 1, 1}, {}});
    DataManager::SaveCharacterData(1, {1, "MAYOR", true, 1, 10});
    DataManager::SaveItemRecord(1, {1, 60});
    ASSERT_TRUE(BootIntoHub());
    StepSeconds(0.5f);

    Press("Dispatch Mode Button");
    ASSERT_TRUE(Active("Dispatch List"));
    Press("Dispatch Send Button");
    ASSERT_TRUE(Active("Dispatch Panel"));
    EXPECT_FALSE(Active("Dispatch Confirm Button")) << "no klonder chosen yet";
    Press("Choose Klonder Button");
    ASSERT_TRUE(Active("Dispatch Klonder Picker"));
    Press("Dispatch Klonder Tile 2");
    EXPECT_FALSE(Active("Dispatch Klonder Picker"));
    Press("Dispatch Confirm Button");
    const auto stored = DataManager::LoadDispatchData(0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->characterIndex, 1);
    EXPECT_EQ(DataManager::LoadItemData(1).count, 10) << "50 coins paid";
    EXPECT_TRUE(Active("Dispatch Running Panel"));
    EXPECT_TRUE(DispatchSystem::GetCharacterDispatchInfo(1)) << "the stage screens refuse it";

    EXPECT_FALSE(Active("Dispatch Send Button")) << "chapter 1's slot is taken; chapter 2 is not open";

    platform::Clock::Advance(platform::TimeSpan::FromHours(8));
    StepSeconds(0.2f);
    ASSERT_TRUE(OverworldMenu::instance && OverworldMenu::instance->dispatchNotif);
    EXPECT_TRUE(OverworldMenu::instance->dispatchNotif->activeSelf()) << "the badge within a frame";

    const int tokensBefore = DataManager::LoadItemData(11).count;
    if (Active("Dispatch Success Panel")) {
        Press("Dispatch Success Collect Button");
    } else {
        Press("Dispatch Failed Collect Button");
        Press("Failed Collect Half Button");  // an advert, watched to its end
        StepSeconds(1.0f);
    }
    EXPECT_FALSE(DataManager::LoadDispatchData(0));
    const int tokensAfter = DataManager::LoadItemData(11).count;
    EXPECT_GE(tokensAfter, tokensBefore + 4) << "at least half of Mayor's own 8 tokens";
    EXPECT_FALSE(OverworldMenu::instance->dispatchNotif->activeSelf());
    EXPECT_FALSE(DispatchSystem::CollectAll(DispatchSystem::instance->dispatches.front().chapterInfo));
    EXPECT_EQ(DataManager::LoadItemData(11).count, tokensAfter) << "paid once";

    // The header's back button (which the back key presses) leaves the list for the modes.
    ASSERT_TRUE(Back::instance);
    Back::instance->InvokeTop();
    StepSeconds(0.5f);
    EXPECT_FALSE(Active("Dispatch List"));
    EXPECT_TRUE(Active("Dispatch Mode Button"));
}

}  // namespace

// The hub's dispatch screens, driven as a player taps them: a klonder sent from the dispatch
// mode, kept from playing while away (and the tutorial's still picture of its display), the badge
// once the clock passes the end, and one collect.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "hub/OverworldMenu.h"
#include "platform/DateTime.h"
#include "progression/DispatchAreaDisplay.h"
#include "progression/DispatchMenu.h"
#include "progression/DispatchSimulationController.h"
#include "progression/DispatchSystem.h"
#include "support/assembly/SceneFlowFixture.h"
#include "tutorial/Spotlight.h"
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
    // Left and right of a shown rect, in screen pixels.
    static std::pair<float, float> XRange(const char* name) {
        auto* rect = dynamic_cast<engine::RectTransform*>(engine::GameObject::Find(name)->transform());
        const auto corners = rect->worldCorners();
        return {std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x)};
    }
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

    // The tutorial's still picture of chapter 1's display: no fight and no display of its own, at
    // the live display's place; its button runs the step's calls, then the live speed-up.
    auto* still = engine::GameObject::Create("Still")->AddComponent<ShowTutorialDispatchMenu>();
    still->scriptIndex = 1;
    int calls = 0;
    still->actions.push_back([&calls] { ++calls; });
    still->Activate();
    ASSERT_TRUE(still->duplicate);
    EXPECT_FALSE(still->duplicate->GetComponent<DispatchAreaDisplay>());
    EXPECT_TRUE(still->duplicate->GetComponentsInChildren<DispatchSimulationController>(true).empty());
    const engine::Vector3 live = ShownDispatchButton(0)->dispatchAreaDisplay->transform()->position();
    EXPECT_FLOAT_EQ(still->duplicate->transform()->position().x, live.x);
    EXPECT_FLOAT_EQ(still->duplicate->transform()->position().y, live.y);
    still->duplicate->GetComponentInChildren<engine::Button>()->Press();
    StepSeconds(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Active("Speed Up Panel"));
    Press("Speed Up Close Button");
    // The anchor of the display's shown panel takes the running one.
    auto* action = engine::GameObject::Create("Action")->AddComponent<DispatchActionButtonUIInstantiator>();
    action->InstantiateDynamicUI();
    ASSERT_TRUE(action->targetObject);
    EXPECT_EQ(action->targetObject->name(), "Dispatch Running Panel");
    action->DestroyInstance();
    engine::Object::Destroy(still->duplicate.get());
    StepSeconds(0.1f);

    platform::Clock::Advance(platform::TimeSpan::FromHours(8));
    StepSeconds(0.2f);
    ASSERT_TRUE(OverworldMenu::instance && OverworldMenu::instance->dispatchNotif);
    EXPECT_TRUE(OverworldMenu::instance->dispatchNotif->activeSelf()) << "the badge within a frame";

    // The frozen closing picture stands clear of the outcome's label.
    const char* label = Active("Dispatch Success Panel") ? "Dispatch Success Label" : "Dispatch Failed Label";
    ASSERT_TRUE(Active("Simulation Klonder"));
    EXPECT_LT(XRange(label).second, XRange("Simulation Klonder").first);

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

/*
 * Checks how a vitals panel finds its klonder and mirrors that klonder's vitals. A panel may be
 * made before the team or after it: it binds to the player in its slot when the team is built, or
 * at once if the team is there already. From then on, changes to the HP and stamina vitals reach
 * the bars and the text without a frame being stepped.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "stage/PlayerVitalsVisualizer.h"
#include "support/CombatTestKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

using PlayerVitalsVisualizerTest = EngineFixture;

}  // namespace

TEST_F(PlayerVitalsVisualizerTest, PanelMadeBeforeTheTeamBindsToTheFirstKlonderAndFollowsItsBars) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("Vitals");
    auto* view = panel->AddComponent<PlayerVitalsVisualizer>();
    view->imageHPBar = MakeBarImage(panel->transform());
    view->imageStaminaBar = MakeBarImage(panel->transform());
    GameObject* label = GameObject::CreateWith<RectTransform>("Stamina");
    label->transform()->SetParent(panel->transform(), false);
    view->staminaText = label->AddComponent<Text>();

    PlayerCharacterContainer::InstantiatePackages(
        {{MakeKlonderTemplate("Tavrin").package, 1}, {MakeKlonderTemplate("Mayor").package, 1}});
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    KlonderParts first = KlonderParts::Of(team->playerPackageInstances[0].get());
    ASSERT_EQ(view->player.get(), first.player);

    // Fill is current over total, but anything above zero shows at least 0.05: 1 of 100 would be
    // 0.01 and is raised to 0.05. Only a true zero empties the bar.
    const std::pair<float, float> fills[] = {{100, 1.0f}, {50, 0.5f}, {1, 0.05f}, {0.001f, 0.05f}, {0, 0.0f}};
    first.hp->Init(100, 100);
    for (auto [hp, fill] : fills) {
        first.hp->current = hp;
        // Writing `current` directly bypasses the vital's own methods, so adding nothing is used
        // to make it report the value to the bar.
        first.hp->Add(0);
        EXPECT_FLOAT_EQ(view->imageHPBar->fillAmount(), fill) << hp;
    }
    first.stamina->Init(75, 100);
    EXPECT_FLOAT_EQ(view->imageStaminaBar->fillAmount(), 0.75f);
    // 75 - 20 leaves the 55 the text shows. After SetBars(nullptr) the same call takes the stamina
    // to 35, and the text staying at 55 proves the panel no longer listens.
    first.stamina->Consume(20);
    EXPECT_EQ(view->staminaText->text(), "55");

    view->SetBars(nullptr);  // no klonder: the panel goes away and stops listening
    EXPECT_FALSE(panel->activeSelf());
    first.stamina->Consume(20);
    EXPECT_EQ(view->staminaText->text(), "55");
}

// The second panel shows the team's second klonder once the team is built, and goes away for a
// team of one; a panel made after the team binds at once.
TEST_F(PlayerVitalsVisualizerTest, TheReservePanelShowsTheSecondSlotsKlonderOrNothing) {
    auto makePanel = [](int index) {
        GameObject* panel = GameObject::CreateWith<RectTransform>("Vitals " + std::to_string(index));
        panel->SetActive(false);  // wakes once its slot is set
        auto* view = panel->AddComponent<PlayerVitalsVisualizer>();
        view->playerIndex = index;
        view->imageHPBar = MakeBarImage(panel->transform());
        panel->SetActive(true);
        return view;
    };
    PlayerVitalsVisualizer* lead = makePanel(0);
    PlayerVitalsVisualizer* reserve = makePanel(1);
    PlayerCharacterContainer::InstantiatePackages(
        {{MakeKlonderTemplate("Tavrin").package, 1}, {MakeKlonderTemplate("Mayor").package, 1}});
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    EXPECT_EQ(lead->player.get(), team->GetPackagePlayer(0));
    EXPECT_EQ(reserve->player.get(), team->GetPackagePlayer(1));
    EXPECT_TRUE(reserve->gameObject()->activeSelf());
    KlonderParts second = KlonderParts::Of(team->playerPackageInstances[1].get());
    second.hp->Init(30, 100);
    EXPECT_FLOAT_EQ(reserve->imageHPBar->fillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(lead->imageHPBar->fillAmount(), 1.0f) << "the lead's panel keeps its own klonder";
    EXPECT_EQ(makePanel(1)->player.get(), team->GetPackagePlayer(1)) << "made after the team";

    // Destroyed immediately, so that the old team is gone before the next panel wakes and looks
    // for one.
    Object::DestroyImmediate(team->gameObject());  // the next stage builds its own team
    PlayerVitalsVisualizer* alone = makePanel(1);
    PlayerCharacterContainer::InstantiatePackages({{MakeKlonderTemplate("Tavrin").package, 1}});
    // Slot 1 does not exist in a team of one, so the waiting panel switches itself off when that
    // team is built.
    EXPECT_FALSE(alone->gameObject()->activeSelf());
}

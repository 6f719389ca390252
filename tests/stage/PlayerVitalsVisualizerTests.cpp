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

    const std::pair<float, float> fills[] = {{100, 1.0f}, {50, 0.5f}, {1, 0.05f}, {0.001f, 0.05f}, {0, 0.0f}};
    first.hp->Init(100, 100);
    for (auto [hp, fill] : fills) {
        first.hp->current = hp;
        first.hp->Add(0);
        EXPECT_FLOAT_EQ(view->imageHPBar->fillAmount(), fill) << hp;
    }
    first.stamina->Init(75, 100);
    EXPECT_FLOAT_EQ(view->imageStaminaBar->fillAmount(), 0.75f);
    first.stamina->Consume(20);
    EXPECT_EQ(view->staminaText->text(), "55");

    view->SetBars(nullptr);  // no klonder: the panel goes away and stops listening
    EXPECT_FALSE(panel->activeSelf());
    first.stamina->Consume(20);
    EXPECT_EQ(view->staminaText->text(), "55");
}

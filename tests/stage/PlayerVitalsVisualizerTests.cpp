#include <gtest/gtest.h>

#include "combat/feedback/OverlayController.h"
#include "combat/vitals/HealthNotifier.h"
#include "combat/vitals/PlayerVitalsVisualizer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/CombatTestKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class PlayerVitalsVisualizerTest : public EngineFixture {
protected:
    static Image* MakeImage(Transform* parent) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Bar");
        go->transform()->SetParent(parent, false);
        return go->AddComponent<Image>();
    }
};

}  // namespace

TEST_F(PlayerVitalsVisualizerTest, PanelMadeBeforeTheTeamBindsToTheFirstKlonderAndFollowsItsBars) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("Vitals");
    auto* view = panel->AddComponent<PlayerVitalsVisualizer>();
    view->imageHPBar = MakeImage(panel->transform());
    view->imageStaminaBar = MakeImage(panel->transform());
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

TEST_F(PlayerVitalsVisualizerTest, HitPointWarningTintsTheBorderByWhatIsLost) {
    auto* overlay = GameObject::CreateWith<RectTransform>("Overlay")->AddComponent<OverlayController>();
    GameObject* border = GameObject::CreateWith<RectTransform>("Border");
    overlay->borderlay.canvasGroup = border->AddComponent<CanvasGroup>();
    overlay->borderlay.images.emplace_back(MakeImage(border->transform()));
    border->SetActive(false);

    KlonderParts k = MakeKlonderTemplate("Tavrin");
    k.package->gameObject()->SetActive(true);
    Step();  // the fighter's own start fills its meters from its level
    k.hp->Init(80, 100);
    auto* notifier = k.player->gameObject()->AddComponent<HealthNotifier>();
    notifier->action = k.action;
    Step();
    EXPECT_TRUE(border->activeSelf());
    EXPECT_NEAR(overlay->borderlay.canvasGroup->alpha(), 0.2f, 1e-6f);
    EXPECT_EQ(overlay->borderlay.images[0]->color(), Color(1, 0, 0, 1));
    k.hp->Consume(50);
    EXPECT_NEAR(overlay->borderlay.canvasGroup->alpha(), 0.7f, 1e-6f);
}

/*
 * Checks that lost hit points light up the screen border, with its opacity equal to the lost share
 * of the total. The notifier finds the overlay by itself and gets its fighter through the action
 * it is given.
 */
#include <gtest/gtest.h>

#include "combat/feedback/OverlayController.h"
#include "combat/vitals/HealthNotifier.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/CombatTestKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

using HealthNotifierTest = EngineFixture;

}  // namespace

TEST_F(HealthNotifierTest, HitPointWarningTintsTheBorderByWhatIsLost) {
    auto* overlay = GameObject::CreateWith<RectTransform>("Overlay")->AddComponent<OverlayController>();
    GameObject* border = GameObject::CreateWith<RectTransform>("Border");
    overlay->borderlay.canvasGroup = border->AddComponent<CanvasGroup>();
    overlay->borderlay.images.emplace_back(MakeBarImage(border->transform()));
    // Off beforehand, so finding it on later shows that the notifier switched it on.
    border->SetActive(false);

    KlonderParts k = MakeKlonderTemplate("Tavrin");
    k.package->gameObject()->SetActive(true);
    Step();  // the fighter's own start fills its meters from its level
    k.hp->Init(80, 100);
    auto* notifier = k.player->gameObject()->AddComponent<HealthNotifier>();
    notifier->action = k.action;
    Step();
    EXPECT_TRUE(border->activeSelf());
    // 80 of 100 left means 20 lost, so alpha is 0.2.
    EXPECT_NEAR(overlay->borderlay.canvasGroup->alpha(), 0.2f, 1e-6f);
    EXPECT_EQ(overlay->borderlay.images[0]->color(), Color(1, 0, 0, 1));
    // 30 left, 70 lost. No frame is stepped: the border follows the meter's change within Consume.
    k.hp->Consume(50);
    EXPECT_NEAR(overlay->borderlay.canvasGroup->alpha(), 0.7f, 1e-6f);
}

/*
 * Checks how the combo counter appears, fades out after the combo ends and recovers when a hit
 * lands in the middle of the fade. Hits go to the ComboManager, and the display follows it as
 * frames are stepped, so a Step is needed between a hit and a check.
 */
#include <gtest/gtest.h>

#include "combat/combo/ComboDisplay.h"
#include "combat/combo/ComboManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class ComboDisplayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        combos = GameObject::Create("Combo")->AddComponent<ComboManager>();
        GameObject* screen = GameObject::CreateWith<RectTransform>("Combo Display");
        display = screen->AddComponent<ComboDisplay>();
        display->comboManager = combos;
        // The number sits on the object that is switched off after the fade, while the caption is
        // a separate object whose alpha must be restored too.
        display->animationObject = GameObject::CreateWith<RectTransform>("Pop");
        display->animationObject->transform()->SetParent(screen->transform(), false);
        display->txtComboCount = display->animationObject->AddComponent<Text>();
        // An opaque colour with distinct channels, so a fade that touched more than alpha would
        // show.
        display->txtComboCount->SetColor(Color(1, 0.5f, 0, 1));
        GameObject* caption = GameObject::CreateWith<RectTransform>("Caption");
        caption->transform()->SetParent(screen->transform(), false);
        display->txtComboText = caption->AddComponent<Text>();
    }
    float Alpha() const { return display->txtComboCount->color().a; }

    ComboManager* combos = nullptr;
    ComboDisplay* display = nullptr;
};

}  // namespace

TEST_F(ComboDisplayTest, CounterFadesWhenTheComboEndsAndAHitBringsItBack) {
    ComboManager::RegisterCombo(3);
    Step();
    EXPECT_EQ(display->txtComboCount->text(), "3");
    EXPECT_TRUE(display->animationObject->activeSelf());

    Step(70);  // the combo ended about ten frames ago: a third of the half-second fade
    EXPECT_GT(Alpha(), 0.5f);
    EXPECT_LT(Alpha(), 0.8f);
    EXPECT_FLOAT_EQ(display->txtComboCount->color().r, 1.0f);  // the colour itself is kept

    // The earlier combo of 3 is over, so this hit starts a new count at 1.
    ComboManager::RegisterCombo(1);  // a hit during the fade
    Step();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(display->txtComboText->color().a, 1.0f);
    EXPECT_EQ(display->txtComboCount->text(), "1");
    Step(5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);  // the stopped fade does not come back

    // 70 frames end the combo and begin the fade; 40 more outlast its 30 frames.
    Step(70 + 40);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(display->animationObject->activeSelf());
}

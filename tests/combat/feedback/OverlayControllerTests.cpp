/*
 * Builds an overlay with two borders, each a canvas group with four images beneath it, and checks
 * what it does with them. Opacity must come out within 0 and 1 even from a curve that leaves that
 * range, and a shown border must take the colour and opacity it is given. The one-shot border is
 * also watched by a counter, since a restart shows up as its object being enabled again.
 */
#include <gtest/gtest.h>

#include "combat/feedback/OverlayController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

// Counts how often the border's object is switched on: its fade animation restarts each time.
class EnableCounter : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class OverlayControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        overlay = GameObject::CreateWith<RectTransform>("Overlay")->AddComponent<OverlayController>();
        for (OverlayController::Borderlay* b : {&overlay->borderlay, &overlay->oneShotBorderlay}) {
            GameObject* border = GameObject::CreateWith<RectTransform>("Border");
            b->canvasGroup = border->AddComponent<CanvasGroup>();
            for (int i = 0; i < 4; ++i) {
                GameObject* piece = GameObject::CreateWith<RectTransform>("Piece");
                piece->transform()->SetParent(border->transform(), false);
                b->images.emplace_back(piece->AddComponent<Image>());
            }
            // Both borders start switched off, and the counter joins an object that is already
            // off, so the first show is also the first enable it counts.
            border->SetActive(false);
        }
        counter = overlay->oneShotBorderlay.canvasGroup->gameObject()->AddComponent<EnableCounter>();
    }
    OverlayController* overlay = nullptr;
    EnableCounter* counter = nullptr;
};

}  // namespace

TEST_F(OverlayControllerTest, OpacityStaysWithinZeroAndOneWhateverTheCurve) {
    // The keys at 0 and 0.5 hold -0.5 and 2.0, so the raw curve breaks both limits and the result
    // has to be clamped.
    overlay->opacityCurve = AnimationCurve({{0, -0.5f}, {0.5f, 2.0f}, {1, 0.4f}});
    for (float intensity : {-3.0f, 0.0f, 0.5f, 1.0f, 7.0f}) {
        const float opacity = overlay->GetOpacity(intensity);
        EXPECT_GE(opacity, 0.0f) << intensity;
        EXPECT_LE(opacity, 1.0f) << intensity;
    }
    // Past the last key the end value holds: 7 reads the 0.4 of key 1.
    EXPECT_FLOAT_EQ(overlay->GetOpacity(7.0f), 0.4f);
}

TEST_F(OverlayControllerTest, BorderTakesColourAndOpacityAndShows) {
    overlay->ShowBorderlay(Color(1, 0, 0), 0.25f);
    EXPECT_TRUE(overlay->borderlay.canvasGroup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(overlay->borderlay.canvasGroup->alpha(), 0.25f);
    for (const auto& image : overlay->borderlay.images) EXPECT_EQ(image->color(), Color(1, 0, 0));
}

TEST_F(OverlayControllerTest, OneShotBorderRestartsOnlyWhenAsked) {
    overlay->ShowOneShotBorderlay(Color(0, 0, 1), 1, false);
    ASSERT_EQ(counter->enables, 1);
    overlay->ShowOneShotBorderlay(Color(0, 1, 0), 1, false);  // only recoloured
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(overlay->oneShotBorderlay.images[0]->color(), Color(0, 1, 0));
    overlay->ShowOneShotBorderlay(Color(0, 1, 0), 1, true);  // switched off and on again
    EXPECT_EQ(counter->enables, 2);
    EXPECT_TRUE(overlay->oneShotBorderlay.canvasGroup->gameObject()->activeSelf());
}

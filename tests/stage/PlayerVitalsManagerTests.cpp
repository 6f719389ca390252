/*
 * Drives the two vitals panels through swaps by invoking the swap manager's start handler, with no
 * team behind it. Each swap sends the panels towards each other's place over several frames, and
 * the panel on top ends at full scale with the higher sibling index, while the other shrinks to
 * 0.6.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "player/team/SwapManager.h"
#include "stage/PlayerVitalsManager.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class PlayerVitalsManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        swaps = GameObject::Create("Swap Manager")->AddComponent<SwapManager>();
        GameObject* hud = GameObject::CreateWith<RectTransform>("Vitals");
        manager = hud->AddComponent<PlayerVitalsManager>();
        // The first panel starts on top at y = 100 and the second below at 0. The manager gets
        // both before its first step, and the test then finds the first one's place in
        // topVitalPosition.
        for (Vector2 at : {Vector2(0, 100), Vector2(0, 0)}) {
            GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
            panel->transform()->SetParent(hud->transform(), false);
            auto* rect = static_cast<RectTransform*>(panel->transform());
            rect->SetAnchoredPosition(at);
            panels.push_back(rect);
        }
        manager->vitals1Rect = panels[0];
        manager->vitals2Rect = panels[1];
        Step();
    }
    SwapManager* swaps = nullptr;
    PlayerVitalsManager* manager = nullptr;
    std::vector<RectTransform*> panels;
};

}  // namespace

TEST_F(PlayerVitalsManagerTest, PanelsTradePlacesOnASwapAndASecondSwapTurnsThemBack) {
    ASSERT_EQ(manager->topVitalPosition, Vector2(0, 100));
    swaps->OnSwapStartHandler.Invoke();
    EXPECT_TRUE(LogHas(LogLevel::Info, "ON SWAP!"));
    Step(30);  // half a second: part of the way, easing out
    const float midway = panels[0]->anchoredPosition().y;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 100.0f);

    // This swap interrupts a movement, so the panels turn round from wherever they are. They must
    // still land exactly on the original places, without drift.
    swaps->OnSwapStartHandler.Invoke();  // back again before the first exchange finished
    Step(150);
    EXPECT_TRUE(manager->vitalBar1isTop);
    EXPECT_GT(panels[0]->GetSiblingIndex(), panels[1]->GetSiblingIndex()) << "the klonder in play on top";
    EXPECT_EQ(panels[0]->anchoredPosition(), Vector2(0, 100));
    EXPECT_EQ(panels[1]->anchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(panels[0]->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panels[1]->localScale().x, 0.6f);

    swaps->OnSwapStartHandler.Invoke();
    Step(150);
    EXPECT_EQ(panels[1]->anchoredPosition(), Vector2(0, 100));
    EXPECT_GT(panels[1]->GetSiblingIndex(), panels[0]->GetSiblingIndex());
    EXPECT_FLOAT_EQ(panels[0]->localScale().y, 0.6f);
}

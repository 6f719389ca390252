// The reward screen as its scene builds it: a long list keeps inside its panel.
#include <algorithm>
#include <array>

#include "core/items/Inventory.h"
#include "economy/RewardMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "platform/FakeBackend.h"
#include "support/assembly/SceneFlowFixture.h"

namespace {

// Screen rectangle with y growing upwards, so bottom is the smaller value. The test measures
// panel, view, lines and button as boxes and compares them.
struct Box {
    float left, bottom, right, top;
    // Allows half a unit on every side so that rounding in the layout does not fail a test: a view
    // from 0 to 100 still contains a line from -0.4 to 100.4.
    bool Contains(const Box& o) const {
        constexpr float e = 0.5f;
        return o.left >= left - e && o.right <= right + e && o.bottom >= bottom - e && o.top <= top + e;
    }
    // Strict and without tolerance: boxes that only share an edge do not overlap.
    bool Overlaps(const Box& o) const {
        return o.left < right && o.right > left && o.bottom < top && o.top > bottom;
    }
    // The common part of the two boxes. It is meaningful only when they overlap; otherwise left
    // can exceed right or bottom can exceed top, so check Overlaps first.
    Box Clip(const Box& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right),
                std::min(top, o.top)};
    }
    engine::Vector2 Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

// Corner 0 is the bottom left and corner 2 the top right. The cast is unchecked, so the transform
// passed in must be a RectTransform.
Box ScreenBox(const engine::Transform* transform) {
    const auto c = static_cast<const engine::RectTransform*>(transform)->worldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class RewardScreenSceneTest : public SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        Backend().SetScript(platform::FakeBackend::Script::Never);
        Boot();
        Step();
        ASSERT_TRUE(RewardMenu::instance);
        ASSERT_TRUE(Inventory::instance);
    }
    // Shows `count` lines of coins, 1, 2, 3, ...
    static void ShowLines(int count) {
        // The same item is added each time with a different amount, and each addition is expected
        // to give its own line.
        RewardMenu::Initialize();
        for (int i = 1; i <= count; ++i)
            RewardMenu::AddItem(ItemAmountPair::Make(Inventory::instance->GetItem(Inventory::COIN_ID), i));
        RewardMenu::Show();
        Step(2);
    }
};

TEST_F(RewardScreenSceneTest, TwelveLinesScrollInsideThePanelAndLeaveTheConfirmButtonFree) {
    ShowLines(12);
    RewardMenu& menu = *RewardMenu::instance;
    ASSERT_TRUE(menu.IsShowing());
    ASSERT_EQ(menu.menuItems.size(), 12u);
    // Relies on the nesting of the scene: the list's content sits in the view, and the view sits
    // directly in the panel.
    engine::Transform* view = menu.contentParent->parent();
    const Box viewBox = ScreenBox(view);
    const Box panelBox = ScreenBox(view->parent());
    engine::GameObject* confirm = engine::GameObject::Find("Reward Confirm Button");
    ASSERT_TRUE(confirm);
    const Box confirmBox = ScreenBox(confirm->transform());
    EXPECT_TRUE(panelBox.Contains(viewBox));
    EXPECT_FALSE(viewBox.Overlaps(confirmBox));
    EXPECT_TRUE(menu.moreIndicator->activeSelf());

    // What shows of each line is inside the panel; the first nine show whole, the rest are clipped
    // away and take no tap.
    for (std::size_t i = 0; i < menu.menuItems.size(); ++i) {
        const Box line = ScreenBox(menu.menuItems[i]->transform());
        const bool inView = viewBox.Contains(line);
        EXPECT_EQ(inView, i < 9) << "line " << i;
        // A line cut by the view's edge counts here too, so only its visible part has to lie in
        // the panel.
        if (viewBox.Overlaps(line)) {
            EXPECT_TRUE(panelBox.Contains(viewBox.Clip(line))) << "line " << i;
        } else {
            // Hitting nothing, or something else, is fine; only the hidden line or one of its
            // children must not take the tap.
            const engine::GameObject* hit = engine::Canvas::RaycastTop(line.Centre()).gameObject;
            EXPECT_FALSE(hit && hit->transform()->IsChildOf(menu.menuItems[i]->transform())) << "line " << i;
        }
    }
    EXPECT_EQ(engine::Canvas::RaycastTop(confirmBox.Centre()).gameObject, confirm);

    // Scrolled to the end, the last line shows whole inside the view.
    auto* scroll = view->gameObject()->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(scroll);
    // Position 0 is the end of the list, so the last line comes into view and the first leaves it.
    scroll->SetVerticalNormalizedPosition(0);
    Step(2);
    EXPECT_TRUE(viewBox.Contains(ScreenBox(menu.menuItems.back()->transform())));
    EXPECT_FALSE(viewBox.Overlaps(ScreenBox(menu.menuItems.front()->transform())));

    // A new showing starts at the top again.
    ShowLines(3);
    // The list was left at its end above, and viewBox is still the box measured at the start.
    // Three lines fit where nine did, so the indicator for more is off.
    EXPECT_TRUE(viewBox.Contains(ScreenBox(menu.menuItems.front()->transform())));
    EXPECT_FALSE(menu.moreIndicator->activeSelf());
}

}  // namespace

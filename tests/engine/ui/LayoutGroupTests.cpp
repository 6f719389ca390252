/*
 * Checks where layout groups put their children and how large fitters make their own rects. A test
 * builds a group under a fresh canvas, has it laid out at once by LayoutRebuilder or during a
 * Step, and then reads positions through TopLeftIn. Expected values are worked out by hand from
 * padding, spacing and preferred sizes.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/engine/UiTestFixture.h"

using namespace engine;

namespace {

// Position of a child's top-left corner inside its parent, measured from the parent's top-left.
Vector2 TopLeftIn(const RectTransform* child) {
    Rect parent = child->parentRect();
    Rect r = child->rect();
    // The local position is that of the child's pivot, and r is measured from that pivot, so their
    // sum is an edge in the parent's space. Y grows upward there and is turned round here. A 100 x
    // 50 child at (-150, 175) in a centred 400 x 400 parent gives x = -150 - 50 + 200 = 0 and y =
    // 200 - (175 + 25) = 0.
    Vector2 at = child->localPosition().xy();
    return {at.x + r.xMin() - parent.xMin(), parent.yMax() - (at.y + r.yMax())};
}

}  // namespace

class LayoutGroupTest : public UiFixture {
protected:
    void SetUp() override {
        // The base sets up the engine, so it has to run before the canvas is made.
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Makes a child whose height is asked for through a LayoutElement. The 50 x 50 start size is a
    // placeholder that a controlling group replaces.
    RectTransform* Row(RectTransform* parent, const std::string& name, float preferredHeight) {
        RectTransform* r = MakeRect(name, parent, {}, {50, 50});
        auto* le = r->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredHeight(preferredHeight);
        return r;
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutGroupTest, VerticalListWithFitterStacksRowsAndSizesItsContent) {
    RectTransform* list = MakeRect("list", canvas->transform(), {}, {600, 100});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The values are left, right, top and bottom, so children start at (10, 20).
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* a = Row(list, "a", 100);
    RectTransform* b = Row(list, "b", 60);
    RectTransform* c = Row(list, "c", 100);

    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(list->rect().height, 20 + 20 + 100 + 60 + 100 + 2 * 5);
    EXPECT_EQ(TopLeftIn(a), Vector2(10, 20));
    // Each row starts after the one before it plus 5 of spacing: 20 + 100 + 5 = 125, then 125 + 60
    // + 5 = 190.
    EXPECT_EQ(TopLeftIn(b), Vector2(10, 125));
    EXPECT_EQ(TopLeftIn(c), Vector2(10, 190));
    EXPECT_EQ(b->rect().size(), Vector2(580, 60));  // width filled, height preferred

    // A row switched off or added is picked up before the next frame's raycasts and drawing.
    b->gameObject()->SetActive(false);
    Step();
    // The inactive row takes neither height nor spacing, so c moves up to where b was and the list
    // shrinks to 40 + 200 + 5 = 245.
    EXPECT_EQ(TopLeftIn(c), Vector2(10, 125));
    EXPECT_FLOAT_EQ(list->rect().height, 245);
    RectTransform* d = Row(list, "d", 40);
    Step();
    // The new row follows c at 125 + 100 + 5 = 230 and adds 45 to the height.
    EXPECT_EQ(TopLeftIn(d), Vector2(10, 230));
    EXPECT_FLOAT_EQ(list->rect().height, 290);
}

TEST_F(LayoutGroupTest, HorizontalAlignmentFlexibleShareAndFixedChildren) {
    RectTransform* bar = MakeRect("bar", canvas->transform(), {}, {500, 100});
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Children keep their own sizes while the group does not control them, so it only places them.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(10);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* a = MakeRect("a", bar, {}, {100, 40});
    RectTransform* b = MakeRect("b", bar, {}, {100, 60});
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
    // 210 wide block centred in 500; each child centred vertically in 100.
    EXPECT_EQ(TopLeftIn(a), Vector2(145, 30));
    // b starts at 145 + 100 + 10 = 255, and (100 - 60) / 2 = 20 down.
    EXPECT_EQ(TopLeftIn(b), Vector2(255, 20));
    EXPECT_EQ(a->rect().size(), Vector2(100, 40));

    // Controlled and expanded: the surplus is shared by flexible size.
    group->SetChildControlWidth(true);
    // Forced expansion counts a child as at least 1 flexible share, which is how a takes part
    // without a LayoutElement.
    group->SetChildForceExpandWidth(true);
    b->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
    // Preferred widths are 0 (no layout elements with widths): 490 of surplus, a gets 1 share, b 3.
    EXPECT_FLOAT_EQ(a->rect().width, 490.0f / 4);
    EXPECT_FLOAT_EQ(b->rect().width, 490.0f * 3 / 4);
    // a is 122.5 wide, so b starts at 132.5 after the spacing.
    EXPECT_FLOAT_EQ(TopLeftIn(b).x, 490.0f / 4 + 10);
}

// Cells are 110 apart across and 55 down, spacing included. With three columns, cell 4 is the
// second of the second row, at (110, 55).
TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    RectTransform* grid = MakeRect("grid", canvas->transform(), {}, {400, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("c" + std::to_string(i), grid, {}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_EQ(TopLeftIn(cells[0]), Vector2(0, 0));
    EXPECT_EQ(TopLeftIn(cells[2]), Vector2(220, 0));
    EXPECT_EQ(TopLeftIn(cells[4]), Vector2(110, 55));
    EXPECT_EQ(cells[4]->rect().size(), Vector2(100, 50));
    // Five cells in three columns need two rows: 2 x 50 + 5.
    EXPECT_FLOAT_EQ(g->preferredHeight(), 105);

    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Filling from the right puts cell 0 in the third column at 2 x 110 = 220. The 320 wide block
    // itself stays at the left of the 400 wide grid.
    EXPECT_EQ(TopLeftIn(cells[0]), Vector2(220, 0));
}

// Both axes follow the text, so the 10 x 10 start size must be gone after one frame.
TEST_F(LayoutGroupTest, FitterSizesATextToItsPreferredSize) {
    RectTransform* label = MakeRect("label", canvas->transform(), {}, {10, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("hello <b>world</b>");
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Step();
    // The tags take no room: 11 visible characters at 10 each make 110, with one line of 20.
    EXPECT_EQ(label->rect().size(), Vector2(110, 20));
    text->SetText("hi\nthere");
    Step();
    // The longest line counts for the width, 5 x 10, and two lines make 40. Setting the text is
    // enough to bring a new layout in the next Step.
    EXPECT_EQ(label->rect().size(), Vector2(50, 40));
}

/*
 * Runs the list, slide and layout widgets on small scenes and checks the rects they leave behind,
 * frame by frame. Each test builds its rects, sets a component's fields, moves something or
 * changes a count, and calls Step so the component can react before positions and events are
 * compared. Components that read their fields on waking are added to inactive objects, which are
 * activated once the fields are set. The recycling tests share a fixture that names each row view
 * after its data row, so a view left at the wrong place or with stale content is found by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/engine/UiTestFixture.h"
#include "ui/widgets/LoopingScrollViewController.h"
#include "ui/widgets/RectContentLayout.h"
#include "ui/widgets/RecyclingScrollView.h"
#include "ui/widgets/ReferenceRectSizeController.h"
#include "ui/widgets/ResolutionRectAdjuster.h"
#include "ui/widgets/ScrollViewKit.h"
#include "ui/widgets/Scroller.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

using scroll_kit::TopRect;

// A vertical scroll view 500 high over rows 100 high, 2 apart; the owner names each row view
// after the data row it shows.
class RecyclingTest : public UiFixture {
protected:
    // AddScrollView returns the view inactive, and it is activated last, so the list wakes with
    // its rects, borders and listeners set. The item spacing is not set here; the pitch of 102
    // used below relies on the component's own value of 2.
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = MakeCanvas();
        const scroll_kit::ScrollView v =
            scroll_kit::AddScrollView(MakeRect("List", canvas_->transform(), {0, 0}, {600, 500}), true);
        view_ = v.view;
        content_ = v.content;
        scroll_ = v.scroll;
        RectTransform* row = TopRect("Row", canvas_->transform(), {600, 100});
        row->gameObject()->SetActive(false);
        list_ = view_->gameObject()->AddComponent<RecyclingScrollView>();
        list_->contentRect = content_;
        list_->viewPort = view_;
        list_->rowTemplate = row;
        list_->topBorder = 10;
        list_->botBorder = 10;
        // Names are rewritten inside the event, since a shift changes which data row each view
        // stands for. Without this ExpectRowsInPlace would look for rows under old names.
        list_->OnItemShift.AddListener([this] {
            ++shifts_;
            Refill();
        });
        list_->OnTopItemShift.AddListener([this] { ++topShifts_; });
        list_->OnBotItemShift.AddListener([this] { ++botShifts_; });
        view_->gameObject()->SetActive(true);
    }

    // SetDataCount does not raise OnItemShift, so the names are refreshed here before the frame
    // runs. With reInit false the list keeps its scroll position.
    void SetCount(int count, bool reInit) {
        list_->SetDataCount(count, reInit);
        Refill();
        Step();
    }
    // Relies on scrollItems being ordered from top to bottom, the first one showing topDataIndex.
    void Refill() {
        for (std::size_t k = 0; k < list_->scrollItems.size(); ++k)
            list_->scrollItems[k]->gameObject()->SetName(
                std::to_string(list_->topDataIndex + static_cast<int>(k)));
    }
    // Sets the content's position directly, without a drag. A larger y lifts the content and
    // brings later rows into the view.
    void ScrollTo(float y) {
        content_->SetAnchoredPosition({0, y});
        Step();
    }
    // The position at which the content's bottom meets the bottom of the 500-high view. It is
    // negative when the rows are shorter than the view: 4 rows are 426 high, which gives -74.
    float MaxY() const { return content_->rect().height - 500; }

    // Every data row that shows in the view is drawn by a view named after it, at its place. Row r
    // spans 10 + 102 r to 10 + 102 r + 100 below the content's top.
    void ExpectRowsInPlace(const std::string& where) {
        const float y = content_->anchoredPosition().y;
        const float pitch = 102;
        // A row shows when its bottom, 110 + 102 r, is past y and its top, 10 + 102 r, is before y
        // + 500. At y 350 the quotients are 2.35 and 8.24, so rows 3 to 8 are checked. Both ends
        // are clamped to the data.
        const int first = std::max(0, static_cast<int>(std::floor((y - 110) / pitch)) + 1);
        const int last = std::min(list_->dataCount - 1, static_cast<int>(std::ceil((y + 490) / pitch)) - 1);
        // An empty range would let the loop pass without checking a row, so it fails here. The
        // assertion leaves only this helper and the calling test goes on.
        ASSERT_LE(first, last) << where;
        for (int row = first; row <= last; ++row) {
            const RectTransform* shown = nullptr;
            for (const auto& v : list_->scrollItems)
                if (v->gameObject()->name() == std::to_string(row)) shown = v.get();
            ASSERT_NE(shown, nullptr) << "row " << row << " " << where;
            EXPECT_FLOAT_EQ(shown->anchoredPosition().y, -10 - pitch * static_cast<float>(row))
                << "row " << row << " " << where;
        }
    }
    int ContentChildren() const { return content_->childCount(); }

    engine::Canvas* canvas_ = nullptr;
    RectTransform* view_ = nullptr;
    RectTransform* content_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    RecyclingScrollView* list_ = nullptr;
    // shifts_ counts moves in both directions; topShifts_ rises as the top view moves to the
    // bottom on the way down, and botShifts_ rises on the way up.
    int shifts_ = 0, topShifts_ = 0, botShifts_ = 0;
};

TEST_F(RecyclingTest, AThousandRowsScrollToTheEndAndBackOnSixViews) {
    SetCount(1000, true);
    // Five rows cover the 500-high view, and a sixth view is needed when a row is cut at both
    // edges, as at y 350.
    EXPECT_EQ(list_->_visibleCount, 5);
    EXPECT_EQ(list_->scrollItems.size(), 6u);
    EXPECT_FLOAT_EQ(content_->rect().height, 10 + 10 + 100 * 1000 + 2 * 999);
    ExpectRowsInPlace("at the start");

    // A step of 137 is more than one pitch of 102, so a single change moves the window by one or
    // two rows.
    for (float y = 0; y < MaxY(); y += 137) {
        ScrollTo(y);
        ExpectRowsInPlace("down at " + std::to_string(y));
    }
    // The loop stops short of the end, so the last position is set exactly before the final
    // indices are checked.
    ScrollTo(MaxY());
    ExpectRowsInPlace("at the end");
    EXPECT_EQ(list_->botDataIndex, 999);
    // The window goes from rows 0 to 5 to rows 994 to 999, one row for each shift: 1000 - 6 = 994.
    // The way back up takes the same number.
    EXPECT_EQ(topShifts_, 994);
    // 211 is slightly over two pitches, so the way up meets the rows at other offsets than the way
    // down.
    for (float y = MaxY(); y > 0; y -= 211) {
        ScrollTo(y);
        ExpectRowsInPlace("up at " + std::to_string(y));
    }
    ScrollTo(0);
    ExpectRowsInPlace("back at the start");
    EXPECT_EQ(list_->topDataIndex, 0);
    EXPECT_EQ(botShifts_, 994);
    EXPECT_EQ(shifts_, 2 * 994);
    EXPECT_EQ(ContentChildren(), 6);
}

TEST_F(RecyclingTest, ViewsAreBoundByTheDataAndOneChangeMayMoveSeveral) {
    SetCount(4, true);
    // With fewer rows than the six views that would fit, there is one view for each row. None has
    // a further row to move to, so scrolling raises no shift.
    EXPECT_EQ(ContentChildren(), 4);
    ScrollTo(50);
    EXPECT_EQ(shifts_, 0);

    SetCount(20, true);
    EXPECT_EQ(ContentChildren(), 6);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0);  // a fresh start shows the first row
    ScrollTo(350);                                       // rows 0, 1 and 2 leave the view in one change
    // Row 2 ends at 314 and row 3 at 416, so at y 350 exactly three views have left. The event is
    // raised for each of them and not once for the jump.
    EXPECT_EQ(shifts_, 3);
    EXPECT_EQ(list_->topDataIndex, 3);
    ExpectRowsInPlace("after the jump");

    // No data: no views, the content its borders less one spacing.
    SetCount(0, false);
    EXPECT_EQ(ContentChildren(), 0);
    // The height formula holds at zero too: 20 + 100 * 0 + 2 * (0 - 1) = 18.
    EXPECT_FLOAT_EQ(content_->rect().height, 10 + 10 - 2);
}

TEST_F(RecyclingTest, ShrinkingAndRegrowingKeepsTheShownRowsInsideTheData) {
    SetCount(50, true);
    ScrollTo(MaxY());
    EXPECT_EQ(list_->topDataIndex, 44);

    // The content stays at 4618, the end of 50 rows, while 10 rows allow only 538. The indices
    // must be held to the last six rows at once, before the position has been corrected.
    SetCount(10, false);  // scrolled past the new end
    EXPECT_EQ(list_->topDataIndex, 4);
    EXPECT_EQ(list_->botDataIndex, 9);
    Step(120);  // the scroll view pulls the content back inside
    // The pull back eases towards its goal, so the position is compared with a tolerance.
    EXPECT_NEAR(content_->anchoredPosition().y, MaxY(), 0.5f);
    ExpectRowsInPlace("at the end of 10");

    // At the end of 10 rows the top view had nowhere to go; with 50 the next rows show at once.
    SetCount(50, false);
    // At y 538 row 4 has left the view, as it ends at 518, while row 10 starts at 1030, inside the
    // view's bottom at 1038. The window therefore has to move from rows 4 to 9 to rows 5 to 10
    // without further scrolling.
    ExpectRowsInPlace("grown to 50");
    for (float y = content_->anchoredPosition().y; y < MaxY(); y += 150) {
        ScrollTo(y);
        ExpectRowsInPlace("down at " + std::to_string(y));
    }
    ScrollTo(MaxY());
    EXPECT_EQ(list_->botDataIndex, 49);
    ExpectRowsInPlace("at the end of 50");

    // Down to 3 rows and back to 20: the missing views are made again.
    SetCount(3, false);
    // Three rows are 324 high, less than the view, so the window returns to row 0 and the surplus
    // views leave the content.
    EXPECT_EQ(ContentChildren(), 3);
    EXPECT_EQ(list_->topDataIndex, 0);
    Step(120);
    SetCount(20, false);
    EXPECT_EQ(ContentChildren(), 6);
    Step(120);
    ExpectRowsInPlace("at 20 again");
}

// The height changes while the list is inactive and no frame is stepped after activation, so the
// new views must be made as it wakes.
TEST_F(RecyclingTest, ReEnablingWithATallerViewAddsViewsAndTellsTheOwner) {
    SetCount(20, true);
    view_->gameObject()->SetActive(false);
    view_->SetSizeDelta({600, 800});
    const int before = shifts_;
    view_->gameObject()->SetActive(true);
    EXPECT_EQ(list_->_visibleCount, 8);
    EXPECT_EQ(list_->scrollItems.size(), 9u);
    // Three views are added but the event is raised once. That is enough for the owner, whose
    // refill covers all the views.
    EXPECT_EQ(shifts_, before + 1);
}

class LoopingListTest : public UiFixture {};

// No row count is set here; the content height of 1018 fits ten rows of 100 with 2 between them.
// There is no top border, so slot i starts at -102 i.
TEST_F(LoopingListTest, FiveSlotsOverTenRowsShiftOneSlotEachWay) {
    engine::Canvas* canvas = MakeCanvas();
    const scroll_kit::ScrollView v =
        scroll_kit::AddScrollView(MakeRect("Grid", canvas->transform(), {0, 0}, {600, 380}), true);
    RectTransform* view = v.view;
    RectTransform* content = v.content;
    engine::ScrollRect* scroll = v.scroll;
    auto* list = view->gameObject()->AddComponent<LoopingScrollViewController>();
    list->scrollRect = scroll;
    for (int i = 0; i < 5; ++i)
        list->slots.emplace_back(TopRect("Slot " + std::to_string(i), content, {600, 100}));
    std::vector<std::string> events;
    // The event comes after the indices and slot order have changed: botIndex is already the new
    // row, and GetBotRect already returns the slot that moved.
    list->OnItemShiftToBot.AddListener([&] {
        events.push_back("bot " + std::to_string(list->botIndex) + " " +
                         list->GetBotRect()->gameObject()->name());
    });
    list->OnItemShiftToTop.AddListener([&] {
        events.push_back("top " + std::to_string(list->topIndex) + " " +
                         list->GetTopRect()->gameObject()->name());
    });
    view->gameObject()->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(content->rect().height, 100 * 10 + 2 * 9);
    EXPECT_EQ(list->GetTopRect(), list->slots[0].get());
    EXPECT_FLOAT_EQ(list->slots[4]->anchoredPosition().y, -408);

    // The view now spans 150 to 530. Row 4 ends at 508 and row 0 at 100, so slot 0 is out of sight
    // and becomes row 5, at -510.
    content->SetAnchoredPosition({0, 150});  // row 4's bottom comes into the view
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"bot 5 Slot 0"});
    EXPECT_FLOAT_EQ(list->slots[0]->anchoredPosition().y, -510);
    EXPECT_EQ(list->GetTopRect(), list->slots[1].get());

    // Going back to 0 uncovers row 0. Slot 0 returns to it, and the events list shows a single
    // shift in each direction.
    content->SetAnchoredPosition({0, 0});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"bot 5 Slot 0", "top 0 Slot 0"}));
    EXPECT_FLOAT_EQ(list->slots[0]->anchoredPosition().y, 0);
    EXPECT_TRUE(LogHas(engine::LogLevel::Info, "bot reached"));
    EXPECT_TRUE(LogHas(engine::LogLevel::Info, "Top reached"));
}

class SlideTest : public UiFixture {
protected:
    // Puts a rect at its starting point on a canvas of its own. It does not move until
    // ScrollToTarget is called; speed is in units per second.
    EasyUI::Scroller* MakeSlider(const std::string& name, Vector2 from, Vector2 to, float speed) {
        RectTransform* r = MakeRect(name, MakeCanvas()->transform(), from, {300, 80});
        auto* s = r->gameObject()->AddComponent<EasyUI::Scroller>();
        s->speed = speed;
        s->SetTargetPositions(from, to);
        return s;
    }
};

TEST_F(SlideTest, SlidesAtItsSpeedAndRaisesTheEndOneFrameAfterArriving) {
    EasyUI::Scroller* s = MakeSlider("Quest", {0, -300}, {0, 0}, 100);
    int ends = 0;
    s->onEndReached.AddListener([&] { ++ends; });
    s->ScrollToTarget();
    int arrivedAt = -1, endedAt = -1;
    // The bound of 200 frames ends the loop if the slide never finishes, and the -1 values then
    // fail the checks below.
    for (int frame = 1; frame <= 200 && endedAt < 0; ++frame) {
        Step(1, 0.025f);
        // Compared exactly, so the last step has to land on the target and not just near it.
        if (arrivedAt < 0 && s->myRectT->anchoredPosition() == Vector2{0, 0}) arrivedAt = frame;
        if (ends > 0) endedAt = frame;
    }
    EXPECT_EQ(arrivedAt, 121);  // 3 s of 0.025 s frames after the first step's 0
    // The step that lands measured the distance before its move; the next one finds the rect at
    // the end, and the frame after that raises the event.
    EXPECT_EQ(endedAt, arrivedAt + 2);
    // Further frames at rest must not raise the event again.
    Step(10);
    EXPECT_EQ(ends, 1);

    // Already there, or a speed that would never arrive: at once.
    struct Case {
        Vector2 from;
        float speed;
    } cases[] = {{{0, -0.4f}, 100}, {{0, -300}, 0}, {{0, -300}, -5}};
    // No frame is stepped in this loop, so the event and the final position must both be there
    // when ScrollToTarget returns. A gap of 0.4 already counts as arrived; with speed 0 or -5 the
    // rect is put at the end although it started 300 away.
    for (const Case& c : cases) {
        EasyUI::Scroller* quick = MakeSlider("Quick", c.from, {0, 0}, c.speed);
        int n = 0;
        quick->onEndReached.AddListener([&] { ++n; });
        quick->ScrollToTarget();
        EXPECT_EQ(n, 1) << c.speed;
        EXPECT_LE(Vector2::Distance(quick->myRectT->anchoredPosition(), {0, 0}), 0.5f) << c.speed;
    }
}

TEST_F(SlideTest, FiveEntriesSlideInOneAfterAnother) {
    std::vector<EasyUI::Scroller*> entries;
    for (int i = 0; i < 5; ++i) {
        const float y = -100.0f * static_cast<float>(i);
        // 600 units at 6000 a second take 0.1 s for each entry. Only the first is started by the
        // test, and the rest follow from the end events.
        EasyUI::Scroller* s = MakeSlider("Entry " + std::to_string(i), {-600, y}, {0, y}, 6000);
        // Each entry's end starts the next, as a scene binds it.
        if (!entries.empty()) entries.back()->onEndReached.AddPersistentCall(s, "ScrollToTarget");
        entries.push_back(s);
    }
    std::vector<int> order;
    int startedEarly = 0;
    for (int i = 0; i < 5; ++i)
        entries[static_cast<std::size_t>(i)]->onEndReached.AddListener([&, i] {
            order.push_back(i);
            // Checking starts at i + 2 because entry i + 1 is started by this same event and may
            // already be under way. Later entries must still be at x -600.
            for (std::size_t j = static_cast<std::size_t>(i) + 2; j < entries.size(); ++j)
                if (entries[j]->myRectT->anchoredPosition().x != -600) ++startedEarly;
        });
    entries.front()->ScrollToTarget();
    Step(120);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(startedEarly, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(entries[static_cast<std::size_t>(i)]->myRectT->anchoredPosition(),
                  (Vector2{0, -100.0f * static_cast<float>(i)}));
}

TEST_F(SlideTest, MarkersGiveTheEndsAndAutoStartWaitsItsDelay) {
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* start = MakeRect("From", canvas->transform(), {-500, 40}, {10, 10});
    RectTransform* end = MakeRect("To", canvas->transform(), {0, 40}, {10, 10});
    RectTransform* r = MakeRect("Banner", canvas->transform(), {0, 0}, {300, 80});
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({0, 1});
    // Inactive until the markers, delay and speed are set, since autoStart acts when the component
    // wakes.
    r->gameObject()->SetActive(false);
    auto* s = r->gameObject()->AddComponent<EasyUI::Scroller>();
    s->startPointRect = start;
    s->endPointRect = end;
    s->autoStart = true;
    s->delay = 0.5f;
    s->speed = 5000;
    r->gameObject()->SetActive(true);
    // The markers take over the banner's anchors, so their anchored positions are measured from
    // the same corner as the banner's and can be used directly as its two ends.
    EXPECT_EQ(start->anchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(s->startPosition, (Vector2{-500, 40}));
    EXPECT_EQ(s->endPosition, (Vector2{0, 40}));
    Step(20);
    // During the delay the banner keeps its own place and does not jump to the start marker.
    EXPECT_EQ(r->anchoredPosition(), (Vector2{0, 0}));  // still waiting
    Step(40);
    EXPECT_EQ(r->anchoredPosition(), (Vector2{0, 40}));
}

class LayoutHelperTest : public UiFixture {};

TEST_F(LayoutHelperTest, StackReusesItsCopiesAndFitsItsRect) {
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* stack = TopRect("Chapters", canvas->transform(), {600, 0});
    RectTransform* element = TopRect("Chapter", canvas->transform(), {600, 120});
    element->gameObject()->SetActive(false);
    auto* layout = stack->gameObject()->AddComponent<RectContentLayout>();
    layout->elementTemplate = element;
    layout->topOffset = 20;
    layout->botOffset = 30;
    layout->objectSpacing = 10;

    layout->CreateRectObjects(5);
    // Keeps references to the first five copies, so that the later call can be shown to reuse the
    // same objects.
    std::vector<engine::Ref<RectTransform>> first = layout->objects;
    layout->CreateRectObjects(3);
    // Copies beyond the count are switched off and kept. The template is a child of the canvas, so
    // it is not among these five.
    EXPECT_EQ(stack->childCount(), 5);
    EXPECT_FALSE(layout->objects[3]->gameObject()->activeSelf());
    EXPECT_FALSE(layout->objects[4]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(stack->rect().height, 20 + 30 + 3 * 120 + 2 * 10);

    layout->CreateRectObjects(6);
    ASSERT_EQ(layout->objects.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(layout->objects[static_cast<std::size_t>(i)].get(),
                  first[static_cast<std::size_t>(i)].get());
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(layout->objects[static_cast<std::size_t>(i)]->gameObject()->activeSelf());
        // Each element takes its 120 and a spacing of 10 after the top offset of 20, which gives
        // -20, -150 and so on to -670.
        EXPECT_FLOAT_EQ(layout->objects[static_cast<std::size_t>(i)]->anchoredPosition().y,
                        -(20 + 130.0f * static_cast<float>(i)));
    }
    EXPECT_EQ(layout->GetObjectsComponent<RectTransform>().size(), 6u);
    layout->CreateRectObjects(0);
    // With no elements only the two offsets remain, 20 + 30. No spacing is taken off, unlike in
    // the recycling list.
    EXPECT_FLOAT_EQ(stack->rect().height, 50);
}

TEST_F(LayoutHelperTest, FittingARectIntoAChangingViewport) {
    using R = ResolutionRectAdjuster::ResizingType;
    // Each case gives the settings, the viewport's new size, and the scale and unscaled size
    // expected from a start of 1080 by 1920. At 720 wide the ratios are 2/3 and 1: BEST_FIT and
    // SHRINK take 2/3, GROW stays at 1. At 2160 by 4800 GROW takes 2 and not 2.5, and maximizeY
    // stretches the height to 2400, which fills 4800 when scaled. Unscaled, the size itself
    // changes: 1920 * 2/3 = 1280.
    struct Case {
        R type;
        bool scaled, maxX, maxY;
        Vector2 viewport;
        float scale;
        Vector2 size;
    } cases[] = {
        {R::BEST_FIT, true, false, false, {720, 1920}, 2 / 3.0f, {1080, 1920}},
        {R::SHRINK, true, false, false, {720, 1920}, 2 / 3.0f, {1080, 1920}},
        {R::GROW, true, false, false, {720, 1920}, 1, {1080, 1920}},
        {R::GROW, true, false, true, {2160, 4800}, 2, {1080, 2400}},
        {R::BEST_FIT, false, true, false, {720, 1920}, 1, {720, 1280}},
    };
    engine::Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        RectTransform* viewport = MakeRect("Viewport", canvas->transform(), {}, {1080, 1920});
        RectTransform* r = MakeRect("Fitted", canvas->transform(), {}, {1080, 1920});
        r->gameObject()->SetActive(false);
        auto* fit = r->gameObject()->AddComponent<ResolutionRectAdjuster>();
        fit->viewPort = viewport;
        fit->resizingType = c.type;
        fit->scaled = c.scaled;
        fit->maximizeX = c.maxX;
        fit->maximizeY = c.maxY;
        r->gameObject()->SetActive(true);
        // This frame runs while the rect and viewport still match, so the next one sees a change
        // from the starting size.
        Step();
        viewport->SetSizeDelta(c.viewport);
        Step();
        EXPECT_NEAR(r->localScale().x, c.scale, 1e-4f) << static_cast<int>(c.type);
        EXPECT_NEAR(r->rect().width, c.size.x, 0.01f) << static_cast<int>(c.type);
        EXPECT_NEAR(r->rect().height, c.size.y, 0.01f) << static_cast<int>(c.type);
    }

    // Without a viewport: an error each frame it tries, nothing else.
    RectTransform* lone = MakeRect("Lone", canvas->transform(), {}, {100, 100});
    lone->gameObject()->AddComponent<ResolutionRectAdjuster>();
    Step(2);
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "Unassigned reference \"viewport\" of Lone"));
    EXPECT_FLOAT_EQ(lone->localScale().x, 1);
}

TEST_F(LayoutHelperTest, SizeCopyFollowsTheReferenceOnTheChosenAxes) {
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* reference = MakeRect("Header", canvas->transform(), {}, {800, 120});
    RectTransform* mine = MakeRect("Shadow", canvas->transform(), {}, {300, 60});
    auto* copy = mine->gameObject()->AddComponent<ReferenceRectSizeController>();
    copy->reference = reference;
    // With Y off, the height stays at its own 60 through both changes of the reference, while the
    // width follows 800 and then 900.
    copy->copyY = false;
    Step();
    EXPECT_EQ(mine->rect().size(), (Vector2{800, 60}));
    reference->SetSizeDelta({900, 200});
    Step();
    EXPECT_EQ(mine->rect().size(), (Vector2{900, 60}));
}

}  // namespace

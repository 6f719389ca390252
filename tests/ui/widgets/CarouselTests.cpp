/*
 * Drives two carousels and a scroll arrow through simulated touches and stepped frames, then
 * compares positions, indices and events with values worked out by hand. The paged carousel snaps
 * a full-width page into place after a drag or on a timer. The focus carousel glides the nearest
 * card to the centre and enlarges it. In both, content moves left as the index grows, so positions
 * are negative multiples of the page or card step. Frames last a sixtieth of a second, and step
 * counts are chosen to let an animation finish or to catch it half-way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/engine/UiTestFixture.h"
#include "ui/widgets/LoopingContentData.h"
#include "ui/widgets/PageButton.h"
#include "ui/widgets/PagedScrollView.h"
#include "ui/widgets/ScalingContent.h"
#include "ui/widgets/ScalingScrollView.h"
#include "ui/widgets/ScrollViewArrowIndicator.h"
#include "ui/widgets/ScrollViewKit.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

// Also the width of the view, so one page fills it exactly and a quarter page is 270.
constexpr float kPage = 1080;
const Vector2 kCentre{540, 960};

using scroll_kit::ScrollView;

// A horizontal scroll view across the screen's middle.
ScrollView MakeHorizontalView(engine::Transform* canvas, float height) {
    ScrollView v =
        scroll_kit::AddScrollView(UiFixture::MakeRect("View", canvas, {0, 0}, {kPage, height}), false);
    v.content->SetSizeDelta({kPage, 0});
    // Unrestricted movement keeps the scroll view from pulling the content back at its ends, so
    // the carousel's own snapping decides where it rests.
    v.scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    return v;
}

// Placed by its centre from the content's left edge.
RectTransform* MakeSlot(const char* name, engine::Transform* parent) {
    return scroll_kit::AnchoredRect(name, parent, {100, 100}, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f});
}

// Builds a paged carousel with its three page containers and a template for the dots, and records
// its events. Starts are only counted; for ends the page index at that moment is stored, which
// shows whether the index was already final when the event was raised.
class PagedTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = MakeCanvas();
        v_ = MakeHorizontalView(canvas_->transform(), 600);
        pages_ = v_.view->gameObject()->AddComponent<PagedScrollView>();
        pages_->mainContent = v_.content;
        pages_->pageSize = {kPage, 600};
        pages_->scrollRect = v_.scroll;
        pages_->frontPageContainer = MakeSlot("Front", v_.content);
        pages_->leftPageContainer = MakeSlot("Left", v_.content);
        pages_->rightPageContainer = MakeSlot("Right", v_.content);
        pages_->pageButtonContainer = MakeRect("Dots", canvas_->transform(), {0, -400}, {400, 40});
        RectTransform* dot = MakeRect("Dot", canvas_->transform(), {}, {20, 20});
        auto* button = dot->gameObject()->AddComponent<PageButton>();
        button->selectedObject = MakeRect("On", dot, {}, {20, 20})->gameObject();
        button->deselectedObject = MakeRect("Off", dot, {}, {20, 20})->gameObject();
        // The template itself stays hidden; the carousel makes its own dots from it, one for each
        // page.
        dot->gameObject()->SetActive(false);
        pages_->pageButtonTemplate = button;
        pages_->onPageChangeStart.Add([this] { ++starts_; });
        pages_->onPageChangeEnd.Add([this] { ends_.push_back(pages_->GetCurrentPageIndex()); });
    }
    void Start(int count, bool loop, float interval = -1) {
        pages_->loopPage = loop;
        pages_->autoScrollinterval = interval;
        v_.view->gameObject()->SetActive(true);
        pages_->Initialize(count);
        Step();
        // Initialize raises one page-change end itself, so the list is emptied to leave only the
        // ends a test causes.
        ends_.clear();
    }
    // A finger drag across the carousel by `dx`; the first move only passes the drag threshold.
    static void Drag(float dx, int moves = 6) {
        Vector2 p = kCentre;
        Down(p);
        const float dir = dx < 0 ? -1.0f : 1.0f;
        // These 12 px come on top of dx, in the same direction. A drag of -0.2 pages therefore
        // moves the finger 216 + 12 = 228 px, still short of the 270 that turn a page.
        p.x += 12 * dir;
        Move(p);
        for (int i = 0; i < moves; ++i) {
            p.x += dx / static_cast<float>(moves);
            Move(p);
        }
        Up(p);
    }
    float ContentX() const { return v_.content->anchoredPosition().x; }
    int SelectedDot() const {
        // Stays -1 when no dot is lit. If several were lit, the last one would be returned.
        int selected = -1;
        for (std::size_t i = 0; i < pages_->pageButtons.size(); ++i)
            if (pages_->pageButtons[i]->selectedObject->activeSelf()) selected = static_cast<int>(i);
        return selected;
    }

    engine::Canvas* canvas_ = nullptr;
    ScrollView v_{};
    PagedScrollView* pages_ = nullptr;
    int starts_ = 0;
    std::vector<int> ends_;
};

TEST_F(PagedTest, InitializeLaysOutDotsContentAndContainers) {
    Start(3, false);
    EXPECT_EQ(pages_->pageButtons.size(), 3u);
    EXPECT_EQ(SelectedDot(), 0);
    EXPECT_FLOAT_EQ(v_.content->rect().width, 3 * kPage);
    EXPECT_EQ(pages_->frontPageContainer->sizeDelta(), (Vector2{kPage, 600}));
    EXPECT_FLOAT_EQ(pages_->frontPageContainer->anchoredPosition().x, 540);
    // The left container waits one page before the first even though there is no page for it,
    // which the index of -1 below expresses.
    EXPECT_FLOAT_EQ(pages_->leftPageContainer->anchoredPosition().x, -540);
    EXPECT_EQ(pages_->GetLeftPageIndex(), -1);
    EXPECT_EQ(pages_->GetRightPageIndex(), 1);

    // Looping adds a slot at each end, except with a single page.
    struct Case {
        int pages;
        float width;
        float contentX;
    } cases[] = {{4, 6 * kPage, -kPage}, {1, kPage, 0}, {0, 0, 0}};
    // Four looping pages take six slots, and the content starts at -1080 because page 0 sits in
    // the second one. A single page gets no extra slots and starts at 0. No frame is stepped here,
    // so the one end event must come from within Initialize.
    for (const Case& c : cases) {
        pages_->loopPage = true;
        ends_.clear();
        pages_->Initialize(c.pages);
        EXPECT_EQ(pages_->pageButtons.size(), static_cast<std::size_t>(c.pages));
        EXPECT_FLOAT_EQ(v_.content->rect().width, c.width) << c.pages;
        EXPECT_FLOAT_EQ(ContentX(), c.contentX) << c.pages;
        EXPECT_EQ(ends_.size(), 1u) << c.pages;
    }
}

TEST_F(PagedTest, ReleasedDragSnapsPastAQuarterPageAndBackBelowIt) {
    Start(3, false);
    ASSERT_TRUE(v_.scroll->inertia);

    // 0.3 of a page is 324 px, beyond the quarter of 270. The index moves on at release, while the
    // end event waits for the snap to finish.
    Drag(-0.3f * kPage);
    EXPECT_FALSE(v_.scroll->enabled());  // snapping
    EXPECT_TRUE(pages_->isScrolling);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 1);
    Step(120);
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
    EXPECT_EQ(ends_, std::vector<int>{1});
    EXPECT_EQ(SelectedDot(), 1);
    EXPECT_TRUE(v_.scroll->enabled());
    // Page 1 spans 1080 to 2160 in the content, so its centre is at 1620.
    EXPECT_FLOAT_EQ(pages_->frontPageContainer->anchoredPosition().x, 1.5f * kPage);

    // A fifth of a page leftward snaps back, raising no start.
    Drag(-0.2f * kPage);
    Step(120);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -kPage);

    // Back to page 0, then a pull to the right there raises the start but stays.
    Drag(0.4f * kPage);
    Step(120);
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 0);
    Drag(0.4f * kPage);  // past the first page
    Step(120);
    // The three starts are the turn to page 1, the turn back to 0 and the pull beyond page 0. Ends
    // number four, because the drag that fell short also finishes a snap.
    EXPECT_EQ(starts_, 3);
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(ends_, (std::vector<int>{1, 1, 0, 0}));
}

// A drag must exceed a quarter page: released with the content exactly a quarter page off, it
// snaps back; a little further, it turns.
TEST_F(PagedTest, ExactlyAQuarterPageSnapsBack) {
    Start(3, false);
    // Two moves of 40 px get a real drag going; the content is then placed by hand, so the
    // distance at release is exact and does not depend on the drag threshold.
    const auto releaseAt = [this](float offset) {  // from page 0
        Vector2 p = kCentre;
        Down(p);
        p.x -= 40;
        Move(p);
        p.x -= 40;
        Move(p);
        v_.content->SetAnchoredPosition({offset, 0});
        v_.scroll->StopMovement();  // no fling carries it further
        Up(p);
        Step(120);
    };
    releaseAt(-0.25f * kPage);
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    releaseAt(-0.26f * kPage);
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
}

TEST_F(PagedTest, SnapCoversAGrowingFractionOfTheRestEachFrame) {
    Start(3, false);
    // Setting the index before Initialize places the content on page 1 at once, without a snap.
    pages_->currentPageIndex = 1;
    pages_->Initialize(3);
    pages_->StartAutoScroll();  // a turn to page 2
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 2);
    // From -1080: t is 0 in the first pass, then grows by the frame time, each frame covering the
    // fraction t of what is left.
    Step();
    // A sixtieth of one page is 18, so the content is at -1098.
    const float first = -kPage - kPage * (1 / 60.0f);
    EXPECT_NEAR(ContentX(), first, 0.01f);
    Step();
    // 1062 are left and a thirtieth of that is 35.4, which gives -1133.4.
    EXPECT_NEAR(ContentX(), first + (-2 * kPage - first) * (2 / 60.0f), 0.01f);
    // The fraction reaches 1 after about a second, and that frame covers all that is left, so the
    // content lands exactly on the page.
    Step(120);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);
}

TEST_F(PagedTest, LoopingPastTheLastPageWrapsToTheFirst) {
    Start(3, true);
    pages_->currentPageIndex = 2;
    pages_->Initialize(3);
    ends_.clear();
    EXPECT_EQ(pages_->GetRightPageIndex(), 0);
    // With the extra slot in front, page p rests at -(p + 1) pages, so page 2 is at -3240.
    EXPECT_FLOAT_EQ(ContentX(), -3 * kPage);

    Drag(-0.5f * kPage);
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 3);  // the extra slot, for the snap
    Step(120);
    // The index is back in range before the end event is raised, so listeners never see the 3. The
    // content has likewise jumped from the extra slot to the real first page at -1080.
    EXPECT_EQ(ends_, std::vector<int>{0});
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
    EXPECT_EQ(pages_->GetLeftPageIndex(), 2);
    EXPECT_EQ(SelectedDot(), 0);
}

TEST_F(PagedTest, AutomaticPagingTurnsOnItsIntervalButNotDuringADragOrSnap) {
    Start(4, true, 4.0f);
    Step(230);  // 3.85 s
    EXPECT_EQ(starts_, 0);
    // Start stepped one frame, so this makes 251 frames or about 4.18 s, just past the first turn.
    Step(20);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 1);
    Step(120);
    EXPECT_EQ(ends_, std::vector<int>{1});

    // A finger holding the carousel at the next turn: no turn.
    Step(60);  // 7 s
    Down(kCentre);
    Move(kCentre + Vector2{-20, 0});
    Move(kCentre + Vector2{-40, 0});
    Step(60);  // past 8 s, still held
    EXPECT_EQ(starts_, 1);
    Up(kCentre + Vector2{-40, 0});
    Step(120);
    EXPECT_EQ(pages_->GetCurrentPageIndex(), 1);  // a short drag snapped back

    // Switched off and on: still one repeating call.
    v_.view->gameObject()->SetActive(false);
    v_.view->gameObject()->SetActive(true);
    const int before = starts_;
    // Eight seconds hold two turns at this interval. A repeating call left over from before the
    // switch-off would make it four.
    Step(4 * 60 * 2);
    EXPECT_EQ(starts_ - before, 2);
}

// Builds a focus carousel of six records on 200-wide cards. The records are plain data held by the
// fixture, and the carousel only gets pointers to them.
class FocusTest : public UiFixture {
protected:
    struct Record : LoopingContentData {
        int number = 0;
    };
    struct Card : ScalingContent {
        std::vector<std::string>* log = nullptr;
        void SetDataToUI() override {
            // Entries made from the template carry its log pointer, so filling one is recorded
            // under that entry's own name, which is its index.
            if (log) log->push_back("fill " + gameObject()->name());
        }
    };

    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = MakeCanvas();
        v_ = MakeHorizontalView(canvas_->transform(), 300);
        carousel_ = v_.view->gameObject()->AddComponent<ScalingScrollView>();
        carousel_->contentView = v_.view;
        carousel_->content = v_.content;
        RectTransform* t = MakeSlot("Card", canvas_->transform());
        t->SetSizeDelta({200, 260});
        t->gameObject()->SetActive(false);
        auto* card = t->gameObject()->AddComponent<Card>();
        card->log = &log_;
        carousel_->entryTemplate = card;
        // Sized once, before any address is taken: growing the vector later could move the records
        // and leave the carousel's pointers dangling.
        records_.resize(6);
        for (auto& r : records_) carousel_->data.push_back(&r);
        // The view is switched on only after template and data are set, since the entries are made
        // from them.
        v_.view->gameObject()->SetActive(true);
        Step(3);
    }
    float ContentX() const { return v_.content->anchoredPosition().x; }
    float Scale(int i) const {
        return carousel_->entries[static_cast<std::size_t>(i)]->transform()->localScale().x;
    }

    engine::Canvas* canvas_ = nullptr;
    ScrollView v_{};
    ScalingScrollView* carousel_ = nullptr;
    std::vector<Record> records_;
    std::vector<std::string> log_;
};

TEST_F(FocusTest, EntriesAreMadeLinkedPlacedAndScaledByTheirDistanceFromTheCentre) {
    ASSERT_EQ(carousel_->entries.size(), 6u);
    EXPECT_EQ(log_, (std::vector<std::string>{"fill 0", "fill 1", "fill 2", "fill 3", "fill 4", "fill 5"}));
    // The links form a ring: the first entry's left neighbour is the last one. Next and Previous
    // still stop at the ends.
    EXPECT_EQ(carousel_->entries[0]->left.get(), carousel_->entries[5].get());
    EXPECT_EQ(carousel_->entries[5]->right.get(), carousel_->entries[0].get());
    EXPECT_EQ(carousel_->entries[2]->data, &records_[2]);
    // Cards are 205 apart, their width of 200 and a gap of 5. Five steps plus one view width give
    // 2105, which leaves 540 at each end so that the first and last card can reach the centre.
    EXPECT_FLOAT_EQ(v_.content->rect().width, 205 * 5 + kPage);
    EXPECT_FLOAT_EQ(RectTransform::From(carousel_->entries[1]->transform())->anchoredPosition().x, 540 + 205);

    EXPECT_NEAR(Scale(0), 1.2f, 1e-5f);
    EXPECT_EQ(carousel_->entries[0]->transform()->GetSiblingIndex(), 5);  // drawn last
    EXPECT_NEAR(Scale(1), 1.0f, 1e-5f);                                   // one full step away

    v_.content->SetAnchoredPosition({-102.5f, 0});  // half-way between 0 and 1
    Step();
    // Scale falls evenly from 1.2 at the centre to 1.0 one step away, so 102.5 off gives 1.1 on
    // both sides. Card 2 is 307.5 away and stays at 1.0, not below.
    EXPECT_NEAR(Scale(0), 1.1f, 1e-5f);
    EXPECT_NEAR(Scale(1), 1.1f, 1e-5f);
    EXPECT_NEAR(Scale(2), 1.0f, 1e-5f);
}

TEST_F(FocusTest, FocusingGlidesOverLerpSpeedSecondsAndButtonsStopAtTheEnds) {
    carousel_->entries[3]->OnClick();
    // Three steps of 205 to the left.
    EXPECT_FLOAT_EQ(carousel_->focusX, -615);
    // Half a second in, the glide is still under way; after 61 frames in total it is over and sits
    // exactly on its target.
    Step(30);
    EXPECT_TRUE(carousel_->lerping);
    EXPECT_LT(ContentX(), 0);
    Step(31);
    EXPECT_FALSE(carousel_->lerping);
    EXPECT_FLOAT_EQ(ContentX(), -615);
    EXPECT_EQ(carousel_->GetFocusIndex(), 3);
    EXPECT_NEAR(Scale(3), 1.2f, 1e-5f);

    struct Press {
        bool next;
        // The second press at index 5 changes nothing: the buttons do not wrap round.
        int focus;
    } presses[] = {{true, 4}, {true, 5}, {true, 5}, {false, 4}};
    for (const Press& press : presses) {
        if (press.next)
            carousel_->Next();
        else
            carousel_->Previous();
        Step(70);
        EXPECT_EQ(carousel_->GetFocusIndex(), press.focus);
    }
    for (int i = 0; i < 4; ++i) {
        carousel_->Previous();
        Step(70);
    }
    EXPECT_EQ(carousel_->GetFocusIndex(), 0);
    carousel_->Previous();
    // Checked without stepping a frame, so at index 0 the press must not even begin a glide.
    EXPECT_FALSE(carousel_->lerping);
}

TEST_F(FocusTest, AFlingInEitherDirectionGlidesToTheNearestEntryWhenItSlows) {
    for (float velocity : {-600.0f, 400.0f}) {
        // Card 2 is exactly centred at -410, so the fling alone decides which card comes next.
        v_.content->SetAnchoredPosition({-410, 0});
        Step();
        v_.scroll->SetVelocity({velocity, 0});
        float startedAt = 0;
        bool started = false;
        // Runs until a glide has begun and ended, with a limit of ten seconds so that a glide that
        // never comes fails the test and does not hang it.
        for (int i = 0; i < 600 && !(started && !carousel_->lerping); ++i) {
            Step();
            if (carousel_->lerping && !started) {
                started = true;
                startedAt = ContentX();
            }
        }
        ASSERT_TRUE(started) << velocity;
        // Rounds to the nearest card: adding half a step before the cast cuts off the fraction.
        // From -700 this is 802.5 / 205 = 3.91, so card 3, whose place is -615.
        const int nearest = static_cast<int>((startedAt - 102.5f) / -205.0f);
        EXPECT_NE(nearest, 2) << "the fling moved the content " << velocity;
        EXPECT_NEAR(ContentX(), -205.0f * static_cast<float>(nearest), 0.01f) << velocity;
        EXPECT_EQ(carousel_->GetFocusIndex(), nearest);
    }
}

using ArrowIndicatorTest = UiFixture;

TEST_F(ArrowIndicatorTest, ShowsOnlyForATallListMeetingTheCondition) {
    struct Case {
        float contentHeight;
        float value;
        bool shown;
    } cases[] = {{500, 0.9f, false}, {800, 0.9f, true}, {800, 0.0f, false}};
    // The first row meets the condition but its content is too short; the last is tall enough but
    // 0 is not greater than 0.05. Only the middle row satisfies both.
    for (const Case& c : cases) {
        auto* list = engine::GameObject::CreateWith<RectTransform>("List");
        auto* content = static_cast<RectTransform*>(list->transform());
        content->SetSizeDelta({300, c.contentHeight});
        auto* arrow = engine::GameObject::Create("Arrow");
        // The component sits on a different object from the arrow it hides, so switching the arrow
        // off does not switch off the indicator.
        auto* indicator = engine::GameObject::Create("Indicator")->AddComponent<ScrollViewArrowIndicator>();
        indicator->referenceContent = content;
        indicator->displayObject = arrow;
        indicator->conditionToShow = {Condition::ConditionOperator::GREATER_THAN, 0.05f};
        Step();
        indicator->OnValueChange(c.value);
        Step();
        EXPECT_EQ(arrow->activeSelf(), c.shown) << c.contentHeight << " " << c.value;
    }
}

}  // namespace

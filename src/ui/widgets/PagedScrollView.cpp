/*
 * Turns pages by sliding one wide content rect to the x of the current index. A released drag or
 * the repeating timer changes currentPageIndex, then BeginSnap locks the scroll view and the Snap
 * routine eases the content there. On arrival the index is wrapped and OnTransitionComplete moves
 * the containers, updates the dots, unlocks the scroll view and raises onPageChangeEnd.
 * isScrolling stays set for the whole turn and keeps drags and the timer from starting another.
 */
#include "ui/widgets/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ui/widgets/PageButton.h"

void PagedScrollView::Awake() {
    // The scroll view may outlive the carousel.
    if (scrollRect)
        scrollRect->onValueChanged.AddListener(
            [self = engine::Ref<PagedScrollView>(this)](engine::Vector2 p) {
                if (self) self->OnValueChange(p);
            });
}

// Leaves currentPageIndex alone, so a caller that wants another page sets it first. It ends like a
// finished turn, so onPageChangeEnd fires here too.
void PagedScrollView::Initialize(int count) {
    pageCount_ = std::max(0, count);
    if (static_cast<int>(pageButtons.size()) != pageCount_) {
        for (auto it = pageButtons.rbegin(); it != pageButtons.rend(); ++it)
            if (*it) Destroy((*it)->gameObject());
        pageButtons.clear();
        if (pageButtonTemplate) {
            engine::Transform* parent = pageButtonContainer ? pageButtonContainer.get() : transform();
            for (int i = 0; i < pageCount_; ++i) {
                engine::GameObject* dot = Instantiate(pageButtonTemplate->gameObject(), parent, false);
                dot->SetActive(true);
                pageButtons.emplace_back(dot->GetComponent<PageButton>());
            }
        }
    }
    for (auto* c : {frontPageContainer.get(), leftPageContainer.get(), rightPageContainer.get()})
        if (c) c->SetSizeDelta(pageSize);
    if (mainContent) {
        // Three looping pages take five slots, so at a width of 1080 the content is 5400 wide.
        const int slots = LoopSlots() ? pageCount_ + 2 : pageCount_;
        mainContent->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal,
                                               pageSize.x * static_cast<float>(slots));
    }
    PutContentAtCurrentPage();
    OnTransitionComplete();
}

int PagedScrollView::GetLeftPageIndex() const {
    const int i = currentPageIndex - 1;
    return i < 0 && loopPage ? pageCount_ - 1 : i;
}

int PagedScrollView::GetRightPageIndex() const {
    const int i = currentPageIndex + 1;
    return i >= pageCount_ && loopPage ? 0 : i;
}

float PagedScrollView::GetCenterPagePosition() const {
    const float w = pageSize.x;
    return w * static_cast<float>(currentPageIndex) + w * 0.5f + LoopOffset();
}

float PagedScrollView::GetLeftPagePosition() const {
    return GetCenterPagePosition() - pageSize.x;
}

float PagedScrollView::GetRightPagePosition() const {
    return GetCenterPagePosition() + pageSize.x;
}

float PagedScrollView::GetPageContentPosition(int index) const {
    return -(pageSize.x * static_cast<float>(index)) - LoopOffset();
}

// During a looping turn the index may be -1 or pageCount_, which points at the extra slot at that
// end. With three pages of 1080, index 3 slides to x -4320; once there it becomes 0 and the
// content jumps to -1080, where the containers are laid out again.
void PagedScrollView::WrapIndex() {
    if (!loopPage) return;
    if (currentPageIndex >= pageCount_) currentPageIndex = 0;
    if (currentPageIndex < 0) currentPageIndex = std::max(0, pageCount_ - 1);
}

void PagedScrollView::PutContentAtCurrentPage() {
    if (mainContent) mainContent->SetAnchoredPosition({GetPageContentPosition(currentPageIndex), 0});
}

void PagedScrollView::OnTransitionComplete() {
    const float y = 0;
    if (frontPageContainer) frontPageContainer->SetAnchoredPosition({GetCenterPagePosition(), y});
    if (leftPageContainer) leftPageContainer->SetAnchoredPosition({GetLeftPagePosition(), y});
    if (rightPageContainer) rightPageContainer->SetAnchoredPosition({GetRightPagePosition(), y});
    for (std::size_t i = 0; i < pageButtons.size(); ++i) {
        if (!pageButtons[i]) continue;
        if (static_cast<int>(i) == currentPageIndex)
            pageButtons[i]->SelectButton();
        else
            pageButtons[i]->DeselectButton();
    }
    if (scrollRect) scrollRect->SetEnabled(true);
    isScrolling = false;
    onPageChangeEnd.Invoke();
}

void PagedScrollView::OnValueChange(engine::Vector2) {
    if (!isScrolling && scrollRect && scrollRect->enabled()) dragged = true;
}

void PagedScrollView::LateUpdate() {
    if (engine::Input::GetMouseButtonUp(0) && dragged) {
        dragged = false;
        ReleaseDrag();
    }
    // Must come after the release check, which still needs the flag; it drops movement that
    // happened with no button held.
    if (!engine::Input::GetMouseButton(0)) dragged = false;
}

void PagedScrollView::ReleaseDrag() {
    if (isScrolling || !mainContent) return;
    isScrolling = true;
    // A negative offset means the content went left, toward the next page. With width 1080 and the
    // default 0.25, resting at -1080 and released at -1400 gives -320, past the 270 limit, so the
    // index goes up.
    const float offset = mainContent->anchoredPosition().x - GetPageContentPosition(currentPageIndex);
    if (std::fabs(offset) > pageSize.x * minDragRequired) {
        if (offset < 0 && (currentPageIndex < pageCount_ - 1 || loopPage))
            ++currentPageIndex;
        else if (offset > 0 && (currentPageIndex > 0 || loopPage))
            --currentPageIndex;
        onPageChangeStart.Invoke();
    }
    BeginSnap();
}

void PagedScrollView::BeginSnap() {
    // A locked scroll view can't move the content against the routine, and stopping an older
    // routine leaves one writer.
    if (scrollRect) scrollRect->SetEnabled(false);
    if (snap_) StopRoutine(snap_);
    snap_ = StartRoutine(Snap());
}

engine::Routine PagedScrollView::Snap() {
    const engine::Vector2 target{GetPageContentPosition(currentPageIndex), 0};
    engine::Vector2 last = mainContent->anchoredPosition();
    float t = 0;
    while (engine::Vector2::Distance(target, last) > 0.1f) {
        // The position is read before the move, so the loop ends one pass after the content gets
        // within 0.1 of the target. t grows by lerpSpeed per second and is capped at 1, which
        // lands on the target.
        last = mainContent->anchoredPosition();
        mainContent->SetAnchoredPosition(engine::Vector2::Lerp(last, target, std::min(t, 1.0f)));
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime() * lerpSpeed;
    }
    WrapIndex();
    PutContentAtCurrentPage();
    OnTransitionComplete();
}

void PagedScrollView::StartAutoScroll() {
    if (pageCount_ <= 1 || dragged || isScrolling || !gameObject()->activeInHierarchy() || !mainContent)
        return;
    if (currentPageIndex < pageCount_ - 1 || loopPage) ++currentPageIndex;
    onPageChangeStart.Invoke();
    isScrolling = true;
    BeginSnap();
}

void PagedScrollView::OnEnable() {
    WrapIndex();
    PutContentAtCurrentPage();
    OnTransitionComplete();
    isScrolling = false;
    // Re-enabling must not stack a second repeating timer on one that is still pending.
    if (autoScrollinterval > 0 && !IsInvoking("StartAutoScroll"))
        InvokeRepeating("StartAutoScroll", autoScrollinterval, autoScrollinterval);
}

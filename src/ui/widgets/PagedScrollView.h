#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class PageButton;

// A horizontal carousel of fixed-width pages over a scroll view, with page dots, optional looping
// and automatic paging. A released drag snaps to the next or previous page when it moved more than
// minDragRequired of a page, otherwise back. Only three page containers exist; after each page
// change they sit around the current page and the owner refills them (onPageChangeEnd).
// Content x is measured from its left edge; containers are placed by their centres.
class PagedScrollView : public engine::Component {
public:
    engine::Ref<engine::RectTransform> mainContent;
    engine::Vector2 pageSize{1080, 600};
    engine::Ref<engine::RectTransform> frontPageContainer;
    engine::Ref<engine::RectTransform> leftPageContainer;
    engine::Ref<engine::RectTransform> rightPageContainer;
    engine::Ref<engine::RectTransform> pageButtonContainer;
    engine::Ref<PageButton> pageButtonTemplate;
    std::vector<engine::Ref<PageButton>> pageButtons;
    bool loopPage = false;
    float autoScrollinterval = -1;  // s between automatic turns; 0 or less: none
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Event<> onPageChangeStart;
    engine::Event<> onPageChangeEnd;
    int currentPageIndex = 0;
    float minDragRequired = 0.25f;
    float lerpSpeed = 1;
    bool isScrolling = false;
    bool dragged = false;

    int pageCount() const { return pageCount_; }
    void SetPageCount(int count) { pageCount_ = count; }

    void Initialize(int pageCount);
    // -1 or pageCount mean no page (without looping).
    int GetLeftPageIndex() const;
    int GetRightPageIndex() const;
    int GetCurrentPageIndex() const { return currentPageIndex; }
    float GetCenterPagePosition() const;
    float GetLeftPagePosition() const;
    float GetRightPagePosition() const;
    // The content's x for page `index`.
    float GetPageContentPosition(int index) const;

    void OnValueChange(engine::Vector2 position);
    void StartAutoScroll();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    KLONDERS_METHODS(PagedScrollView, engine::Component,
                     {"StartAutoScroll", &PagedScrollView::StartAutoScroll})

private:
    // The extra slots before the first and after the last page exist.
    bool LoopSlots() const { return loopPage && pageCount_ >= 2; }
    float LoopOffset() const { return LoopSlots() ? pageSize.x : 0.0f; }
    void WrapIndex();
    void PutContentAtCurrentPage();
    void OnTransitionComplete();
    void ReleaseDrag();
    void BeginSnap();
    engine::Routine Snap();

    int pageCount_ = 0;
    engine::RoutineHandle snap_;
};

/*
 * Keeps an ordered list of row views over a window of data rows that starts at topDataIndex.
 * SetDataCount sizes the content, adds or removes views and places them; after that each scroll
 * event goes through OnValueChange to Recycle, which moves views from the end that left the view
 * to the other, shifts both indexes and raises the events. The list order, the indexes and the
 * placed positions must change together, since a view's row is known only from its place in the
 * list.
 */
#include "ui/widgets/RecyclingScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

float RecyclingScrollView::RowHeight() const {
    return rowTemplate ? rowTemplate->rect().height : 0.0f;
}

float RecyclingScrollView::GetItemTopBorder(int i) const {
    return -topBorder - (RowHeight() + itemSpacing) * static_cast<float>(i);
}

float RecyclingScrollView::GetItemBotBorder(int i) const {
    return GetItemTopBorder(i) - RowHeight();
}

// Adding the content's y measures from the view's top edge: 0 is the edge, negative is lower. With
// rows of 100, spacing 2, no top border and content y 350, row 3 starts at -306 + 350 = 44, above
// the edge, and ends at -56, inside the view.
float RecyclingScrollView::GetItemRelativeTopBorder(int i) const {
    return GetItemTopBorder(i) + ContentY();
}

float RecyclingScrollView::GetItemRelativeBotBorder(int i) const {
    return GetItemRelativeTopBorder(i) - RowHeight();
}

void RecyclingScrollView::MeasureView() {
    _visibleSize = viewPort ? viewPort->rect().size() : engine::Vector2{};
    // A view 500 high with a pitch of 102 gives ceil(4.9) = 5, so up to six views are kept. A
    // pitch of zero gives a count of 0 instead of a division by zero.
    const float pitch = RowHeight() + itemSpacing;
    _visibleCount = pitch > 0 ? static_cast<int>(std::ceil(_visibleSize.y / pitch)) : 0;
}

void RecyclingScrollView::SetDataCount(int count, bool reInitialize) {
    dataCount = std::max(0, count);
    if (!_initialized || reInitialize) Init();
    // Order matters: the clamp needs the final number of views, and rows are placed from the
    // clamped index.
    RemoveSurplusItems();
    CreateItems();
    ClampIndexes();
    SetContentSize();
    PlaceRows();
    // A list that could not recycle at its old end may now have rows to show where it stands.
    if (Recycle(true) == 0) Recycle(false);
}

void RecyclingScrollView::Init() {
    MeasureView();
    ResetScrollPosition();
    topDataIndex = 0;
    botDataIndex = _visibleCount;
    CreateItems();
    _initialized = true;
}

// The list starts again from its first row, so the content goes back to its top.
void RecyclingScrollView::ResetScrollPosition() {
    if (contentRect) contentRect->SetAnchoredPosition({contentRect->anchoredPosition().x, 0});
    if (auto* scroll = GetComponent<engine::ScrollRect>()) {
        scroll->StopMovement();
        _prevScollVal = scroll->normalizedPosition();
    }
    prevContentY_ = ContentY();
}

void RecyclingScrollView::CreateItems() {
    if (!rowTemplate || !contentRect) return;
    const int wanted = std::min(requiredCount(), dataCount);
    while (static_cast<int>(scrollItems.size()) < wanted) {
        engine::GameObject* go = Instantiate(rowTemplate->gameObject(), contentRect.get(), false);
        go->SetActive(true);
        scrollItems.emplace_back(engine::RectTransform::From(go->transform()));
    }
}

void RecyclingScrollView::RemoveSurplusItems() {
    while (static_cast<int>(scrollItems.size()) > dataCount) {
        if (scrollItems.back()) Destroy(scrollItems.back()->gameObject());
        scrollItems.pop_back();
    }
}

// A shorter list must not leave the views showing rows past its end.
void RecyclingScrollView::ClampIndexes() {
    const int views = static_cast<int>(scrollItems.size());
    // Six views over 20 rows can start at row 14 at most. With very few rows botDataIndex may lie
    // past the last one; Recycle returns before reading it then.
    topDataIndex = std::clamp(topDataIndex, 0, std::max(0, dataCount - views));
    botDataIndex = topDataIndex + _visibleCount;
}

void RecyclingScrollView::SetContentSize() {
    if (!contentRect) return;
    const float h = RowHeight();
    // With no rows the borders lose one spacing: the layout's fixed rule for any count.
    const float gaps = static_cast<float>(dataCount - 1);
    contentRect->SetSizeWithCurrentAnchors(
        engine::RectAxis::Vertical,
        topBorder + botBorder + h * static_cast<float>(dataCount) + itemSpacing * gaps);
}

void RecyclingScrollView::PlaceRows() {
    for (std::size_t k = 0; k < scrollItems.size(); ++k)
        if (scrollItems[k])
            scrollItems[k]->SetAnchoredPosition({0, GetItemTopBorder(static_cast<int>(k) + topDataIndex)});
}

void RecyclingScrollView::OnValueChange(engine::Vector2 position) {
    // The direction comes from the content's own position: the normalised one changes meaning when
    // the row count changes under it.
    const float contentY = ContentY();
    Recycle(contentY > prevContentY_);
    _prevScollVal = position;
    prevContentY_ = contentY;
}

int RecyclingScrollView::Recycle(bool towardEnd) {
    // Each row already has its own view, so there is nothing to move.
    if (static_cast<int>(scrollItems.size()) >= dataCount) return 0;
    int moved = 0;
    if (towardEnd) {
        while (GetItemRelativeBotBorder(topDataIndex) >= 0 && botDataIndex < dataCount - 1) {
            ++topDataIndex;
            ++botDataIndex;
            // The first view becomes the last. Rows are placed before the events, so a listener
            // finds the moved view in its new place with the indexes already updated.
            std::rotate(scrollItems.begin(), scrollItems.begin() + 1, scrollItems.end());
            PlaceRows();
            ++moved;
            OnItemShift.Invoke();
            OnTopItemShift.Invoke();
        }
    } else {
        while (GetItemRelativeTopBorder(botDataIndex) <= -_visibleSize.y && topDataIndex > 0) {
            --topDataIndex;
            --botDataIndex;
            // Rotating through reverse iterators brings the last view to the front.
            std::rotate(scrollItems.rbegin(), scrollItems.rbegin() + 1, scrollItems.rend());
            PlaceRows();
            ++moved;
            OnItemShift.Invoke();
            OnBotItemShift.Invoke();
        }
    }
    return moved;
}

float RecyclingScrollView::ContentY() const {
    return contentRect ? contentRect->anchoredPosition().y : 0.0f;
}

void RecyclingScrollView::OnEnable() {
    // Before the first SetDataCount there is nothing to fit to the view.
    if (!_initialized || !viewPort || !rowTemplate) return;
    const int before = _visibleCount;
    MeasureView();
    // With another count, views may be new or show other rows, so OnItemShift below lets the owner
    // refill them.
    if (_visibleCount == before) return;
    RemoveSurplusItems();
    CreateItems();
    ClampIndexes();
    PlaceRows();
    OnItemShift.Invoke();
}

void RecyclingScrollView::Start() {
    if (auto* scroll = GetComponent<engine::ScrollRect>()) {
        scroll->StopMovement();
        _prevScollVal = scroll->normalizedPosition();
        prevContentY_ = ContentY();
        scroll->onValueChanged.AddListener([this](engine::Vector2 p) { OnValueChange(p); });
    }
}

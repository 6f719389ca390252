/*
 * Shows a list of itemCount rows with a small set of reused slots. Start sizes the content for all
 * rows and places the slots on the first ones; scrolling then moves a slot from one end to the
 * other. Child order is shared state: the last child is the top slot and the first child the
 * bottom one, matching topIndex and botIndex.
 */
#include "ui/widgets/LoopingScrollViewController.h"

#include <algorithm>

#include "engine/util/Log.h"

engine::RectTransform* LoopingScrollViewController::Content() const {
    return scrollRect ? scrollRect->content.get() : nullptr;
}

float LoopingScrollViewController::RowHeight() const {
    return referenceSlot ? referenceSlot->rect().height : 0.0f;
}

engine::RectTransform* LoopingScrollViewController::GetTopRect() const {
    engine::RectTransform* c = Content();
    if (!c || c->childCount() == 0) return nullptr;
    return engine::RectTransform::From(c->GetChild(c->childCount() - 1));
}

engine::RectTransform* LoopingScrollViewController::GetBotRect() const {
    engine::RectTransform* c = Content();
    if (!c || c->childCount() == 0) return nullptr;
    return engine::RectTransform::From(c->GetChild(0));
}

// Positions run downwards as negative numbers. With a border of 10, rows of 100 and spacing of 5,
// row 2 starts at -(10 + 200 + 10) = -220 and ends at -320.
float LoopingScrollViewController::GetTopEnd(int i) const {
    const float fi = static_cast<float>(i);
    return -(topBorder + RowHeight() * fi + itemSpacing * fi);
}

float LoopingScrollViewController::GetBotEnd(int i) const {
    return GetTopEnd(i) - RowHeight();
}

// With the content at y 150 and a view 400 high, points from -550 to -150 are in view.
bool LoopingScrollViewController::IsWithinViewSize(float contentPoint) const {
    engine::RectTransform* c = Content();
    const float y = c ? c->anchoredPosition().y : 0.0f;
    return -y - visibleSize.y <= contentPoint && contentPoint <= -y;
}

void LoopingScrollViewController::PutAtY(engine::RectTransform* slot, float y) {
    if (slot) slot->SetAnchoredPosition({slot->anchoredPosition().x, y});
}

void LoopingScrollViewController::Start() {
    if (!slots.empty()) referenceSlot = slots.front();
    if (engine::RectTransform* c = Content()) {
        // There is one gap fewer than rows: 10 rows of 100, spacing 5 and two borders of 10 make
        // 1065.
        const float n = static_cast<float>(itemCount);
        c->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical,
                                     RowHeight() * n + itemSpacing * (n - 1) + topBorder + botBorder);
    }
    if (scrollRect) {
        if (auto* own = engine::RectTransform::From(scrollRect->transform()))
            visibleSize = own->rect().size();
        scrollRect->onValueChanged.AddListener(
            [self = engine::Ref<LoopingScrollViewController>(this)](engine::Vector2 p) {
                if (self) self->OnValueChange(p);
            });
    }
    // With 3 items and 5 slots, shown is 3, botIndex is 2 and the last two slots stay off.
    const int shown = std::min(itemCount, static_cast<int>(slots.size()));
    topIndex = 0;
    botIndex = shown - 1;
    for (auto& slot : slots)
        if (slot) slot->gameObject()->SetActive(false);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        engine::RectTransform* slot = slots[static_cast<std::size_t>(i)].get();
        if (!slot) continue;
        if (i < shown) slot->gameObject()->SetActive(true);
        PutAtY(slot, GetTopEnd(i));
        // Slot 0 ends as the last child: the top slot.
        if (slot->parent() == Content()) slot->SetAsFirstSibling();
    }
}

void LoopingScrollViewController::OnValueChange(engine::Vector2) {
    // While the top row's upper edge is in view and rows remain above, the bottom slot moves up:
    // indices 2 and 6 become 1 and 5.
    while (topIndex > 0 && IsWithinViewSize(GetTopEnd(topIndex))) {
        engine::Log::Info("Top reached");
        --topIndex;
        --botIndex;
        engine::RectTransform* slot = GetBotRect();
        if (!slot) break;
        slot->SetAsLastSibling();
        PutAtY(slot, GetTopEnd(topIndex));
        // Raised once the indices and position are updated, so listeners can read topIndex for the
        // new row.
        OnItemShiftToTop.Invoke();
    }
    // The mirror case moves the top slot below, stopping at the last item.
    while (botIndex < itemCount - 1 && IsWithinViewSize(GetBotEnd(botIndex))) {
        engine::Log::Info("bot reached");
        ++topIndex;
        ++botIndex;
        engine::RectTransform* slot = GetTopRect();
        if (!slot) break;
        slot->SetAsFirstSibling();
        PutAtY(slot, GetTopEnd(botIndex));
        OnItemShiftToBot.Invoke();
    }
}

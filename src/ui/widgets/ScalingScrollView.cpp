/*
 * Builds a row of entries from a template, then moves the content sideways so that one entry sits
 * in the middle of the view. Start turns `data` into entries once. After that a focus is only a
 * target offset: SetFocus stores it and Update glides there, while a drag cancels the glide.
 * Position and index convert into each other through Step, so layout, SetFocus and GetFocusIndex
 * must keep using the same step.
 */
#include "ui/widgets/ScalingScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "ui/widgets/ScalingContent.h"

float ScalingScrollView::EntryWidth() const {
    if (!entryTemplate) return 0;
    engine::RectTransform* rt = engine::RectTransform::From(entryTemplate->transform());
    return rt ? rt->rect().width : 0.0f;
}

float ScalingScrollView::Step() const {
    return EntryWidth() + spacing;
}

void ScalingScrollView::Start() {
    if (!entryTemplate || !content) return;
    for (std::size_t i = 0; i < data.size(); ++i) {
        engine::GameObject* go = Instantiate(entryTemplate->gameObject(), content.get(), false);
        go->SetActive(true);
        go->SetName(std::to_string(i));
        auto* entry = go->GetComponent<ScalingContent>();
        entry->container = this;
        entry->data = data[i];
        entries.emplace_back(entry);
    }
    const std::size_t n = entries.size();
    // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0. The links
    // form a ring, so a lone entry is its own neighbour.
    for (std::size_t i = 0; i < n; ++i)
        entries[i]->CreateLink(entries[(i + n - 1) % n].get(), entries[(i + 1) % n].get());

    const float viewWidth = contentView ? contentView->rect().width : 0.0f;
    const float step = Step();
    // With a view of 500, a step of 105 and 3 entries the width is 710, which leaves 210 to
    // scroll: exactly the offset that centres the last entry.
    if (n > 0)
        content->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal,
                                           step * static_cast<float>(n - 1) + viewWidth);
    for (std::size_t i = 0; i < n; ++i)
        engine::RectTransform::From(entries[i]->transform())
            ->SetAnchoredPosition({viewWidth * 0.5f + step * static_cast<float>(i), 0});
}

void ScalingScrollView::Update() {
    if (!content) return;
    if (lerping) {
        lerpTimer += engine::Time::deltaTime();
        const float t = lerpSpeed > 0 ? std::min(lerpTimer / lerpSpeed, 1.0f) : 1.0f;
        engine::Vector2 p = content->anchoredPosition();
        // The fraction applies to the distance still left, so the glide eases, and at t = 1 it
        // lands exactly on focusX.
        p.x = p.x + (focusX - p.x) * t;
        content->SetAnchoredPosition(p);
        if (lerpTimer >= lerpSpeed) lerping = false;
        return;
    }
    // The content follows the finger, so a fling to the left has a negative velocity: the glide
    // starts on the speed, in either direction.
    engine::ScrollRect* scroll = Scroll();
    // An empty list must stop here, since the clamp below would get an upper bound of -1.
    if (!scroll || entries.empty()) return;
    const float speed = std::fabs(scroll->velocity().x);
    if (speed > 0 && speed <= autoFocusMagnitude)
        SetFocus(std::clamp(GetFocusIndex(), 0, static_cast<int>(entries.size()) - 1));
}

void ScalingScrollView::SetFocus(int contentIndex) {
    lerpTimer = 0;
    lerping = true;
    focusX = -(Step() * static_cast<float>(contentIndex));
    RemoveScrollViewForce();
}

int ScalingScrollView::GetFocusIndex() const {
    const float step = Step();
    if (!content || step == 0) return 0;
    // Truncation after the half step rounds to the nearest entry: at step 105, x = -150 gives
    // 1.93, so 1, and x = -160 gives 2.02, so 2.
    return static_cast<int>((content->anchoredPosition().x - step * 0.5f) / -step);
}

int ScalingScrollView::GetEntryIndex(const ScalingContent* entry) const {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].get() == entry) return static_cast<int>(i);
    return -1;
}

void ScalingScrollView::Next() {
    const int next = GetFocusIndex() + 1;
    if (next < static_cast<int>(entries.size())) SetFocus(next);
}

void ScalingScrollView::Previous() {
    const int previous = GetFocusIndex() - 1;
    if (previous >= 0) SetFocus(previous);
}

void ScalingScrollView::UpdateContents() {
    for (auto& entry : entries)
        if (entry) entry->SetDataToUI();
}

void ScalingScrollView::RemoveScrollViewForce() {
    if (engine::ScrollRect* scroll = Scroll()) scroll->StopMovement();
}

void ScalingScrollView::OnBeginDrag(engine::PointerEventData&) {
    lerping = false;
}

void ScalingScrollView::OnDrag(engine::PointerEventData&) {
    lerping = false;
}

void ScalingScrollView::OnEndDrag(engine::PointerEventData&) {}

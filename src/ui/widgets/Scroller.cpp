/*
 * Moves a rect between two anchored positions in a routine, then raises an event. The positions
 * come from optional markers read in Awake or from the caller, and must be set before scrolling
 * starts, because the routine first puts the rect back at the start.
 */
#include "ui/widgets/Scroller.h"

#include "engine/core/Time.h"

namespace EasyUI {

namespace {
constexpr float kArrived = 0.5f;
}

void Scroller::Awake() {
    myRectT = engine::RectTransform::From(transform());
    // The markers' anchored positions then live in the same frame as the rect's.
    for (auto* marker : {startPointRect.get(), endPointRect.get()}) {
        if (!marker || !myRectT) continue;
        marker->SetAnchorMin(myRectT->anchorMin());
        marker->SetAnchorMax(myRectT->anchorMax());
    }
    SetTargetPositions();
}

void Scroller::Start() {
    if (autoStart) Invoke("ScrollToTarget", delay);
}

void Scroller::SetTargetPositions() {
    if (startPointRect) startPosition = startPointRect->anchoredPosition();
    if (endPointRect) endPosition = endPointRect->anchoredPosition();
}

void Scroller::SetTargetPositions(engine::Vector2 start, engine::Vector2 end) {
    startPosition = start;
    endPosition = end;
    if (!myRectT) myRectT = engine::RectTransform::From(transform());
    if (myRectT) myRectT->SetAnchoredPosition(startPosition);
}

void Scroller::ScrollToTarget() {
    if (!myRectT) myRectT = engine::RectTransform::From(transform());
    StartRoutine(StartScrolling());
}

void Scroller::ScrollToTarget(const engine::UIEvent<>& event) {
    // The event replaces onEndReached for good, so later scrolls raise it too.
    onEndReached = event;
    ScrollToTarget();
}

engine::Routine Scroller::StartScrolling() {
    engine::RectTransform* rect = myRectT.get();
    if (!rect) co_return;
    float elapsed = 0;
    rect->SetAnchoredPosition(startPosition);
    if (speed <= 0) rect->SetAnchoredPosition(endPosition);  // it would never arrive
    float d = engine::Vector2::Distance(rect->anchoredPosition(), endPosition);
    while (d > kArrived) {
        const engine::Vector2 p = engine::Vector2::MoveTowards(startPosition, endPosition, elapsed * speed);
        elapsed += engine::Time::deltaTime();
        // Measured before this frame's move, so arrival is noticed one pass after the rect gets
        // there.
        d = engine::Vector2::Distance(rect->anchoredPosition(), endPosition);
        rect->SetAnchoredPosition(p);
        co_await engine::NextFrame();
        // The rect may have gone during the wait; the routine then ends without raising the event.
        if (!myRectT) co_return;
    }
    onEndReached.Invoke();
}

}  // namespace EasyUI

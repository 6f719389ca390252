/*
 * Scrolls a content rect inside a view rect by drag, wheel, inertia and normalized position.
 * Pointer handlers move the content at once, while LateUpdate applies spring-back and coasting,
 * measures the drag velocity and reports changes. Decisions rest on viewBounds_ and
 * contentBounds_, both in the view's local space, so UpdateBounds must run after anything moves or
 * resizes the content and before CalculateOffset is used. The values saved by UpdatePrevData at
 * the end of a frame serve both the velocity estimate and the change test of the next.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring toward `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero. The caller must pass a nonzero dt,
    // since the snap below divides by it.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step went past the target: from 0 towards 10, a result of 10.5 is snapped to
    // 10 and the velocity becomes 0, so the spring does not oscillate.
    if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
        out = originalTarget;
        velocity = (out - originalTarget) / dt;
    }
    return out;
}

// How far content pulled past an edge by `overStretching` shows: less and less the farther it goes.
float RubberDelta(float overStretching, float viewSize) {
    // A pull of 100 in a view of 100 shows as (1 - 1 / 1.55) * 100, about 35. The result keeps the
    // sign of the pull and approaches the view size without passing it.
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::From(transform());
}

// Measures the content through its world corners brought into the view's space, so the content's
// own scale or rotation and any rects between the two are accounted for. Without content the
// bounds become empty.
void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    viewBounds_ = view ? view->rect() : Rect();
    if (!c || !view) {
        contentBounds_ = Rect();
        return;
    }
    auto corners = c->worldCorners();
    Matrix4x4 toView = view->worldToLocalMatrix();
    // Inverted extremes, so the first corner replaces both.
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (auto& p : corners) {
        Vector2 v = toView.MultiplyPoint(p).xy();
        mn = Vector2::Min(mn, v);
        mx = Vector2::Max(mx, v);
    }
    Vector2 size = mx - mn;
    Vector2 center = (mn + mx) * 0.5f;
    // Content smaller than the view fills it around its pivot, so it has nowhere to scroll.
    Vector2 pivot = c->pivot();
    Vector2 excess = viewBounds_.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) > 0) {
            // Grows the box away from the pivot. In a view of 100, content spanning 0 to 60 with
            // pivot 0 has its center moved from 30 to 50 and its size set to 100, giving 0 to 100.
            At(center, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(viewBounds_.size(), a);
        }
    }
    contentBounds_ = Rect(center.x - size.x / 2, center.y - size.y / 2, size.x, size.y);
}

// Returns the correction that brings the content back over the view's edges once it has moved by
// `delta`. With a view of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap of 20 at the
// low edge and yields -20. An axis that is switched off yields 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min(), mx = contentBounds_.max();
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = viewBounds_.xMax() - mx.x;
        float minOffset = viewBounds_.xMin() - mn.x;
        // The small tolerance keeps rounding errors from starting a correction on content that
        // already sits at the edge.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.yMax() - mx.y;
        float minOffset = viewBounds_.yMin() - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Axes that are switched off keep their current value. The bounds are measured again only after a
// real move, so later reads in the same frame match the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position.x != now.x || position.y != now.y) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    // Pressing on coasting content stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), d.position,
                                                                  pointerStartLocalCursor_))
        return;
    // Cursor and content start are captured together. OnDrag works from this pair instead of
    // adding up per-event steps, so errors do not accumulate and the content stays under the
    // cursor.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& d) {
    if (!dragging_ || d.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), d.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The delta is taken from the current position, not the drag's start, because contentBounds_
    // describes where the content is now.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Adding the offset has put the content exactly at the edge. This lets part of the pull
        // back in: for an offset of -100 in a view of 100 the content shows about 35 past the
        // edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    // The velocity is left alone so that LateUpdate can go on coasting with it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& d) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = d.scrollDelta;
    delta.y *= -1;  // wheel up scrolls the content down
    if (vertical && !horizontal) {
        // With a single scrolling axis the stronger wheel direction drives it, so a vertical wheel
        // also scrolls a horizontal list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here, as LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
    // Holds until the end of the next LateUpdate, where it makes the spring three times slower so
    // that it doesn't fight the wheel.
    scrolling_ = true;
}

void ScrollRect::OnEnable() {
    // The first LateUpdate after enabling then records a baseline without invoking onValueChanged.
    havePrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Pending layout can resize the content, so it is settled before measuring. The check avoids
    // starting a rebuild from inside another.
    if (!LayoutRebuilder::isRebuilding()) LayoutRebuilder::RebuildPending();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // A zero time step would divide by zero in the spring and in the velocity estimate.
    if (dt > 0) {
        if (!dragging_ && (offset.sqrMagnitude() > 0 || velocity_.sqrMagnitude() > 0)) {
            Vector2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                    float speed = At(velocity_, a);
                    float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                    At(position, a) =
                        SmoothDamp(At(position, a), At(position, a) + At(offset, a), speed, smoothTime, dt);
                    // Speeds under one unit per second are dropped so that the motion comes to an
                    // end.
                    if (std::fabs(speed) < 1) speed = 0;
                    At(velocity_, a) = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at a rate
                    // of 0.25, half a second halves the velocity however many frames it takes.
                    At(velocity_, a) *= std::pow(decelerationRate, dt);
                    if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                    At(position, a) += At(velocity_, a) * dt;
                } else {
                    At(velocity_, a) = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // prevPosition_ is still last frame's value here. The blend smooths uneven pointer
            // input: at a dt of 0.02 the velocity moves a fifth of the way to the new reading, and
            // it fades if the pointer rests before release.
            Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
        }
    }
    if (!havePrev_ || !SameRect(viewBounds_, prevViewBounds_) ||
        !SameRect(contentBounds_, prevContentBounds_) || c->anchoredPosition() != prevPosition_) {
        bool report = havePrev_;
        // Saved before the listeners run, so a move made by a listener differs from the saved
        // values and is noticed in the next LateUpdate.
        UpdatePrevData();
        if (report) onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    havePrev_ = true;
}

float ScrollRect::NormalizedOnAxis(int axis) {
    UpdateBounds();
    float cs = axis == 0 ? contentBounds_.width : contentBounds_.height;
    float vs = axis == 0 ? viewBounds_.width : viewBounds_.height;
    float cmin = axis == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
    float vmin = axis == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
    // Content that fits has no range to divide by, so the answer is one of the two ends.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return vmin > cmin ? 1.0f : 0.0f;
    // Gives 0 when the low edges meet and 1 when the high edges meet. A view of 0 to 100 over
    // content of -50 to 250 gives 50 / 200 = 0.25.
    return (vmin - cmin) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}
float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Inverts NormalizedOnAxis: with 200 hidden, a value of 0.25 wants the content's low edge 50 below
// the view's. The value is not clamped, so one outside 0 to 1 places the content past an edge.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!LayoutRebuilder::isRebuilding()) LayoutRebuilder::RebuildPending();
    UpdateBounds();
    float cs = axis == 0 ? contentBounds_.width : contentBounds_.height;
    float vs = axis == 0 ? viewBounds_.width : viewBounds_.height;
    float cmin = axis == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
    float vmin = axis == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
    float hidden = cs - vs;
    float wantMin = vmin - value * hidden;
    Vector3 local = c->localPosition();
    float current = axis == 0 ? local.x : local.y;
    float next = current + wantMin - cmin;
    if (std::fabs(current - next) > 0.01f) {
        (axis == 0 ? local.x : local.y) = next;
        // Moving the Transform directly relies on RectTransform to bring anchoredPosition into
        // step.
        c->SetLocalPosition(local);
        // Left-over speed would carry the content away from the place just set.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine

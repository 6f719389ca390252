/*
 * Keeps a screen marker pointed at a place in the world. UpdatePosition projects the target
 * through StageCamera, chooses an arrow, keeps the marker within the padded screen and passes the
 * result to SetPosition; LateUpdate repeats this as the camera moves. Enabled signals share one
 * list, through which the farther of two overlapping markers makes room for the nearer. The later
 * classes reuse this path and change single steps: where the marker sits, or which graphic it
 * shows.
 */
#include "stage/StageSignal.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "stage/StageCamera.h"

void DirectionalSignal::SetDirection(int direction) {
    // The array's order gives the number its meaning: 0 up, 1 down, 2 left, 3 right, as for a
    // section exit's direction. Arrows that are not set are skipped, and a number outside 0 to 3
    // hides them all.
    const engine::Ref<engine::GameObject>* arrows[] = {&upArrow, &downArrow, &leftArrow, &rightArrow};
    for (int i = 0; i < 4; ++i)
        if (engine::GameObject* arrow = arrows[i]->get()) arrow->SetActive(i == direction);
}

engine::Vector2 DirectionalSignal::GetSize() const {
    if (!_rectTransform) return {};
    // Outside a laid-out canvas the rect is not computed yet; its size is then what it asks for.
    const engine::Vector2 size = _rectTransform->rect().size();
    return size == engine::Vector2{} ? _rectTransform->sizeDelta() : size;
}

// The list is created on first use and deliberately never freed, so a signal disabled during
// shutdown can still remove itself.
std::vector<StageSignal*>& StageSignal::stageSignals() {
    static auto* all = new std::vector<StageSignal*>();
    return *all;
}

void StageSignal::SetTargetWorldPosition(engine::Vector2 worldPos, Direction desiredDirection) {
    _worldPos = worldPos;
    _desiredDirection = desiredDirection;
    UpdatePosition();
    // Tells the next LateUpdate that the work is done. Without it the marker could take two lerp
    // steps in one frame.
    _updateDone = true;
    gameObject()->SetActive(true);
}

void StageSignal::UpdatePosition() {
    // Must be current before SetPosition, which compares it with the other signals' distances to
    // decide who moves.
    _distanceFromCenter = StageCamera::GetDistance(_worldPos);
    const engine::Vector2 viewport = StageCamera::GetViewPortPoint(engine::Vector3(_worldPos), false);
    isOutOfView = viewport.x > 1.0f || viewport.x < 0.0f || viewport.y > 1.0f || viewport.y < 0.0f;
    // Has to come before Size() is read below: a ConditionalStageSignal may swap its graphic here,
    // and both the size and the arrow come from the graphic in use.
    OnViewPositionDetermined(isOutOfView);
    const engine::Vector2 clamped(std::clamp(viewport.x, 0.0f, 1.0f), std::clamp(viewport.y, 0.0f, 1.0f));
    const engine::Vector2 anchored =
        AnchoredFor(viewport, _screenSize, Size(), _bottomLeftPadding, _topRightPadding);
    // Runs before SetPosition because FixedPointSignal picks its place on the screen from the
    // direction set here.
    DetermineDirection(viewport);
    SetPosition(anchored, viewport, clamped);
}

// Gives the marker's centre in screen units. For a 1920 wide screen, a 100 wide marker and
// paddings of 20 left and 30 right, x may run from 70 to 1820; a target at viewport x 1.4 is
// clamped to 1, becomes 1920 and ends at 1820.
engine::Vector2 StageSignal::AnchoredFor(engine::Vector2 viewport, engine::Vector2 screenSize,
                                         engine::Vector2 size, engine::Vector2 bottomLeft,
                                         engine::Vector2 topRight) {
    const engine::Vector2 clamped(std::clamp(viewport.x, 0.0f, 1.0f), std::clamp(viewport.y, 0.0f, 1.0f));
    const engine::Vector2 lo = bottomLeft + size * 0.5f;
    // Both paddings come off the upper bound.
    const engine::Vector2 hi = screenSize - size * 0.5f - (topRight + bottomLeft);
    // If the marker and paddings do not fit, hi falls below lo, which std::clamp does not allow.
    // Raising hi to lo pins the marker to the lower bound.
    return {std::clamp(clamped.x * screenSize.x, lo.x, std::max(lo.x, hi.x)),
            std::clamp(clamped.y * screenSize.y, lo.y, std::max(lo.y, hi.y))};
}

// Horizontal comes before vertical: a target at (1.2, -0.3) is off both the right and the bottom
// and gives RIGHT. The desired direction counts only while the target is in view.
StageSignal::Direction StageSignal::DirectionFor(engine::Vector2 viewport, Direction desired) {
    if (viewport.x > 1.0f) return Direction::RIGHT;
    if (viewport.x < 0.0f) return Direction::LEFT;
    if (viewport.y > 1.0f) return Direction::UP;
    if (viewport.y < 0.0f) return Direction::DOWN;
    return desired;
}

void StageSignal::DetermineDirection(engine::Vector2 viewport) {
    direction = DirectionFor(viewport, _desiredDirection);
    ShowDirection();
}

// The animator and the arrows are both optional, and a signal may use either or both.
void StageSignal::ShowDirection() {
    if (_animator) _animator->SetInteger("direction", static_cast<int>(direction));
    if (directionalSignal) directionalSignal->SetDirection(static_cast<int>(direction));
}

void StageSignal::SetPosition(engine::Vector2 anchoredPos, engine::Vector2 viewport,
                              engine::Vector2 /*clamped*/) {
    engine::Vector2 position = anchoredPos;
    // One pass over the list, where each test starts from the position the previous one left.
    if (!allowOverlap)
        for (StageSignal* other : stageSignals())
            if (other && other != this) position = DetermineMovedPosition(position, *other, viewport);
    _targetAnchorPosition = position;
    if (!_myRectTransform) return;
    // The first placement jumps straight to the target, as there is no earlier position worth
    // sliding from. Later ones ease towards it.
    if (!_firstPositionSet) {
        _myRectTransform->SetAnchoredPosition(_targetAnchorPosition);
        _firstPositionSet = true;
    } else {
        LerpToPosition();
    }
}

engine::Vector2 StageSignal::DetermineMovedPosition(engine::Vector2 position, const StageSignal& other,
                                                    engine::Vector2 viewport) const {
    // Only the signal farther from the centre gives way, so two overlapping ones do not both
    // dodge. At equal distance neither moves.
    if (_distanceFromCenter <= other._distanceFromCenter) return position;
    const engine::Vector2 half = Size() * 0.5f;
    if (!other.OverlapsY(position.y - half.y, position.y + half.y) ||
        !other.OverlapsX(position.x - half.x, position.x + half.x))
        return position;
    engine::Log::Info("Signal overlaps. we " + name() + ", other " + other.name());
    return MovePosition(position, other, viewport);
}

engine::Vector2 StageSignal::MovePosition(engine::Vector2 position, const StageSignal& other,
                                          engine::Vector2 viewport) const {
    const float h = Size().y;
    // Stacks the marker edge to edge with the other, towards the middle of the screen: below it in
    // the upper half, above it otherwise. With the other's lower edge at 900 and a height of 100,
    // the new centre is 850.
    const float y = viewport.y > 0.5f ? other.Min().y - h / 2.0f : other.Max().y + h / 2.0f;
    return {position.x, y};
}

// Covers a fraction of the remaining distance per call: with _lerp at 0.5, going from 100 to 200
// gives 150, then 175.
void StageSignal::LerpToPosition() {
    if (!_myRectTransform) return;
    _myRectTransform->SetAnchoredPosition(
        engine::Vector2::Lerp(_myRectTransform->anchoredPosition(), _targetAnchorPosition, _lerp));
}

engine::Vector2 StageSignal::Size() const {
    return directionalSignal ? directionalSignal->GetSize() : engine::Vector2{};
}

// Uses where the marker is now, which can lag behind its target while it eases. That position is
// taken as the marker's centre.
engine::Vector2 StageSignal::Min() const {
    const engine::Vector2 at =
        _myRectTransform ? _myRectTransform->anchoredPosition() : _targetAnchorPosition;
    return at - Size() * 0.5f;
}

engine::Vector2 StageSignal::Max() const {
    const engine::Vector2 at =
        _myRectTransform ? _myRectTransform->anchoredPosition() : _targetAnchorPosition;
    return at + Size() * 0.5f;
}

// The ends are inclusive, so touching counts: 10 to 20 overlaps a marker spanning 20 to 30.
bool StageSignal::OverlapsX(float minX, float maxX) const {
    const float lo = Min().x, hi = Max().x;
    return (minX >= lo && minX <= hi) || (maxX >= lo && maxX <= hi);
}

bool StageSignal::OverlapsY(float minY, float maxY) const {
    const float lo = Min().y, hi = Max().y;
    return (minY >= lo && minY <= hi) || (maxY >= lo && maxY <= hi);
}

// Call before the first positioning, since AnchoredFor clamps with these values.
void StageSignal::Initialize(engine::Vector2 screenSize, engine::Vector2 bottomLeftPadding,
                             engine::Vector2 topRightPadding) {
    _screenSize = screenSize;
    _bottomLeftPadding = bottomLeftPadding;
    _topRightPadding = topRightPadding;
    _screenCenter = screenSize * 0.5f;
}

void StageSignal::Awake() {
    if (!_myRectTransform) _myRectTransform = engine::RectTransform::From(transform());
}

// Only enabled signals are listed, so a hidden one does not push others aside.
void StageSignal::OnEnable() {
    stageSignals().push_back(this);
}

void StageSignal::OnDisable() {
    std::erase(stageSignals(), this);
}

// The flag skips a single frame; after that the stored world position is projected again on each
// call.
void StageSignal::LateUpdate() {
    if (!_updateDone) UpdatePosition();
    _updateDone = false;
}

// Applies the same test as UpdatePosition to any point, without moving the indicator.
bool OffscreenIndicator::IsOutOfView(engine::Vector2 worldPos) const {
    const engine::Vector2 v = StageCamera::GetViewPortPoint(engine::Vector3(worldPos), false);
    return v.x > 1.0f || v.x < 0.0f || v.y > 1.0f || v.y < 0.0f;
}

void OffscreenIndicator::PointAt(engine::Vector2 worldPos) {
    // DOWN shows only while the target is in view; off screen the arrow follows the side it left
    // by.
    SetTargetWorldPosition(worldPos, Direction::DOWN);
}

void OffscreenIndicator::Hide() {
    gameObject()->SetActive(false);
}

const FixedPointSignal::FixedPointSetup& FixedPointSignal::GetFixedPointSetup() const {
    switch (direction) {
        case Direction::UP:
            return upDirection;
        case Direction::DOWN:
            return downDirection;
        case Direction::LEFT:
            return leftDirection;
        default:
            return rightDirection;
    }
}

// Ignores the computed position, so there is no easing and no overlap test. The zero anchored
// position sets the pivot right on the anchor chosen for the direction.
void FixedPointSignal::SetPosition(engine::Vector2 /*anchoredPos*/, engine::Vector2 /*viewport*/,
                                   engine::Vector2 /*clampedViewport*/) {
    if (!_myRectTransform) return;
    const FixedPointSetup& setup = GetFixedPointSetup();
    _myRectTransform->SetAnchorMin(setup.anchorMin);
    _myRectTransform->SetAnchorMax(setup.anchorMax);
    _myRectTransform->SetPivot(setup.pivot);
    _myRectTransform->SetAnchoredPosition({});
}

void ConditionalStageSignal::Initialize(engine::Vector2 screenSize, engine::Vector2 bottomLeftPadding,
                                        engine::Vector2 topRightPadding) {
    // Remembers the in-view graphic, so call this while directionalSignal still holds it. After a
    // swap it would record the out-of-view one instead.
    _originalSignal = directionalSignal;
    if (_outOfViewSignal) _outOfViewSignal->gameObject()->SetActive(false);
    StageSignal::Initialize(screenSize, bottomLeftPadding, topRightPadding);
}

void ConditionalStageSignal::OnViewPositionDetermined(bool outOfView) {
    DirectionalSignal* wanted = outOfView ? _outOfViewSignal.get() : _originalSignal.get();
    // Leaves the current graphic alone when the wanted one is not set or already showing, so
    // nothing is toggled on every update.
    if (!wanted || wanted == directionalSignal.get()) return;
    if (directionalSignal) directionalSignal->gameObject()->SetActive(false);
    directionalSignal = wanted;
    wanted->gameObject()->SetActive(true);
}

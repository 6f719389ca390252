#pragma once
#include <vector>

#include "combat/fighter/ScreenIndicator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
}  // namespace engine

// The arrow graphics of a signal: one arrow shown a direction; its rectangle's size is the
// signal's size.
class DirectionalSignal : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::GameObject> upArrow, downArrow, leftArrow, rightArrow;

    void SetDirection(int direction);
    engine::Vector2 GetSize() const;
};

// A UI marker pointing at a place of the stage world: over its target while the target is in
// the stage camera's view, held at the screen edge pointing towards it while it is out of view.
// Signals that may not overlap give way to nearer ones. Eases half the way a frame after its first
// placement.
class StageSignal : public engine::Component {
public:
    enum class Direction { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

    static std::vector<StageSignal*>& stageSignals();  // the enabled ones

    engine::Ref<DirectionalSignal> directionalSignal;
    engine::Ref<engine::Animator> _animator;
    bool allowOverlap = true;
    engine::Vector2 _screenSize;
    engine::Vector2 _screenCenter;
    engine::Vector2 _bottomLeftPadding;
    engine::Vector2 _topRightPadding;
    float _distanceFromCenter = 0.0f;
    Direction direction = Direction::UP;
    engine::Vector2 _worldPos;
    Direction _desiredDirection = Direction::UP;
    engine::Vector2 _targetAnchorPosition;
    float _lerp = 0.5f;
    bool isOutOfView = false;
    engine::Ref<engine::RectTransform> _myRectTransform;
    bool _updateDone = false;
    bool _firstPositionSet = false;

    // --- Virtual operations, in this order ------------------------------------------------------
    virtual void SetTargetWorldPosition(engine::Vector2 worldPos, Direction desiredDirection);
    virtual void UpdatePosition();
    virtual void OnViewPositionDetermined(bool /*isOutOfView*/) {}
    virtual void SetPosition(engine::Vector2 anchoredPos, engine::Vector2 viewport,
                             engine::Vector2 clampedViewport);
    virtual void Initialize(engine::Vector2 screenSize, engine::Vector2 bottomLeftPadding,
                            engine::Vector2 topRightPadding);

    // The viewport point on the canvas, each axis held within bottomLeft + size / 2 and
    // screen - size / 2 - (topRight + bottomLeft).
    static engine::Vector2 AnchoredFor(engine::Vector2 viewport, engine::Vector2 screenSize,
                                       engine::Vector2 size, engine::Vector2 bottomLeft,
                                       engine::Vector2 topRight);
    // The desired direction in view; else towards the side the target lies beyond.
    static Direction DirectionFor(engine::Vector2 viewport, Direction desired);

    void DetermineDirection(engine::Vector2 viewport);
    void ShowDirection();
    // Gives way to a nearer signal it overlaps: below it in the upper half of the view, else above.
    engine::Vector2 DetermineMovedPosition(engine::Vector2 position, const StageSignal& other,
                                           engine::Vector2 viewport) const;
    engine::Vector2 MovePosition(engine::Vector2 position, const StageSignal& other,
                                 engine::Vector2 viewport) const;
    void LerpToPosition();
    engine::Vector2 Size() const;
    engine::Vector2 Min() const;
    engine::Vector2 Max() const;
    bool OverlapsX(float minX, float maxX) const;
    bool OverlapsY(float minY, float maxY) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

// A signal pinned to a fixed place of the screen for each direction it shows (its anchors and
// pivot), instead of following its target.
class FixedPointSignal : public StageSignal {
public:
    struct FixedPointSetup {
        engine::Vector2 anchorMin, anchorMax, pivot;
    };
    FixedPointSetup upDirection, downDirection, leftDirection, rightDirection;

    void SetPosition(engine::Vector2 anchoredPos, engine::Vector2 viewport,
                     engine::Vector2 clampedViewport) override;
    const FixedPointSetup& GetFixedPointSetup() const;
};

// A signal that changes its graphics while its target is out of view.
class ConditionalStageSignal : public StageSignal {
public:
    engine::Ref<DirectionalSignal> _outOfViewSignal;
    engine::Ref<DirectionalSignal> _originalSignal;

    void OnViewPositionDetermined(bool isOutOfView) override;
    void Initialize(engine::Vector2 screenSize, engine::Vector2 bottomLeftPadding,
                    engine::Vector2 topRightPadding) override;
};

// The indicator of an enemy off screen (its bounds controller owns it).
class OffscreenIndicator : public StageSignal, public ScreenIndicator {
public:
    engine::Ref<engine::Component> enemyBoundsController;

    bool IsOutOfView(engine::Vector2 worldPos) const override;
    void PointAt(engine::Vector2 worldPos) override;
    void Hide() override;
};

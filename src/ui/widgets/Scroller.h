#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace EasyUI {

// Slides its rect in a straight line from startPosition to endPosition (anchored positions) at
// `speed` units per second and raises onEndReached one frame after it arrives. A speed of 0 or
// less arrives at once.
class Scroller : public engine::Component {
public:
    engine::Ref<engine::RectTransform> startPointRect;  // optional markers
    engine::Ref<engine::RectTransform> endPointRect;
    engine::Vector2 startPosition;
    engine::Vector2 endPosition;
    engine::UIEvent<> onEndReached;
    float speed = 100;
    engine::Ref<engine::RectTransform> myRectT;
    bool autoStart = false;
    float delay = 0;

    void ScrollToTarget();
    void ScrollToTarget(const engine::UIEvent<>& event);
    void SetTargetPositions();
    void SetTargetPositions(engine::Vector2 start, engine::Vector2 end);

    void Awake() override;
    void Start() override;

    KLONDERS_METHODS(Scroller, engine::Component,
                     {"ScrollToTarget", static_cast<void (Scroller::*)()>(&Scroller::ScrollToTarget)})

private:
    engine::Routine StartScrolling();
};

}  // namespace EasyUI

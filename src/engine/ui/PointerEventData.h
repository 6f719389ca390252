#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// What one pointer (a finger, the mouse as finger 0) is doing, handed to the UI's event handlers.
// Positions are screen pixels from the bottom-left.
class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;

    Ref<GameObject> pointerEnter;     // the object under the pointer it entered
    Ref<GameObject> pointerPress;     // the object that took the press (gets the up and the click)
    Ref<GameObject> rawPointerPress;  // the object actually under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;          // the object that takes drags
    RaycastResult pointerCurrentRaycast;  // valid during the frame it was made
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object entered, innermost first

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // an initialize-potential-drag handler may turn it off
    int clickCount = 0;
    float clickTime = 0;

    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine

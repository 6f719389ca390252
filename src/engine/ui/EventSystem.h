#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// Routes this frame's touches (and the mouse as finger 0) to the UI, in the engine's UI phase right
// after input is gathered. Each finger is a pointer: at its Began it enters and presses the topmost
// raycast target, at Ended it is released (up, then a click when it is still over the object that
// took the press), then exits. A pointer moving farther than pixelDragThreshold from its press starts
// a drag on the nearest drag handler; the pressed object then gets its up and no click. A Canceled
// touch is released without a click.
//
// Switching the component off stops all UI input (the raw touch list still reaches game code): held
// presses are released without clicks and drags end. The first enabled event system is current.
class EventSystem : public Component {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);

    static EventSystem* current();

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int px) { pixelDragThreshold_ = px < 0 ? 0 : px; }

    // True when that finger's pointer is over a raycast target (this frame's, including a finger
    // lifted this frame). Without an argument: finger 0 (the mouse, or the first finger id 0).
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(0); }
    // The pointer state of a finger this frame, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }

    // One frame of pointer events (the UI phase calls it on the current event system).
    void Process();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void ResetForTests();

private:
    void ProcessTouch(const Touch& touch);
    void ProcessPress(PointerEventData& d, GameObject* over);
    void ProcessRelease(PointerEventData& d, GameObject* over, bool canceled);
    void ProcessDrag(PointerEventData& d);
    void HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter);
    void ProcessScroll();
    void ReleaseAll();

    struct Pointer {
        PointerEventData data;
        Ref<GameObject> over;  // under the pointer at its last processing
        bool released = false;
        bool busy = false;     // its touch is being processed: a handler may switch the system off
        bool retired = false;  // let go by a switch-off while busy
    };
    std::map<int, Pointer> pointers_;
    // Pointers let go while one of them was being processed. A map's nodes stay where they are
    // when the map moves, so the running touch keeps its data until the next Process.
    std::vector<std::map<int, Pointer>> retired_;
    Ref<GameObject> selected_;
    int pixelDragThreshold_ = 10;
};

}  // namespace engine

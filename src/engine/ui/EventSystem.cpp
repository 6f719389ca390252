/*
 * Turns touches and mouse scroll into calls on UI handlers. Process brings the canvases up to
 * date, then takes the touches one by one through raycast, press, hover, drag and release, keeping
 * state per finger in pointers_ between frames. A handler may disable this system in the middle of
 * that, so the busy, retired and released flags settle whether ReleaseAll or the call already
 * handling a pointer finishes it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Systems in the order they were enabled; the first one still alive is current().
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}
constexpr float kMultiClickTime = 0.3f;

// Nearest object that is an ancestor of both, where an object counts as its own ancestor. Null
// when either is null or they share no root, which makes the hover walks below run all the way up.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}
}  // namespace

// Only the component base and the drag threshold are copied; the fingers being tracked stay with
// the original.
EventSystem::EventSystem(const EventSystem& other)
    : Component(other), pixelDragThreshold_(other.pixelDragThreshold_) {}

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    return list.empty() ? nullptr : list.front().get();
}

void EventSystem::Awake() {
    UiSystem::Install();
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
    // Runs before the list entry goes, so handlers called by the release can still find this
    // system in the list.
    ReleaseAll();
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
}

void EventSystem::ResetForTests() {
    Enabled().clear();
}

// Answers from the last raycast made for that finger. A lifted finger keeps its entry until the
// next Process, so it can still report true for the rest of that frame.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (!isActiveAndEnabled()) return false;
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.over;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
    Canvas::RaycastAll(data.position, out);
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    // Maps set aside by ReleaseAll were kept for the Process call that was running at the time;
    // that call has returned by now.
    retired_.clear();
    Canvas::UpdateCanvasesIfNeeded();
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.released)
            it = pointers_.erase(it);
        else
            ++it;
    }
    // Held as a local copy, so the list stays the same while handlers run.
    const auto touches = Input::touches();
    for (const Touch& t : touches) {
        if (!isActiveAndEnabled()) return;  // a handler switched the UI off
        ProcessTouch(t);
    }
    // Fingers that vanished from the list without ending (input reset) are let go quietly.
    for (auto& [id, p] : pointers_) {
        if (p.released) continue;
        bool present = std::any_of(touches.begin(), touches.end(),
                                   [id = id](const Touch& t) { return t.fingerId == id; });
        if (!present) {
            p.busy = true;
            ProcessRelease(p.data, nullptr, true);
            p.busy = false;
            p.released = true;
            if (p.retired) return;  // a handler switched the UI off; pointers_ is another map now
        }
    }
    ProcessScroll();
}

void EventSystem::ProcessTouch(const Touch& touch) {
    auto [it, fresh] = pointers_.try_emplace(touch.fingerId);
    Pointer& p = it->second;
    PointerEventData& d = p.data;
    d.pointerId = touch.fingerId;
    d.Reset();
    if (fresh) {
        d.position = touch.position;
        d.delta = {};
    } else {
        // The stored position is still the one from the previous frame here, so the delta must be
        // taken before it is overwritten.
        d.delta = touch.position - d.position;
        d.position = touch.position;
    }
    d.scrollDelta = {};
    d.pointerCurrentRaycast = Canvas::RaycastTop(d.position);
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    p.over = over;

    // A handler may switch this system off (the UI input lock), which lets every pointer go:
    // this one is finished here instead, on data that outlives the switch-off.
    p.busy = true;
    if (touch.phase == TouchPhase::Began) ProcessPress(d, over);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled || p.retired) {
        // A retired pointer is released as canceled, so it gets no click or drop. The return also
        // skips hover and drag, so movement in the final frame reaches no OnDrag.
        ProcessRelease(d, over, touch.phase == TouchPhase::Canceled || p.retired);
        p.busy = false;
        p.released = true;
        return;
    }
    HandlePointerExitAndEnter(d, over);
    ProcessDrag(d);
    // A hover or drag handler disabled the system. ReleaseAll passed over this pointer because it
    // was busy, so its release has to happen here.
    if (p.retired) ProcessRelease(d, nullptr, true);
    p.busy = false;
}

void EventSystem::ProcessPress(PointerEventData& d, GameObject* over) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    HandlePointerExitAndEnter(d, over);

    // The object that takes the press is the nearest one handling pointer down, or failing that
    // the nearest click handler, so objects that only handle clicks work too.
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < kMultiClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.lastPress = pressed;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Comes after useDragThreshold was reset to true above, so a handler that turns it off has its
    // choice kept for this press.
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.get(), d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// The order is up, then click or drop, then end drag, then exits. Handlers get the same event
// data, so the press and drag fields are cleared only after the calls that need them.
void EventSystem::ProcessRelease(PointerEventData& d, GameObject* over, bool canceled) {
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the finger to lift over the object that took the press. A drop is considered
    // only when no click is sent.
    if (!canceled && d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress.get(), d,
                                                     &IPointerClickHandler::OnPointerClick);
    } else if (!canceled && d.pointerDrag && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, d, &IDropHandler::OnDrop);
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    // Sent on cancel too, so a drag that began also ends.
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag = nullptr;
    // A lifted finger is over nothing.
    HandlePointerExitAndEnter(d, nullptr);
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    if (!d.pointerDrag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold_);
        // Squared lengths are compared to avoid a square root. With a threshold of 10, a move from
        // (100, 100) to (106, 108) gives 36 + 64 = 100 and starts the drag.
        bool start =
            !d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold;
        if (!start) return;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(), d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    // A drag handled by another object takes over the press, as when a list is dragged by a button
    // inside it. The button gets its up now, and clearing pointerPress prevents a click or a
    // second up at release.
    if (d.pointerPress != d.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter) {
    std::erase_if(d.hovered, [](const Ref<GameObject>& g) { return !g; });
    // With nothing entered now, or the old object gone, there is no path to compare, so everything
    // still hovered gets an exit.
    if (!newEnter || !d.pointerEnter) {
        // Handlers receive d and could change its hovered list, so the loop runs over a copy.
        auto hovered = d.hovered;
        for (auto& g : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(g.get(), d, &IPointerExitHandler::OnPointerExit);
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter) return;
    // Moving from Panel/A to Panel/B sends exit to A and enter to B, and nothing to Panel or
    // above. Moving from A to Panel itself only exits A.
    GameObject* common = FindCommonRoot(d.pointerEnter.get(), newEnter);
    if (GameObject* old = d.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (go == common) break;
            ExecuteEvents::Execute<IPointerExitHandler>(go, d, &IPointerExitHandler::OnPointerExit);
            std::erase_if(d.hovered, [go](const Ref<GameObject>& g) { return g.get() == go; });
        }
    }
    d.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == common) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(go, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.emplace_back(go);
    }
}

// Scrolling belongs to no finger, so it uses temporary event data with id -1 that never enters
// pointers_.
void EventSystem::ProcessScroll() {
    Vector2 delta = Input::mouseScrollDelta();
    if (delta.sqrMagnitude() == 0.0f) return;
    PointerEventData d;
    d.pointerId = -1;
    d.position = Input::mousePosition().xy();
    d.scrollDelta = delta;
    d.pointerCurrentRaycast = Canvas::RaycastTop(d.position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject, d,
                                                    &IScrollHandler::OnScroll);
}

void EventSystem::ReleaseAll() {
    // The map is emptied before any handler runs, so a handler that disables the system again
    // finds no pointers to release twice.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    bool anyBusy = false;
    for (auto& [id, p] : pointers) {
        if (p.busy) {
            p.retired = true;  // its own processing ends it
            anyBusy = true;
            continue;
        }
        if (p.released) continue;
        ProcessRelease(p.data, nullptr, true);
        p.released = true;
    }
    // Moving a map leaves its elements where they are, so references held by the running
    // ProcessTouch or Process stay valid.
    if (anyBusy) retired_.push_back(std::move(pointers));
}

}  // namespace engine

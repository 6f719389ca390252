/*
 * Forwards pointer events to callbacks kept in a list of entries, each tied to one event kind. An
 * override passes its own kind to Run, which invokes the matching entries in list order with the
 * event data it was given. The handler interfaces alone decide whether ExecuteEvents finds this
 * component, so an enabled trigger stops an event from bubbling further up even when it has no
 * entry for that kind.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
};

// Runs the callbacks of its entries for pointer events on its object. It handles every pointer event,
// so it also takes drags that would otherwise bubble to a scroll view above it.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
public:
    // An entry made without a kind answers clicks.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<PointerEventData&> callback;
    };
    // Entries pushed here directly may repeat a kind: Run invokes all of them, while GetOrAddEntry
    // returns the first. Finish with a reference from GetOrAddEntry before adding another entry,
    // since growth can move the vector's elements.
    std::vector<Entry> triggers;

    // The entry for an event kind, added when missing.
    Entry& GetOrAddEntry(EventTriggerType type);

    void OnPointerEnter(PointerEventData& d) override { Run(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Run(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Run(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Run(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Run(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Run(EventTriggerType::InitializePotentialDrag, d);
    }
    void OnBeginDrag(PointerEventData& d) override { Run(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Run(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Run(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Run(EventTriggerType::Drop, d); }
    void OnScroll(PointerEventData& d) override { Run(EventTriggerType::Scroll, d); }

private:
    // The size is read again at each step, so a matching entry appended by a callback is reached
    // in the same run.
    void Run(EventTriggerType type, PointerEventData& d);
};

}  // namespace engine

#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// The hub's on-screen back button. Hub screens join OnClick with their back step while they are
// shown and leave it when hidden; the button's click (bound in the scene) runs every joined step,
// in joining order, and each screen decides for itself what going back means.
class Back : public engine::Component {
public:
    using Action = std::function<void()>;

    // The last one created; it ends with its scene.
    static engine::NewestInstance<Back> instance;

    // The back steps of the screens joined now. Join with a tag (the screen) to leave by it.
    engine::Event<> OnClick;

    void Awake() override;

    // Runs OnClick when anything has joined; nothing otherwise.
    void InvokeTop();

    // A second, static action list that screens may keep; nothing runs it (InvokeTop does not).
    static void AddEvent(Action action, const void* tag);
    static void RemoveEvent(const void* tag);
    static std::size_t EventCount();
    // Empties the static list (the data wipe and tests).
    static void ResetStatics();

    KLONDERS_METHODS(Back, engine::Component, {"InvokeTop", &Back::InvokeTop})
};

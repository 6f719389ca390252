#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class BackButtonHandler;

// Watches the hardware back key and presses the button of the newest switched-on
// BackButtonHandler. The key is ignored while UI input is locked, while a dialogue, a draw or the
// reward screen is up, and when no handler is listed. Created on demand in the current scene and
// ended with it; the next handler that registers creates a new one.
class BackButtonListener : public engine::Component {
public:
    static constexpr const char* kObjectName = "Back Button Listener";

    static engine::NewestInstance<BackButtonListener> instance;

    // Handlers in the order they were last switched on; the last is the newest.
    std::vector<engine::Ref<BackButtonHandler>> handlers;

    // Creates the listener when there is none, then lists the handler last.
    static void AddHandler(BackButtonHandler* handler);
    // Removes every entry of the handler. Without a listener there is nothing to remove from, so
    // none is made (handlers also leave while their scene is being torn down).
    static void RemoveHandler(BackButtonHandler* handler);
    // A new "Back Button Listener" object when no listener is alive.
    static void TryCreateListenerInstance();

    // The key going down this frame runs OnBack.
    void Update() override;
    // The decision: the ignore rules, then the newest live handler. Handlers destroyed without
    // leaving the list are dropped first, so the key never reaches a dead one.
    void OnBack();
    // Presses the newest handler when the list is not empty. A newest handler whose button is not
    // interactable does nothing, and older handlers are not tried.
    void InvokeTop();

    // Whether the key is ignored now for a reason outside the list: the input lock, then the
    // blocking panels (dialogue, draw, reward; ui/screens/BlockingPanels).
    static bool IsBlocked();

private:
    void DropDeadHandlers();
};

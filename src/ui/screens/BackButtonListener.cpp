/*
 * Turns the Escape key into a press of the newest listed handler. Update hands the key to OnBack,
 * which checks the locks, drops dead entries and leaves the press to InvokeTop. Handlers join and
 * leave through static functions that share one listener.
 */
#include "ui/screens/BackButtonListener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/screens/BackButtonHandler.h"
#include "ui/screens/BlockingPanels.h"
#include "ui/screens/EventSystemController.h"

engine::NewestInstance<BackButtonListener> BackButtonListener::instance;

void BackButtonListener::TryCreateListenerInstance() {
    if (instance) return;
    instance = engine::GameObject::Create(kObjectName)->AddComponent<BackButtonListener>();
}

void BackButtonListener::AddHandler(BackButtonHandler* handler) {
    TryCreateListenerInstance();
    // Joining appends, so a handler switched off and on again becomes the newest: A, B, then A
    // again leaves B, A.
    instance->handlers.emplace_back(handler);
}

void BackButtonListener::RemoveHandler(BackButtonHandler* handler) {
    if (!instance) return;
    std::erase_if(instance->handlers,
                  [handler](const engine::Ref<BackButtonHandler>& h) { return h == handler; });
}

void BackButtonListener::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBack();
}

bool BackButtonListener::IsBlocked() {
    if (!EventSystemController::isEnabled) return true;
    return BlockingPanels::AnyShowing();
}

void BackButtonListener::DropDeadHandlers() {
    std::erase_if(handlers, [](const engine::Ref<BackButtonHandler>& h) { return !h; });
}

void BackButtonListener::OnBack() {
    if (IsBlocked()) return;
    DropDeadHandlers();
    InvokeTop();
}

void BackButtonListener::InvokeTop() {
    if (handlers.empty()) return;
    // Copied: the press may switch handlers on or off.
    engine::Ref<BackButtonHandler> newest = handlers.back();
    // Tested again because InvokeTop can be called directly, without dead entries having been
    // dropped.
    if (newest) newest->OnClick();
}

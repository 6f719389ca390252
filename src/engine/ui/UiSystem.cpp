/*
 * Ties the UI's static services to the engine's frame through one system object, which Install
 * registers for three phases. OnPhase turns each phase into calls on input, canvases, selectables
 * and the event system, and OnReset clears their state. A single flag records whether the object
 * is registered.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

class UiEngineSystem : public EngineSystem {
public:
    void OnPhase(FramePhase phase) override {
        switch (phase) {
            case FramePhase::Input:
                Input::BeginFrame(Time::unscaledDeltaTime());
                break;
            case FramePhase::UIEvents:
                Canvas::ForceUpdateCanvases();
                Selectable::UpdateAllVisualStates();
                // Events come last, so they are routed against canvases and visuals already
                // refreshed in this phase; with no current event system the step is skipped.
                if (EventSystem* es = EventSystem::current()) es->Process();
                break;
            case FramePhase::Draw:
                UiSystem::PrepareForDraw();
                break;
            default:
                break;
        }
    }
    void OnReset() override {
        Input::ResetForTests();
        Screen::ResetForTests();
        Canvas::ResetForTests();
        LayoutRebuilder::ResetForTests();
        EventSystem::ResetForTests();
    }
};

// A function-local static, so the pointer given to the engine stays valid until program exit.
UiEngineSystem& System() {
    static UiEngineSystem s;
    return s;
}
bool g_installed = false;

}  // namespace

void UiSystem::Install() {
    // Repeated calls are harmless: the object is registered once until Uninstall clears the flag.
    if (g_installed) return;
    g_installed = true;
    Engine::RegisterSystem(&System(), {FramePhase::Input, FramePhase::UIEvents, FramePhase::Draw});
}

void UiSystem::Uninstall() {
    if (!g_installed) return;
    g_installed = false;
    Engine::UnregisterSystem(&System());
}

bool UiSystem::installed() {
    return g_installed;
}

void UiSystem::PrepareForDraw() {
    Canvas::ForceUpdateCanvases();
    Selectable::UpdateAllVisualStates();
}

}  // namespace engine

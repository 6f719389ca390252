/*
 * Ties the UI to the engine's frame phases through a single system object. The Input phase begins
 * the input frame, UIEvents refreshes canvases and selectable visuals and then lets the current
 * event system process, and Draw repeats the refresh. Install and Uninstall share a flag, so
 * repeated calls do nothing.
 */
#include "engine/UiSystem.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/Time.h"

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
                // Canvases and visuals are refreshed before Process, so events are handled against
                // the current state of the UI.
                Canvas::ForceUpdateCanvases();
                Selectable::UpdateAllVisualStates();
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

UiEngineSystem& System() {
    // A function-local static lives until the program exits, so the pointer given to the engine
    // stays valid while registered.
    static UiEngineSystem s;
    return s;
}
bool g_installed = false;

}  // namespace

void UiSystem::Install() {
    if (g_installed) return;
    g_installed = true;
    Engine::RegisterSystem(&System(), {FramePhase::Input, FramePhase::UIEvents, FramePhase::Draw});
}

void UiSystem::Uninstall() {
    if (!g_installed) return;
    g_installed = false;
    Engine::UnregisterSystem(&System());
}

bool UiSystem::installed() { return g_installed; }

void UiSystem::PrepareForDraw() {
    // Picks up UI changes made since the last refresh, so they show in the frame being drawn.
    Canvas::ForceUpdateCanvases();
    Selectable::UpdateAllVisualStates();
}

}  // namespace engine

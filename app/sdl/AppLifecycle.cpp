/*
 * Sorts SDL's app and window events into going to the background, coming back, or just losing
 * focus, and passes the change on to the device and the input. Handle answers true for an event it
 * used, so the caller can stop there.
 */
#include "sdl/AppLifecycle.h"

#include "platform/Device.h"
#include "sdl/SdlInput.h"

namespace app {

bool AppLifecycle::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            ToBackground();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            ToForeground();
            return true;
        case SDL_WINDOWEVENT:
            break;
        default:
            return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            ToBackground();
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ToForeground();
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.CancelAll();
            return true;
        default:
            return false;
    }
}

void AppLifecycle::ToBackground() {
    // The fingers are cancelled before the pause is raised, so whatever handles the pause runs
    // after the touches have been ended.
    input_.CancelAll();
    background_ = true;
    device_.RaiseApplicationPause(true);
}

void AppLifecycle::ToForeground() {
    // The device raises each change once, so a window that shows itself at start raises nothing.
    background_ = false;
    device_.RaiseApplicationPause(false);
}

}  // namespace app

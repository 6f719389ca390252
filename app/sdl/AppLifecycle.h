#pragma once
#include <SDL.h>

namespace platform {
class Device;
}

namespace app {

class SdlInput;

// What the window's events mean to the game, as a phone's would. A minimised or hidden window
// (or SDL's own background events) is the app sent to the background: the device's pause event
// is raised and nothing runs until the window comes back, when the resume event follows. Losing
// focus is not the background (the game stays in view and goes on, as under a phone's
// notification shade); it only lifts every finger, whose release the window would never see.
class AppLifecycle {
public:
    AppLifecycle(platform::Device& device, SdlInput& input) : device_(device), input_(input) {}

    // True when it used the event.
    bool Handle(const SDL_Event& event);
    // While in the background the loop runs no frame.
    bool InBackground() const { return background_; }

private:
    void ToBackground();
    void ToForeground();

    platform::Device& device_;
    SdlInput& input_;
    bool background_ = false;
};

}  // namespace app

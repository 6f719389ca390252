/*
 * Keeps the demo canvas alive: clicks and the pause event change counters and flags as they
 * arrive, and each frame reads the back key, moves the two fills and rewrites the status line. The
 * widgets are assigned from outside and each is tested before use, so one that is not set is
 * skipped.
 */
#include "shell/DemoMenu.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

namespace app {

void DemoMenu::Awake() {
    platform::Platform::Device().ApplicationPause.Add(
        [this](bool p) {
            paused = p;
            engine::Log::Info(p ? "demo: application paused" : "demo: application resumed");
        },
        this);
    listening_ = true;
}

void DemoMenu::OnDestroy() {
    // The handler captured this, so it must be removed before the object goes; the tag given in
    // Awake finds it again.
    if (listening_) platform::Platform::Device().ApplicationPause.RemoveTag(this);
    listening_ = false;
}

void DemoMenu::OnPlay() {
    ++clicks;
    engine::Log::Info("demo: Play Button clicked (" + std::to_string(clicks) + ")");
    if (clicksText) clicksText->SetText("Clicks: <color=#ffd060>" + std::to_string(clicks) + "</color>");
}

void DemoMenu::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        ++backPresses;
        engine::Log::Info("demo: back key (" + std::to_string(backPresses) + ")");
    }
    const float t = engine::Time::time();
    // Swings between 0 and 1 about every 4.8 seconds, starting at one half.
    if (bar) bar->SetFillAmount(0.5f + 0.5f * std::sin(t * 1.3f));
    // Climbs from 0 to 1 in 2.5 seconds and starts again: at t = 3 the fill is 0.2.
    if (radial) radial->SetFillAmount(std::fmod(t / 2.5f, 1.0f));
    ShowStatus();
}

void DemoMenu::ShowStatus() {
    if (!statusText) return;
    std::string s = "fingers " + std::to_string(engine::Input::touchCount()) + "   back " +
                    std::to_string(backPresses) + (paused ? "   <color=#ff8080>paused</color>" : "");
    // The text is set only when it differs, since this runs every frame.
    if (s != statusText->text()) statusText->SetText(std::move(s));
}

}  // namespace app

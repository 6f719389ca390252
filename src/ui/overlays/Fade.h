#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class CanvasGroup;
}

// Fades a UI group in or out over a number of seconds (frame time), and survives being switched
// off half-way: switched on again, it goes on from where it stopped.
class Fade : public engine::Component {
public:
    // Raised when a fade reaches its end. Callers clear its listeners and add their own before
    // each fade.
    engine::UIEvent<> OnComplete;

    bool fading = false;
    bool fadeIn = false;        // direction of the fade under way: true towards opacity 1
    float originalSeconds = 0;  // the duration asked for
    float stoppedSeconds = 0;   // the time already elapsed, updated every step
    engine::Ref<engine::CanvasGroup> selectedCanvasGroup;  // cleared at the end

    // Remember the group and start a fade from 0 s; a fade already running here is not stopped.
    void FadeInCanvasGroup(engine::CanvasGroup* group, float seconds);
    void FadeOutCanvasGroup(engine::CanvasGroup* group, float seconds);

    // Resumes a fade that was under way when the object was switched off.
    void OnEnable() override;

private:
    void StartFade(engine::CanvasGroup* group, float seconds, bool in);
    engine::Routine FadeRoutine(engine::Ref<engine::CanvasGroup> group, float seconds, float resumeTime,
                                bool in);
};

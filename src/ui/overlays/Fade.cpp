/*
 * Fades a canvas group with a routine that takes one step per frame. StartFade stores the group,
 * direction and length, and the routine stores its elapsed time, so OnEnable has all it needs to
 * start a new routine from the point reached.
 */
#include "ui/overlays/Fade.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Math.h"

void Fade::FadeInCanvasGroup(engine::CanvasGroup* group, float seconds) {
    StartFade(group, seconds, true);
}

void Fade::FadeOutCanvasGroup(engine::CanvasGroup* group, float seconds) {
    StartFade(group, seconds, false);
}

void Fade::StartFade(engine::CanvasGroup* group, float seconds, bool in) {
    selectedCanvasGroup = group;
    fading = true;
    fadeIn = in;
    originalSeconds = seconds;
    StartRoutine(FadeRoutine(group, seconds, 0, in));
}

void Fade::OnEnable() {
    if (fading && selectedCanvasGroup)
        StartRoutine(FadeRoutine(selectedCanvasGroup, originalSeconds, stoppedSeconds, fadeIn));
}

engine::Routine Fade::FadeRoutine(engine::Ref<engine::CanvasGroup> group, float seconds, float resumeTime,
                                  bool in) {
    if (group) group->SetInteractable(in);
    float elapsed = resumeTime;
    while (elapsed < seconds) {
        elapsed += engine::Time::deltaTime();
        stoppedSeconds = elapsed;
        // For a 2 s fade at 0.5 s, t is 0.25: alpha 0.25 fading in, 0.75 fading out. The clamp
        // holds a last step that overshoots at 1.
        const float t = engine::Mathf::Clamp01(elapsed / seconds);
        if (group) group->SetAlpha(in ? engine::Mathf::Lerp(0, 1, t) : engine::Mathf::Lerp(1, 0, t));
        co_await engine::WaitForEndOfFrame();
    }
    // A fade of no length took no step above, so the end opacity is set here.
    if (group) group->SetAlpha(in ? 1.0f : 0.0f);
    // The state is cleared before the event is raised, so a listener can start the next fade
    // without having its fields wiped.
    fading = false;
    selectedCanvasGroup = nullptr;
    OnComplete.Invoke();
}

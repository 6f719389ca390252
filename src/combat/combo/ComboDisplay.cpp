/*
 * Polls the combo manager each frame and acts only when the count has changed: a positive count is
 * drawn at full opacity with its pop restarted, and a count of zero starts a fade. fadeRoutine_
 * tracks the fade, so a new hit can cancel it before it dims the labels again.
 */
#include "combat/combo/ComboDisplay.h"

#include "combat/combo/ComboManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/util/Math.h"

void ComboDisplay::Hide() {
    if (fadeRoutine_) StopRoutine(fadeRoutine_);
    fadeRoutine_ = StartRoutine(Fade());
}

void ComboDisplay::Update() {
    if (!comboManager || comboManager->currentCombo == currentCombo) return;
    currentCombo = comboManager->currentCombo;
    if (currentCombo > 0) {
        if (fadeRoutine_) StopRoutine(fadeRoutine_);
        fadeRoutine_ = engine::RoutineHandle();
        SetAlpha(1);
        // Off and on again: the pop animation restarts on every new hit.
        if (animationObject) animationObject->SetActive(false);
        if (txtComboCount) txtComboCount->SetText(std::to_string(currentCombo));
        if (animationObject) animationObject->SetActive(true);
    } else {
        Hide();
    }
}

void ComboDisplay::SetAlpha(float alpha) {
    for (engine::Text* label : {txtComboCount.get(), txtComboText.get()}) {
        if (!label) continue;
        engine::Color c = label->color();
        c.a = alpha;
        label->SetColor(c);
    }
}

engine::Routine ComboDisplay::Fade() {
    float elapsed = 0;
    float alpha = 1;
    while (alpha > 0) {
        elapsed = engine::Mathf::MoveTowards(elapsed, hideDelay, engine::Time::deltaTime());
        // With hideDelay 0.5, an elapsed time of 0.1 gives alpha 0.8, and 0.5 gives 0, which ends
        // the loop. A delay of 0 goes straight to 0 rather than dividing by zero.
        alpha = hideDelay > 0 ? (hideDelay - elapsed) / hideDelay : 0.0f;
        co_await engine::WaitForEndOfFrame();
        SetAlpha(alpha);
    }
    if (animationObject) animationObject->SetActive(false);
}

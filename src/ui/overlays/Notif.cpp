/*
 * Shows one toast at a time: the static Show sets the text and starts a routine on the kept
 * instance, which times the hide and drives the animator.
 */
#include "ui/overlays/Notif.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

engine::FirstInstance<Notif> Notif::instance;

void Notif::Awake() {
    instance.Keep(this);
}

void Notif::Show(const std::string& msg, float duration) {
    if (!instance) return;
    Notif& toast = *instance;
    if (!toast.notifText || toast.notifText->text() != msg) Hide();
    if (toast.notifText) toast.notifText->SetText(msg);
    toast.StartRoutine(toast.IEShow(duration));
}

void Notif::Hide() {
    if (instance) instance->HideNotif();
}

void Notif::HideNotif() {
    if (notifAnimator) notifAnimator->SetBool(VISIBLE_PARAMETER, false);
}

engine::Routine Notif::IEShow(float duration) {
    // Drops the hide left by an earlier call. A toast shown at 0 s for 3 s and again at 2 s would
    // otherwise vanish at 3 s.
    CancelInvoke("Hide");
    // A hide from this frame has to reach the animator before it is shown again.
    co_await engine::WaitForEndOfFrame();
    // "Hide" is the name bound to HideNotif in KLONDERS_METHODS, so the two must stay the same.
    Invoke("Hide", duration);
    if (notifAnimator) notifAnimator->SetBool(VISIBLE_PARAMETER, true);
}

/*
 * Alternates between up and down by having Activate and Deactivate each schedule the other, while
 * Update passes isOn to the animator and strikes only when up. With both durations at 1 a cycle
 * lasts 2 seconds.
 */
#include "stage/HazzardSpike.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "ui/audio/MultipleAudioSource.h"

namespace {
void PlaySound(engine::AudioSource* source, bool loop) {
    if (MultipleAudioSource* player = MultipleAudioSource::instance.get()) player->Play(source, loop);
}
}  // namespace

void HazzardSpike::OnStart() {
    // Cleared before the base step, as Activate does nothing while isOn is true.
    isOn = false;
    StageHazzard::OnStart();
}

void HazzardSpike::StartAnimation() {
    StageHazzard::StartAnimation();
    Activate();
}

void HazzardSpike::Activate() {
    if (isOn) return;
    PlaySound(startAudioSource.get(), false);
    if (isOnContinueAudioSource && continueAudioSource) {
        // The loop waits for the length of the start clip, or 0 seconds without one.
        const engine::AudioClip* start = startAudioSource ? startAudioSource->clip : nullptr;
        StartRoutine(PlayContinueAfter(start ? start->length : 0.0f));
    }
    isOn = true;
    // The name must match the entry in KLONDERS_METHODS.
    Invoke("Deactivate", onDuration);
}

engine::Routine HazzardSpike::PlayContinueAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    PlaySound(continueAudioSource.get(), true);
}

void HazzardSpike::Deactivate() {
    if (!isOn) return;
    PlaySound(endAudioSource.get(), false);
    isOn = false;
    Invoke("Activate", offDuration);
}

void HazzardSpike::Update() {
    if (animator) animator->SetBool("is on", isOn);
    if (isOn) HitTargets();
}

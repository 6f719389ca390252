/*
 * Plays one clip on a pointer click or direct call.
 */
#include "ui/widgets/ButtonSfx.h"

#include "ui/audio/StaticAudioSource.h"

void ButtonSfx::OnPointerClick(engine::PointerEventData&) {
    Play();
}

void ButtonSfx::Play() {
    StaticAudioSource::Play(audioData);
}

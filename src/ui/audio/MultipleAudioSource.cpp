/*
 * Sets the loop flag on the player it is handed before starting it, and claims the shared instance
 * in Start.
 */
#include "ui/audio/MultipleAudioSource.h"

engine::NewestInstance<MultipleAudioSource> MultipleAudioSource::instance;

void MultipleAudioSource::Play(engine::AudioSource* audioSource, bool loop) {
    if (!audioSource) return;
    audioSource->loop = loop;
    audioSource->Play();
}

void MultipleAudioSource::Start() {
    instance.Claim(this);
}

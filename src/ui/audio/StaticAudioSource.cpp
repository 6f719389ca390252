#include "ui/audio/StaticAudioSource.h"

engine::FirstInstance<StaticAudioSource> StaticAudioSource::instance;

void StaticAudioSource::Play(const ClipVolumeData* clipData) {
    if (!clipData) return;
    const engine::AudioClip* clip = clipData->GetAudio();
    if (!clip) return;
    if (!instance) CreateInstance();
    if (!instance) return;
    // A player made this frame has not started yet; the first sound must not be lost.
    instance->TakeAudioSource();
    if (instance->audioSource) instance->audioSource->PlayOneShot(clip, clipData->volume);
}

StaticAudioSource* StaticAudioSource::CreateInstance() {
    engine::GameObject* go = engine::GameObject::Create("Static Audio Source");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* player = go->AddComponent<StaticAudioSource>();
    // Awake waits while a scene is being built; the player is wanted now.
    instance.Claim(player, engine::LaterCopy::Ignored);
    return instance.get();
}

void StaticAudioSource::Awake() {
    instance.Keep(this);
}

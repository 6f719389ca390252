#include "ui/audio/AudioFadeOther.h"

#include <cmath>

#include "engine/core/Time.h"

engine::FirstInstance<AudioFadeOther> AudioFadeOther::instance;

void AudioFadeOther::StartFade(bool fadeOut, float duration, TaggedAudioSource::AudioType affectedType) {
    AudioFadeOther* fader = instance ? instance.get() : CreateInstance();
    if (!fader) return;
    fader->fadeDuration = duration;
    fader->audioType = affectedType;
    fader->GetAllTaggedAudioSources();
    fader->isFading = true;
    fader->isFadeOut = fadeOut;
    fader->volumeRate = 0.0f;
}

AudioFadeOther* AudioFadeOther::CreateInstance() {
    auto* fader = engine::GameObject::Create("Audio Fade Object")->AddComponent<AudioFadeOther>();
    // Awake waits while a scene is being built; the fader is wanted now.
    instance.Claim(fader, engine::LaterCopy::Ignored);
    return instance.get();
}

void AudioFadeOther::GetAllTaggedAudioSources() {
    audioSourcesVol.clear();
    for (TaggedAudioSource* source : FindObjectsOfType<TaggedAudioSource>())
        if (source->audioType == audioType) audioSourcesVol.emplace_back(source);
}

void AudioFadeOther::Awake() {
    instance.Claim(this, engine::LaterCopy::DestroyedAtOnce);
}

void AudioFadeOther::Update() {
    if (isFading) Step(engine::Time::deltaTime());
}

void AudioFadeOther::Step(float deltaTime) {
    if (!isFading) return;
    // A zero (or broken) duration must finish now rather than divide by zero: 0/0 would leave
    // the rate NaN and the fade running for ever.
    if (!(fadeDuration > 0.0f)) {
        volumeRate = 1.0f;
    } else {
        float next = volumeRate + deltaTime / fadeDuration;
        volumeRate = next < 0.0f ? 0.0f : (next > 1.0f ? 1.0f : next);
    }
    float stored = TaggedAudioSource::GetStoredVolume(audioType);
    float level = isFadeOut ? stored * (1.0f - volumeRate) : stored * volumeRate;
    for (auto& source : audioSourcesVol)
        if (source) source->SetVolume(level);
    if (volumeRate >= 1.0f) isFading = false;
}

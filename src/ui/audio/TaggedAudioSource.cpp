/*
 * Keeps an audio player's volume in step with its category. TakeAudioSource fetches the player,
 * applies the stored volume and subscribes to the event; UpdateVolume then reaches each
 * subscriber, which reacts only to its own category.
 */
#include "ui/audio/TaggedAudioSource.h"

#include <cmath>

#include "core/save/DataManager.h"
#include "engine/util/Log.h"

engine::Event<TaggedAudioSource::AudioType, float> TaggedAudioSource::OnVolumeChangeEvent;

const char* TaggedAudioSource::AudioTypeName(AudioType type) {
    return DataManager::AudioTypeName(static_cast<int>(type));
}

void TaggedAudioSource::SetVolume(float rate) {
    // With volumeRate 0.5 and a rate of 0.8 the player gets 0.4.
    if (audioSource) audioSource->volume = volumeRate * rate;
}

void TaggedAudioSource::OnVolumeChange(AudioType affectedType, float newValue) {
    if (audioSource && affectedType == audioType) SetVolume(newValue);
}

void TaggedAudioSource::UpdateVolume(AudioType affectedType, float newValue) {
    OnVolumeChangeEvent.Invoke(affectedType, newValue);
}

float TaggedAudioSource::GetStoredVolume(AudioType type) {
    float v = DataManager::GetAudioVolume(type);
    // Tested before the clamp because NaN fails both comparisons there and would pass through
    // unchanged.
    if (!std::isfinite(v)) {
        engine::Log::Warning(std::string("Stored volume of ") +
                             (AudioTypeName(type) ? AudioTypeName(type) : "?") + " is not a number; using 1");
        return 1.0f;
    }
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void TaggedAudioSource::Start() {
    TakeAudioSource();
}

void TaggedAudioSource::OnDestroy() {
    OnVolumeChangeEvent.RemoveTag(this);
}

void TaggedAudioSource::TakeAudioSource() {
    // An early call is followed by Start's own, which must not subscribe a second time.
    if (joined_) return;
    joined_ = true;
    audioSource = GetComponent<engine::AudioSource>();
    SetVolume(GetStoredVolume(audioType));
    OnVolumeChangeEvent.Add([this](AudioType type, float value) { OnVolumeChange(type, value); }, this,
                            LifeToken());
}

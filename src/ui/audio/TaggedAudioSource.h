#pragma once
#include "core/save/DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

// Puts the audio player on the same object under one of the player's volume categories: its
// volume is volumeRate x the category's stored volume, applied when it starts and whenever
// UpdateVolume announces a new value for the category.
class TaggedAudioSource : public engine::Component {
public:
    // The names form the save keys of the category volumes ("SETTINGS" + name).
    enum class AudioType { BGM = 0, SFX = 1, VO = 2, SYSTEM = 3 };
    // The volume keys' names, which the design data uses too.
    static constexpr engine::EnumNames<AudioType, 4> kAudioTypeNames{DataManager::kAudioTypeKeys};
    static const char* AudioTypeName(AudioType type);  // nullptr when unknown

    TaggedAudioSource() = default;
    // A copy takes its own player and joins the event when it starts.
    TaggedAudioSource(const TaggedAudioSource& other)
        : Component(other), audioType(other.audioType), volumeRate(other.volumeRate) {}

    engine::Ref<engine::AudioSource> audioSource;  // taken when it starts
    AudioType audioType = AudioType::SFX;
    float volumeRate = 1.0f;

    // Volume changes by category, raised by UpdateVolume.
    static engine::Event<AudioType, float> OnVolumeChangeEvent;

    // The player's volume = volumeRate x rate; nothing without a player.
    void SetVolume(float rate);
    void OnVolumeChange(AudioType affectedType, float newValue);
    // The settings sliders store the new volume, then announce it here.
    static void UpdateVolume(AudioType affectedType, float newValue);
    // The stored volume of a category (1 when never set), kept within 0..1.
    static float GetStoredVolume(AudioType type);

    void Start() override;
    void OnDestroy() override;

protected:
    // Takes the player, applies the stored volume and joins the event, once. Start does it; a
    // caller that plays before the first Start (the one-shot player) does it early.
    void TakeAudioSource();

private:
    bool joined_ = false;
};

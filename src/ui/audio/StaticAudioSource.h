#pragma once
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/audio/TaggedAudioSource.h"

// The one persistent effects player that plays every one-shot sound. It follows the SFX volume.
class StaticAudioSource : public TaggedAudioSource {
public:
    static engine::FirstInstance<StaticAudioSource> instance;

    StaticAudioSource() { audioType = AudioType::SFX; }

    // Plays the sound once over whatever plays, at its volume x the player's. Nothing for no
    // sound or no clip. Creates the player on first use.
    static void Play(const ClipVolumeData* clipData);
    // A new object "Static Audio Source" with an audio player and this component.
    static StaticAudioSource* CreateInstance();

    // The first one is kept across scenes; later ones remove their own objects.
    void Awake() override;
};

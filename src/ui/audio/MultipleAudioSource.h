#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// Starts other players with a loop flag (the spike hazard's start, continue and end sounds).
class MultipleAudioSource : public engine::Component {
public:
    // The last one started.
    static engine::NewestInstance<MultipleAudioSource> instance;

    // Nothing for no player.
    void Play(engine::AudioSource* audioSource, bool loop);

    void Start() override;
};

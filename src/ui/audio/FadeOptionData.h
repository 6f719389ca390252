#pragma once
#include "ui/audio/TaggedAudioSource.h"

// A category fade named by an animation event: fade audioType in or out over duration seconds.
struct FadeOptionData {
    TaggedAudioSource::AudioType audioType = TaggedAudioSource::AudioType::BGM;
    float duration = 1.0f;
};

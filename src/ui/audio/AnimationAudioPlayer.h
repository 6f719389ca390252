#pragma once
#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"
#include "ui/audio/ClipVolumeData.h"

// Plays sounds for an animated object's clip events through the one-shot player.
class AnimationAudioPlayer : public engine::Component {
public:
    bool active = true;

    void PlayAudio(const ClipVolumeData* clipData);
    // The clip event's form: a reference to a "sound" record; an unknown one warns once.
    void PlayAudio(const engine::AssetRef& sound);

    KLONDERS_METHODS(AnimationAudioPlayer, engine::Component,
                     {"PlayAudio", static_cast<void (AnimationAudioPlayer::*)(const engine::AssetRef&)>(
                                       &AnimationAudioPlayer::PlayAudio)})
};

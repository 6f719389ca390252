/*
 * Passes sounds to the one-shot player while active is set; the reference form looks up its
 * record, then uses the pointer form, which ignores null.
 */
#include "ui/audio/AnimationAudioPlayer.h"

#include "ui/audio/StaticAudioSource.h"

void AnimationAudioPlayer::PlayAudio(const ClipVolumeData* clipData) {
    if (active && clipData) StaticAudioSource::Play(clipData);
}

void AnimationAudioPlayer::PlayAudio(const engine::AssetRef& sound) {
    if (!active || sound.id.empty()) return;
    PlayAudio(ClipVolumeData::Get(sound.id));
}

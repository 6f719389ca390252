/*
 * Keeps the playback clock of one main clip and a list of one-shots, and reports each change to
 * the current backend. Update feeds unscaled frame time to Advance, which ages the one-shots and
 * moves the main clip. Reports carry the volume after mute and scale.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {

void AudioSource::Report(AudioEventKind kind, const AudioClip* c, float vol) const {
    AudioPlayEvent e;
    e.kind = kind;
    e.source = gameObject() ? gameObject()->name() : std::string();
    e.clip = c ? c->id : std::string();
    e.volume = vol;
    e.pitch = pitch;
    e.loop = loop;
    e.time = Time::unscaledTimeAsDouble();
    AudioBackend::Current().OnEvent(e);
}

void AudioSource::SetClip(std::string_view id) {
    clip = AudioClipRegistry::Get(id);
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on \"" + (gameObject() ? gameObject()->name() : std::string()) +
                     "\": Play without a clip");
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0;
    Report(AudioEventKind::Play, clip, Effective(1.0f));
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    float p = std::fabs(pitch);
    // Length follows the size of the pitch: a 1 s clip at pitch -2 lasts 0.5 s. Pitch 0 would
    // divide by zero, so the clip's own length is used. Later pitch changes do not alter it.
    float length = p > 0 ? oneShot->length / p : oneShot->length;
    oneShots_.push_back({oneShot, length});
    Report(AudioEventKind::PlayOneShot, oneShot, Effective(volumeScale));
}

void AudioSource::Stop() {
    // Read before the fields are cleared, so stopping an idle source reports nothing.
    bool any = playing_ || paused_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    if (any) Report(AudioEventKind::Stop, clip, Effective(1.0f));
}

void AudioSource::Pause() {
    if (paused_ || (!playing_ && oneShots_.empty())) return;
    paused_ = true;
    Report(AudioEventKind::Pause, clip, Effective(1.0f));
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Report(AudioEventKind::UnPause, clip, Effective(1.0f));
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    time_ = std::fmax(0.0f, std::fmin(seconds, clip->length));
}

void AudioSource::Advance(float seconds) {
    if (paused_ || seconds <= 0) return;
    for (auto& s : oneShots_) s.left -= seconds;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.left <= 0; });
    if (!playing_ || !clip) return;
    time_ += seconds * std::fabs(pitch);
    if (time_ < clip->length) return;
    if (loop && clip->length > 0) {
        // Keeps the overshoot: with a 2 s clip, 2.3 becomes 0.3 and the loop does not drift.
        time_ = std::fmod(time_, clip->length);
        return;
    }
    time_ = 0;
    playing_ = false;
    Report(AudioEventKind::Ended, clip, Effective(1.0f));
}

void AudioSource::Start() {
    started_ = true;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() {
    // The first OnEnable comes before Start, when started_ is still false, so the clip is not
    // played twice.
    if (started_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime());
}

}  // namespace engine

#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays sounds on the audio backend (the recording null backend for now). Time runs on the
// unscaled clock: slow motion and pause do not slow sounds. A non-looping clip plays for its
// length divided by |pitch| (a pitch of 0 holds it); one-shots overlap each other and the main clip
// and end on their own. With playOnAwake the clip plays when the source starts (so a clip set right
// after AddComponent counts) and each time it is switched on again; switching the source or its
// object off stops everything.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    // By name from the main registry; an unknown name warns once and leaves no clip.
    void SetClip(std::string_view id);

    // Restarts the main clip from the start. Nothing (and a warning) without a clip.
    void Play();
    // Plays a clip once over whatever plays, at volume x volumeScale. The one-shot log line
    // carries that effective volume.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The main clip is playing (a one-shot alone does not count; see activeOneShots).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    int activeOneShots() const { return static_cast<int>(oneShots_.size()); }
    // Position in the main clip, seconds.
    float time() const { return time_; }
    void SetTime(float seconds);

    // Advances playback by `seconds` of real time (Update does this each frame).
    void Advance(float seconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Report(AudioEventKind kind, const AudioClip* c, float vol) const;
    float Effective(float scale) const { return mute ? 0.0f : volume * scale; }

    struct OneShot {
        const AudioClip* clip;
        float left;
    };
    std::vector<OneShot> oneShots_;
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool started_ = false;
};

}  // namespace engine

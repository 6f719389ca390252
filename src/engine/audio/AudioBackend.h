#pragma once
#include <string>

namespace engine {

enum class AudioEventKind { Play, PlayOneShot, Stop, Pause, UnPause, Ended };

// One thing that happened to a sound, as the audio sources report it to the backend.
struct AudioPlayEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string source;  // the audio source's object name
    std::string clip;    // clip id ("" when none)
    float volume = 1;    // effective volume (source volume x one-shot scale; 0 when muted)
    float pitch = 1;
    bool loop = false;
    double time = 0;  // unscaled engine time when it happened
};

// Where audio sources send what they play. The game has no real output yet: the null backend
// records the events so tests and the headless app can read them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void OnEvent(const AudioPlayEvent& event) = 0;

    // The backend in use (the process-wide null backend unless another is set).
    static AudioBackend& Current();
    // nullptr puts the null backend back. The caller keeps ownership.
    static void SetCurrent(AudioBackend* backend);
};

}  // namespace engine

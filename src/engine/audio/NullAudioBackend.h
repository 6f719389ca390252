#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing; keeps a log of every event (capped) for tests to read.
class NullAudioBackend : public AudioBackend {
public:
    static NullAudioBackend& Instance();  // the process-wide default backend

    void OnEvent(const AudioPlayEvent& event) override;

    const std::vector<AudioPlayEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }
    // Events of a kind, optionally only for one clip.
    int Count(AudioEventKind kind, std::string_view clip = {}) const;

private:
    static constexpr std::size_t kMaxEvents = 10000;
    std::vector<AudioPlayEvent> events_;
};

}  // namespace engine

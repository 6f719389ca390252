/*
 * Records events in a bounded list and counts them by kind and clip.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

NullAudioBackend& NullAudioBackend::Instance() {
    static NullAudioBackend backend;
    return backend;
}

void NullAudioBackend::OnEvent(const AudioPlayEvent& event) {
    // At 10000 events the oldest 5000 go at once, so Count sees only what remains.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back(event);
}

int NullAudioBackend::Count(AudioEventKind kind, std::string_view clip) const {
    int n = 0;
    for (auto& e : events_)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

}  // namespace engine

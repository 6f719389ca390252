/*
 * Holds the process-wide backend pointer, which is not owned; while it is null, Current answers
 * with the null backend.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
AudioBackend* g_current = nullptr;
}

AudioBackend& AudioBackend::Current() {
    return g_current ? *g_current : NullAudioBackend::Instance();
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    g_current = backend;
}

}  // namespace engine

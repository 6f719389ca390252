/*
 * Turns clip records from a data registry into AudioClip values and looks them up by id. Both Get
 * forms end in Find, so a known id logs nothing.
 */
#include "engine/audio/AudioClipRegistry.h"

#include <string>

#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace engine {

void AudioClipRegistry::Register(DataRegistry& data) {
    data.RegisterType<AudioClip>(kType, "audio.json", "clips", &AudioClipRegistry::Parse);
}

AudioClip AudioClipRegistry::Parse(DataReader& r) {
    AudioClip c;
    c.id = r.RecordId();
    c.length = r.Float("length", 1e-3f, 3600.0f);
    // The id is read first because it doubles as the default label.
    c.label = r.OptString("label", c.id);
    return c;
}

const AudioClip* AudioClipRegistry::Find(std::string_view id, const DataRegistry& data) {
    return data.Find<AudioClip>(kType, id);
}

const AudioClip* AudioClipRegistry::Find(std::string_view id) {
    return Find(id, DataRegistry::Main());
}

const AudioClip* AudioClipRegistry::Get(std::string_view id, const DataRegistry& data) {
    const AudioClip* c = Find(id, data);
    if (c) return c;
    // The key joins type and id, so each missing clip has its own warn-once entry.
    Log::WarningOnce(std::string(kType) + "|" + std::string(id),
                     "Audio clip \"" + std::string(id) + "\" is not in audio.json; nothing plays");
    return nullptr;
}

const AudioClip* AudioClipRegistry::Get(std::string_view id) {
    return Get(id, DataRegistry::Main());
}

}  // namespace engine

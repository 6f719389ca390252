#pragma once
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class DataReader;
class DataRegistry;

// The sounds of data/audio.json (type "audioClip", section "clips"):
//
//   { "clips": [ { "id": "sfx_hit", "length": 0.35, "label": "Hit" } ] }
//
// length in seconds (required, > 0); label defaults to the id.
class AudioClipRegistry {
public:
    static constexpr const char* kType = "audioClip";

    static void Register(DataRegistry& data);
    static AudioClip Parse(DataReader& r);

    // nullptr for an unknown name; the one-argument forms use DataRegistry::Main().
    static const AudioClip* Find(std::string_view id, const DataRegistry& data);
    static const AudioClip* Find(std::string_view id);
    // As Find, logging one warning per unknown name.
    static const AudioClip* Get(std::string_view id, const DataRegistry& data);
    static const AudioClip* Get(std::string_view id);
};

}  // namespace engine

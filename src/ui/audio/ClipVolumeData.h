#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class DataReader;
class DataRegistry;
}  // namespace engine

// A sound played once: one clip, or a random pick among several, at a volume (a factor on the
// player's own volume). Design data in data/sounds.json:
//
//   { "clips":  [ { "id": "sfx_punch_1", "length": 0.25 } ],
//     "sounds": [ { "id": "punch_hit", "isArray": true, "audioClip": "sfx_punch_1",
//                   "audioClips": ["sfx_punch_1", "sfx_punch_2"], "volume": 0.9 } ] }
//
// Clips (type "soundClip") are read like the engine's audio clips. A sound (type "sound") names
// its clips among them or among the engine's ("audioClip"); audioClip is optional when isArray,
// audioClips defaults to empty, volume to 1 (0..1).
class ClipVolumeData {
public:
    static constexpr const char* kType = "sound";
    static constexpr const char* kClipType = "soundClip";

    std::string id;
    bool isArray = false;
    const engine::AudioClip* audioClip = nullptr;
    std::vector<const engine::AudioClip*> audioClips;
    float volume = 1.0f;

    // A uniformly random entry of audioClips when isArray and it is not empty, else audioClip.
    const engine::AudioClip* GetAudio() const;

    static void Register(engine::DataRegistry& data);
    // nullptr for an unknown id; Get also warns once per id. One-argument forms use Main().
    static const ClipVolumeData* Find(std::string_view id, const engine::DataRegistry& data);
    static const ClipVolumeData* Find(std::string_view id);
    static const ClipVolumeData* Get(std::string_view id);

private:
    std::string audioClipId_;
    std::vector<std::string> audioClipIds_;
};

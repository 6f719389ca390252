#pragma once
#include <string>
#include <string_view>

namespace engine {
class DataRegistry;
struct Sprite;
}  // namespace engine

// A boss's presentation (design data: type "bossData", data/combat/bosses.json, section
// "bosses"): the avatar its boss bar shows, its intro sound and its name term.
//
//   { "id": "robot_chief", "bossAvatar": "robot_chief_avatar", "bossAudio": "boss_intro",
//     "bossName": "Robot Chief" }
//
// The avatar names a sprite record; the sound is optional.
struct BossData {
    static constexpr const char* kType = "bossData";

    std::string id;
    std::string bossAvatarId;
    const engine::Sprite* bossAvatar = nullptr;  // linked
    std::string bossAudio;                       // an audio clip name; empty for none
    std::string bossName;                        // a localisation term

    static const BossData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

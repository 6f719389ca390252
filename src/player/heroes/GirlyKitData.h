#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "player/heroes/GenBantayKitData.h"

namespace engine {
class DataRegistry;
}
class GirlyAction;

// What the girl's template adds to her klonder records: her special's clips and her two cat
// skills. Type "girlyKit", data/combat/player_fighters.json, section "girlyKits":
//
//   { "id": "girly", "specialClips": [ { "clip": "girly_special_1" }, ... ],
//     "catSkills": ["girly_cats_left", "girly_cats_right"] }
//
// The id is the klonder's fighter id; the special needs at least two clips (it ends after two)
// and catSkills two summoning skills of data/combat/skills.json.
struct GirlyKitData {
    static constexpr const char* kType = "girlyKit";

    std::string id;
    std::vector<GenBantayKitData::TimedClip> specialClips;
    std::vector<std::string> catSkillIds;

    // The clips, and her two skills made on her object, cast by her.
    void ApplyTo(GirlyAction& action) const;

    static const GirlyKitData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

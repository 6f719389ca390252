#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/animation/MultiAnimationClipModifier.h"

namespace engine {
class AnimationClip;
class DataRegistry;
}  // namespace engine
class GenBantayAction;
struct GameFlairValuesContainer;

// What the dog general's template adds to his klonder records: his rage body and its clips.
// Type "genBantayKit", data/combat/player_fighters.json, section "genBantayKits":
//
//   { "id": "gen_bantay", "rageAnimatorController": "gen_bantay_rage",
//     "specialClips": [ { "clip": "gen_bantay_special", "desiredDuration": 0.6 }, ... ],
//     "rageSpecialClips": [ { "clip": "gen_bantay_rage_special_1" }, ... ],
//     "rageAttackClips": ["gen_bantay_rage_attack_1", "gen_bantay_rage_attack_2"],
//     "lifeStealVFX": "", "wallHitFlairs": ["charge_wall_hit"],
//     "rageModeDuration": 10, "maxLifeRegenPerBurst": 50, "lifeStealPercent": 10 }
//
// The id is the klonder's fighter id. Both special clip sets need three clips (the special's end
// comes after two, its length is three), the rage combo two clips; every clip and flair must exist.
struct GenBantayKitData {
    static constexpr const char* kType = "genBantayKit";

    struct TimedClip {
        std::string clipId;
        float desiredDuration = -1.0f;
        const engine::AnimationClip* clip = nullptr;  // linked
    };

    std::string id;
    std::string rageAnimatorControllerId;
    std::vector<TimedClip> specialClips, rageSpecialClips;
    std::vector<std::string> rageAttackClipIds;
    std::vector<const engine::AnimationClip*> rageAttackClips;  // linked
    std::string lifeStealVFX;                                   // a template name; "" for none
    std::vector<std::string> wallHitFlairIds;
    std::vector<const GameFlairValuesContainer*> wallHitFlairs;  // linked
    float rageModeDuration = 10.0f;
    float maxLifeRegenPerBurst = 50.0f;
    float lifeStealPercent = 10.0f;

    static MultiAnimationClipModifier ClipSet(const std::vector<TimedClip>& clips);
    // Clips, effects and rage values onto the action (the bodies are the builder's).
    void ApplyTo(GenBantayAction& action) const;

    static const GenBantayKitData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

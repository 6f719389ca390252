#pragma once
#include <string_view>

namespace engine {
class DataRegistry;
}

class BezeirCurve;

// Registers the design data of fighters' motion: continuous movements, flippable spawns and
// audio fades (data/combat/movements.json), knock-up curves (data/combat/knockup.json) and the
// action clips of each fighter (data/combat/action_clips.json, which also checks the events of the
// fighters' clips in data/animation/fighters), and projectile templates (data/combat/projectiles.json,
// registered as templates by ProjectileTemplates::RegisterTemplates once the data is loaded).
//
// A knock-up curve (type "knockUpCurve", section "curves"):
//   { "id": "klonder_launch", "points": [[0, 0], [0.4, 3], [1, 0]], "movement": "knockup_drift",
//     "pauseDuration": 0.1, "knockUpDuration": 0.8 }
// points: at least two [x, y]; movement: optional continuousMovement; knockUpDuration > 0.
//
// An audio fade (type "fadeOption", section "fadeOptions" of movements.json):
//   { "id": "bgm_out_slow", "audioType": "BGM", "duration": 1.5 }
class FighterMotionData {
public:
    static constexpr const char* kFadeOptionType = "fadeOption";
    static constexpr const char* kKnockUpCurveType = "knockUpCurve";

    static void Register(engine::DataRegistry& data);

    // A curve record (its copies share the points; KnockUpController clones before flying).
    // Null, with a warning, for an unknown id. The one-argument form reads DataRegistry::Main().
    static const BezeirCurve* FindKnockUpCurve(std::string_view id, const engine::DataRegistry& data);
    static const BezeirCurve* FindKnockUpCurve(std::string_view id);
};

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/devices/Pupa.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}
class AttackHitValues;
struct CooldownSkillData;

// The bee's own parts as design data (type "jesterbee", data/combat/bosses.json, section
// "jesterbee"), one record per bee fighter, named by the fighter's id:
//
//   { "id": "jesterbee", "explosionSprite": "jesterbee_explosion",
//     "skills": { "layPupa": "...", "spinningAttack": "...", "massHives": "..." },
//     "pupae": [ { "id": "jesterbee_pupa", "type": "SUMMONING", "sprite": "jesterbee_pupa",
//                  "activationTime": 5, "blinkingDuration": 1, "hitCounts": 3,
//                  "character": "grunt", "addLevel": 0, "isObjective": true, "countsToLimit": true,
//                  "hitValues": "...", "blastSize": [1.6, 0.8], "collisionTags": ["Player"],
//                  "detonatorSize": [0.8, 0.5] } ] }
//
// Each pupa is an object template "pupa/<id>" that the laying skills' summon "objects" name.
// The bee reads its warnings 0 to 2 and its fifth basic-attack clip by index: a fighter without
// them is refused at load.
struct JesterbeeData {
    static constexpr const char* kType = "jesterbee";
    static constexpr int kWarnings = 3;
    static constexpr int kAttackClips = 5;

    struct PupaRecord {
        std::string id;
        Pupa::PupaType type = Pupa::PupaType::SUMMONING;
        std::string sprite;
        float activationTime = 5.0f;
        float blinkingDuration = 1.0f;
        int hitCounts = 3;
        std::string characterId;  // a fighter of kind ENEMY; empty: no monster
        int addLevel = 0;
        bool isObjective = false;
        bool countsToLimit = false;
        std::string hitValuesId;
        const AttackHitValues* hitValues = nullptr;  // linked
        engine::Vector2 blastSize{1.6f, 0.8f};
        std::vector<std::string> collisionTags{"Player"};
        engine::Vector2 detonatorSize;  // none when zero
    };

    std::string id;
    std::string explosionSprite;
    std::string layPupaId, spinningAttackId, massHivesId;
    const CooldownSkillData* layPupa = nullptr;  // linked
    const CooldownSkillData* spinningAttack = nullptr;
    const CooldownSkillData* massHives = nullptr;
    std::vector<PupaRecord> pupae;

    static std::string PupaTemplateName(std::string_view pupaId) { return "pupa/" + std::string(pupaId); }

    static const JesterbeeData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

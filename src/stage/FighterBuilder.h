#pragma once
#include <string>

#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterParts.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
class GameObject;
}  // namespace engine

class PlayerPackage;

// Makes klonders, enemies and summoned allies from their "fighter" records alone: body, lifted visual, collider,
// state machine and facade, vitals, movement and knock-up. The one place fighters are put
// together; the arena, the stage and the benchmarks ask it.
class FighterBuilder {
public:
    // The record of that id and kind; none, with an error line, for an unknown id or the other kind.
    static const FighterData* Find(const std::string& id, FighterData::Kind kind);

    // An enemy of an ENEMY record at `position`, named `name`, with its controller.
    static FighterParts BuildEnemy(const FighterData& data, const std::string& name,
                                   engine::Vector3 position);
    // A klonder package template of a PLAYER record and its "playerFighter" record (moves, touch
    // controller, auto-aim), switched off, as the team copies it; none, logged, without the
    // latter. Its sparks come from the scene's spark pool when there is one.
    static PlayerPackage* BuildKlonderTemplate(const FighterData& data);
    // A summoned ally of a SUMMON record at `position`, named `name`, with its controller, tagged
    // "Summon" (its own tag: neither side's attacks take it for one of theirs).
    static FighterParts BuildSummon(const FighterData& data, const std::string& name,
                                    engine::Vector3 position);
    // Every SUMMON record, and every ENEMY record a boss may summon, as the template summon
    // skills make copies of (CooldownSkillData::SummonTemplateName: "summon/<id>").
    static void RegisterSummonTemplates(const engine::DataRegistry& registry);
};

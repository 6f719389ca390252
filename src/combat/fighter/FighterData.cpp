#include "combat/fighter/FighterData.h"

#include "combat/animation/ActionClips.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

const std::vector<std::string_view> kKinds = {"PLAYER", "ENEMY"};

FighterData Parse(engine::DataReader& r) {
    FighterData f;
    f.id = r.RecordId();
    f.kind = static_cast<FighterData::Kind>(r.Enum("kind", kKinds));
    if (f.kind == FighterData::Kind::PLAYER)
        f.characterName = r.Enum("characterName", Character::kCharacterNames);
    f.element = r.Enum("element", WeaknessTriangle::kElementNames);
    if (r.Has("actionStats")) f.actionStats = ActionStats::Read(r.Object("actionStats"));
    f.hpStatGrowth = StatsGrowthCurve::Read(r.Object("hpStatGrowth"));
    f.attackStatGrowth = StatsGrowthCurve::Read(r.Object("attackStatGrowth"));
    f.dropCount = r.OptInt("dropCount", f.dropCount, 0);
    f.attackHitValueIds = r.StringList("attackHitValues", 1);
    if (const engine::DataRegistry* registry = r.Registry()) {
        for (std::size_t i = 0; i < f.attackHitValueIds.size(); ++i)
            if (!registry->Contains(AttackHitValues::kType, f.attackHitValueIds[i]))
                r.Error("attackHitValues", "[" + std::to_string(i) +
                                               "] refers to the unknown AttackHitValues \"" +
                                               f.attackHitValueIds[i] + "\"");
    }
    f.actionClipsId = r.Ref("actionClips", ActionClips::kType).id;
    f.animatorControllerId = r.Ref("animatorController", engine::AnimatorController::kType).id;
    return f;
}

void Link(FighterData& f, engine::DataLinkContext& ctx) {
    engine::DataRegistry& registry = ctx.registry();
    f.attackHitValues.clear();
    for (const std::string& id : f.attackHitValueIds)
        if (auto* v = registry.Find<AttackHitValues>(AttackHitValues::kType, id))
            f.attackHitValues.push_back(v);
    f.actionClips = registry.Find<ActionClips>(ActionClips::kType, f.actionClipsId);
    f.animatorController =
        registry.Find<engine::AnimatorController>(engine::AnimatorController::kType, f.animatorControllerId);

    const int steps = f.actionStats.maxAttackCounter;
    if (static_cast<int>(f.attackHitValueIds.size()) < steps)
        ctx.Error("attackHitValues", "fighter \"" + f.id + "\" has " +
                                         std::to_string(f.attackHitValueIds.size()) +
                                         " hit definitions for its " + std::to_string(steps) +
                                         " combo steps (maxAttackCounter)");
    if (f.actionClips) {
        // The clips' own link step may not have run yet; their parsed list has the same length.
        std::size_t clips = f.actionClips->mAttackClips.empty() ? f.actionClips->sourceIds.attackClips.size()
                                                                : f.actionClips->mAttackClips.size();
        if (static_cast<int>(clips) < steps)
            ctx.Error("actionClips", "fighter \"" + f.id + "\": actionClips \"" + f.actionClipsId +
                                         "\" holds " + std::to_string(clips) +
                                         " attack clips, fewer than its maxAttackCounter " +
                                         std::to_string(steps));
    }
}

}  // namespace

void FighterData::ApplyTo(Character& character, CharacterAction& action) const {
    character.element = element;
    character.hpStatGrowth = hpStatGrowth;
    character.attackStatGrowth = attackStatGrowth;
    character.dropCount = dropCount;
    action.battleStats = actionStats;
    action.actionClips = actionClips;
}

const FighterData* FighterData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<FighterData>(kType, id);
}

void FighterData::Register(engine::DataRegistry& data) {
    AttackHitValues::Register(data);
    data.RegisterType<FighterData>(kType, "combat/fighters.json", "fighters", &Parse, &Link);
}

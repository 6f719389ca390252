/*
 * Turns attack records into linked definitions and answers what an attack asks of them: where its
 * box sits, how strong it is, which spark and flairs it shows and how it pushes. Loading has two
 * steps: Read parses a record and keeps its flair ids as text, then the link callback in Register
 * turns those ids into pointers, so the flair lists stay empty until linking has run. The spark is
 * instead looked up on demand in GetOnHitEffect, because its template comes from a pool in the
 * scene. The combat methods are const and leave the shared definition unchanged.
 */
#include "combat/hits/AttackHitValues.h"

#include "combat/feedback/GameFlairController.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/hits/HitBox.h"
#include "combat/hits/HitSparkData.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "engine/core/Transform.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "flow/GameManager.h"

namespace {

void PlayFlairs(const std::vector<const GameFlairValuesContainer*>& flairs, engine::Transform* caller) {
    for (const GameFlairValuesContainer* f : flairs) GameFlairController::SetFlair(f, caller);
}

// A list of "flair" ids; each must exist.
std::vector<std::string> FlairIds(engine::DataReader& r, std::string_view key) {
    // A missing key is not an error and counts as an empty list.
    std::vector<std::string> ids = r.Has(key) ? r.StringList(key) : std::vector<std::string>{};
    const engine::DataRegistry* registry = r.Registry();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Without a registry there is nothing to check against, so the ids pass as written.
        if (!registry) break;
        if (!registry->Contains(GameFlairValuesContainer::kType, ids[i]))
            r.Error(key, "[" + std::to_string(i) + "] refers to the unknown flair \"" + ids[i] + "\"");
    }
    return ids;
}

// An id that is not found is dropped, so the result can be shorter than ids and their indexes need
// not match.
std::vector<const GameFlairValuesContainer*> LinkFlairs(const std::vector<std::string>& ids,
                                                        engine::DataLinkContext& ctx) {
    std::vector<const GameFlairValuesContainer*> out;
    for (const std::string& id : ids)
        if (auto* f = ctx.registry().Find<GameFlairValuesContainer>(GameFlairValuesContainer::kType, id))
            out.push_back(f);
    return out;
}

}  // namespace

engine::Vector3 AttackHitValues::GetWorldOrigin(engine::Vector3 casterOrigin, bool isFlipped) const {
    // For offsets 0.6 and 0.5 and a caster at (2, 1), the result is (2.6, 1.5), or (1.4, 1.5) when
    // flipped.
    return casterOrigin +
           engine::Vector3(isFlipped ? -rightFacingOffset : rightFacingOffset, heightOffset, 0.0f);
}

int AttackHitValues::GetPowerDifficultyScaled() const {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return powerPercentage;
    float p = static_cast<float>(powerPercentage);
    switch (gm->stageDifficulty) {
        case 0:
            return static_cast<int>(easyMultiplier * p);
        case 1:
            return static_cast<int>(mediumMultiplier * p);
        case 2:
            // A power of 50 with a multiplier of 1.25 gives 62.5, which the cast cuts to 62.
            return static_cast<int>(hardMultiplier * p);
        default:
            return powerPercentage;
    }
}

const OnHitEffect* AttackHitValues::GetOnHitEffect() const {
    // A directly assigned effect wins over the id. With neither, this returns the null pointer
    // without asking the pool.
    if (onHitEffect || onHitEffectId.empty()) return onHitEffect;
    OnHitEffectsPool* pool = OnHitEffectsPool::instance.get();
    return pool ? pool->Template(onHitEffectId) : nullptr;
}

void AttackHitValues::SetOnCastFlairs(engine::Transform* caller) const {
    PlayFlairs(onCastFlairs, caller);
}

void AttackHitValues::SetOnHitFlairs(engine::Transform* caller) const {
    PlayFlairs(onHitFlairs, caller);
}

void AttackHitValues::KnockBack(HitBox* targetHitbox, const Character* attacker) const {
    if (!targetHitbox || !attacker) return;
    engine::Vector2 direction;
    if (knockbackData.ignoreFacing) {
        Character* target = targetHitbox->character.get();
        engine::Vector3 from = attacker->transform()->position();
        // A prop has no fighter, so its hit box supplies the position, though Push then leaves it
        // where it is.
        engine::Vector3 to = target ? target->transform()->position() : targetHitbox->transform()->position();
        // Horizontal only: a target straight above or below is not pushed.
        direction = engine::Vector2(to.x - from.x, 0.0f).normalized();
    } else {
        direction = attacker->isFlipped ? engine::Vector2::left() : engine::Vector2::right();
    }
    // The direction has length 1, so distance does not matter: from x 5 to x 3 it is (-1, 0), and
    // intensity 0.2 moves the target by -0.2.
    targetHitbox->Push(direction * knockbackData.intensity);
}

AttackHitValues AttackHitValues::Read(engine::DataReader& r) {
    AttackHitValues v;
    v.id = r.RecordId();
    std::vector<std::string_view> types(std::begin(kAttackTypeNames), std::end(kAttackTypeNames));
    // The index of the matching name is cast straight to the enum, so kAttackTypeNames must keep
    // the order of AttackType.
    v.attackType = static_cast<AttackType>(r.OptEnum("attackType", types, 0));
    v.remarks = r.OptString("remarks");
    v.powerPercentage = r.OptInt("powerPercentage", v.powerPercentage, 0);
    v.easyMultiplier = r.OptFloat("easyMultiplier", v.easyMultiplier, 0.0f);
    v.mediumMultiplier = r.OptFloat("mediumMultiplier", v.mediumMultiplier, 0.0f);
    v.hardMultiplier = r.OptFloat("hardMultiplier", v.hardMultiplier, 0.0f);
    v.forDamageOnly = r.OptBool("forDamageOnly", v.forDamageOnly);
    v.attackHitSize = r.Vector2Field("attackHitSize");
    if (v.attackHitSize.x < 0.0f || v.attackHitSize.y < 0.0f)
        r.Error("attackHitSize", "must not be negative");
    v.rightFacingOffset = r.OptFloat("rightFacingOffset", 0.0f);
    v.heightOffset = r.OptFloat("heightOffset", 0.0f);
    v.isAOE = r.OptBool("isAOE", v.isAOE);
    // Without this object the intensity stays 0 and KnockBack moves nobody.
    if (r.Has("knockbackData")) {
        engine::DataReader k = r.Object("knockbackData");
        v.knockbackData.intensity = k.OptFloat("intensity", 0.0f, 0.0f);
        v.knockbackData.ignoreFacing = k.OptBool("ignoreFacing", false);
    }
    // Only the id is kept here; onHitEffect stays null, which sends GetOnHitEffect to the pool.
    v.onHitEffectId = r.OptRef("onHitEffect", HitSparkData::kType).id;
    v.onCastFlairIds = FlairIds(r, "onCastFlairs");
    v.onHitFlairIds = FlairIds(r, "onHitFlairs");
    return v;
}

const AttackHitValues* AttackHitValues::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<AttackHitValues>(kType, id);
}

void AttackHitValues::Register(engine::DataRegistry& data) {
    // Flair ids are checked while parsing (every id is known by then) and resolved when linking.
    data.RegisterType<AttackHitValues>(kType, "combat/fighters.json", "attackHitValues", &Read,
                                       [](AttackHitValues& v, engine::DataLinkContext& ctx) {
                                           v.onCastFlairs = LinkFlairs(v.onCastFlairIds, ctx);
                                           v.onHitFlairs = LinkFlairs(v.onHitFlairIds, ctx);
                                       });
}

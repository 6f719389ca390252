/*
 * Builds the "d300" record in two passes. Parse reads ids, offsets and beam values, and Link
 * resolves the laser clips and the beam's attack into pointers and checks the two missile kinds.
 * Missiles, skills, sprites and the effect remain ids, to be looked up by whoever uses them. The
 * laser clips live in two parallel lists that must stay the same length.
 */
#include "enemies/bosses/D300Data.h"

#include "combat/hits/AttackHitValues.h"
#include "combat/projectiles/ProjectileData.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "ui/effects/EffectTemplateData.h"

namespace {

D300Data Parse(engine::DataReader& r) {
    D300Data d;
    d.id = r.RecordId();
    d.missileBarrageSkill = r.Ref("missileBarrageSkill", CooldownSkillData::kType).id;
    d.chestMissileSkill = r.Ref("chestMissileSkill", CooldownSkillData::kType).id;
    d.chestLaserSkill = r.Ref("chestLaserSkill", CooldownSkillData::kType).id;
    for (engine::DataReader& c : r.List("laserClips", 2)) {
        d.laserClipIds.push_back(c.Ref("clip", engine::AnimationClip::kType).id);
        // Pushed together with the id above, so both lists share an index. The clip pointer stays
        // null until Link, and an omitted desiredDuration is stored as -1.
        d.laserClips.clips.push_back({nullptr, c.OptFloat("desiredDuration", -1.0f)});
    }
    d.chestMissile = r.Ref("chestMissile", ProjectileData::kType).id;
    d.barrageMissile = r.Ref("barrageMissile", ProjectileData::kType).id;
    d.leftXOffset = r.OptFloat("leftXOffset", d.leftXOffset);
    d.rightXOffset = r.OptFloat("rightXOffset", d.rightXOffset);
    CooldownSkillData::Placement aimed;
    aimed.type = SummonPosition::PositionType::TARGET_PLAYER;
    // The "landing" block itself is required, unlike a puppeteer fist's "position"; aimed is the
    // fallback rule handed to Read.
    d.landing = CooldownSkillData::Placement::Read(r.Object("landing"), aimed);
    const engine::DataReader beam = r.Object("beam");
    d.beam.attackId = beam.Ref("attack", AttackHitValues::kType).id;
    d.beam.spriteId = beam.Ref("sprite", engine::SpriteRegistry::kType).id;
    // Head and ring sprites may be left out, whereas the attack, main sprite and animator
    // controller are required.
    d.beam.headSpriteId = beam.OptRef("headSprite", engine::SpriteRegistry::kType).id;
    d.beam.ringSpriteId = beam.OptRef("ringSprite", engine::SpriteRegistry::kType).id;
    d.beam.animatorControllerId = beam.Ref("animatorController", engine::AnimatorController::kType).id;
    d.beam.origin = beam.OptVector2("origin", {});
    d.beam.growth = beam.OptVector2("growth", d.beam.growth);
    // The current member value is passed as the default, so an omitted field keeps what the struct
    // declares.
    d.beam.maxLength = beam.OptFloat("maxLength", d.beam.maxLength, 0.0f);
    d.beam.resetLength = beam.OptFloat("resetLength", d.beam.resetLength, 0.0f);
    d.beam.duration = beam.OptFloat("duration", d.beam.duration, 0.0f);
    d.explosionEffect = r.OptRef("explosionEffect", EffectTemplateData::kType).id;
    d.explosionBatchCount = r.OptInt("explosionBatchCount", d.explosionBatchCount, 0);
    // The bound is 0.01 and not 0 as for the batch count, which keeps the interval above zero.
    d.explosionInterval = r.OptFloat("explosionInterval", d.explosionInterval, 0.01f);
    return d;
}

void Link(D300Data& d, engine::DataLinkContext& ctx) {
    engine::DataRegistry& registry = ctx.registry();
    // Matches by index: with two laser clips, laserClipIds[1] fills clips[1]. Reordering or
    // skipping entries in just one list would pair a clip with another's duration.
    for (std::size_t i = 0; i < d.laserClipIds.size(); ++i)
        d.laserClips.clips[i].animationClip =
            registry.Find<engine::AnimationClip>(engine::AnimationClip::kType, d.laserClipIds[i]);
    d.beam.attack = registry.Find<AttackHitValues>(AttackHitValues::kType, d.beam.attackId);
    const auto kindIs = [&](const std::string& id, ProjectileData::Kind kind, const char* field,
                            const char* kindName) {
        const ProjectileData* p = registry.Find<ProjectileData>(ProjectileData::kType, id);
        // Only a record that was found with another kind is reported here; an id that finds
        // nothing passes this check without a message.
        if (p && p->kind != kind) ctx.Error(field, "\"" + id + "\" is not a projectile of kind " + kindName);
    };
    kindIs(d.chestMissile, ProjectileData::Kind::HORIZONTAL, "chestMissile", "HORIZONTAL");
    kindIs(d.barrageMissile, ProjectileData::Kind::VERTICAL, "barrageMissile", "VERTICAL");
}

}  // namespace

const D300Data* D300Data::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<D300Data>(kType, id);
}

void D300Data::Register(engine::DataRegistry& data) {
    data.RegisterType<D300Data>(kType, "combat/d300.json", "d300", &Parse, &Link);
}

/*
 * Works out where an attack starts and reads and finds attack records by id. The origin mirrors
 * with the caster's facing.
 */
#include "combat/AttackHitValues.h"

#include "engine/DataReader.h"
#include "engine/DataRegistry.h"

engine::Vector3 AttackHitValues::GetWorldOrigin(engine::Vector3 casterOrigin, bool isFlipped) const {
    // Just the sideways offset changes sign. With offsets 2 and 1, a caster at (10, 0, 0) gives
    // (12, 1, 0), or (8, 1, 0) when flipped.
    return casterOrigin + engine::Vector3(isFlipped ? -rightFacingOffset : rightFacingOffset, heightOffset, 0.0f);
}
int AttackHitValues::GetPowerDifficultyScaled() const { return powerPercentage; }
void AttackHitValues::SetOnCastFlairs(engine::Transform*) const {}
void AttackHitValues::SetOnHitFlairs(engine::Transform*) const {}
void AttackHitValues::KnockBack(HitBox*, const Character*) const {}
AttackHitValues AttackHitValues::Read(engine::DataReader& r) {
    AttackHitValues v;
    // Sets the id alone; the other fields keep their defaults.
    v.id = r.RecordId();
    return v;
}
const AttackHitValues* AttackHitValues::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<AttackHitValues>(kType, id);
}
void AttackHitValues::Register(engine::DataRegistry&) {}

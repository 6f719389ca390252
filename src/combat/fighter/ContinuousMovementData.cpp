/*
 * Turns JSON movement records into registry entries and hands out pointers to them by id. Register
 * ties Parse to the type name and its file, and both Find forms end in the same registry lookup,
 * so a caller has to check the result for null.
 */
#include "combat/fighter/ContinuousMovementData.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

ContinuousMovementData ContinuousMovementData::Parse(engine::DataReader& r) {
    ContinuousMovementData d;
    d.id = r.RecordId();
    // Negative values are within range, and a missing key gives 1, the same as the member's own
    // default.
    d.speed = r.OptFloat("speed", 1.0f, -1000.0f, 1000.0f);
    d.hasOwnRotation = r.OptBool("hasOwnRotation", true);
    d.rotation = r.OptFloat("rotation", 0.0f, -360.0f, 360.0f);
    d.isTowardFacingDirection = r.OptBool("isTowardFacingDirection", true);
    d.acceleration = r.OptFloat("acceleration", 0.0f, -1000.0f, 1000.0f);
    return d;
}

void ContinuousMovementData::Register(engine::DataRegistry& data) {
    data.RegisterType<ContinuousMovementData>(kType, "combat/movements.json", "movements", &Parse);
}

const ContinuousMovementData* ContinuousMovementData::Find(const std::string& id,
                                                           const engine::DataRegistry& data) {
    const auto* d = data.Find<ContinuousMovementData>(kType, id);
    if (!d) engine::Log::Warning("Continuous movement \"" + id + "\" is not in data/combat/movements.json");
    return d;
}

const ContinuousMovementData* ContinuousMovementData::Find(const std::string& id) {
    return Find(id, engine::DataRegistry::Main());
}

/*
 * Looks fighter records up by id in the registry it is given, under kType.
 */
#include "combat/FighterData.h"

#include "engine/DataRegistry.h"

const FighterData* FighterData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<FighterData>(kType, id);
}
void FighterData::Register(engine::DataRegistry&) {}

/*
 * Finds flair containers by id in the given registry; FlairCaller treats a null result as unknown.
 */
#include "combat/GameFlairValuesContainer.h"

#include "engine/DataRegistry.h"

const GameFlairValuesContainer* GameFlairValuesContainer::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<GameFlairValuesContainer>(kType, id);
}

void GameFlairValuesContainer::Register(engine::DataRegistry&) {}

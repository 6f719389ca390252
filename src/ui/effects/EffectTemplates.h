#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "ui/effects/EffectTemplateData.h"
#include "ui/effects/InstantiatedEffect.h"
#include "ui/effects/ObjectPoolFactory.h"

namespace engine {
class DataRegistry;
}

// Builds effect objects and effect pools from their design data. Effects are made switched off;
// the spawner places one and switches it on, its clip plays, and the clip's end event ends it.
class EffectTemplates {
public:
    // An effect object: sprite, InstantiatedEffect (RandomOffsetInstantiatedEffect with a
    // radius) and a clip player with its life clip. Off. Null for no record.
    static InstantiatedEffect* BuildEffect(const EffectTemplateData* data);
    // A factory object with the effect's spawn rules and `preMade` copies of it, off, under it.
    static ObjectPoolFactory* BuildFactory(const EffectFactoryData* data,
                                           const engine::DataRegistry& registry);

    // Registers every effect as template "effect/<id>" and every factory as "effectFactory/<id>".
    // The records must outlive the templates (the registry keeps them).
    static void RegisterTemplates(const engine::DataRegistry& registry);
};

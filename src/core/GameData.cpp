/*
 * Tells a registry which data types it can load, and afterwards hands the loaded data to the
 * engine and the template tables. The order is RegisterTypes, the registry's Load, then Apply.
 */
#include "core/GameData.h"

#include "combat/BurstCaptionData.h"
#include "combat/DamageTextData.h"
#include "combat/FighterData.h"
#include "combat/FighterMotionData.h"
#include "combat/GameFlairValuesContainer.h"
#include "combat/HitSparkData.h"
#include "combat/ProjectileTemplates.h"
#include "core/BezeirCurvePointsData.h"
#include "engine/DataRegistry.h"
#include "engine/EngineData.h"
#include "ui/ClipVolumeData.h"
#include "ui/EffectTemplateData.h"
#include "ui/EffectTemplates.h"

void GameData::RegisterTypes(engine::DataRegistry& registry) {
    engine::EngineData::Register(registry);
    EffectFactoryData::Register(registry);
    ClipVolumeData::Register(registry);
    BezeirCurvePointsData::Register(registry);
    GameFlairValuesContainer::Register(registry);
    BurstCaptionData::Register(registry);
    HitSparkData::Register(registry);
    DamageTextData::Register(registry);
    FighterMotionData::Register(registry);
    FighterData::Register(registry);
}

// The const registry cannot take new types, so a type is added in RegisterTypes and only the use
// of its loaded records belongs here.
void GameData::Apply(const engine::DataRegistry& registry) {
    engine::EngineData::Apply(registry);
    EffectTemplates::RegisterTemplates(registry);
    ProjectileTemplates::RegisterTemplates(registry);
}

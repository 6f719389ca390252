#include "assembly/GameData.h"

#include "combat/combo/BurstCaptionData.h"
#include "combat/feedback/DamageTextData.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/hits/HitSparkData.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "core/rules/BezeirCurvePointsData.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "player/PlayerFighterData.h"
#include "tutorial/UnlockablePlayerMoves.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/effects/EffectTemplateData.h"
#include "ui/effects/EffectTemplates.h"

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
    UnlockablePlayerMovesData::Register(registry);
    PlayerFighterData::Register(registry);
}

void GameData::Apply(const engine::DataRegistry& registry) {
    engine::EngineData::Apply(registry);
    EffectTemplates::RegisterTemplates(registry);
    ProjectileTemplates::RegisterTemplates(registry);
}

#include "ui/effects/EffectQuality.h"

#include "engine/core/StaticState.h"

int EffectQuality::level = EffectQuality::kBuiltInLevel;

namespace {
// It mirrors the engine's setting, which the data wipe does not change: only tests reset it.
const bool kResetRegistered = engine::StaticState::Register(
    "EffectQuality", [] { EffectQuality::level = EffectQuality::kBuiltInLevel; }, engine::StaticScope::SetUp);
}  // namespace

/*
 * Passes one registry to five engine types in turn so that they can declare their data, then after
 * loading hands it to SortingLayers, the one type here with a separate load step.
 */
#include "engine/data/EngineData.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRegistry.h"

namespace engine {

void EngineData::Register(DataRegistry& data) {
    SpriteRegistry::Register(data);
    SortingLayers::Register(data);
    AudioClipRegistry::Register(data);
    AnimationClip::Register(data);
    AnimatorController::Register(data);
}

void EngineData::Apply(const DataRegistry& data) {
    SortingLayers::Load(data);
}

}  // namespace engine

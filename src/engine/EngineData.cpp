/*
 * Passes one registry in turn to the sprites, sorting layers, audio clips, animation clips and
 * animator controllers; a new engine data type has to join this list to be registered.
 */
#include "engine/EngineData.h"

#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/AudioClipRegistry.h"
#include "engine/DataRegistry.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRegistry.h"

namespace engine {

void EngineData::Register(DataRegistry& data) {
    SpriteRegistry::Register(data);
    SortingLayers::Register(data);
    AudioClipRegistry::Register(data);
    AnimationClip::Register(data);
    AnimatorController::Register(data);
}

void EngineData::Apply(const DataRegistry& data) { SortingLayers::Load(data); }

}  // namespace engine

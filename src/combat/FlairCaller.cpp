/*
 * Passes flairs to GameFlairController together with callerTransform. An id is first resolved in
 * the main registry.
 */
#include "combat/FlairCaller.h"

#include "combat/GameFlairController.h"
#include "combat/GameFlairValuesContainer.h"
#include "engine/DataRegistry.h"
#include "engine/Log.h"

void FlairCaller::SetFlair(const GameFlairValuesContainer* flairValuesContainer) {
    GameFlairController::SetFlair(flairValuesContainer, callerTransform.get());
}

void FlairCaller::SetFlairById(const std::string& id) {
    const GameFlairValuesContainer* flair = GameFlairValuesContainer::Find(id, engine::DataRegistry::Main());
    // An unknown id is logged and dropped here, so a null container never reaches the controller
    // by this path.
    if (!flair) {
        engine::Log::Warning("FlairCaller " + name() + ": no flair \"" + id + "\"");
        return;
    }
    SetFlair(flair);
}

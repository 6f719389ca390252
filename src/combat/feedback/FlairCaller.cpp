/*
 * Forwards flair requests to GameFlairController with callerTransform as the caller, after looking
 * the flair up when only an id is given.
 */
#include "combat/feedback/FlairCaller.h"

#include "combat/feedback/GameFlairController.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

void FlairCaller::SetFlair(const GameFlairValuesContainer* flairValuesContainer) {
    GameFlairController::SetFlair(flairValuesContainer, callerTransform.get());
}

void FlairCaller::SetFlairById(const std::string& id) {
    const GameFlairValuesContainer* flair = GameFlairValuesContainer::Find(id, engine::DataRegistry::Main());
    if (!flair) {
        engine::Log::Warning("FlairCaller " + name() + ": no flair \"" + id + "\"");
        // Leaving here keeps running flairs untouched when the id is unknown.
        return;
    }
    SetFlair(flair);
}

/*
 * Completes two klonders from kit records: each function casts the ready parts to the hero's own
 * classes, finds the record by the fighter's id and applies it to the action. Parts of another
 * class end the work silently, while a missing record is logged. The first function also builds a
 * second body, whose animation controller it shares between action and movement.
 */
#include "stage/heroes/GenBantayGirlyKlonders.h"

#include "combat/fighter/FighterData.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "player/heroes/GenBantayAction.h"
#include "player/heroes/GenBantayAnimationController.h"
#include "player/heroes/GenBantayKitData.h"
#include "player/heroes/GenBantayMovement.h"
#include "player/heroes/GirlyAction.h"
#include "player/heroes/GirlyKitData.h"
#include "stage/FighterBuilder.h"

namespace GenBantayGirlyKlonders {

void CompleteGenBantay(const FighterParts& f, const FighterData& data) {
    auto* action = dynamic_cast<GenBantayAction*>(f.action);
    auto* movement = dynamic_cast<GenBantayMovement*>(f.movement);
    if (!action || !movement) return;
    // Unlike action and movement, the animation controller is not checked: if f.anim is of another
    // class, null is stored and the rest still runs.
    action->normalAnimationController = dynamic_cast<GenBantayAnimationController*>(f.anim);
    engine::DataRegistry& registry = engine::DataRegistry::Main();
    const GenBantayKitData* kit = GenBantayKitData::Find(data.id, registry);
    if (!kit) {
        engine::Log::Error("FighterBuilder: no genBantayKit \"" + data.id +
                           "\" in data/combat/player_fighters.json");
        return;
    }
    kit->ApplyTo(*action);

    // The rage body: a second visual with its own state machine, switched on by ToRageMode.
    auto* anim = static_cast<GenBantayAnimationController*>(FighterBuilder::BuildSecondBody(
        f, f.body->name() + " Rage Visual", kit->rageAnimatorControllerId,
        [](engine::GameObject& g) { return g.AddComponent<GenBantayAnimationController>(); }));
    // The static cast above relies on BuildSecondBody handing back the component the lambda adds.
    // Action and movement get the same pointer, so both address one rage body.
    action->rageAnimationController = anim;
    movement->rageAnimationController = anim;
}

void CompleteGirly(const FighterParts& f, const FighterData& data) {
    auto* action = dynamic_cast<GirlyAction*>(f.action);
    if (!action) return;
    const GirlyKitData* kit = GirlyKitData::Find(data.id, engine::DataRegistry::Main());
    if (!kit) {
        engine::Log::Error("FighterBuilder: no girlyKit \"" + data.id +
                           "\" in data/combat/player_fighters.json");
        return;
    }
    kit->ApplyTo(*action);
}

}  // namespace GenBantayGirlyKlonders

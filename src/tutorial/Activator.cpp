/*
 * Runs lists of tutorial steps when something happens: enabling, start, a tagged collider crossing
 * a trigger, a released click, an attack or the end of a stage. Each handler passes its list to
 * TryAll. The classes that override Start call the base first, so their start steps run before
 * they subscribe.
 */
#include "tutorial/Activator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/Stage.h"

namespace Tutorial {

namespace {

// The tag has to match an entry exactly, so an empty tag list lets nothing through.
bool Tagged(const EventTrigger& trigger, engine::Collider2D* other) {
    if (!other || !other->gameObject()) return false;
    const std::string& tag = other->gameObject()->tag();
    return std::find(trigger.triggerTags.begin(), trigger.triggerTags.end(), tag) !=
           trigger.triggerTags.end();
}

}  // namespace

void Activator::OnEnable() {
    TryAll(onEnableEvents);
}

void Activator::Start() {
    TryAll(onStartEvents);
}

void Activator::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Tagged(onTriggerEnter2DEvent, other)) TryAll(onTriggerEnter2DEvent.events);
}

void Activator::OnTriggerExit2D(engine::Collider2D* other) {
    if (Tagged(onTriggerExit2DEvent, other)) TryAll(onTriggerExit2DEvent.events);
}

void ClickEventActivator::Update() {
    // Mouse and first finger share one flag, so a tap reported as both in the same frame tries the
    // steps once.
    bool released = engine::Input::GetMouseButtonUp(0);
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Ended) released = true;
    if (released) TryAll(clickEvents);
}

void OnAttackEventActivator::Start() {
    Activator::Start();
    RegisterHandler();
}

// Used both to add and to remove the handler, so type has to stay the same in between.
engine::Event<>* OnAttackEventActivator::Source(PlayerAction* action) const {
    if (!action) return nullptr;
    switch (type) {
        case AttackType::BASIC:
            return &action->OnBasicAttackHandler;
        case AttackType::JUMP:
            return &action->OnJumpAttackHandler;
        case AttackType::DASH:
            return &action->OnDashAttackHandler;
        case AttackType::CHARGE:
            return &action->OnChargeAttackHandler;
    }
    return nullptr;
}

void OnAttackEventActivator::RegisterHandler() {
    Player* player = PlayerCharacterContainer::Current();
    PlayerAction* action = player ? player->playerAction() : nullptr;
    engine::Event<>* source = Source(action);
    // Without a current player nothing is registered, and nothing here tries again later.
    if (!source) return;
    watched_ = action;
    handler_ = source->Add([this] { OnAction(); }, this, LifeToken());
}

void OnAttackEventActivator::OnAction() {
    TryAll(onEvent);
    // If the watched action is gone, Source returns null and the removal is skipped.
    if (engine::Event<>* source = Source(watched_.get())) source->Remove(handler_);
    watched_ = nullptr;
}

void StageCompleteActivator::Start() {
    Activator::Start();
    if (Stage* stage = Stage::instance.get())
        stage->onStageComplete.Add([this] { TryAll(events); }, this, LifeToken());
}

}  // namespace Tutorial

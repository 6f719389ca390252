/*
 * Runs the hero's special attack and launches the fans its skills summon. The animation
 * controller's methods forward to the action, which subscribes to the skill's summon event,
 * activates the skill, and then places and launches the fan found in a summon.
 */
#include "player/heroes/Crizy.h"

#include "combat/devices/CrizyFanAccelerated.h"
#include "combat/fighter/Character.h"
#include "combat/skills/SummonSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "player/heroes/HeroAnimationEvents.h"

void CrizyAction::StartSpecial() {
    attackType = AttackType::SPECIAL;
    attackTimer = mClipSpecialAttack.GetModifiedLength();
    // An end still pending from an earlier special would cut this one short.
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", mClipSpecialAttack.GetModifiedLength(0, 2));
    PlayerAction::StartSpecial();
}

void CrizyAction::LaunchFan() {
    Launch(fanSkill.get());
    engine::Log::Info("Crizy: the fans fly");
}

void CrizyAction::CreateTwister() {
    Launch(twisterSkill.get());
    engine::Log::Info("Crizy: the twister spins");
}

void CrizyAction::Launch(SummonSkill* skill) {
    if (!skill) return;
    // Without the clear every launch would add another handler, and one summon would be placed and
    // launched several times. The handler goes in before Activate, so summons made during that
    // call reach it.
    skill->onSummonEventHandler.Clear();
    skill->onSummonEventHandler.Add([this](engine::GameObject* summon) { OnSummonTwister(summon); }, this);
    skill->Activate();
}

void CrizyAction::OnSummonTwister(engine::GameObject* summon) {
    CrizyFanAccelerated* fan = summon ? summon->GetComponentInChildren<CrizyFanAccelerated>(true) : nullptr;
    if (fan) PlaceAndLaunch(*fan);
}

void CrizyAction::InstantiateCrizyFan(CrizyFanAccelerated* fan) {
    if (!fan) return;
    engine::GameObject* copy = engine::Object::Instantiate(fan->gameObject());
    if (auto* launched = copy->GetComponentInChildren<CrizyFanAccelerated>(true)) PlaceAndLaunch(*launched);
}

void CrizyAction::PlaceAndLaunch(CrizyFanAccelerated& fan) {
    Character* self = character();
    if (!self) return;
    const float ahead = self->isFlipped ? -1.0f : 1.0f;
    // A flipped hero at x = 5 starts the fan at x = 4 and sends it towards negative x.
    fan.transform()->SetPosition(transform()->position() + engine::Vector3{ahead, 0.0f, 0.0f});
    fan.casterCharacter = self;
    // Position and caster are set first, so whatever runs on activation already finds them.
    fan.gameObject()->SetActive(true);
    fan.Launch({ahead, 0.0f});
}

CrizyAction* CrizyAnimationController::crizyAction() const {
    // Null when the controller's action is of another class; the fan and twister calls then do
    // nothing.
    return dynamic_cast<CrizyAction*>(characterAction.get());
}

void CrizyAnimationController::ChargeReady() {
    hero_events::ChargeReady(playerAction());
}

void CrizyAnimationController::EnableChargeReadyEffect() {
    hero_events::SetEffect(chargeReadyEffect, true);
}

void CrizyAnimationController::DisableChargeReadyEffect() {
    hero_events::SetEffect(chargeReadyEffect, false);
}

void CrizyAnimationController::LaunchFan() {
    if (CrizyAction* a = crizyAction()) a->LaunchFan();
}

void CrizyAnimationController::CreateTwister() {
    if (CrizyAction* a = crizyAction()) a->CreateTwister();
}

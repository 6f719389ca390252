/*
 * Runs a burst in two steps. OnClick checks that it may go, spends the meter and stills the fight;
 * ActivateBurst, invoked by name after burstFlashDuration, releases everyone and asks the
 * controller for the special. Between the two, bursting_, hadControl_ and enemyControllers
 * remember who tapped and who was stopped. Apart from that, GetPlayer runs each frame to keep the
 * fill bar subscribed to the current klonder's energy.
 */
#include "stage/SpecialAttackButton.h"

#include "combat/fighter/BattleState.h"
#include "combat/vitals/Vital.h"
#include "enemies/EnemyController.h"
#include "enemies/boss/BossBattleUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/BattleScreenMenu.h"

void SpecialAttackButton::Start() {
    GetPlayer();
}

void SpecialAttackButton::Update() {
    GetPlayer();
    CheckEnergy();
}

void SpecialAttackButton::OnDestroy() {
    if (listened_ && listened_->energyVital) listened_->energyVital->OnVitalChange.RemoveTag(this);
}

void SpecialAttackButton::GetPlayer() {
    // A swap changes whose meter the button shows and spends.
    if (Player* current = PlayerCharacterContainer::Current()) player = current;
    if (player.get() == listened_.get()) return;
    // The old subscription goes before listened_ moves on; otherwise the klonder swapped out would
    // keep driving the bar.
    if (listened_ && listened_->energyVital) listened_->energyVital->OnVitalChange.RemoveTag(this);
    listened_ = player;
    if (!player || !player->energyVital) return;
    player->energyVital->OnVitalChange.Add([this](float rate) { SetBurstBar(rate); }, this);
    // The event reports changes, so the bar is set once by hand to show the new klonder's meter
    // straight away.
    SetBurstBar(player->energyVital->GetRate());
}

void SpecialAttackButton::CheckEnergy() {
    if (!player || !burstFullEffects) return;
    burstFullEffects->SetActive(HasEnoughEnergy() && !(player->action && player->action->isDead));
}

void SpecialAttackButton::SetBurstBar(float rate) {
    if (fillImage) fillImage->SetFillAmount(rate);
}

bool SpecialAttackButton::HasEnoughEnergy() const {
    const Vital* energy = player ? player->energyVital.get() : nullptr;
    return energy && energy->current >= static_cast<float>(energy->total);
}

bool SpecialAttackButton::IsStageComplete() {
    const BattleState::RunningStage* stage = BattleState::CurrentStage();
    return !stage || !stage->IsStageComplete();
}

void SpecialAttackButton::SetFlip(bool flipped) {
    if (burstFullEffects) burstFullEffects->transform()->SetLocalScale({flipped ? -1.0f : 1.0f, 1.0f, 0.0f});
}

void SpecialAttackButton::OnClick() {
    GetPlayer();
    Player* p = player.get();
    CharacterAction* action = p ? p->action.get() : nullptr;
    if (!p || !action || !HasEnoughEnergy() || action->isDead || !IsStageComplete()) return;
    // The controller would refuse the burst here anyway; turn the tap away before the meter goes.
    if (action->isAttacking() || action->isDown() || (p->movement && p->movement->isAirborne())) return;
    // Nobody moves while a boss walks in.
    if (const BossBattleUI* intro = BossBattleUI::instance.get(); intro && intro->IsShowingIntro()) return;
    onBurst.Invoke();
    bursting_ = p;
    // Must be read before StopAllActions, which takes the controls away.
    hadControl_ = p->HasControl();
    p->energyVital->Consume(p->energyVital->total);
    action->isSpecialAttackMode = true;
    StopAllActions();
    if (BattleScreenMenu* menu = BattleScreenMenu::instance.get()) menu->SetBurstFlash();
    Invoke("ActivateBurst", burstFlashDuration);
    // Outlasts the flash by one second: with 0.5 the klonder is covered for 1.5 s, so the start of
    // the burst is protected too.
    action->SetInvulnerableTimer(burstFlashDuration + 1.0f);
}

// Needs bursting_ to be set already, which OnClick does just before.
void SpecialAttackButton::StopAllActions() {
    Player* p = bursting_.get();
    p->DisableController();
    if (CharacterMovement* m = p->movement.get()) {
        m->EndDash();
        m->EndDodgeRoll();
        m->EndJump();
        m->StopFixedMovement();
    }
    enemyControllers.clear();
    for (EnemyController* enemy : FindObjectsOfType<EnemyController>()) {
        // Enemies already without control are not recorded, so ending the flash does not free
        // those that something else is holding.
        if (!enemy->hasControl) continue;
        enemy->hasControl = false;
        enemy->Stop();
        enemyControllers.emplace_back(enemy);
    }
}

void SpecialAttackButton::ResumeAllActions() {
    // A boss walked in under the flash: its entrance keeps everyone still and frees them itself.
    if (BossBattleUI* intro = BossBattleUI::instance.get(); intro && intro->IsShowingIntro()) {
        // The intro takes over the release. A klonder who had no control before the tap is passed
        // as null, so the intro is not asked to free them.
        intro->HoldUntilIntroEnds(hadControl_ ? bursting_.get() : nullptr, enemyControllers);
        enemyControllers.clear();
        return;
    }
    for (const auto& enemy : enemyControllers) {
        // An enemy may be destroyed or killed during the flash: lost refs are skipped and the dead
        // stay without control.
        Character* c = enemy ? enemy->GetComponent<Character>() : nullptr;
        if (enemy && !(c && c->action && c->action->isDead)) enemy->hasControl = true;
    }
    enemyControllers.clear();
    // Won or grabbed during the flash: the klonder's controls stay off.
    Player* p = bursting_.get();
    if (p && hadControl_ && IsStageComplete() && !(p->action && p->action->isGrabbed()))
        p->EnableController();
}

void SpecialAttackButton::ActivateBurst() {
    // Comes first, since it still needs bursting_ and gives back the control tested below. If it
    // leaves the controls off, for a boss's entrance or a grab, that test fails and the meter is
    // refunded.
    ResumeAllActions();
    Player* p = bursting_.get();
    bursting_ = nullptr;
    if (!p) return;
    PlayerController* controller = p->GetController();
    const bool started = controller && controller->hasControl && !(p->action && p->action->isDead) &&
                         controller->ActivateSpecial();
    // On success isSpecialAttackMode stays set; here it is cleared only when the burst did not
    // start.
    if (started) return;
    // The burst did not start: give the meter back.
    if (p->action) p->action->isSpecialAttackMode = false;
    if (p->energyVital) p->energyVital->Add(static_cast<float>(p->energyVital->total));
}

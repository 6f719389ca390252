#include "stage/SpecialAttackButton.h"

#include "combat/vitals/Vital.h"
#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/BattleScreenMenu.h"
#include "stage/Stage.h"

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
    // The current klonder, also after a swap: the button spends the energy of the one in play.
    if (Player* current = PlayerCharacterContainer::Current()) player = current;
    if (player.get() == listened_.get()) return;
    if (listened_ && listened_->energyVital) listened_->energyVital->OnVitalChange.RemoveTag(this);
    listened_ = player;
    if (!player || !player->energyVital) return;
    player->energyVital->OnVitalChange.Add([this](float rate) { SetBurstBar(rate); }, this);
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
    return !Stage::instance || !Stage::instance->isComplete;
}

void SpecialAttackButton::SetFlip(bool flipped) {
    if (burstFullEffects) burstFullEffects->transform()->SetLocalScale({flipped ? -1.0f : 1.0f, 1.0f, 0.0f});
}

void SpecialAttackButton::OnClick() {
    GetPlayer();
    Player* p = player.get();
    CharacterAction* action = p ? p->action.get() : nullptr;
    if (!p || !action || !HasEnoughEnergy() || action->isDead || !IsStageComplete()) return;
    if ((action->isAttacking() && action->isSpecialAttackMode) || action->isDown() ||
        (p->movement && p->movement->isAirborne()))
        return;
    onBurst.Invoke();
    p->energyVital->Consume(p->energyVital->total);
    action->isSpecialAttackMode = true;
    StopAllActions();
    if (BattleScreenMenu* menu = BattleScreenMenu::instance.get()) menu->SetBurstFlash();
    Invoke("ActivateBurst", burstFlashDuration);
    action->SetInvulnerableTimer(burstFlashDuration + 1.0f);
}

void SpecialAttackButton::StopAllActions() {
    Player* p = player.get();
    p->DisableController();
    if (CharacterMovement* m = p->movement.get()) {
        m->EndDash();
        m->EndDodgeRoll();
        m->EndJump();
        m->StopFixedMovement();
    }
    enemyControllers.clear();
    for (EnemyController* enemy : FindObjectsOfType<EnemyController>()) {
        if (!enemy->hasControl) continue;
        enemy->hasControl = false;
        enemy->Stop();
        enemyControllers.emplace_back(enemy);
    }
}

void SpecialAttackButton::ResumeAllActions() {
    for (const auto& enemy : enemyControllers) {
        Character* c = enemy ? enemy->GetComponent<Character>() : nullptr;
        if (enemy && !(c && c->action && c->action->isDead)) enemy->hasControl = true;
    }
    enemyControllers.clear();
    if (player) player->EnableController();
}

void SpecialAttackButton::ActivateBurst() {
    ResumeAllActions();
    Player* p = player.get();
    PlayerController* controller = p ? p->GetController() : nullptr;
    if (controller && controller->hasControl && !(p->action && p->action->isDead))
        controller->ActivateSpecial();
}

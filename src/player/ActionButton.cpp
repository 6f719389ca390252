/*
 * Runs a move button frame by frame and turns a press on it into a jump or charge attack. Update
 * refreshes visibility, cooldown overlay and cost label, while the two callbacks hooked up in
 * Awake carry the press: pointer down stores the facing, and the click goes through ReadyPlayer
 * and TryExecuteAction to one of the two attack methods. Those check CanCut, ask the player to
 * accept the move, restore the stored facing, start the attack and set the cooldown.
 */
#include "player/ActionButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/SkillData.h"
#include "player/UnlockablePlayerMoves.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerCharacterContainer.h"
#include "ui/widgets/CustomButton.h"

using Move = UnlockablePlayerMovesName;

void ActionButton::Awake() {
    RegisterActions();
}

void ActionButton::RegisterActions() {
    CustomButton* button = customButton.get();
    if (!button) return;
    // A copy of a template carries the template's press action: replaced here with its own.
    if (registered_.get() == button) button->onClick.RemoveListener(clickListener_);
    registered_ = button;
    // Both callbacks capture this, so OnDestroy has to take them off again. The press action is a
    // single slot cleared by assignment; the click listener needs its stored id for removal.
    button->pointerDownAction = [this] { OnPointerDown(); };
    clickListener_ = button->onClick.AddListener([this] { OnClick(); });
}

void ActionButton::OnDestroy() {
    if (CustomButton* button = registered_.get()) {
        button->pointerDownAction = nullptr;
        button->onClick.RemoveListener(clickListener_);
    }
}

void ActionButton::Start() {
    SetCostText();
}

void ActionButton::Update() {
    CheckState();
    UpdateCooldown();
    // After a swap the label shows the new klonder's cost.
    if (PlayerCharacterContainer::Current() != costOf_.get()) SetCostText();
}

// --- State and cooldown -----------------------------------------------------------------------

void ActionButton::SetButtonState(ButtonState state) {
    engine::Button* button = customButton.get();
    if (!button) return;
    if (state == ButtonState::HIDDEN) {
        // Only the button's own object goes off. This component sits above it and keeps receiving
        // Update, which lets CheckState show the button again later.
        button->gameObject()->SetActive(false);
        return;
    }
    button->SetInteractable(state == ButtonState::ACTIVE);
    if (state == ButtonState::ACTIVE) button->gameObject()->SetActive(true);
}

void ActionButton::CheckState() {
    SetButtonState(linkedAction && linkedAction->unlocked ? ButtonState::ACTIVE : ButtonState::HIDDEN);
}

void ActionButton::UpdateCooldown() {
    // The timer may end slightly below zero: 0.01 left minus a 0.016 frame gives -0.006.
    // isOnCooldown and the overlay both treat that as finished.
    if (_cooldown > 0.0f) _cooldown -= engine::Time::deltaTime();
    SetCooldownOverlay();
}

void ActionButton::SetCooldownOverlay() {
    if (!cooldownLayerImage) return;
    // With 1.5 of 3 seconds left the fill is 0.5. Testing cooldown too keeps a zero length from
    // becoming the divisor.
    cooldownLayerImage->SetFillAmount(_cooldown > 0.0f && cooldown > 0.0f ? _cooldown / cooldown : 0.0f);
}

void ActionButton::SetCostText() {
    Player* player = PlayerCharacterContainer::Current();
    // Recorded before the early return, so that a missing label doesn't make Update call this
    // again every frame.
    costOf_ = player;
    if (!player || !costTxt) return;
    const PlayerAction* action = player->playerAction();
    const Move move = linkedAction ? linkedAction->moveName : Move::ATTACK_4TH;
    const SkillData* skill = nullptr;
    float reduction = 0.0f;
    if (move == Move::CHARGE_ATTACK) {
        skill = action ? action->chargeSkill : nullptr;
        reduction = player->GetPetChargeCostReduction();
    } else if (move == Move::JUMP_ATTACK) {
        skill = action ? action->jumpAttackSkill : nullptr;
        reduction = player->GetPetJumpCostReduction();
    }
    const int cost = skill ? skill->GetCost().cost : 0;
    costTxt->SetText(std::to_string(skill ? Player::ReducedCost(cost, reduction) : 0));
}

// --- Pressing ---------------------------------------------------------------------------------

Player* ActionButton::ReadyPlayer() const {
    // Press and release each ask anew, since the cooldown, the unlock or the klonder may change in
    // between. On null the event is ignored.
    if (isOnCooldown() || !linkedAction || !linkedAction->unlocked) return nullptr;
    return PlayerCharacterContainer::Current();
}

void ActionButton::OnPointerDown() {
    if (Player* player = ReadyPlayer()) touchStartFlip = player->isFlipped;
}

void ActionButton::OnClick() {
    if (Player* player = ReadyPlayer()) TryExecuteAction(player);
}

void ActionButton::TryExecuteAction(Player* player) {
    // The controller of the klonder pressed for, found again at every press: a swap changes it.
    PlayerController* controller = player ? player->GetController() : nullptr;
    // Stored first because the two attack methods read their enable flags from it. Callers must
    // have checked linkedAction by now, as OnClick does through ReadyPlayer.
    playerController = controller;
    if (!controller || !controller->hasControl) return;
    if (linkedAction->moveName == Move::JUMP_ATTACK)
        TryJumpAttack(player);
    else if (linkedAction->moveName == Move::CHARGE_ATTACK)
        TryChargeAttack(player);
}

bool ActionButton::CanCut(Player& player) {
    PlayerAction* action = player.playerAction();
    PlayerMovement* movement = player.playerMovement();
    if (!action || !movement) return false;
    if (action->isFlinching() || action->isDown() || action->isDead || movement->isAirborne()) return false;
    // A basic attack is cut short; a special, charge, jump or dash attack is not.
    if (action->isAttacking() &&
        (action->isSpecialAttackMode || action->attackType == AttackType::CHARGE ||
         action->attackType == AttackType::JUMP || action->attackType == AttackType::DASH))
        return false;
    return true;
}

void ActionButton::TryJumpAttack(Player* player) {
    if (!player || !CanCut(*player)) return;
    PlayerAction* action = player->playerAction();
    // The player's own TryJumpAttack stands last in the chain, so it runs only after the other
    // conditions have passed and an earlier refusal costs nothing.
    if (!playerController || !playerController->jumpEnabled || !action->CanJumpAttack() ||
        !player->TryJumpAttack())
        return;
    // Brings back the facing stored at pointer down, in case the klonder turned before the
    // release.
    player->Flip(touchStartFlip);
    action->Stop();
    player->playerMovement()->Idle();
    action->JumpAttack();
    if (action->jumpAttackSkill) StartCooldown(action->jumpAttackSkill->baseCooldown);
}

void ActionButton::TryChargeAttack(Player* player) {
    if (!player || !CanCut(*player)) return;
    PlayerAction* action = player->playerAction();
    if (!playerController || !playerController->chargeEnabled || !player->TryChargeAttack()) return;
    player->Flip(touchStartFlip);
    player->playerMovement()->Idle();
    action->Stop();
    action->ChargeAttack();
    if (action->chargeSkill) StartCooldown(action->chargeSkill->baseCooldown);
}

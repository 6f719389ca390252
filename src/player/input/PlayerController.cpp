/*
 * Reads touches into per-finger records and turns those into moves. Each unpaused frame ReadFrame
 * ages the buffered tap, passes touches through OnTouchStart, OnTouchStay and OnTouchEnd, and last
 * tries to play the buffered tap. The gesture handlers are virtual, so a subclass can change what
 * a gesture does while keeping this intake. The handlers use the three parts without null checks
 * of their own; the entry points test HasParts for them.
 */
#include "player/input/PlayerController.h"

#include <algorithm>

#include "combat/fighter/BattleState.h"
#include "core/rules/Direction2D.h"
#include "core/rules/VectorToDirection2D.h"
#include "core/settings/GlobalSettings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/util/Log.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/input/GestureResponseController.h"

void PlayerController::Start() {
    recorder = {};
    if (!player) player = GetComponent<Player>();
    if (!playerAction) playerAction = GetComponent<PlayerAction>();
    if (!playerMovement) playerMovement = GetComponent<PlayerMovement>();
}

void PlayerController::Update() {
    if (BattleState::Paused()) return;
    ReadFrame();
}

void PlayerController::ReadFrame() {
    // Runs before the control check, so a buffered tap grows old even while control is off. A tap
    // buffered later in this frame keeps its full time until the next one.
    anticipatedClickExpiration -= engine::Time::deltaTime();
    if (!hasControl) return;
    // New touches come before the buffered tap: a fresh tap that attacks clears the buffer, so one
    // frame does not play both.
    HandleMobileTouches();
    CheckAnticipatedClick();
}

// --- State ------------------------------------------------------------------------------------

bool PlayerController::IsBusy() const {
    const PlayerAction* a = playerAction.get();
    // A missing action counts as busy, which lets callers use playerAction once this returned
    // false.
    return !a || a->isAttacking() || a->isFlinching() || a->isDown() || a->isDead ||
           (playerMovement && playerMovement->isAirborne());
}

bool PlayerController::CanAnticipateClick() const {
    // Only the attack timer is looked at, so a tap during a flinch or in the air is buffered too
    // when that timer is low enough.
    return playerAction && playerAction->attackTimer <= GlobalSettings::anticipatedClickTime();
}

bool PlayerController::CanActOnClick() const {
    return !IsBusy() && attackEnabled && playerAction->CanAttack();
}

// --- Touch intake -----------------------------------------------------------------------------

void PlayerController::HandleMobileTouches() {
    if (!HasParts()) return;
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    // Picks by place in the list, not by finger id: three touches give 2, none gives 0 and the
    // loop does not run.
    const std::size_t count = std::min<std::size_t>(2, touches.size());
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Touch touch = touches[i];
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                OnTouchStart(touch.fingerId, touch.position);
                break;
            case engine::TouchPhase::Ended:
            // A canceled touch still plays its gesture, and its record is removed like that of a
            // lifted finger.
            case engine::TouchPhase::Canceled:
                OnTouchEnd(touch.fingerId, touch.position);
                break;
            case engine::TouchPhase::Moved:
            // A still finger must be updated too, because its press time grows only through these
            // updates.
            case engine::TouchPhase::Stationary:
                OnTouchStay(touch.fingerId, touch.position);
                break;
        }
    }
}

void PlayerController::HandleStandAloneTouches() {
    if (!HasParts()) return;
    const engine::Vector2 p = engine::Input::mousePosition().xy();
    if (engine::Input::GetMouseButtonDown(0))
        OnTouchStart(0, p);
    else if (engine::Input::GetMouseButtonUp(0))
        OnTouchEnd(0, p);
    else if (engine::Input::GetMouseButton(0))
        OnTouchStay(0, p);
}

void PlayerController::OnTouchStart(int id, engine::Vector2 originPosition) {
    recorder.AddTouchRecord(id, originPosition);
    // Taken before a drag can turn the klonder, so that an upward flick can restore this facing.
    RecordTouchStartFlip();
}

void PlayerController::OnTouchStay(int id, engine::Vector2 position) {
    recorder.UpdateTouchRecord(id, position);
    const TouchRecord record = recorder.GetTouchRecord(id);
    // Asked again on each held frame until a charge is running, so a charge refused on one frame
    // may start on a later one.
    if (!record.HasDragged() && record.IsPress() && !playerAction->isCharging) OnPressStart();
    if (record.HasDragged()) OnDrag(record.GetDirection(), record.pressDuration);
}

void PlayerController::OnTouchEnd(int id, engine::Vector2 position) {
    // The last movement and frame time are added before the gesture is judged; they can still make
    // it a drag or a press.
    recorder.UpdateTouchRecord(id, position);
    const TouchRecord record = recorder.GetTouchRecord(id);
    const bool dragged = record.HasDragged();
    const bool press = record.IsPress();
    if (!dragged && !press) OnClick(record);
    if (!dragged && press) OnPressEnd(record);
    EndDrag(record);
    // Removed last, after the handlers have used their copy, so that the old press time and
    // distance do not carry over.
    recorder.DeleteTouchRecord(id);
}

void PlayerController::EndDrag(const TouchRecord& record) {
    if (!record.HasDragged()) return;
    if (record.IsPress())
        OnDragEnd();
    else
        OnFlick(record, record.GetDirection().normalized());
}

void PlayerController::RecordTouchStartFlip() {
    if (player) touchStartFlip = player->isFlipped;
}

// --- Taps and presses -------------------------------------------------------------------------

void PlayerController::DecideTap(const TouchRecord& record, bool touchFeedback) {
    if (IsBusy()) {
        // There is one slot: a newer tap replaces the kept one. A tap that comes too early is lost
        // and leaves an older kept tap in place.
        if (CanAnticipateClick()) {
            hasAnticipatedClick = true;
            anticipatedRecord = record;
            anticipatedClickExpiration = GlobalSettings::anticipatedClickTime();
        }
        if (touchFeedback) GestureResponseController::CreateTouchEffect(record);
        return;
    }
    // If the dash attack is refused, the tap goes on to the ordinary attack below.
    if (playerMovement->isDashing && dashAttackEnabled && playerAction->CanDash() &&
        player->TryDashAttack()) {
        hasAnticipatedClick = false;
        playerAction->DashAttack();
        if (touchFeedback) GestureResponseController::CreateTouchEffect(record);
        return;
    }
    if (attackEnabled && playerAction->CanAttack()) {
        hasAnticipatedClick = false;
        // A held item is swung; an empty hand over an item takes it up.
        if (player->hasItem())
            playerAction->ItemAttack();
        else if (playerAction->TryPickUp())
            playerAction->PickUp();
        else
            playerAction->Attack();
        // Shown for a swing and a pick-up as well, whatever touchFeedback says.
        GestureResponseController::CreateAttackEffect(record);
        return;
    }
    if (touchFeedback) GestureResponseController::CreateTouchEffect(record);
}

void PlayerController::OnClick(const TouchRecord& record) {
    engine::Log::Info("ONCLICK!");
    DecideTap(record, false);
}

void PlayerController::CheckAnticipatedClick() {
    if (!HasParts()) return;
    // An expired tap keeps its flag but is held back by the time. If 0.25 seconds were kept and
    // frames took 0.1, 0.15 and 0.05 would remain, then -0.05, and the tap would no longer play.
    if (!hasAnticipatedClick || anticipatedClickExpiration <= 0.0f || !CanActOnClick()) return;
    // Cleared before the call so that one kept tap plays at most once.
    hasAnticipatedClick = false;
    OnClick(anticipatedRecord);
}

void PlayerController::OnPressStart() {
    if (IsBusy() || playerAction->isCharging) return;
    if (chargeEnabled && player->TryStartChargeAttack() && playerAction->CanCharge())
        playerAction->StartCharge();
}

void PlayerController::OnPressEnd(const TouchRecord& /*record*/) {
    if (IsBusy()) return;
    const bool attackAllowed = attackEnabled && playerAction->CanAttack();
    // A ready charge ends here even when neither attack is possible; one let go too early is
    // treated as an ordinary press below.
    if (playerAction->isCharging && playerAction->isChargeReady) {
        if (player->TryChargeAttack())
            playerAction->ChargeAttack();
        else if (attackAllowed)
            playerAction->DoLastAttack();
        return;
    }
    // A press held and let go throws the held item.
    if (player->hasItem()) {
        playerAction->ThrowItem();
        return;
    }
    if (attackAllowed) playerAction->Attack();
}

// --- Drags and flicks -------------------------------------------------------------------------

void PlayerController::OnDrag(engine::Vector2 direction, float duration) {
    if (IsBusy() || !moveEnabled || !playerMovement->CanMove()) return;
    // The first moments of a touch never turn the klonder. A drag held one way turns it once.
    const bool turns = direction.x > 0.0f ? player->isFlipped : direction.x < 0.0f && !player->isFlipped;
    // With direction.x at -40 an unflipped klonder turns; once flipped, the same drag asks for no
    // turn. A purely vertical drag has x 0 and keeps the facing.
    if (duration > GlobalSettings::facingLag() && turns) player->FaceDirection(engine::Vector3(direction));
    if (playerMovement->isDashing || playerMovement->activeContinuousMovement) playerMovement->EndDash();
    // Run receives the raw anchor-to-finger vector in pixels, not a unit direction.
    playerMovement->Run(direction);
}

void PlayerController::OnDragEnd() {
    // In the air the movement is left alone, so lifting the finger does not cut a jump short.
    if (!playerMovement->isAirborne() && moveEnabled) playerMovement->Idle();
}

void PlayerController::OnFlick(const TouchRecord& /*record*/, engine::Vector2 direction) {
    if (playerAction->isDown() || playerAction->isDead || playerMovement->isAirborne()) return;
    const Direction2D d = VectorToDirection2D::Convert(direction);
    // EndDrag does not call OnDragEnd for a flick, so the run is stopped here, for a downward
    // flick too.
    playerMovement->Idle();
    switch (d) {
        case Direction2D::LEFT:
        case Direction2D::RIGHT:
            if (playerAction->isSpecialAttackMode) return;
            if (dashEnabled && playerAction->CanDodgeRoll() && player->TryDodgeRoll()) {
                player->FaceDirection(engine::Vector3(direction));
                playerMovement->DodgeRoll();
            }
            return;
        case Direction2D::UP:
            if (playerAction->isFlinching() || playerAction->isAttacking() || !jumpEnabled) return;
            // The jump attack is tried first and a plain jump is the fallback.
            if (playerAction->CanJumpAttack() && player->TryJumpAttack()) {
                // The drag part of the flick may have turned the klonder; this puts back the
                // facing from the start of the touch.
                player->Flip(touchStartFlip);
                playerAction->JumpAttack();
            } else if (playerAction->CanJump()) {
                player->Flip(touchStartFlip);
                playerMovement->Jump();
            }
            return;
        case Direction2D::DOWN:
            return;
    }
}

// --- Burst ------------------------------------------------------------------------------------

bool PlayerController::ActivateSpecial() {
    if (!HasParts()) return false;
    const PlayerAction* a = playerAction.get();
    // An ordinary attack does not stand in the way: only attacking while already in special-attack
    // mode does.
    if ((a->isAttacking() && a->isSpecialAttackMode) || a->isDown() || a->isDead ||
        playerMovement->isAirborne())
        return false;
    if (!player->TrySpecialAttack()) return false;
    playerAction->StartSpecial();
    return true;
}

/*
 * Replaces the gesture handlers of PlayerController while its touch intake, records and buffered
 * tap stay in use. ReadFrame leads to OnClick or OnPressEnd for a finger that stayed put, then to
 * EndDrag, which may go on to OnFlick. Marks are requested here as each gesture is decided.
 */
#include "player/input/NewPlayerController.h"

#include <cmath>

#include "combat/fighter/BattleState.h"
#include "core/settings/GlobalSettings.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/input/GestureResponseController.h"

void NewPlayerController::Update() {
    if (BattleState::Paused()) {
        previouslyPaused = true;
        return;
    }
    // The skipped frame also leaves the buffered tap's remaining time untouched, since only
    // ReadFrame runs it down.
    if (previouslyPaused) {
        previouslyPaused = false;
        return;
    }
    ReadFrame();
}

void NewPlayerController::EndDrag(const TouchRecord& record) {
    if (record.HasDragged()) OnDragEnd();
    // The largest distance counts, not the last one, so a finger that swings out and partly back
    // still flicks; the direction comes from where it ended.
    if (record.maxMovementFromOrigin > GlobalSettings::minSwipeDistance() && !record.IsPress())
        OnFlick(record, record.GetDirection().normalized());
}

void NewPlayerController::OnClick(const TouchRecord& record) {
    // A buffered tap is replayed through this override as well.
    DecideTap(record, true);
}

void NewPlayerController::OnPressEnd(const TouchRecord& record) {
    // A press let go while busy is dropped, not buffered as a tap would be.
    if (IsBusy() || !attackEnabled || !playerAction->CanAttack()) return;
    // A press let go throws the held item: the only gesture that throws one.
    if (player->hasItem())
        playerAction->ThrowItem();
    else
        playerAction->Attack();
    GestureResponseController::CreateAttackEffect(record);
}

void NewPlayerController::OnFlick(const TouchRecord& record, engine::Vector2 direction) {
    PlayerAction* a = playerAction.get();
    if (a->isDown() || a->isDead || playerMovement->isAirborne() || a->isSpecialAttackMode) return;
    // From here on the run stops even if the roll is then refused.
    playerMovement->Idle();
    if (!dashEnabled || !a->CanDodgeRoll() || !player->TryDodgeRoll()) return;
    // Radians to degrees: a flick straight up (0, 1) gives 90, one to the left (-1, 0) gives 180.
    playerMovement->continuousMovementRotation = std::atan2(direction.y, direction.x) * 57.295776f;
    player->FaceDirection(engine::Vector3(direction));
    playerMovement->DodgeRoll();
    GestureResponseController::CreateSwipe(record);
}

void NewPlayerController::RecordTouchStartFlip() {
    if (playerAction && playerAction->isSpecialAttackMode) return;
    PlayerController::RecordTouchStartFlip();
}

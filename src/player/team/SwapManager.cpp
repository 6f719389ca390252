/*
 * Swaps the active klonder for a living reserve and times the cooldown between swaps. Swap pays
 * the energy, releases the camera, switches the reserve's package on, lets both actions play their
 * part and then records the new current klonder. The arrival is completed separately, when
 * OnPlayerSwapInHandler is raised: OnPlayerSwapIn then gives the newcomer its bounds, controls and
 * the camera.
 */
#include "player/team/SwapManager.h"

#include <algorithm>

#include "combat/vitals/Vital.h"
#include "engine/core/Time.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/team/PlayerCharacterContainer.h"

namespace {

PlayerAction* ActionOf(Player* player) {
    return player ? dynamic_cast<PlayerAction*>(player->action.get()) : nullptr;
}

}  // namespace

// Only the cooldown values are carried over. The event members start empty, because the listeners
// added in Start capture the original's this and would call back into it.
SwapManager::SwapManager(const SwapManager& other)
    : Component(other), swapCooldown(other.swapCooldown), swapCooldownTimer(other.swapCooldownTimer) {}

// A dead active klonder fails this test, so a swap after a death has to pass ignoreConditions.
bool SwapManager::CanSwap() const {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    if (swapCooldownTimer > 0 || !team || team->GetSwappablePackageIndex() < 0) return false;
    Player* active = team->currentPlayer.get();
    PlayerAction* action = ActionOf(active);
    return action && action->CanSwap() && !action->isDead;
}

void SwapManager::Swap(bool ignoreConditions) {
    if (!ignoreConditions && !CanSwap()) return;
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    // Even after a death a swap needs someone to come in: without a living reserve nothing is
    // spent and no cooldown starts.
    const int swapIn = team ? team->GetSwappablePackageIndex() : -1;
    if (swapIn < 0) return;
    // Both klonders are looked up before SetCurrentPlayer below overwrites currentPlayer.
    Player* swapOutPlayer = team->currentPlayer.get();
    Player* swapInPlayer = team->GetPackagePlayer(swapIn);
    if (swapOutPlayer && swapOutPlayer->energyVital) swapOutPlayer->energyVital->Consume(kSwapCost);
    SetSwapCooldown();
    SetCameraTarget(nullptr);

    // The package is switched on first so that SwapIn runs on an active object. The current
    // klonder changes only after SwapIn and SwapOut, so during both calls the team still names the
    // leaving one.
    team->SetActivePackage(swapIn, true);
    if (PlayerAction* in = ActionOf(swapInPlayer)) in->SwapIn(swapOutPlayer);
    if (PlayerAction* out = ActionOf(swapOutPlayer)) out->SwapOut(swapInPlayer);
    team->SetCurrentPlayer(swapIn);
    OnSwapStartHandler.Invoke();
}

float SwapManager::GetSwapCooldownRate() const {
    // Avoids dividing by zero; no cooldown reads as ready. With 3 s left of 12 the rate is 0.25.
    if (swapCooldown <= 0) return 0.0f;
    return swapCooldownTimer / swapCooldown;
}

void SwapManager::SetCameraTarget(Character* target) {
    if (PlayerCharacterContainer::instance) PlayerCharacterContainer::instance->SetCameraTarget(target);
}

void SwapManager::OnPlayerSwapIn(Player* swapInPlayer) {
    if (!swapInPlayer) return;
    swapInPlayer->SetBounded(true);
    swapInPlayer->EnableController();
    if (PlayerAction* action = ActionOf(swapInPlayer)) action->RemoveInvulnerabe();
    // Gives the camera a target again after Swap cleared it.
    SetCameraTarget(swapInPlayer);
}

void SwapManager::OnPlayerSwapOut(Player*) {}

void SwapManager::Awake() {
    instace.Claim(this, engine::LaterCopy::DestroyedAtFrameEnd);
}

void SwapManager::Start() {
    OnPlayerSwapInHandler.Add([this](Player* p) { OnPlayerSwapIn(p); }, this);
    OnPlayerSwapOutHandler.Add([this](Player* p) { OnPlayerSwapOut(p); }, this);
}

void SwapManager::Update() {
    if (swapCooldownTimer > 0)
        swapCooldownTimer = std::max(0.0f, swapCooldownTimer - engine::Time::deltaTime());
}

void SwapManager::OnDestroy() {
    instace.Release(this);
}

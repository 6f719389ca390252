/*
 * Gives the swap cooldown as a fraction of its full length.
 */
#include "combat/SwapManager.h"

// Copies the base and the cooldown pair only; any other member of the copy starts at its default.
SwapManager::SwapManager(const SwapManager& other)
    : Component(other), swapCooldown(other.swapCooldown), swapCooldownTimer(other.swapCooldownTimer) {}

bool SwapManager::CanSwap() const { return false; }
void SwapManager::Swap(bool) {}
// A cooldown of zero or less gives 0 instead of a division by zero. A timer equal to the cooldown
// gives 1.
float SwapManager::GetSwapCooldownRate() const { return swapCooldown > 0 ? swapCooldownTimer / swapCooldown : 0.0f; }
void SwapManager::SetCameraTarget(Character*) {}
void SwapManager::OnPlayerSwapIn(Player*) {}
void SwapManager::OnPlayerSwapOut(Player*) {}
void SwapManager::Awake() {}
void SwapManager::Start() {}
void SwapManager::Update() {}
void SwapManager::OnDestroy() {}

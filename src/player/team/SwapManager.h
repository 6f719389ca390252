#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class Character;
class Player;

// Swaps the active klonder for a living reserve: costs 50 energy and starts a cooldown.
class SwapManager : public engine::Component {
public:
    using PlayerSwapHandler = engine::Event<Player*>::Handler;
    using SwapEventHandler = engine::Event<>::Handler;

    static constexpr int kSwapCost = 50;

    // The first one created; later ones destroy their own object.
    static inline engine::FirstInstance<SwapManager> instace;

    SwapManager() = default;
    SwapManager(const SwapManager& other);

    // Raised by a klonder when its swap-in / swap-out animation ends.
    engine::Event<Player*> OnPlayerSwapInHandler;
    engine::Event<Player*> OnPlayerSwapOutHandler;
    // Raised when a swap has started.
    engine::Event<> OnSwapStartHandler;
    float swapCooldown = 5;
    float swapCooldownTimer = 0;

    // Cooldown over, a living reserve, the active klonder may swap and is not dead.
    bool CanSwap() const;
    // With ignoreConditions (after a death) only a living reserve is required; without one
    // nothing changes and nothing is spent.
    void Swap(bool ignoreConditions);
    bool isSwapOnCooldown() const { return swapCooldownTimer > 0; }
    float GetSwapCooldownRate() const;
    void SetSwapCooldown() { swapCooldownTimer = swapCooldown; }
    void SetCameraTarget(Character* target);
    void OnPlayerSwapIn(Player* swapInPlayer);
    void OnPlayerSwapOut(Player* swapOutPlayer);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class CustomButton;
class Player;
class PlayerController;
class UnlockablePlayerMoveData;

// A move button of the battle screen (the jump attack or the charge attack): shown and pressable
// while its move is unlocked, hidden while it is locked, re-checked every frame so that a move the
// tutorial unlocks during the stage shows at once. A release over it starts the move at once, if
// the klonder in play may and can pay for it, and then the button cools down for the move's
// cooldown, its overlay emptying as it does. A refused move costs nothing and starts no cooldown.
//
// Each press works on the klonder in play at that moment and its own controller (after a swap the
// button drives the new one), and the cost label follows the klonder in play.
class ActionButton : public engine::Component {
public:
    enum class ButtonState : int { ACTIVE = 0, DISABLED = 1, HIDDEN = 2 };

    const UnlockablePlayerMoveData* linkedAction = nullptr;  // JUMP_ATTACK or CHARGE_ATTACK
    engine::Ref<CustomButton> customButton;                  // on its own object, below this one
    engine::Ref<engine::Image> cooldownLayerImage;           // fill: the share of the cooldown left
    engine::Ref<engine::Text> costTxt;
    float cooldown = 3.0f;                           // length of the cooldown in progress
    float _cooldown = 0.0f;                          // seconds of it left
    bool touchStartFlip = false;                     // the klonder's facing when the press began
    engine::Ref<PlayerController> playerController;  // of the klonder the last press drove

    bool isOnCooldown() const { return _cooldown > 0.0f; }

    // HIDDEN switches the button's object off; DISABLED keeps it shown but not pressable; ACTIVE
    // shows it pressable.
    void SetButtonState(ButtonState state);
    // ACTIVE while the linked move is unlocked, else HIDDEN (never DISABLED).
    void CheckState();
    void StartCooldown(float setCooldown) { cooldown = _cooldown = setCooldown; }
    void SetCooldownOverlay();
    // The move's stamina cost less the pets' reduction, as the payment counts it.
    void SetCostText();

    // The press and the release over the button.
    void OnPointerDown();
    void OnClick();
    void TryExecuteAction(Player* player);
    void TryJumpAttack(Player* player);
    void TryChargeAttack(Player* player);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RegisterActions();
    void UpdateCooldown();
    // The klonder in play when the button may act on it.
    Player* ReadyPlayer() const;
    // Refused while flinching, down, dead or airborne, or inside a move that may not be cut.
    static bool CanCut(Player& player);

    engine::Ref<Player> costOf_;  // whose cost the label shows
    engine::Ref<CustomButton> registered_;
    std::uint64_t clickListener_ = 0;
};

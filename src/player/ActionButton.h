#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class UnlockablePlayerMoveData;

// A move button of the battle screen (the jump attack or the charge attack): shown and pressable
// while its move is unlocked, hidden while it is locked, re-checked every frame so that a move the
// tutorial unlocks during the stage shows at once. Pressing and the cooldown come with the
// battle screen.
class ActionButton : public engine::Component {
public:
    enum class ButtonState : int { ACTIVE = 0, DISABLED = 1, HIDDEN = 2 };

    const UnlockablePlayerMoveData* linkedAction = nullptr;  // JUMP_ATTACK or CHARGE_ATTACK
    engine::Ref<engine::Button> customButton;                // on its own object, below this one
    float cooldown = 3.0f;                                   // length of the cooldown in progress
    float _cooldown = 0.0f;                                  // seconds of it left

    bool isOnCooldown() const { return _cooldown > 0.0f; }

    // HIDDEN switches the button's object off; DISABLED keeps it shown but not pressable; ACTIVE
    // shows it pressable.
    void SetButtonState(ButtonState state);
    // ACTIVE while the linked move is unlocked, else HIDDEN (never DISABLED).
    void CheckState();

    void Update() override { CheckState(); }
};

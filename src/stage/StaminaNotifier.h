#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

// Tells the player a move was refused for want of stamina: a marker at the fighter and a flash of
// the screen border, at most once per cooldown.
class StaminaNotifier : public engine::Component {
public:
    float cooldown = 1.0f;       // seconds between two notices
    float cooldownTimer = 0.0f;  // seconds left; a notice shows only at 0 or below
    engine::Color color{0.2f, 0.6f, 1.0f, 1.0f};
    engine::Ref<engine::GameObject> markerTemplate;  // copied at the fighter; none shows no marker
    engine::Ref<engine::Transform> fighter;          // where the marker goes; this object when unset

    // Within the cooldown nothing; otherwise the marker (under the active play area's object when
    // there is one), the border flash, the log line "Not enough stamina" and a new cooldown.
    void ShowNotEnoughtStamina();

    void Update() override;
};

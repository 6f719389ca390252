#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

class PlayerAction;
class Vital;

// The klonder's stamina warnings: a low-stamina marker shown while its stamina is below the
// threshold, and, when a move is refused for want of stamina, a warning copied at the fighter and
// a flash of the screen border, at most once per cooldown (scaled time: it waits while paused).
class StaminaNotifier : public engine::Component {
public:
    engine::Ref<PlayerAction> action;
    engine::Ref<engine::GameObject> notEnoughStaminaNotif;  // template of the warning; none shows none
    engine::Ref<engine::GameObject> lowStaminaNotif;        // the marker; none skips it
    engine::Color borderlayColor{0.2f, 0.6f, 1.0f, 1.0f};
    float cooldown = 1.0f;
    int lowStaminaThreshold = 30;
    float _cooldown = 0.0f;      // seconds before the next warning may show
    float notifLifetime = 1.0f;  // a warning copy goes after this long; 0 keeps it

    // Listens to the fighter's stamina when `action` is set.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The marker shows exactly while the current stamina (0 without `action`) is below the
    // threshold.
    void OnStaminaChange(float rate);
    // Within the cooldown nothing; else the warning, the flash, the log line "Not enough
    // stamina" and a new cooldown.
    void ShowNotEnoughtStamina();
    // A copy of the warning template at the fighter, under the active play area's object when
    // there is one.
    void InstantiateNotif();
    // The border flash, not restarted while it shows.
    void ShowOverlay();

private:
    engine::Ref<Vital> listened_;  // the stamina meter listened to
};

#pragma once
#include "combat/fighter/BattleState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Freezes the battle. The flag is the fighters' BattleState::Paused, static: it outlives the
// scene, and whatever leaves the stage clears it.
class PauseButton : public engine::Component {
public:
    static inline bool& isPaused = BattleState::Paused();

    engine::Ref<engine::GameObject> quitButton;
    engine::Ref<engine::GameObject> pauseMenu;

    // Hides the quit button in the tutorial stage; pauses when the game goes to the background.
    void Start() override;
    void OnDestroy() override;
    // Nothing once the stage is complete; otherwise paused, time scale 0, menu shown.
    void Pause();
    // Unpaused, time scale 1, menu hidden.
    void Resume();

    KLONDERS_METHODS(PauseButton, engine::Component, {"Pause", &PauseButton::Pause},
                     {"Resume", &PauseButton::Resume})
    static void ResetStatics();
};

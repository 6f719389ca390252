/*
 * Declares the giant's animation controller, with two triggers called by code and a set of
 * handlers called by name from clip events. The two directions meet in the clips: a trigger starts
 * one, and its events then drive the next steps of the skill.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/animation/AnimationController.h"

class TaongGEnemyAction;
class TaongGEnemyMovement;

// The mud giant's facade: its clips' events relayed to the action and the movement.
class TaongGEnemyAnimationController : public AnimationController {
public:
    // Values of "attack counter" that select a mud-uppercut clip.
    std::vector<int> mudUpperCutAttackIndexs;

    // Picks one listed value at random; with an empty list no clip is triggered.
    void TriggerMudUpperCut();
    void Trigger3rdAttack();

    // --- Animation events -----------------------------------------------------------------------
    void MudUpperCutSignal();
    void MudUpperCut();
    void LongArmReady();
    void ShowTantrumArmsIndicators();
    void ShowTantrumArms();
    // Take-off: until this event the giant plays its jump clip but has no destination.
    void TriggerJumpToCenter();
    void TriggerEndDash();
    // Takes "mudUpperCut" or "longArm"; another name only logs a warning.
    void StartCD(const std::string& skill);

    // Clip events find their handlers by these strings, so a renamed method must keep its string
    // or the clips must change with it.
    KLONDERS_METHODS(TaongGEnemyAnimationController, AnimationController,
                     {"MudUpperCutSignal", &TaongGEnemyAnimationController::MudUpperCutSignal},
                     {"MudUpperCut", &TaongGEnemyAnimationController::MudUpperCut},
                     {"LongArmReady", &TaongGEnemyAnimationController::LongArmReady},
                     {"ShowTantrumArmsIndicators",
                      &TaongGEnemyAnimationController::ShowTantrumArmsIndicators},
                     {"ShowTantrumArms", &TaongGEnemyAnimationController::ShowTantrumArms},
                     {"TriggerJumpToCenter", &TaongGEnemyAnimationController::TriggerJumpToCenter},
                     {"TriggerEndDash", &TaongGEnemyAnimationController::TriggerEndDash},
                     {"StartCD", &TaongGEnemyAnimationController::StartCD})

private:
    // Looked up and cast on each call; null for a missing or different component.
    TaongGEnemyAction* Action() const;
    TaongGEnemyMovement* Movement() const;
};

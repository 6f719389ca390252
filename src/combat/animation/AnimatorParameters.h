/*
 * Holds the strings by which the animation facade addresses a fighter's Animator and pairs them
 * with their value kinds in one table. The setters and the table share the constants, so a
 * spelling changes in one place here, but it must still match the animator controllers that
 * declare it. A new parameter needs a constant and a row in kAll whose kind fits the setter used:
 * SetTrigger, SetBool, SetInteger or SetFloat.
 */
#pragma once
#include "engine/animation/AnimatorController.h"

// The parameters of a fighter's animation state machine that the animation facade
// (AnimationController) sets, by their literal names, and the kind of each. A fighter's
// controller declares those its states use; setting one it lacks warns once.
namespace AnimatorParameters {

// Triggers such as this one are fired once per request and have no matching call in the facade to
// lower them, unlike the Bools, which hold until set back.
inline constexpr const char* kCancelAttack = "cancel attack";
// Written just before kAttack, so the attack transition can choose by it.
inline constexpr const char* kAttackCounter = "attack counter";
inline constexpr const char* kAttack = "attack";
inline constexpr const char* kChargeAttack = "charge attack";
inline constexpr const char* kDashAttack = "dash attack";
inline constexpr const char* kJumpAttack = "jump attack";
inline constexpr const char* kSpecialAttack = "special attack";
inline constexpr const char* kEndSpecial = "end special";
inline constexpr const char* kCancelSpecial = "cancel special";
inline constexpr const char* kBlocking = "blocking";
inline constexpr const char* kJump = "jump";
// Raised by StartDash and lowered by EndDash, and also by each of the idle, walking and running
// setters.
inline constexpr const char* kDashing = "dashing";
// An index, hence Int: 0 idle, 1 walking, 2 running.
inline constexpr const char* kMovementSpeed = "movement speed";
inline constexpr const char* kDodgeRoll = "dodge roll";
inline constexpr const char* kCharging = "charging";
inline constexpr const char* kHasGrab = "has grab";
inline constexpr const char* kGrabThrow = "grab throw";
inline constexpr const char* kGrabbed = "grabbed";
// The facade passes on the caller's value and does not count it down; kKnockUpTimer works alike.
inline constexpr const char* kGrabbedTimer = "grabbed timer";
inline constexpr const char* kPickUp = "pick up";
// Outlasts the kPickUp trigger that comes with it, and firing kThrowItem does not clear it.
inline constexpr const char* kHasItem = "has item";
inline constexpr const char* kThrowItem = "throw item";
// Selects the flinch variation and has to be set before kFlinch fires.
inline constexpr const char* kFlinchRng = "flinch rng";
inline constexpr const char* kFlinch = "flinch";
inline constexpr const char* kKnockBack = "knock back";
inline constexpr const char* kKnockUpTimer = "knock up timer";
// One Bool covers both directions: true on going down, false on getting up.
inline constexpr const char* kDown = "down";
inline constexpr const char* kDeath = "death";
inline constexpr const char* kRevive = "revive";
inline constexpr const char* kSwapIn = "swap in";
inline constexpr const char* kSwapOut = "swap out";
inline constexpr const char* kVictory = "victory";
// Rewritten every third frame from the action's state, so a value set elsewhere may be
// short-lived.
inline constexpr const char* kBlinking = "blinking";

// The name points at one of the literals above, which last for the whole run, so a row owns
// nothing and needs no cleanup.
struct Parameter {
    const char* name;
    engine::AnimatorControllerParameterType type;
};

// Every parameter above with its kind, in the order of the facade's operations.
inline constexpr Parameter kAll[] = {
    {kCancelAttack, engine::AnimatorControllerParameterType::Trigger},
    {kAttackCounter, engine::AnimatorControllerParameterType::Int},
    {kAttack, engine::AnimatorControllerParameterType::Trigger},
    {kChargeAttack, engine::AnimatorControllerParameterType::Trigger},
    {kDashAttack, engine::AnimatorControllerParameterType::Trigger},
    {kJumpAttack, engine::AnimatorControllerParameterType::Trigger},
    {kSpecialAttack, engine::AnimatorControllerParameterType::Trigger},
    {kEndSpecial, engine::AnimatorControllerParameterType::Trigger},
    {kCancelSpecial, engine::AnimatorControllerParameterType::Trigger},
    {kBlocking, engine::AnimatorControllerParameterType::Bool},
    {kJump, engine::AnimatorControllerParameterType::Trigger},
    {kDashing, engine::AnimatorControllerParameterType::Bool},
    {kMovementSpeed, engine::AnimatorControllerParameterType::Int},
    {kDodgeRoll, engine::AnimatorControllerParameterType::Trigger},
    {kCharging, engine::AnimatorControllerParameterType::Bool},
    {kHasGrab, engine::AnimatorControllerParameterType::Bool},
    {kGrabThrow, engine::AnimatorControllerParameterType::Trigger},
    {kGrabbed, engine::AnimatorControllerParameterType::Bool},
    {kGrabbedTimer, engine::AnimatorControllerParameterType::Float},
    {kPickUp, engine::AnimatorControllerParameterType::Trigger},
    {kHasItem, engine::AnimatorControllerParameterType::Bool},
    {kThrowItem, engine::AnimatorControllerParameterType::Trigger},
    {kFlinchRng, engine::AnimatorControllerParameterType::Int},
    {kFlinch, engine::AnimatorControllerParameterType::Trigger},
    {kKnockBack, engine::AnimatorControllerParameterType::Trigger},
    {kKnockUpTimer, engine::AnimatorControllerParameterType::Float},
    {kDown, engine::AnimatorControllerParameterType::Bool},
    {kDeath, engine::AnimatorControllerParameterType::Trigger},
    {kRevive, engine::AnimatorControllerParameterType::Trigger},
    {kSwapIn, engine::AnimatorControllerParameterType::Trigger},
    {kSwapOut, engine::AnimatorControllerParameterType::Trigger},
    {kVictory, engine::AnimatorControllerParameterType::Trigger},
    {kBlinking, engine::AnimatorControllerParameterType::Bool},
};

}  // namespace AnimatorParameters

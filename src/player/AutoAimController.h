#pragma once
#include <string>
#include <vector>

#include "combat/fighter/CharacterMovement.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
struct ContactPoint2D;
}

class AttackHitValues;
class HitBox;
class Player;
class PlayerAction;

// Aims every basic attack before it starts: turns the klonder toward a target behind it, shifts it
// the short way so that a target just out of reach sits on the edge of the attack box, or, when a
// target is found only further away, runs toward it and holds the attack. It never picks what the
// attack damages: the attack still hits whatever its box covers. Each probe is one tag-filtered
// area query into the action's 20-slot buffers; a probe's target is the first filled slot.
class AutoAimController : public engine::Component {
public:
    struct AutoAimInfo {
        enum class RequestAction : int { NONE = 0, CONTINUE_ATTACK = 1, CANCEL_ATTACK = 2 };

        engine::Ref<HitBox> autoAimTarget;  // left empty by every rule
        RequestAction requestAction = RequestAction::NONE;
    };

    bool isActive = false;                  // an auto-walk is running
    std::vector<std::string> otherTags;     // secondary targets: attacked in front, never aimed at
    std::vector<std::string> priorityTags;  // primary targets
    engine::Ref<Player> player;
    const AttackHitValues* currentHitValues = nullptr;
    // The auto-walk probe; none reads GlobalSettings' autoWalkHitValues.
    const AttackHitValues* autoWalkHitValues = nullptr;

    // The whole decision for the current combo step's hit definition, first rule that applies:
    // a primary target in front (attack as is); behind (turn to it); within the widened box in
    // front, then behind, with a clear path (clip to it); a secondary target in front (attack);
    // a primary target inside the auto-walk probe (run to it and hold the attack); else attack.
    AutoAimInfo StartAutoAim(const AttackHitValues* defaultAttackHitValues);
    // When a walk runs: logs "Disabling", stops listening for obstacles and idles the klonder.
    void EndAutoWalk();

    // --- Probes: the first hit box found, none when there is none ------------------------------
    HitBox* CanHitDefaultPrio(bool back);
    HitBox* CanAutoClipPrio(bool back);  // the whole result is the action's hit-box buffer
    HitBox* CanHitDefaultOther();
    HitBox* TryAutoWalk(bool back);

    // The shortest shift after which the target's centre lies on the edge of the attack box,
    // placed for the facing toward the target; zero when it is already inside.
    engine::Vector2 GetClippingOffset(const HitBox* hitBox) const;
    // A box cast on "Obstacle" of 0.9 times the klonder's hit-box size from start to end.
    bool IsBlocked(engine::Vector2 start, engine::Vector2 end) const;
    // Turns toward the target and moves the klonder at once by the offset for the new facing.
    void ClipToTarget(const HitBox* hitBox);
    // Runs to the target's position, listening for obstacle contacts on the way.
    void MoveToTarget(const HitBox* hitBox);
    // An obstacle on the way ends the walk and, when the klonder is free, lets the attack go on.
    void OnAutoWalkCollide(const engine::ContactPoint2D& contact);

    void Awake() override;
    void OnDestroy() override;

    KLONDERS_METHODS(AutoAimController, engine::Component, {"EndAutoWalk", &AutoAimController::EndAutoWalk})

private:
    PlayerAction* Action() const;
    HitBox* Probe(const AttackHitValues* hitValues, engine::Vector2 padding,
                  const std::vector<std::string>& tags, bool back);
    engine::Vector2 OffsetFor(const HitBox* hitBox, bool flipped) const;
    const AttackHitValues* WalkProbe();
    void SetInactive();
    void DetachListener();

    std::string walkProbeId_;
    const AttackHitValues* walkProbe_ = nullptr;
    engine::Ref<CharacterMovement> listened_;
    ObstacleCollisionEvent::Id listener_ = 0;
};

#pragma once
#include <string>
#include <vector>

#include "combat/props/Breakable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class AttackHitValues;
class Character;
class SummonSkill;

// The bee's egg, laid by the boss and by the playable bee. After activationTime it activates
// (its "activate" clip ends in OnExplode): a SUMMONING pupa hatches pupaCharacter, or drops its
// item without one; an EXPLODING pupa blinks for its last blinkingDuration and then blasts the
// bodies standing in its blast area at that moment. A detonator may activate it early. The
// player's klonders break it with hits (Breakable): a broken pupa does nothing more.
//
// Activation happens once: an early one, or the break, cancels both timed calls.
class Pupa : public Breakable {
public:
    enum class PupaType : int { SUMMONING = 0, EXPLODING = 1 };

    float activationTime = 5.0f;  // -1: never by itself
    float blinkingDuration = 1.0f;
    bool isObjective = false;  // the hatched monster holds the section's areas until beaten
    PupaType pupaType = PupaType::SUMMONING;
    bool countsToLimit = false;                  // the hatched monster counts toward the layer's limit
    engine::Template pupaCharacter;              // none: the item is dropped instead
    int addLevel = 0;                            // added to a hatched enemy's level
    const AttackHitValues* hitValues = nullptr;  // the blast
    engine::Ref<engine::GameObject> explosion;   // switched on at the blast
    engine::Ref<Character> parentCharacter;      // whose attack and action the blast uses
    std::vector<std::string> collisionTags;      // bodies the blast reaches
    std::vector<engine::Ref<HitBox>> collidedHitboxes;
    // The skill that laid it (TrackLaying): the hatched monster joins its summons.
    engine::Ref<SummonSkill> layingSkill;

    bool IsActivated() const { return activated_; }
    bool IsBroken() const { return hitCounts <= 0; }
    // Neither activated nor broken: it can still be hit and set off.
    bool IsWaiting() const { return !activated_ && !IsBroken(); }

    // (monster, addLevel), raised when a monster hatches, before it starts: the enemies' rank
    // adds the level, as only it knows its enemies. Static, for the whole process.
    using HatchEvent = engine::Event<Character*, int>;
    static HatchEvent& Hatching();

    // Every pupa the skill lays gets it as its layingSkill and, when it has none, the skill's
    // caster as its parentCharacter.
    static void TrackLaying(SummonSkill& skill);

    void StartBlink();
    // Once: the "activate" clip (OnExplode straight away without an animator); from then on it
    // cannot be hit. Nothing once broken.
    void Activate();
    void Disable();
    void OnExplode();
    void DealDamageToCollided();
    void CreatePupaCharacter();
    void TryAddToObjectives(engine::GameObject* objective);
    void TryAddCollidedHitBox(HitBox* hitBox);
    void TryRemoveCollidedHitBox(HitBox* hitBox);
    // The body's HitBox or its parent's when its tag is one of collisionTags; none otherwise.
    HitBox* CollidingHitBox(const engine::Collider2D* other) const;

    // Its position, a little up.
    engine::Vector3 GetOnHitPosition(engine::Transform* sourceTransform) override;
    // Nothing pending goes off: no hatch, blast, blink or drop.
    void OnBreak() override;

    void Start() override;

    KLONDERS_METHODS(Pupa, Breakable, {"Activate", &Pupa::Activate}, {"StartBlink", &Pupa::StartBlink},
                     {"OnExplode", &Pupa::OnExplode})

private:
    bool activated_ = false;
};

// The pupa's blast area, on a child object: it keeps the list of bodies inside up to date after
// the pupa itself is switched off at its activation, so the blast finds who stands there then.
class PupaBlastArea : public engine::Component {
public:
    engine::Ref<Pupa> pupa;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "combat/feedback/DamageTextType.h"
#include "combat/fighter/Character.h"
#include "core/rules/WeaknessTriangle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class AttackHitValues;
class OnHitEffect;

// The hurt box of a fighter or a hittable prop. Area queries turn an attack's box into a list of
// hit boxes; ReceiveDamage is the receiving end of the damage pipeline. A hit box without a
// fighter is a prop (breakables, pushable obstacles): queries always keep it and tag filters
// read its own tag.
class HitBox : public engine::Component {
public:
    // The outgoing hit.
    struct HitProperties {
        Character::Damage damage;
        float effectiveUp = 0.0f;  // not read
        float weakDown = 0.0f;     // not read
        bool hitsAirborne = false;
        bool canBeBlocked = true;  // not read
        engine::Ref<Character> sourceCharacter;
        engine::Ref<engine::Transform> sourceTransform;
        const OnHitEffect* onHitEffect = nullptr;

        // Zero, false and none everywhere, except canBeBlocked true.
        void Init();
    };

    // One target's outcome.
    struct HitResult {
        bool isHit = false;
        int damage = 0;
        bool isKill = false;
        WeaknessTriangle::Element element = WeaknessTriangle::Element::ROCK;  // of a killed target
    };

    // The kills of one attack, by element and in total.
    struct KillResult {
        static constexpr int elementCounts = 3;
        std::array<int, elementCounts> elementKills{};
        int totalKills = 0;

        void Init();
        // An element outside the three is not counted.
        void AddKill(WeaknessTriangle::Element element, int killCount);
        int GetCount(WeaknessTriangle::Element element) const;
    };

    // The parameters of an area query.
    struct HitOption {
        const AttackHitValues* attackHitValues = nullptr;
        engine::Vector2 padding;                // added to the box size
        engine::Vector3 castOrigin;             // the box centre
        Character* excludeCharacter = nullptr;  // its own hit box is skipped
        bool includeBlocking = false;
        bool canHitUnhittable = false;

        HitOption() = default;
        HitOption(const AttackHitValues* attackHitValues, engine::Vector2 padding, engine::Vector3 castOrigin,
                  Character* excludeCharacter, bool includeBlocking, bool canHitUnhittable);
        void Reset() {}
    };

    static constexpr int kBufferSize = 20;

    engine::Ref<Character> character;  // none on props
    bool canBeHit = true;

    // Every live hit box, in creation order (summons search it for targets).
    static const std::vector<engine::Ref<HitBox>>& hitboxPool();

    // --- Virtual operations ----------------------------------------------------------------------
    virtual bool CanBeAddedToHitList(bool canHitUnhittable, bool includeBlocking);
    virtual HitResult ReceiveDamage(const HitProperties& hitProperties);
    virtual void ShowDamage(int damage, DamageTextType damageTextType);

    // --- Area queries -------------------------------------------------------------------------
    // Non-allocating: overlap the box (size attackHitSize + padding, centre castOrigin) with the
    // "Characters" and "Obstacle" layers into raycastNonAlloc, then write resultHitBoxes slot by
    // slot: every slot is cleared first; slot i gets collider i's hit box when it has one, it is
    // not excludeCharacter's, its own tag is in filterTags (tag form) and it accepts the hit. A
    // fighter with several colliders in the box fills several slots.
    static void GetHitBoxesNonAlloc(std::span<engine::Collider2D*> raycastNonAlloc,
                                    std::span<HitBox*> resultHitBoxes, const HitOption& hitOption,
                                    const std::vector<std::string>& filterTags);
    static void GetHitBoxesNonAlloc(std::span<engine::Collider2D*> raycastNonAlloc,
                                    std::span<HitBox*> resultHitBoxes, const HitOption& hitOption);
    // The same overlap from an origin object and a facing, into a new list without duplicates;
    // no self-exclusion.
    static std::vector<HitBox*> GetHitBoxesNonAlloc(std::span<engine::Collider2D*> raycastNonAlloc,
                                                    const AttackHitValues* hitValues, engine::Vector2 padding,
                                                    engine::Transform* originTransform, bool isFlipped,
                                                    bool includeBlocking, bool canHitUnhittable);
    // Box casts of distance 0 on the default ray layers, into a new list without duplicates.
    static std::vector<HitBox*> GetHitBoxes(const AttackHitValues* hitValues, engine::Vector2 padding,
                                            Character* caster, bool includeSelf, bool includeBlocking,
                                            bool canHitUnhittable);
    static std::vector<HitBox*> GetHitBoxes(const AttackHitValues* hitValues, engine::Vector2 padding,
                                            engine::Vector3 castOrigin, Character* excludedCharacter,
                                            bool includeBlocking, bool canHitUnhittable);

    // --- Filters ------------------------------------------------------------------------------
    // The owner is the prop itself, or the fighter.
    static std::vector<HitBox*> GetHitBoxesWithParentTag(const std::string& tag,
                                                         std::span<HitBox* const> hitBoxes);
    // Hit boxes, not in exeptedHitBoxes (may be null), whose own tag is one of tags.
    static std::vector<HitBox*> GetHitBoxesWithParentTags(const std::vector<std::string>& tags,
                                                          std::span<HitBox* const> hitBoxes,
                                                          const std::vector<HitBox*>* exeptedHitBoxes);
    template <typename T>
    static std::vector<HitBox*> GetHitBoxesWithComponent(std::span<HitBox* const> hitBoxes);
    template <typename T>
    static T* GetComponentFromHitBoxes(std::span<HitBox* const> hitBoxes);
    template <typename T>
    static std::vector<T*> GetComponentsFromHitBoxes(std::span<HitBox* const> hitBoxes);
    template <typename T>
    static bool Contains(std::span<HitBox* const> hitBoxes, const T* component);

    // The size of the box collider on this object; zero without one.
    engine::Vector2 GetSize() const;
    // Moves the fighter at once by the vector; a prop is not moved.
    void Push(engine::Vector2 pushDirection);
    // A spark at the point, above quality level 1; addRandom has no effect.
    void ShowOnHitEffect(const OnHitEffect* onHitEffect, engine::Vector3 hitPosition, bool isFlipped,
                         bool addRandom);

    // The hit box of a collider: on its own object, else on its parent; none when switched off.
    static HitBox* OfCollider(const engine::Collider2D* collider);
    // The physics layers the non-allocating queries see.
    static int AttackLayerMask();

    void Awake() override;
    void OnDestroy() override;

protected:
    // Whether the fighter is one of the player's klonders (its damage numbers are PLAYER ones).
    static bool IsPlayerFighter(const Character* target);
};

template <typename T>
std::vector<HitBox*> HitBox::GetHitBoxesWithComponent(std::span<HitBox* const> hitBoxes) {
    std::vector<HitBox*> out;
    for (HitBox* h : hitBoxes)
        if (h && h->GetComponent<T>()) out.push_back(h);
    return out;
}

template <typename T>
T* HitBox::GetComponentFromHitBoxes(std::span<HitBox* const> hitBoxes) {
    for (HitBox* h : hitBoxes) {
        if (!h || !h->character) continue;
        if (T* t = h->character->template GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> HitBox::GetComponentsFromHitBoxes(std::span<HitBox* const> hitBoxes) {
    std::vector<T*> out;
    for (HitBox* h : hitBoxes) {
        if (!h || !h->character) continue;
        if (T* t = h->character->template GetComponent<T>()) out.push_back(t);
    }
    return out;
}

template <typename T>
bool HitBox::Contains(std::span<HitBox* const> hitBoxes, const T* component) {
    if (!component) return false;
    for (HitBox* h : hitBoxes) {
        if (!h || !h->character) continue;
        if (h->character->template GetComponent<T>() == component) return true;
    }
    return false;
}

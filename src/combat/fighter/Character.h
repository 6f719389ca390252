#pragma once
#include "combat/fighter/AttackType.h"
#include "combat/fighter/UncopiedEvent.h"
#include "core/rules/Direction2D.h"
#include "core/rules/StatsGrowthCurve.h"
#include "core/rules/WeaknessTriangle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/util/Math.h"

namespace engine {
class Transform;
}

class CharacterAction;
class CharacterMovement;
class HitBox;
class Item;
class OnHitEffect;
class Paperdoll;
class Vital;

// The fighter shared by the player's klonders, enemies and summons: identity and stats (level,
// element, facing, held item, hit points, the damage formula). Its partners on the same object
// are the action (combat state), the movement, the hit box, the knock-up controller, the
// animation facade and the HP vital.
class Character : public engine::Component {
public:
    // The output of the damage formula.
    struct Damage {
        int damage = 0;
        int airborneDamage = 0;  // always 0 from the base formula
        bool isCrit = false;
    };

    // The playable klonders.
    enum class CharacterName : int {
        TAVRIN = 0,
        MAYOR = 1,
        CHOWKAT = 2,
        CRIZY = 3,
        TAONG_G = 4,
        D3000 = 5,
        GEN_BANTAY = 6,
        GIRLY = 7,
    };
    static constexpr auto kCharacterNames = engine::MakeEnumNames<CharacterName>(
        "TAVRIN", "MAYOR", "CHOWKAT", "CRIZY", "TAONG_G", "D3000", "GEN_BANTAY", "GIRLY");

    static constexpr float minAttackSpeed = 0.5f;
    static constexpr float maxAttackSpeed = 2.5f;

    int level = 1;
    WeaknessTriangle::Element element = WeaknessTriangle::Element::ROCK;
    engine::Ref<CharacterAction> action;
    engine::Ref<CharacterMovement> movement;
    engine::Ref<HitBox> hitBox;
    engine::Ref<engine::Transform> onHitTransformPosition;  // where hit sparks appear
    // Sparks that stand in for an overridable hit spark: a hit on a sturdy fighter, a hit the
    // fragment armour absorbs and the hit that breaks it (CharacterAction::CheckSuperArmor).
    const OnHitEffect* redArmorOnHit = nullptr;
    const OnHitEffect* yellowArmorOnHit = nullptr;
    const OnHitEffect* yellowArmorOnBreak = nullptr;
    engine::Ref<Vital> hpVital;
    engine::Ref<Paperdoll> itemPaperdoll;
    StatsGrowthCurve hpStatGrowth;
    StatsGrowthCurve attackStatGrowth;
    int dropCount = 5;
    bool isFlipped = false;  // true = facing left
    UncopiedEvent<bool> OnFlipChange;
    engine::Ref<Item> item;  // none when empty
    float testAspdBonus = 0.0f;
    float computedAspd = 1.0f;

    bool hasItem() const { return static_cast<bool>(item); }
    // The held item as a component (its object is what gets thrown or dropped); none when empty.
    engine::Component* heldItemComponent() const;

    // --- Virtual operations (Player and Enemy override some) ----------------------------------
    virtual void SetLevel() {}
    // The HP vital at hpStatGrowth's value for the level, full.
    virtual void SetHP();
    // The paperdoll shows the held item; the item's own object is hidden.
    virtual void SetPickedUpItem();
    // False while down, thrown, invulnerable or dead.
    virtual bool CanBeHit(bool hitsAirborne);
    virtual bool TryBlockHit() { return true; }
    virtual void SetNewPosition(engine::Vector3 newPosition);
    // computedAspd = clamp(1 + testAspdBonus, 0.5, 2.5).
    virtual void ComputeAttackSpeed();
    // attackStatGrowth at the level.
    virtual int GetBaseAttack();
    // One of the player's klonders (Player says yes): its damage numbers show in the player's
    // colour and the camera shakes at its fall.
    virtual bool IsKlonder() const { return false; }
    // Hands the controls back on a revival and takes them at death; only the klonders have any.
    virtual void EnableController() {}
    virtual void DisableController() {}
    // Whether its controller lets it act now (a burst, an intro or a grab may have taken it);
    // a fighter without a controller always may.
    virtual bool HasControl() const { return true; }
    // The energy meter the combos fill; only the klonders have one.
    virtual Vital* GetEnergyVital() const { return nullptr; }

    // --- Facing -------------------------------------------------------------------------------
    void Flip(bool flip);
    // x > 0 faces right, x < 0 left, x = 0 keeps the facing.
    void FaceDirection(engine::Vector3 direction);
    void FaceDestination(engine::Vector3 destination);
    // Strictly in front along x; a point straight above or below is in front of neither side.
    bool IsFacingDirection(engine::Vector3 point) const;
    Direction2D GetFacingDirection() const;
    bool PointIsAtFront(engine::Vector2 contactPoint, engine::Vector2 facingVector, float threshold) const;

    // --- Stats --------------------------------------------------------------------------------
    float GetAttackSpeed() const { return computedAspd; }
    // max(1, int(power / 100 x base attack)) in single precision, then the action's crit.
    Damage GetDamage(int power, AttackType attackType);
    int GetTotalAttack() { return GetBaseAttack(); }
    int GetAddedAttack() const { return 0; }

    // --- Other --------------------------------------------------------------------------------
    // (count, position): coins a fighter drops. The stage's drop manager (stage/) is the one
    // listener, joined for the whole process when its code loads; it queues them on the drop
    // manager of the moment (none: nothing). Not cleared by the data wipe.
    using CoinDrop = engine::Event<int, engine::Vector3>;
    static CoinDrop& CoinsDropped();
    // dropCount coins at the fighter's position (CoinsDropped).
    void DropCoins();
    // Nothing without a bounds controller.
    void SetBounded(bool isBounded);
    // A spark near onHitTransformPosition (random offset within 0.1), above quality level 1.
    void ShowOnHitEffect(const OnHitEffect* onHitEffect);

    // SetLevel, SetHP, ComputeAttackSpeed. Calling it again restores full HP.
    void Start() override;
};

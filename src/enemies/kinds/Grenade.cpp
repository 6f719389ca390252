/*
 * Tracks the fighters standing in the blast area and hits them when the fuse goes off. The trigger
 * callbacks keep collidedCharacterList current; the animation event looks an attack up by id and
 * passes it to ActivateAttack, which deals the thrower's damage. Without a thrower the blast shows
 * its cast effects but hurts nobody.
 */
#include "enemies/kinds/Grenade.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "combat/props/StageHazzard.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/util/Log.h"

void Grenade::Start() {
    Item::Start();
    if (autoActive) Activate();
}

void Grenade::Activate() {
    if (animator) animator->SetTrigger("activate");
}

void Grenade::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || std::find(hitTags.begin(), hitTags.end(), other->gameObject()->tag()) == hitTags.end())
        return;
    Character* c = StageHazzard::CharacterOf(other);
    if (!c) return;
    // A fighter may enter with more than one collider; listing it twice would hit it twice.
    for (const engine::Ref<Character>& listed : collidedCharacterList)
        if (listed.get() == c) return;
    collidedCharacterList.emplace_back(c);
}

void Grenade::OnTriggerExit2D(engine::Collider2D* other) {
    Character* c = other ? StageHazzard::CharacterOf(other) : nullptr;
    // Expired references go too; when c is null, they are all that goes.
    std::erase_if(collidedCharacterList,
                  [c](const engine::Ref<Character>& listed) { return !listed || listed.get() == c; });
}

void Grenade::ActivateAttackEvent(const std::string& hitValuesId) {
    const AttackHitValues* values =
        engine::DataRegistry::Main().Find<AttackHitValues>(AttackHitValues::kType, hitValuesId);
    if (!values) {
        engine::Log::Warning("Grenade: no attack \"" + hitValuesId + "\"; the blast does nothing");
        return;
    }
    ActivateAttack(values);
}

void Grenade::ActivateAttack(const AttackHitValues* hitvalues) {
    if (!hitvalues) return;
    Character* thrower = throwerCharacter.get();
    hitvalues->SetOnCastFlairs(transform());
    engine::Log::Info("Grenade: " + (thrower ? thrower->name() + "'s" : std::string("a")) +
                      " grenade goes off");
    if (!thrower) return;
    // Worked out once, before the loop, so each target is sent the same damage.
    const Character::Damage damage =
        thrower->GetDamage(hitvalues->GetPowerDifficultyScaled(), hitvalues->attackType);
    bool landed = false;
    // A copy: a hit may end a fighter, and its leaving the trigger changes the list.
    const std::vector<engine::Ref<Character>> inside = collidedCharacterList;
    for (const engine::Ref<Character>& target : inside) {
        Character* c = target.get();
        if (!c || !c->hitBox) continue;
        HitBox::HitProperties hit;
        hit.Init();
        hit.damage = damage;
        // An enemy aloft behind a FlyingEnemyHitBox refuses such a hit.
        hit.hitsAirborne = false;
        hit.canBeBlocked = true;
        hit.sourceCharacter = thrower;
        hit.sourceTransform = transform();
        hit.onHitEffect = hitValues ? hitValues->GetOnHitEffect() : nullptr;
        // A refused hit brings no knock-up and does not count as landed.
        if (!c->hitBox->ReceiveDamage(hit).isHit) continue;
        landed = true;
        if (c->action) c->action->KnockUp(knockUpCurve);
    }
    // Played once at the grenade, however many fighters were hit.
    if (landed) hitvalues->SetOnHitFlairs(transform());
}

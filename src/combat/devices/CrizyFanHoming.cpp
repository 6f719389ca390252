/*
 * Steers a fan toward its target and damages the fighters inside it. Update refreshes the target's
 * position, turns the fan through RotateToTarget and counts down its life, while trigger events
 * keep collidedCharacters current. OnStart sets DealDamage repeating and fills hitProperties,
 * which the ticks then reuse instead of working out the damage each time. A tick strikes the
 * listed fighters one by one through the caster's action and reports them as one combined result.
 */
#include "combat/devices/CrizyFanHoming.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/props/StageHazzard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/util/Log.h"

void CrizyFanHoming::OnStart() {
    timer = timeToLive;
    collidedCharacters.clear();
    InvokeRepeating("DealDamage", 0.0f, hitInterval);
    SetScale();
    SetHitProperties();
}

void CrizyFanHoming::SetScale() {
    // Before its first physics step the body is still: the launch direction tells the flight.
    float vx = rb ? rb->velocity().x : 0.0f;
    if (vx == 0.0f) vx = direction.x;
    transform()->SetLocalScale(vx < 0.0f ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
}

void CrizyFanHoming::SetHitProperties() {
    // Reset first, because the damage and the on-hit effect below are filled in only when their
    // sources exist; otherwise they keep the values Init gives them.
    hitProperties.Init();
    Character* caster = casterCharacter.get();
    if (caster && attackHitValues)
        hitProperties.damage =
            caster->GetDamage(attackHitValues->GetPowerDifficultyScaled(), attackHitValues->attackType);
    hitProperties.sourceCharacter = caster;
    hitProperties.sourceTransform = transform();
    if (attackHitValues) hitProperties.onHitEffect = attackHitValues->GetOnHitEffect();
}

void CrizyFanHoming::SetTargetPosition() {
    // When the target is gone, targetPosition keeps its last value, so the fan still has a point
    // to steer by.
    if (engine::Transform* t = target.get()) targetPosition = t->position().xy();
}

void CrizyFanHoming::ReduceTimeToLive() {
    timer -= engine::Time::deltaTime();
    if (timer <= 0.0f) OnEnd();
}

void CrizyFanHoming::OnEnd() {
    Destroy(gameObject());
}

void CrizyFanHoming::Update() {
    SetTargetPosition();
    RotateToTarget();
    ReduceTimeToLive();
}

void CrizyFanHoming::TryAddCharacter(Character* character) {
    if (!character) return;
    // The tag tested is the character's own, which may differ from that of the collider that
    // touched the trigger.
    if (std::find(collidingTags.begin(), collidingTags.end(), character->tag()) == collidingTags.end())
        return;
    // A fighter can enter through more than one collider; a single entry keeps it to one strike
    // per tick.
    for (const engine::Ref<Character>& inside : collidedCharacters)
        if (inside.get() == character) return;
    collidedCharacters.emplace_back(character);
}

void CrizyFanHoming::TryRemoveCharacter(Character* character) {
    // Empty references are removed together with the leaving fighter.
    std::erase_if(collidedCharacters,
                  [character](const engine::Ref<Character>& c) { return !c || c.get() == character; });
}

void CrizyFanHoming::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::Log::Info(other->name());
    TryAddCharacter(StageHazzard::CharacterOf(other));
}

void CrizyFanHoming::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    if (Character* c = StageHazzard::CharacterOf(other)) TryRemoveCharacter(c);
}

void CrizyFanHoming::DealDamage() {
    Character* caster = casterCharacter.get();
    CharacterAction* action = caster ? caster->action.get() : nullptr;
    if (!action) return;
    int hitCount = 0;
    int totalDamage = 0;
    HitBox::KillResult kills;
    kills.Init();
    // A copy: a strike can end a fighter, and its leaving changes the list.
    const std::vector<engine::Ref<Character>> inside = collidedCharacters;
    for (const engine::Ref<Character>& ref : inside) {
        Character* c = ref.get();
        // Checked right before each strike, because an earlier strike in this loop may have ended
        // a fighter that the copied list still names.
        if (!c || !c->hitBox) continue;
        const HitBox::HitResult result = action->TryHit(c->hitBox.get(), attackHitValues, hitProperties);
        if (!result.isHit) continue;
        ++hitCount;
        totalDamage += result.damage;
        if (result.isKill) kills.AddKill(result.element, 1);
        // Reached only after a strike that landed, so a fighter whose TryHit reports no hit is not
        // knocked up.
        if (knocksUp && c->action) c->action->KnockUp(knockUpCurve);
    }
    // Two hits for 30 and 45 are reported once, as a count of 2 and a total of 75. A tick that
    // lands nothing breaks the attack counter instead, and that includes a tick with nobody
    // inside.
    if (hitCount == 0)
        action->BreakAttackCounter();
    else
        action->OnHasHitEffect(hitCount, totalDamage, kills, attackHitValues);
}

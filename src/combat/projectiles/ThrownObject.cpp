/*
 * Carries a thrown object along the x axis for a set time and turns the hit boxes it overlaps into
 * hits credited to the thrower. TryThrow stores direction and thrower, resets the state, builds
 * the hit and enables the component; from then on Update moves it, runs the hit test and calls
 * OnEnd once throwTimer is used up. collidedHitBoxes links these steps: a hit box on it is skipped
 * until the next throw clears the list. The test works in buffers owned by the thrower's action,
 * so without a thrower or an action nothing is struck.
 */
#include "combat/projectiles/ThrownObject.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "core/settings/GlobalSettings.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

Character* ThrownObject::thrownCharacter() const {
    return GetComponent<Character>();
}

bool ThrownObject::TryThrow(engine::GameObject* object, Direction2D throwDirection, Character* thrower,
                            HitBox* exemptedHitBox) {
    if (!object) return false;
    ThrownObject* thrown = object->GetComponentInChildren<ThrownObject>(true);
    if (!thrown) return false;
    // Direction and thrower go in before the calls below, because BuildHitProperties reads the
    // thrower and a subclass's ResetValues may rely on either.
    thrown->direction = throwDirection;
    thrown->throwerCharacter = thrower;
    thrown->ResetValues();
    // The hit belongs to this throw's thrower, not to whoever threw the object first.
    thrown->BuildHitProperties();
    thrown->SetEnabled(true);
    if (Character* c = thrown->thrownCharacter(); c && c->action) c->action->OnThrown(throwDirection);
    // Must follow ResetValues, which clears the list; added earlier, the exemption would be lost
    // and this hit box could be struck.
    if (exemptedHitBox) thrown->collidedHitBoxes.emplace_back(exemptedHitBox);
    return true;
}

void ThrownObject::BuildHitProperties() {
    // Set even without a thrower, since GetFreeDistance uses it as both the radius and the length
    // of its cast.
    halfWidth = hitValues ? hitValues->attackHitSize.x * 0.5f : 0.0f;
    hitProperties.Init();
    Character* thrower = throwerCharacter.get();
    if (!thrower) return;
    if (hitValues) {
        hitProperties.damage = thrower->GetDamage(hitValues->powerPercentage, hitValues->attackType);
        hitProperties.onHitEffect = hitValues->GetOnHitEffect();
    }
    hitProperties.sourceCharacter = thrower;
    hitProperties.sourceTransform = thrower->transform();
}

void ThrownObject::Start() {
    BuildHitProperties();
}

void ThrownObject::ResetValues() {
    throwTimer = throwDuration;
    collidedHitBoxes.clear();
    // A thrown fighter's own hit box counts as already struck, so the fighter can't hit itself in
    // flight.
    if (Character* c = thrownCharacter(); c && c->hitBox) collidedHitBoxes.emplace_back(c->hitBox);
}

void ThrownObject::SetFlipScale() {
    if (direction == Direction2D::RIGHT)
        transform()->SetLocalScale({1, 1, 1});
    else if (direction == Direction2D::LEFT)
        transform()->SetLocalScale({-1, 1, 1});
}

bool ThrownObject::HasCollided(const HitBox* hitBox) const {
    return std::any_of(collidedHitBoxes.begin(), collidedHitBoxes.end(),
                       [hitBox](const engine::Ref<HitBox>& h) { return h.get() == hitBox; });
}

float ThrownObject::GetFreeDistance(engine::Vector2 d) const {
    // The cast starts 0.1 ahead of the object, and the distance returned is measured from that
    // shifted point.
    const engine::Vector2 origin = transform()->position().xy() + d * 0.1f;
    const engine::RaycastHit2D hit =
        engine::Physics2D::CircleCast(origin, halfWidth, d, halfWidth, GlobalSettings::obstacleMask());
    // A clear path still yields only halfWidth, the length that was checked. With halfWidth 0.4, a
    // step of 0.5 in Update is cut to 0.4.
    if (!hit) return halfWidth;
    if (hit.collider->OverlapPoint(hit.centroid)) return 0.0f;
    return engine::Vector2::Distance(origin, hit.centroid);
}

void ThrownObject::Update() {
    // The hit test below goes by frame count, not elapsed time, so a stopped clock needs this
    // explicit exit.
    if (engine::Time::timeScale() == 0.0f || throwTimer <= 0.0f) return;
    const float dt = engine::Time::deltaTime();
    throwTimer -= dt;
    if (direction == Direction2D::LEFT || direction == Direction2D::RIGHT) {
        const engine::Vector2 d =
            direction == Direction2D::RIGHT ? engine::Vector2::right() : engine::Vector2::left();
        // A distance of 3 in 0.5 seconds is a speed of 6, so a frame of 0.02 seconds moves it
        // 0.12.
        float step = speed() * dt;
        if (isObstacleColliding) step = std::clamp(step, 0.0f, std::max(0.0f, GetFreeDistance(d)));
        if (step > 0.0f) transform()->SetPosition(transform()->position() + engine::Vector3(d * step));
    }
    // Runs after the move and before OnEnd, so the last frame of a flight can still strike.
    if (engine::Time::frameCount() % 3 == 0) DetectThrowCollision();
    if (throwTimer <= 0.0f) OnEnd();
}

void ThrownObject::DetectThrowCollision() {
    Character* thrower = throwerCharacter.get();
    CharacterAction* action = thrower ? thrower->action.get() : nullptr;
    if (!action || !hitValues) return;
    if (!action->HasNonAllocProperties()) action->InitializeNonAllocProperties();
    const engine::Vector3 origin =
        hitValues->GetWorldOrigin(transform()->position(), direction == Direction2D::LEFT);
    const HitBox::HitOption option(hitValues, engine::Vector2::zero(), origin, thrower, false, false);
    HitBox::GetHitBoxesNonAlloc(action->collider2DNonAlloc, action->hitBoxesNonAlloc, option, hitTags);

    int hitCount = 0;
    int totalDamage = 0;
    HitBox::KillResult kills;
    kills.Init();
    for (HitBox* target : action->hitBoxesNonAlloc) {
        if (!target || HasCollided(target)) continue;
        collidedHitBoxes.emplace_back(target);  // each target at most once per throw
        const HitBox::HitResult result = action->TryHit(target, hitValues, hitProperties);
        if (!result.isHit) continue;
        ++hitCount;
        // Adds up the damage handed out, not what the targets report: two hits of 15 count as 30.
        totalDamage += hitProperties.damage.damage;
        if (result.isKill) kills.AddKill(result.element, 1);
    }
    // Kept as the game plays it: a test that finds nobody breaks the thrower's combo.
    if (hitCount == 0)
        action->BreakAttackCounter();
    else
        action->OnHasHitEffect(hitCount, totalDamage, kills, hitValues);
}

void ThrownObject::OnEnd() {
    SetEnabled(false);
}

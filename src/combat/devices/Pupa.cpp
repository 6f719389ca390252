/*
 * Runs an egg from a timed fuse to one outcome: a hatched monster, a dropped item or a blast.
 * Start schedules Activate by name; Activate locks the egg and sets the animator trigger, and
 * OnExplode then picks the outcome by type. PupaBlastArea feeds collidedHitboxes from trigger
 * events, and the blast strikes whatever that list holds. activated_ and the hit count together
 * decide whether the egg still waits, and OnExplode does nothing until Activate has run.
 */
#include "combat/devices/Pupa.h"

#include <algorithm>

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/skills/SummonSkill.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/util/Log.h"

Pupa::HatchEvent& Pupa::Hatching() {
    static HatchEvent event;
    return event;
}

void Pupa::TrackLaying(SummonSkill& skill) {
    // The handler keeps a Ref and tests it on each call, so a laying whose skill reads as null
    // leaves the egg untouched.
    engine::Ref<SummonSkill> laying(&skill);
    skill.onSummonEventHandler.Add(
        [laying](engine::GameObject* laid) {
            SummonSkill* s = laying.get();
            Pupa* pupa = laid ? laid->GetComponent<Pupa>() : nullptr;
            if (!s || !pupa) return;
            pupa->layingSkill = s;
            if (!pupa->parentCharacter) pupa->parentCharacter = s->caster;
        },
        &skill);
}

void Pupa::Start() {
    if (activationTime == -1.0f) return;
    Invoke("Activate", activationTime);
    // With the defaults of 5 and 1 the blinking starts at 4. A blink longer than the fuse, say 2
    // on a fuse of 1, would give -1 and is clamped to start at 0.
    if (pupaType == PupaType::EXPLODING)
        Invoke("StartBlink", std::max(0.0f, activationTime - blinkingDuration));
}

void Pupa::StartBlink() {
    if (!IsWaiting()) return;
    if (animator) animator->SetTrigger("blink");
}

void Pupa::Activate() {
    CancelInvoke("Activate");
    CancelInvoke("StartBlink");
    if (!IsWaiting()) return;
    // Must be set before the direct OnExplode call below, which returns at once while this is
    // false.
    activated_ = true;
    Disable();
    if (particleSystem) particleSystem->SetActive(true);
    if (animator && animator->runtimeAnimatorController())
        animator->SetTrigger("activate");
    else
        OnExplode();  // no clip to end in it
}

void Pupa::Disable() {
    SetEnabled(false);
    canBeHit = false;
    if (boxCollider) boxCollider->SetEnabled(false);
}

void Pupa::OnExplode() {
    if (!activated_) return;
    if (pupaType == PupaType::SUMMONING) {
        if (pupaCharacter)
            CreatePupaCharacter();
        else
            DropItem();
        return;
    }
    if (hitValues) hitValues->SetOnCastFlairs(transform());
    if (explosion) explosion->SetActive(true);
    DealDamageToCollided();
}

void Pupa::DealDamageToCollided() {
    Character* parent = parentCharacter.get();
    if (!hitValues || !parent || !parent->action) return;
    hitValues->SetOnCastFlairs(transform());
    HitBox::HitProperties hit;
    hit.Init();
    // The damage is worked out once, from the parent's state at the blast, and the same blow is
    // offered to each body inside.
    hit.damage = parent->GetDamage(hitValues->GetPowerDifficultyScaled(), hitValues->attackType);
    hit.sourceCharacter = parent;
    hit.sourceTransform = transform();
    hit.onHitEffect = hitValues->GetOnHitEffect();
    // One flag for the whole blast: three bodies hit still raise the on-hit flairs a single time,
    // and none are raised if no blow lands.
    bool landed = false;
    // A copy: a blow may end a body, and its leaving changes the list.
    const std::vector<engine::Ref<HitBox>> inside = collidedHitboxes;
    for (const engine::Ref<HitBox>& box : inside) {
        HitBox* target = box.get();
        if (!target) continue;
        if (parent->action->TryHit(target, hitValues, hit).isHit) landed = true;
    }
    if (landed) hitValues->SetOnHitFlairs(transform());
}

void Pupa::CreatePupaCharacter() {
    const engine::Vector3 at = transform()->position();
    engine::GameObject* copy = engine::Object::Instantiate(pupaCharacter, at, engine::Quaternion::identity(),
                                                           SummonSkill::ActiveSection());
    if (!copy) return;
    copy->SetActive(true);
    Character* monster = copy->GetComponent<Character>();
    if (monster) {
        monster->SetNewPosition(at);
        Hatching().Invoke(monster, addLevel);
        if (CharacterAction* action = monster->action.get()) {
            if (AnimationController* animation = action->animationController.get()) {
                animation->TriggerDown();
                animation->TriggerGetUp();
            }
            // The newcomer is protected for as long as its get-up clip lasts; without such a clip
            // the timer is set to 0.
            const engine::AnimationClip* getUp =
                action->actionClips ? action->actionClips->getUpClip : nullptr;
            action->SetInvulnerableTimer(getUp ? getUp->length : 0.0f);
        }
    }
    engine::Log::Info("Pupa: " + copy->name() + " hatches");
    // These last steps use the copied object itself, so they also run for a template that has no
    // Character.
    if (isObjective) TryAddToObjectives(copy);
    // countsToLimit alone is not enough: an egg without a layingSkill has no summons list to join.
    if (countsToLimit && layingSkill) layingSkill->summons.emplace_back(copy);
}

void Pupa::TryAddToObjectives(engine::GameObject* objective) {
    if (BattleState::RunningStage* stage = BattleState::CurrentStage()) stage->AddToObjectives(objective);
}

HitBox* Pupa::CollidingHitBox(const engine::Collider2D* other) const {
    if (!other) return nullptr;
    const engine::GameObject* go = other->gameObject();
    // The tag is tested on the collider's own object, even when the HitBox is then found on its
    // parent.
    if (std::find(collisionTags.begin(), collisionTags.end(), go->tag()) == collisionTags.end())
        return nullptr;
    if (auto* own = go->GetComponent<HitBox>()) return own;
    engine::Transform* parent = go->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<HitBox>() : nullptr;
}

void Pupa::TryAddCollidedHitBox(HitBox* hitBox) {
    if (!hitBox) return;
    // Each HitBox is listed once, since the blast loop would strike a second entry again.
    for (const engine::Ref<HitBox>& listed : collidedHitboxes)
        if (listed.get() == hitBox) return;
    collidedHitboxes.emplace_back(hitBox);
}

void Pupa::TryRemoveCollidedHitBox(HitBox* hitBox) {
    // Entries whose body is gone are swept out on the same pass, so a call with null still tidies
    // the list.
    std::erase_if(collidedHitboxes,
                  [hitBox](const engine::Ref<HitBox>& listed) { return !listed || listed.get() == hitBox; });
}

engine::Vector3 Pupa::GetOnHitPosition(engine::Transform* /*sourceTransform*/) {
    return transform()->position() + engine::Vector3(0.0f, 0.7f, 0.0f);
}

// activated_ is left alone here: for an egg broken while waiting it stays false, so a late
// OnExplode call still returns early.
void Pupa::OnBreak() {
    CancelInvoke("Activate");
    CancelInvoke("StartBlink");
    if (animator) animator->SetTrigger("break");
    Disable();
}

void PupaBlastArea::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Pupa* p = pupa.get()) p->TryAddCollidedHitBox(p->CollidingHitBox(other));
}

void PupaBlastArea::OnTriggerExit2D(engine::Collider2D* other) {
    if (Pupa* p = pupa.get()) p->TryRemoveCollidedHitBox(p->CollidingHitBox(other));
}

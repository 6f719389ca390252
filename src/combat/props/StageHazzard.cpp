/*
 * Freezes the hazard's animation for the delay, then lets it run so that its events can call
 * HitTargets. The trigger callbacks turn colliders into fighters through CharacterOf and keep
 * collidedCharacterList, the list HitTargets walks. The hit cooldown lives in TimeoutControl under
 * the fighter's hit box object, not in the hazard, which is how separate hazards come to share it.
 */
#include "combat/props/StageHazzard.h"

#include <algorithm>

#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/HitBox.h"
#include "core/rules/TimeoutControl.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

void StageHazzard::OnStart() {
    if (animator) animator->SetSpeed(0.0f);
    // Called by name: the string has to match the entry in KLONDERS_METHODS.
    Invoke("StartAnimation", delay);
}

void StageHazzard::StartAnimation() {
    if (animator) animator->SetSpeed(1.0f);
}

void StageHazzard::HitTargets() {
    if (BattleState::Paused()) return;
    HitBox::HitProperties hit;
    hit.Init();
    hit.damage.damage = GetDamage();
    hit.sourceTransform = transform();
    // One timer kind for every hazard: standing in two of them does not double the hits.
    auto cooldown = TypeTimeout::Of<StageHazzard>(kCooldown);
    // A hit may kill, and a death may change the list: walk a copy.
    const std::vector<engine::Ref<Character>> inside = collidedCharacterList;
    for (const engine::Ref<Character>& ref : inside) {
        Character* character = ref.get();
        HitBox* hitBox = character ? character->hitBox.get() : nullptr;
        if (!hitBox || !hitBox->canBeHit) continue;
        if (TimeoutControl::GetTimeout(hitBox->gameObject(), *cooldown) > 0.0f) continue;
        // The timer starts only after a hit that landed, so a refused one can be tried again at
        // the next event. After a hit at 0 s, an event at 0.5 s is skipped and one at 1 s may hit.
        if (!hitBox->ReceiveDamage(hit).isHit) continue;
        TimeoutControl::AddTimeout(hitBox->gameObject(), cooldown);
        CharacterAction* action = character->action.get();
        if (action && action->IsKnockedUpByHazards()) action->KnockUp(knockUpCurve);
    }
}

int StageHazzard::GetDamage() {
    const BattleState::RunningStage* stage = BattleState::CurrentStage();
    return stage ? 2 * stage->StageLevel() : 0;
}

void StageHazzard::OnEnter(Character* character) {
    if (!character) return;
    if (std::find(hitTags.begin(), hitTags.end(), character->tag()) == hitTags.end()) return;
    // Several colliders can resolve to one fighter, on its own object or on a child, so a second
    // entry is ignored.
    for (const engine::Ref<Character>& c : collidedCharacterList)
        if (c.get() == character) return;
    collidedCharacterList.emplace_back(character);
}

void StageHazzard::OnExit(Character* character) {
    // References that have gone empty are dropped on the same pass.
    std::erase_if(collidedCharacterList,
                  [character](const engine::Ref<Character>& c) { return !c || c.get() == character; });
}

Character* StageHazzard::CharacterOf(const engine::Collider2D* collider) {
    if (!collider) return nullptr;
    const engine::GameObject* go = collider->gameObject();
    if (!go->CompareTag("Player") && !go->CompareTag("Enemy")) return nullptr;
    if (auto* own = go->GetComponent<Character>()) return own;
    // Only the direct parent is searched, so a collider nested deeper finds no fighter.
    engine::Transform* parent = go->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<Character>() : nullptr;
}

void StageHazzard::Awake() {
    // OnStart needs the animator found here.
    if (!animator) animator = GetComponent<engine::Animator>();
}

void StageHazzard::Start() {
    OnStart();
}

void StageHazzard::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Character* c = CharacterOf(other)) OnEnter(c);
}

void StageHazzard::OnTriggerExit2D(engine::Collider2D* other) {
    if (Character* c = CharacterOf(other)) OnExit(c);
}

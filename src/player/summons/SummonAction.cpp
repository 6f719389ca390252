/*
 * Carries out a summon's attacks: DoAttack collects the hit boxes its attack covers, keeps those
 * under the controller's first tag and passes them to HitTargets, TryHit deals the damage to a
 * box, and OnHasHitEffect forwards the result to the summoner.
 */
#include "player/summons/SummonAction.h"

#include "combat/hits/AttackHitValues.h"
#include "combat/skills/CoolingDownSkill.h"
#include "engine/core/GameObject.h"
#include "player/summons/CharacterController.h"

void SummonAction::Awake() {
    // A controller assigned beforehand is kept.
    if (!controller) controller = GetComponent<CharacterController>();
}

bool SummonAction::IsInAttackRange(Character* target) {
    return CoolingDownSkill::Reaches(basicAttackHitValues, character(), target);
}

void SummonAction::DoAttack(const AttackHitValues* attackHitValues) {
    const CharacterController* brain = controller.get();
    // The list must hold an entry because its front is read below. Further tags only widen what
    // the controller may target; they add no hits here.
    if (!attackHitValues || !brain || brain->targets.empty() || !character()) return;
    const std::vector<HitBox*> found =
        HitBox::GetHitBoxes(attackHitValues, engine::Vector2::zero(), character(), false, true, false);
    const std::vector<HitBox*> hits = HitBox::GetHitBoxesWithParentTag(brain->targets.front().tag, found);
    HitTargets(hits, attackHitValues, GetHitProperties(attackHitValues));
}

HitBox::HitResult SummonAction::TryHit(HitBox* hitBox, const AttackHitValues*,
                                       const HitBox::HitProperties& hitProperties) {
    return hitBox ? hitBox->ReceiveDamage(hitProperties) : HitBox::HitResult{};
}

void SummonAction::OnHasHitEffect(int hitCount, int totalDamageDealt, const HitBox::KillResult& killResult,
                                  const AttackHitValues* attackHitValues) {
    // Without a summoner or its action the report is dropped, while the damage already dealt
    // stands.
    Character* summoner = summonerCharacter.get();
    if (summoner && summoner->action)
        summoner->action->OnHasHitEffect(hitCount, totalDamageDealt, killResult, attackHitValues);
}

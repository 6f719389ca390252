/*
 * Draws attackCounter at random from the number of attack clips, or sets 0 without any, before the
 * base attack runs.
 */
#include "enemies/kinds/SigaAction.h"

#include "combat/animation/ActionClips.h"
#include "engine/util/Random.h"

void SigaAction::Attack() {
    const int clips = actionClips ? static_cast<int>(actionClips->mAttackClips.size()) : 0;
    attackCounter = clips > 0 ? engine::Random::Range(0, clips) : 0;
    EnemyAction::Attack();
}

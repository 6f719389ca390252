// One klonder attack landing on 20 enemies: the hit query into the action's buffers, the outgoing
// hit, and 20 times the receiving side (element rule, HP, damage number, hit reaction, armour
// bookkeeping), then the hit report.
#include <benchmark/benchmark.h>

#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "combat/vitals/PlayerHpVital.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyHpVital.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/util/Log.h"
#include "player/Player.h"
#include "player/PlayerAction.h"

using namespace engine;

namespace {

// Builds one fighter for either side: the type arguments choose the player or the enemy set of
// components, and the tag tells the sides apart. All components are added before any wiring,
// because the pointers run both ways: the character holds the action, and the hit box and the
// knock-up controller point back to the character. The action is returned because the attack is
// started from it.
template <class TCharacter, class TAction, class TVital>
TAction* MakeFighter(const char* name, Vector2 at, const char* tag) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->SetLayer(LayerMask::NameToLayer("Characters"));
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* c = go->AddComponent<TCharacter>();
    auto* a = go->AddComponent<TAction>();
    auto* m = go->AddComponent<CharacterMovement>();
    auto* k = go->AddComponent<KnockUpController>();
    auto* h = go->AddComponent<HitBox>();
    auto* v = go->AddComponent<TVital>();
    c->action = a;
    c->movement = m;
    c->hitBox = h;
    c->hpVital = v;
    c->attackStatGrowth.maxLevel = 1;
    c->attackStatGrowth.firstLevelValue = 40;
    c->hpStatGrowth.maxLevel = 1;
    // The same targets take a hit in every iteration, so the pool has to outlast the whole run; a
    // target that died would leave less work for later iterations.
    c->hpStatGrowth.firstLevelValue = 1000000000;
    h->character = c;
    a->knockUpController = k;
    k->character = c;
    return a;
}

void BM_DoAttackOn20Targets(benchmark::State& state) {
    Engine::ResetForTests();
    Log::SetEchoToStderr(false);
    auto* klonder = MakeFighter<Player, PlayerAction, PlayerHpVital>("Klonder", {0, 0}, "Player");
    std::vector<EnemyAction*> enemies;
    // x runs from 0.5 to 2.4 and y cycles through five rows from 0 to 0.2, so i = 7 stands at
    // (1.2, 0.1). A 4 by 2 hit area centred 2.3 to the right covers x 0.3 to 4.3, which takes in
    // all twenty.
    for (int i = 0; i < 20; ++i)
        enemies.push_back(MakeFighter<Enemy, EnemyAction, EnemyHpVital>(
            "Grunt", {0.5f + 0.1f * static_cast<float>(i), 0.05f * static_cast<float>(i % 5)}, "Enemy"));
    // One untimed frame, so that start-up work is not charged to the first measured attack.
    Engine::StepFrames(1, 1.0f / 60.0f);

    AttackHitValues hit;
    hit.powerPercentage = 100;
    hit.attackHitSize = {4, 2};
    hit.rightFacingOffset = 2.3f;  // clear of the attacker itself
    for (auto _ : state) {
        klonder->DoAttack(&hit);
        benchmark::ClobberMemory();
    }
    int hits = 0;
    // Counts the filled slots the last attack left in the attacker's buffer. A reading other than
    // 20 means the timing is for a different crowd.
    for (HitBox* h : klonder->hitBoxesNonAlloc) hits += h ? 1 : 0;
    state.counters["targets"] = hits;
    Engine::ResetForTests();
    Log::SetEchoToStderr(true);
}
BENCHMARK(BM_DoAttackOn20Targets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

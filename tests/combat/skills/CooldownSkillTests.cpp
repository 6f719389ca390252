// The skill layer: stacks and cooldowns, the difficulty gate, what holds a cooldown, the state
// machine swap, summon limits and counts, and where summons appear.
#include <gtest/gtest.h>

#include <set>

#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/BattleState.h"
#include "combat/skills/AutoSkillActivator.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonPosition.h"
#include "combat/skills/SummonSkill.h"
#include "enemies/EnemyController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/util/Random.h"
#include "flow/GameManager.h"
#include "player/Player.h"
#include "player/input/PlayerController.h"
#include "support/ArenaFixture.h"
#include "support/engine/EngineFixture.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using SkillTest = EngineFixture;

// Sets the cooldown and nothing else, so a test that needs a caster, stacks or a difficulty
// assigns it afterwards on the returned skill. The skill sits alone on its object, without a
// fighter.
CoolingDownSkill* BareSkill(float cooldown) {
    auto* skill = GameObject::Create("Skill")->AddComponent<CoolingDownSkill>();
    skill->cooldown = cooldown;
    return skill;
}

// A play area of 8 x 4 centred on (2, 1).
AreaBounds* MakeArea() {
    // The edges used by the placement tests follow from this: x runs from 2 - 4 = -2 to 2 + 4 = 6,
    // and y from 1 - 2 = -1 to 1 + 2 = 3.
    GameObject* go = GameObject::Create("Play Area");
    go->transform()->SetPosition({2.0f, 1.0f, 0.0f});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({8.0f, 4.0f});
    box->SetIsTrigger(true);
    auto* area = go->AddComponent<AreaBounds>();
    area->bounds = box;
    return area;
}

// A summon skill of a plain "minion" template.
SummonSkill* MinionSkill(int count) {
    // Registered again on each call under the same name, so a test may build several summoners.
    // Equal count and maxCount make the number of summons fixed until a test changes one of them.
    engine::Templates::Register("minion", [] { return GameObject::Create("Minion"); });
    auto* skill = GameObject::Create("Summoner")->AddComponent<SummonSkill>();
    skill->summonTemplates = {engine::Template("minion")};
    skill->count = count;
    skill->maxCount = count;
    return skill;
}

}  // namespace

TEST_F(SkillTest, ThreeStacksAreUsedInARowAndComeBackTogetherWhenTheCooldownEnds) {
    // No game manager here: the stack is counted all the same.
    CoolingDownSkill* skill = BareSkill(2.0f);
    skill->hasStack = true;
    // The current stack and its ceiling are set together, because the ceiling is what the stack
    // returns to when the cooldown ends.
    skill->stack = skill->maxStack = 3;
    for (int use = 1; use <= 3; ++use) {
        ASSERT_TRUE(skill->CanBeUsed()) << "use " << use;
        skill->Activate();
        EXPECT_EQ(skill->isCoolingDown(), use == 3) << "only the last use starts the cooldown";
    }
    EXPECT_FALSE(skill->CanBeUsed());
    Step(60);  // 1 s of the 2
    EXPECT_FALSE(skill->CanBeUsed());
    EXPECT_EQ(skill->stack, 0);
    // 121 frames in all, one beyond the 120 that make 2 s, so the result does not hang on the
    // exact frame in which the countdown reaches zero.
    Step(61);
    EXPECT_TRUE(skill->CanBeUsed());
    EXPECT_EQ(skill->stack, 3) << "all three at once";

    // A stack spent without its cooldown (a caster's own bookkeeping) is refused, manager or not.
    skill->stack = 0;
    EXPECT_FALSE(skill->CanBeUsed());
}

TEST_F(SkillTest, AHardSkillIsUsedOnlyOnHardStagesAndAnyWithoutAGameManager) {
    CoolingDownSkill* skill = BareSkill(1.0f);
    skill->difficulty = 2;
    // Asked before the manager exists and again after, on the same skill: the stage difficulty has
    // to be looked up at each CanBeUsed, not stored when the skill is made.
    EXPECT_TRUE(skill->CanBeUsed()) << "a scene started on its own skips the difficulty";
    auto* manager = GameObject::Create("Game Manager")->AddComponent<GameManager>();
    for (const auto& [difficulty, usable] : {std::pair{0, false}, {1, false}, {2, true}}) {
        manager->stageDifficulty = difficulty;
        EXPECT_EQ(skill->CanBeUsed(), usable) << "difficulty " << difficulty;
    }
    // The stage difficulty is still 2 from the last pass, which lets this skill through, so the
    // refusal comes from the lock alone.
    skill->isUnlocked = false;
    EXPECT_FALSE(skill->CanBeUsed());
}

TEST_F(SkillTest, ThePauseHoldsTheCooldown) {
    CoolingDownSkill* skill = BareSkill(1.0f);
    skill->Activate();
    // The flag is shared by the whole battle and has to be put back before the later steps. The
    // 120 frames are twice the 1 s cooldown, so a countdown that ignored the pause would have
    // finished.
    BattleState::Paused() = true;
    Step(120);
    BattleState::Paused() = false;
    EXPECT_FLOAT_EQ(skill->cdTime, 1.0f);
    Step(61);
    EXPECT_FALSE(skill->isCoolingDown());
}

TEST_F(SkillTest, ALimitOfTwoCountsSwitchedOffSummonsOnlyWithoutCountActiveOnly) {
    for (bool activeOnly : {true, false}) {
        SCOPED_TRACE(activeOnly ? "countActiveOnly" : "every summon");
        SummonSkill* skill = MinionSkill(2);
        // With no cooldown, the answers of CanBeUsed below depend on the summon limit alone.
        skill->cooldown = 0.0f;
        skill->hasLimit = true;
        skill->summonLimitCount = 2;
        skill->countActiveOnly = activeOnly;
        ASSERT_TRUE(skill->CanBeUsed());
        skill->Activate();
        // CountSummon(false) includes switched-off summons and CountSummon(true) leaves them out.
        // After the two are switched off the counts are 2 and 0 against a limit of 2, so only the
        // skill with countActiveOnly has room again.
        ASSERT_EQ(skill->CountSummon(false), 2);
        EXPECT_FALSE(skill->CanBeUsed());
        for (const auto& s : skill->summons) s->SetActive(false);
        EXPECT_EQ(skill->CountSummon(true), 0);
        EXPECT_EQ(skill->CanBeUsed(), activeOnly);
        // Destroy is followed by a frame so that the removal has taken effect before the limit is
        // asked again.
        for (const auto& s : skill->summons) engine::Object::Destroy(s.get());
        Step();
        EXPECT_TRUE(skill->CanBeUsed()) << "destroyed summons never count";
        EXPECT_EQ(skill->summons.size(), 2u) << "the list keeps them, read as empty";
    }
}

TEST_F(SkillTest, ARandomCountRunsFromCountUpToMaxCountLeftOut) {
    struct Case {
        int count, maxCount;
        std::set<int> allowed;
    };
    // Equal ends still give that number, 3. From 1 to 3 the draw gives 1 or 2, because the upper
    // end is excluded once the ends differ.
    for (const Case& c : {Case{3, 3, {3}}, Case{1, 3, {1, 2}}}) {
        SummonSkill* skill = MinionSkill(c.count);
        skill->maxCount = c.maxCount;
        skill->randomCount = true;
        std::set<int> seen;
        // If both values are equally likely, 40 draws miss one of them about twice in 2^40 runs.
        // StartSummon is called directly, so the cooldown does not come into it.
        for (int i = 0; i < 40; ++i) {
            // The list keeps growing over the 40 calls, so the size of one draw is the difference
            // between the counts before and after it.
            const int before = skill->CountSummon(false);
            skill->StartSummon();
            seen.insert(skill->CountSummon(false) - before);
        }
        EXPECT_EQ(seen, c.allowed) << c.count << " to " << c.maxCount;
    }
}

TEST_F(SkillTest, SummonsAreCreatedBeforeTheCooldownAndTellTheirListeners) {
    SummonSkill* skill = MinionSkill(1);
    skill->cooldown = 3.0f;
    auto* position = skill->gameObject()->AddComponent<SummonPosition>();
    position->type = SummonPosition::PositionType::RANDOM_IN_BOUNDS;
    skill->summonPosition = position;
    // The area is made after the position and never handed to it, so the position has to find it
    // by itself when the summon is placed.
    MakeArea();
    std::vector<GameObject*> told;
    skill->onSummonEventHandler.Add([&](GameObject* go) {
        // Checked inside the callback: a listener may rely on the summon being switched on by the
        // time it is told.
        EXPECT_TRUE(go->activeSelf());
        told.push_back(go);
    });
    skill->Activate();
    // No frame has passed since Activate, so the summon, the event and the start of the cooldown
    // all belong to that one call.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], skill->summons[0].get());
    EXPECT_TRUE(skill->isCoolingDown());
    const Vector2 p = told[0]->transform()->position().xy();
    EXPECT_TRUE(p.x >= -2.0f && p.x <= 6.0f && p.y >= -1.0f && p.y <= 3.0f) << p.x << ", " << p.y;
}

TEST_F(SkillTest, PlacementRulesStayWhereTheyShould) {
    MakeArea();  // x from -2 to 6, y from -1 to 3
    auto* position = GameObject::Create("Place")->AddComponent<SummonPosition>();
    // A fixed seed gives the same draws on each run, so the checks on both sides below cannot fail
    // by chance now and then.
    engine::Random::InitState(7);

    position->type = SummonPosition::PositionType::RANDOM_OUT_BOUNDS;
    // Outside the area, the x spacing is a distance beyond the left or right edge, and its minimum
    // of 0.1 keeps a point off the edge itself. The y spacing is an offset from the centre: 1 -
    // 0.5 to 1 + 0.5.
    position->minSpacing = {0.1f, -0.5f};
    position->maxSpacing = {1.0f, 0.5f};
    bool left = false, right = false;
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = position->GetPosition();
        ASSERT_TRUE(p.x < -2.0f || p.x > 6.0f) << "inside at x " << p.x;
        EXPECT_TRUE(p.y >= 0.5f && p.y <= 1.5f) << p.y;
        (p.x < 0.0f ? left : right) = true;
    }
    EXPECT_TRUE(left && right);

    // An inset wider than half the area: its centre on that axis, never a range turned round.
    position->type = SummonPosition::PositionType::RANDOM_IN_BOUNDS;
    // On x the inset would give a range from -2 + 5 = 3 to 6 - 5 = 1, which is reversed, so the
    // centre 2 is used. On y it leaves a proper range, -0.5 to 2.5.
    position->minSpacing = position->maxSpacing = {5.0f, 0.5f};
    for (int i = 0; i < 20; ++i) {
        const engine::Vector3 p = position->GetPosition();
        EXPECT_FLOAT_EQ(p.x, 2.0f);
        EXPECT_TRUE(p.y >= -0.5f && p.y <= 2.5f) << p.y;
    }

    // A type that matches no placement rule gives the origin, even though an area is present.
    position->type = static_cast<SummonPosition::PositionType>(9);
    EXPECT_EQ(position->GetPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(SkillTest, AnActivatorFoundSwitchedOffStopsForGood) {
    CoolingDownSkill* skill = BareSkill(0.0f);
    auto* activator = skill->gameObject()->AddComponent<AutoSkillActivator>();
    activator->skill = skill;
    activator->initialDelay = 0.5f;
    activator->minActivationTime = activator->maxActivationTime = 0.5f;
    skill->hasStack = true;
    // Plenty of stacks and no cooldown: the skill itself never holds the activator back, and each
    // use shows as one stack less.
    skill->stack = skill->maxStack = 100;
    // 40 frames are about 0.67 s, past the first use at 0.5 s and short of the second, due near 1
    // s.
    Step(40);
    EXPECT_EQ(skill->stack, 99) << "the first use after the initial delay";
    activator->gameObject()->SetActive(false);
    // Time runs on to about 1.33 s, so the second use falls due while the object is off. The 4 s
    // after it is switched on again would have room for several uses if the chain resumed.
    Step(40);
    activator->gameObject()->SetActive(true);
    Step(240);
    EXPECT_EQ(skill->stack, 99) << "the chain ended while it was off";
}

// --- On a real caster ---------------------------------------------------------------------------

using CasterSkillTest = ArenaFixture;

TEST_F(CasterSkillTest, AFrozenCasterKeepsItsCooldownAndTheResetFindsTheOriginalStateMachine) {
    ArenaFighter klonder = arena.ActiveKlonder();
    ArenaFighter enemy = arena.Enemies().at(0);
    // The player's fighter and an enemy keep their control flag in different controllers, and the
    // cooldown has to respect both.
    for (ArenaFighter* f : {&klonder, &enemy}) {
        auto* skill = f->body->AddComponent<CoolingDownSkill>();
        skill->caster = f->character;
        skill->cooldown = 1.0f;
        skill->Activate();
        if (f == &klonder)
            f->controller()->hasControl = false;
        else
            f->body->GetComponent<EnemyController>()->hasControl = false;
        // 1.5 s, longer than the whole cooldown, yet nothing may be taken off it while the caster
        // has no control.
        Step(90);
        EXPECT_FLOAT_EQ(skill->cdTime, 1.0f) << f->body->name();
        f->character->EnableController();
        if (f == &enemy) f->body->GetComponent<EnemyController>()->hasControl = true;
        Step(61);
        EXPECT_FALSE(skill->isCoolingDown()) << f->body->name();
    }

    auto* skill = klonder.body->AddComponent<CoolingDownSkill>();
    skill->caster = klonder.character;
    skill->cooldown = 0.0f;
    skill->customAnimController = engine::DataRegistry::Main().FindShared<engine::AnimatorController>(
        engine::AnimatorController::kType, "grunt");
    ASSERT_TRUE(skill->customAnimController);
    // Taken before the first use, since Activate replaces the animator's controller with the
    // skill's own.
    const auto original = klonder.animator->runtimeAnimatorController();
    skill->Activate();
    // The second use finds the custom controller already in place. If it were remembered as the
    // one to return to, the reset below would leave the fighter on it.
    skill->Activate();  // a second use before the move ended
    EXPECT_EQ(klonder.animator->runtimeAnimatorController(), skill->customAnimController);
    skill->ResetAnimatorController();
    EXPECT_EQ(klonder.animator->runtimeAnimatorController(), original);
}

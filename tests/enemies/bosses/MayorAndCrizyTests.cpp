/*
 * Drives the two bosses by hand, calling Attack, StartSpecial and OnFlinch directly and stepping
 * the engine in between, then reads timers, cooldowns, summons and charge flags. The common
 * fixture holds the hit values, clips, templates and klonder that both bosses use, and each boss's
 * own fixture builds its fighter on top. Skills are attached test by test, so a decision depends
 * only on what that test gave the boss. The usual order is boss, skills, target, one Step, then
 * the first decision.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/devices/CrizyFanHoming.h"
#include "combat/feedback/BlackMask.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonSkill.h"
#include "core/events/ProgressEvents.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHpVital.h"
#include "enemies/bosses/CrizyEnemyAction.h"
#include "enemies/bosses/MayorEnemyAction.h"
#include "enemies/kinds/ComboEnemyAction.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "flow/GameManager.h"
#include "player/Player.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_fixture;

namespace {

// The slams and charge attacks a boss plays, counted.
template <class TBoss>
struct Counting : TBoss {
    int chargeAttacks = 0;
    // Counts first and then runs the real method, so the boss behaves as it would without the
    // wrapper. The override works only while ChargeAttack stays virtual in TBoss.
    void ChargeAttack() override {
        ++chargeAttacks;
        TBoss::ChargeAttack();
    }
};

class TwoBossesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The tests write stageDifficulty through GameManager::instance, so the manager must exist
        // before a test body runs.
        GameManager::CreateInstance();
        reach = MakeHitValues(100, {3, 2}, 1.5f);  // 3 ahead of the boss
        // Half a second is the a = 0.5 of the slam timings below; another length moves the
        // expected times of the triple slam.
        chargeClip = clips.Add("charge_attack", 0.5f);
        clips.actionClips.chargeAttackClip = chargeClip;
        // A puppet or a thug: a body with a controller, summoned by a skill.
        Templates::Register("test/thug", [] {
            // Both components are disabled so that a summoned body takes no decisions of its own.
            // The tests only read the target and the immortality a boss wrote into them.
            GameObject* go = GameObject::Create("Thug");
            go->AddComponent<EnemyController>()->SetEnabled(false);
            go->AddComponent<ComboEnemyAction>()->SetEnabled(false);
            return go;
        });
        Templates::Register("test/fan", [] {
            GameObject* go = GameObject::Create("Fan");
            go->AddComponent<Rigidbody2D>();
            // Zero speed keeps a launched fan at its starting point, which is what the launch test
            // measures.
            go->AddComponent<CrizyFanHoming>()->speed = 0.0f;
            return go;
        });
    }
    // Sets only the caster and the cooldown length. cdTime keeps its default, and the tests count
    // on a new skill being ready; windUp and hit values are left to the caller.
    template <class TSkill = CoolingDownSkill>
    TSkill* Skill(GameObject* owner, Character* caster, float cooldown = 10.0f) {
        auto* skill = owner->AddComponent<TSkill>();
        skill->caster = caster;
        skill->cooldown = cooldown;
        return skill;
    }
    // One template with a count of 2 gives the two bodies that the summon tests expect.
    SummonSkill* Summons(GameObject* owner, Character* caster) {
        auto* skill = Skill<SummonSkill>(owner, caster);
        skill->summonTemplates = {Template("test/thug")};
        skill->count = 2;
        return skill;
    }
    // A klonder standing `x` from the boss, and the boss's loop aimed at it.
    template <class F>
    Character* Target(F& boss, float x) {
        // The handle is kept in the fixture so that tests can move or destroy the klonder. A
        // second call overwrites it, so a test that calls this in a loop destroys the earlier
        // klonder first.
        klonder = MakeFighter<Player, CharacterAction, Vital>(
            "Klonder", {x, 0}, WeaknessTriangle::Element::ROCK, 10, 100, "Player");
        // The template keyword is required because the type of boss.go depends on F.
        auto* controller = boss.go->template AddComponent<EnemyController>();
        controller->SetEnabled(false);  // the test decides
        controller->targetCharacter = klonder.character;
        return klonder.character;
    }
    // Writes the fields directly instead of dealing damage, so the rate lands exactly on the
    // threshold under test: 0.5 gives 500 of 1000.
    static void SetHp(Vital* hp, float rate) {
        hp->total = 1000;
        hp->current = 1000 * rate;
    }

    // The fixture owns the hit values and clips, while the bosses are handed plain addresses of
    // them. Both must stay alive as long as a boss can still attack.
    std::shared_ptr<AttackHitValues> reach;
    ClipSet clips;
    const AnimationClip* chargeClip = nullptr;
    Fighter<Player, CharacterAction, Vital> klonder;
};

// --- Mayor ---------------------------------------------------------------------------------------

class MayorTest : public TwoBossesTest {
protected:
    using Boss = Fighter<Enemy, Counting<MayorEnemyAction>, EnemyHpVital>;
    Boss MakeMayor() {
        Boss b = MakeFighter<Enemy, Counting<MayorEnemyAction>, EnemyHpVital>("Mayor", {0, 0});
        b.action->actionClips = &clips.actionClips;
        b.action->tripleSlam = Skill(b.go, b.character);
        // windUp is the w of the timings below, the length of the first crouch.
        b.action->tripleSlam->windUp = 1.0f;
        b.action->tripleSlam->chargeAttackHitValues = reach.get();
        return b;
    }
};

// With w = 1 and a = 0.5: crouch 1, slam, crouch 0.5, slam, crouch 0.5, slam (3.5 s); on HARD the
// later crouches last 0.2 s (2.9 s).
TEST_F(MayorTest, ATripleSlamKeepsTheMayorBusyThreeAndAHalfSecondsOrTwoPointNineOnHard) {
    struct Case {
        int difficulty;
        float busy;
        std::vector<float> slamsAt;
    };
    // A slam starts when its crouch ends and lasts 0.5 s. Normal: 1.0, then 1.0 + 0.5 + 0.5 = 2.0,
    // then 3.0, and the last slam ends at 3.5. HARD: 1.0, then 1.0 + 0.5 + 0.2 = 1.7, then 2.4,
    // ending at 2.9.
    const Case cases[] = {{0, 3.5f, {1.0f, 2.0f, 3.0f}}, {2, 2.9f, {1.0f, 1.7f, 2.4f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        GameManager::instance->stageDifficulty = c.difficulty;
        Boss mayor = MakeMayor();
        Target(mayor, 1.0f);
        Step();
        ASSERT_TRUE(mayor.action->IsInAttackRange(klonder.character));
        mayor.action->Attack();
        // The single Attack call puts the whole run on the timer, before any slam has played.
        EXPECT_FLOAT_EQ(mayor.action->GetAttackTimer(), c.busy);
        EXPECT_TRUE(mayor.action->tripleSlam->isCoolingDown());
        EXPECT_EQ(mayor.action->fragmentArmorLevel, 2);
        std::vector<float> slams;
        float t = 0.0f;
        const float dt = 0.05f;
        // Four seconds reach past the end of both runs, so a fourth slam would be caught too. A
        // slam is noted at the end of the frame it fell in, up to 0.05 s late, which the 0.06
        // tolerance below covers.
        while (t < 4.0f) {
            const int before = mayor.action->chargeAttacks;
            Step(1, dt);
            t += dt;
            if (mayor.action->chargeAttacks > before) slams.push_back(t);
        }
        // A fatal check, because the loop after it indexes three entries.
        ASSERT_EQ(slams.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(slams[i], c.slamsAt[i], 0.06f) << "slam " << i;
        EXPECT_FALSE(mayor.action->isCharging);
        // Destroy takes effect with the frame, so a Step follows; otherwise the old pair would
        // still be on the stage when the next pass builds its own.
        GameObject::Destroy(mayor.go);
        GameObject::Destroy(klonder.go);
        Step();
    }
}

TEST_F(MayorTest, AFlinchBetweenTheFirstAndSecondSlamCancelsTheRestOfTheRun) {
    Boss mayor = MakeMayor();
    Target(mayor, 1.0f);
    Step();
    mayor.action->Attack();
    Step(32, 0.05f);  // 1.6 s: the first slam is over, the second crouch has begun
    ASSERT_EQ(mayor.action->chargeAttacks, 1);
    ASSERT_TRUE(mayor.action->isCharging);
    mayor.action->OnFlinch();
    EXPECT_FALSE(mayor.action->isCharging);
    // Both delayed calls must be withdrawn, since either one left pending would act on the boss
    // after the flinch.
    EXPECT_FALSE(mayor.action->IsInvoking("ToCharge"));
    EXPECT_FALSE(mayor.action->IsInvoking("EndCharge"));
    // These 3 s bring the clock to 4.6 s, beyond the 3.5 s of an undisturbed run, so a slam that
    // survived the flinch would be counted.
    Step(60, 0.05f);
    EXPECT_EQ(mayor.action->chargeAttacks, 1);
    EXPECT_FALSE(mayor.action->isCharging);
}

// Above half HP the thugs never come, even ready; at half they come once, at the next basic
// decision, and go for the klonder.
TEST_F(MayorTest, TheThugsComeOnceAtOrBelowHalfHpAndPursueTheTarget) {
    Boss mayor = MakeMayor();
    // With the slam gone and the klonder 8 away, only the summon can bring the target into range.
    mayor.action->tripleSlam = nullptr;
    mayor.action->summonThugs = Summons(mayor.go, mayor.character);
    Character* target = Target(mayor, 8.0f);  // out of every reach
    Step();
    SetHp(mayor.hp, 0.51f);
    EXPECT_FALSE(mayor.action->IsInAttackRange(target));
    mayor.action->Attack();
    EXPECT_TRUE(mayor.action->summonThugs->summons.empty());

    SetHp(mayor.hp, 0.5f);
    // Exactly half counts as low enough, and the summon has no reach: the same distance that
    // failed at 0.51 now passes.
    EXPECT_TRUE(mayor.action->IsInAttackRange(target));
    mayor.action->Attack();
    ASSERT_EQ(mayor.action->summonThugs->summons.size(), 2u);
    for (const auto& thug : mayor.action->summonThugs->summons)
        EXPECT_EQ(thug->GetComponent<EnemyController>()->targetCharacter.get(), target);
    // The lock, not the cooldown, makes the summon a single one. Clearing cdTime below makes the
    // skill ready in time, yet the count stays at 2.
    EXPECT_FALSE(mayor.action->summonThugs->isUnlocked);
    mayor.action->summonThugs->cdTime = 0.0f;
    mayor.action->Attack();
    EXPECT_EQ(mayor.action->summonThugs->summons.size(), 2u);
}

TEST_F(MayorTest, WithoutATargetTheMayorMakesNoBasicDecisionAndASlamBeyondTheSpikesMakesNone) {
    Boss mayor = MakeMayor();
    mayor.action->summonThugs = Summons(mayor.go, mayor.character);
    // With an attack clip available and HP below half, the boss has things it could do, so the
    // missing target is what holds it back.
    clips.AddAttack(0.4f);
    Step();
    SetHp(mayor.hp, 0.2f);
    mayor.action->Attack();  // no controller, no target
    EXPECT_TRUE(mayor.action->summonThugs->summons.empty());
    EXPECT_FALSE(mayor.action->tripleSlam->isCoolingDown());
    EXPECT_FLOAT_EQ(mayor.action->GetAttackTimer(), 0.0f);

    // This boss was given no earth spikes, so even index 0 is past the end. The call logs a
    // warning but still advances the index, and the next slam keeps its own number.
    mayor.action->slamIndex = 0;
    mayor.action->CreateEarthSpikes();
    EXPECT_EQ(mayor.action->slamIndex, 1);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "no earth spikes for slam 0"));
}

// --- Crizy ---------------------------------------------------------------------------------------

class CrizyTest : public TwoBossesTest {
protected:
    using Boss = Fighter<Enemy, Counting<CrizyEnemyAction>, EnemyHpVital>;
    Boss MakeCrizy() {
        Boss b = MakeFighter<Enemy, Counting<CrizyEnemyAction>, EnemyHpVital>("Crizy", {0, 0});
        b.action->actionClips = &clips.actionClips;
        b.action->chargeAttackHitValues = reach.get();
        // No charges means that the special decision rests on the attached skills alone; the
        // twister test sets a charge itself.
        b.action->specialAttackCount = 0;
        b.action->crizyFan = Template("test/fan");
        // The twister borrows the fan template, so one search for CrizyFanHoming finds whichever
        // of the two was launched.
        b.action->twister = Template("test/fan");
        return b;
    }
};

TEST_F(CrizyTest, SummonedPuppetsComeOnceAtOrBelowHalfHpPursueAndAreImmortalAtOnce) {
    Boss crizy = MakeCrizy();
    crizy.action->summonPuppets = Summons(crizy.go, crizy.character);
    Character* target = Target(crizy, 8.0f);
    Step();
    SetHp(crizy.hp, 0.6f);
    EXPECT_FALSE(crizy.action->CanUseSpecialAttack()) << "the only ready skill waits for half HP";
    // Called although nothing is usable: StartSpecial must hold back by itself, whatever the
    // caller checked.
    crizy.action->StartSpecial();
    EXPECT_TRUE(crizy.action->summonPuppets->summons.empty());

    SetHp(crizy.hp, 0.5f);
    ASSERT_TRUE(crizy.action->CanUseSpecialAttack());
    crizy.action->StartSpecial();
    ASSERT_EQ(crizy.action->summonPuppets->summons.size(), 2u);
    for (const auto& puppet : crizy.action->summonPuppets->summons) {
        EXPECT_EQ(puppet->GetComponent<EnemyController>()->targetCharacter.get(), target);
        // No Step lies between the summon and this check, so the immortality is given within the
        // StartSpecial call.
        EXPECT_TRUE(puppet->GetComponent<ComboEnemyAction>()->isImmortal);
    }
    crizy.action->summonPuppets->cdTime = 0.0f;
    EXPECT_FALSE(crizy.action->CanUseSpecialAttack());
}

TEST_F(CrizyTest, PuppetsAreImmortalFromTheStartAndStayImmortalAfterItsDeath) {
    // This puppet stands on the stage before the boss exists and is not one of its summons. It
    // still becomes immortal in the boss's first frame, without any StartSpecial call.
    GameObject* puppet = Object::Instantiate("test/thug");
    Boss crizy = MakeCrizy();
    crizy.action->immortalizePuppets = Skill(crizy.go, crizy.character, 30.0f);
    Step();
    auto* action = puppet->GetComponent<ComboEnemyAction>();
    EXPECT_TRUE(action->isImmortal);
    EXPECT_TRUE(crizy.action->immortalizePuppets->isCoolingDown());
    crizy.hp->Consume(100000);
    Step();
    EXPECT_TRUE(action->isImmortal);
}

TEST_F(CrizyTest, WithOnlyTheFanReadyAndTheTargetOutOfReachCrizyDoesNothing) {
    Boss crizy = MakeCrizy();
    crizy.action->homingFan = Skill(crizy.go, crizy.character);
    crizy.action->homingFan->windUp = 0.4f;
    Character* target = Target(crizy, 8.0f);
    Step();
    // CanUseSpecialAttack answers for readiness only; distance is left to IsInSpecialAttackRange,
    // which refuses the same target on the next line.
    ASSERT_TRUE(crizy.action->CanUseSpecialAttack());
    EXPECT_FALSE(crizy.action->IsInSpecialAttackRange(target));
    // A refused start leaves no trace: no charge, no cooldown spent, no time on the timer and no
    // special mode, so the boss is free to decide again.
    crizy.action->StartSpecial();
    EXPECT_FALSE(crizy.action->isCharging);
    EXPECT_FALSE(crizy.action->homingFan->isCoolingDown());
    EXPECT_FLOAT_EQ(crizy.action->GetAttackTimer(), 0.0f);
    EXPECT_FALSE(crizy.action->isSpecialAttackMode);

    // In reach: the wind-up, then the charge attack; a flinch in the wind-up stops the throw.
    klonder.go->transform()->SetPosition({1.0f, 0.0f});
    ASSERT_TRUE(crizy.action->IsInSpecialAttackRange(target));
    crizy.action->StartSpecial();
    EXPECT_TRUE(crizy.action->isCharging);
    EXPECT_FLOAT_EQ(crizy.action->GetAttackTimer(), 0.4f);
    Step(30);
    EXPECT_EQ(crizy.action->chargeAttacks, 1);
    EXPECT_GT(crizy.action->GetAttackTimer(), 0.0f);  // the charge clip plays out
    // Clearing the cooldown lets a second throw begin at once. The count staying at 1 then shows
    // that the flinch withdrew the pending charge attack.
    crizy.action->homingFan->cdTime = 0.0f;
    crizy.action->StartSpecial();
    crizy.action->OnFlinch();
    Step(30);
    EXPECT_EQ(crizy.action->chargeAttacks, 1);
}

TEST_F(CrizyTest, FanAndTwisterStartOneUnitAheadAlongTheFacing) {
    Boss crizy = MakeCrizy();
    Target(crizy, 3.0f);
    Step();
    // Away from the origin both the position and the offset show: x is 2 + 1 = 3 facing right and
    // 2 - 1 = 1 facing left, with y kept at 1.
    crizy.go->transform()->SetPosition({2, 1});
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        crizy.character->isFlipped = left;
        for (int which = 0; which < 2; ++which) {
            which == 0 ? crizy.action->LaunchFan() : crizy.action->CreateTwister();
            std::vector<CrizyFanHoming*> fans = Object::FindObjectsOfType<CrizyFanHoming>();
            ASSERT_FALSE(fans.empty());
            CrizyFanHoming* fan = fans.back();
            EXPECT_EQ(fan->transform()->position().xy(), Vector2(left ? 1.0f : 3.0f, 1.0f));
            // The klonder stands to the right at x = 3, yet a left-facing boss throws left: the
            // starting direction comes from the facing, not from the target.
            EXPECT_EQ(fan->direction, Vector2(left ? -1.0f : 1.0f, 0.0f));
            EXPECT_EQ(fan->casterCharacter.get(), crizy.character);
            EXPECT_EQ(fan->target.get(), klonder.go->transform());
            // No frame passes inside these loops, so a deferred Destroy would leave this fan for
            // the next search to find.
            GameObject::DestroyImmediate(fan->gameObject());
        }
    }
    // Without a target nothing is thrown.
    crizy.go->GetComponent<EnemyController>()->targetCharacter = nullptr;
    crizy.action->LaunchFan();
    EXPECT_TRUE(Object::FindObjectsOfType<CrizyFanHoming>().empty());
}

TEST_F(CrizyTest, TheMassFistDimsTheScreenAndTheTwisterSpendsACharge) {
    Boss crizy = MakeCrizy();
    crizy.action->massFist = Skill(crizy.go, crizy.character);
    Target(crizy, 8.0f);
    Step();
    // The mass fist is in range at a distance of 8, where the fan alone was not.
    ASSERT_TRUE(crizy.action->IsInSpecialAttackRange(klonder.character));
    crizy.action->StartSpecial();
    EXPECT_TRUE(crizy.action->massFist->isCoolingDown());
    ASSERT_NE(BlackMask::Instance(), nullptr);
    EXPECT_GT(BlackMask::Instance()->hideTime, 7.0f);

    // The mass fist is now cooling down, so the one charge decides: StartSpecial takes the twister
    // and the count falls from 1 to 0.
    crizy.action->specialAttackCount = 1;
    crizy.action->StartSpecial();
    EXPECT_EQ(crizy.action->specialAttackCount, 0);
    EXPECT_TRUE(crizy.action->isSpecialAttackMode);
    EXPECT_TRUE(crizy.action->IsInvoking("EndSpecial"));
    crizy.action->OnFlinch();
    EXPECT_FALSE(crizy.action->IsInvoking("EndSpecial"));
}

// --- Both ----------------------------------------------------------------------------------------

TEST_F(TwoBossesTest, EachBossReportsItsDefeatOnEasyAndHardAndNothingOnMedium) {
    std::vector<std::string> heard;
    ProgressEvents::Achievements().Add(
        [&heard](AchievementEvent e, int v, bool) {
            // Name and value are joined in one string, so a single comparison covers both the
            // event and its number.
            heard.push_back(std::string(AchievementEventName(e)) + " " + std::to_string(v));
        },
        this);
    const std::pair<int, std::vector<std::string>> cases[] = {
        {0, {"DEFEAT_MAYOR_EASY 1", "DEFEAT_CRIZY_EASY 1"}},
        {1, {}},
        {2, {"DEFEAT_MAYOR_HARD 1", "DEFEAT_CRIZY_HARD 1"}},
    };
    for (const auto& [difficulty, expected] : cases) {
        heard.clear();
        GameManager::instance->stageDifficulty = difficulty;
        auto mayor = MakeFighter<Enemy, MayorEnemyAction, EnemyHpVital>("Mayor", {0, 0});
        auto crizy = MakeFighter<Enemy, CrizyEnemyAction, EnemyHpVital>("Crizy", {3, 0});
        Step();
        // The Mayor falls first, which fixes the order of the expected list. The comparison
        // follows without a Step, so the report must come from within Consume.
        mayor.hp->Consume(100000);
        crizy.hp->Consume(100000);
        EXPECT_EQ(heard, expected) << "difficulty " << difficulty;
        GameObject::Destroy(mayor.go);
        GameObject::Destroy(crizy.go);
        Step();
    }
    // The listener holds a reference to the local `heard`, so it has to be removed before the test
    // returns.
    ProgressEvents::Achievements().RemoveTag(this);
}

}  // namespace

/*
 * Checks the fighter's combat rules by building a fighter with MakeFighter, setting the fields a
 * rule reads, and then asking the Character or its action for the result. Damage and facing are
 * read straight after the call, while hit points, attack speed and the arena clamp take effect
 * during Step, so their inputs must be in place before it. GameManager::instance is global state
 * that the difficulty test creates halfway through, after checking the value without it.
 */
#include <gtest/gtest.h>

#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/CharacterBoundsController.h"
#include "flow/GameManager.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_fixture;

namespace {

class CharacterTest : public EngineFixture {};

}  // namespace

// The order of rounding decides the last digit: 150 % of 45 is 67.5, cut to 67, and the crit makes
// 100.5, cut to 100. Multiplying by 1.5 before the first cut would give 101.25 and so 101.
TEST_F(CharacterTest, DamageFormulaTruncatesInSinglePrecisionWithAMinimumOfOneBeforeTheCrit) {
    struct Case {
        int power;
        int baseAttack;
        bool crit;
        int damage;
    };
    const Case cases[] = {
        {20, 4, false, 1},     // 0.8 -> the minimum 1
        {20, 4, true, 1},      // int(1 x 1.5)
        {150, 45, false, 67},  // int(67.5)
        {150, 45, true, 100},  // int(67 x 1.5)
        {0, 45, false, 1},
    };
    // The base attack is fixed when the fighter is made, so every case needs a fighter of its own.
    for (const Case& c : cases) {
        auto f = MakeFighter("F", {0, 0}, WeaknessTriangle::Element::ROCK, c.baseAttack);
        f.action->crits = c.crit;
        Character::Damage d = f.character->GetDamage(c.power, AttackType::BASIC);
        EXPECT_EQ(d.damage, c.damage) << c.power << "/" << c.baseAttack << " crit " << c.crit;
        EXPECT_EQ(d.isCrit, c.crit);
        EXPECT_EQ(d.airborneDamage, 0);
    }
    EXPECT_TRUE(LogHas(LogLevel::Info, "Getting damage;"));
    EXPECT_TRUE(LogHas(LogLevel::Info, "crit?"));
}

// Difficulty 0 halves 120 to 60 and 2 raises it to 150. Difficulty 1 and the out-of-range 7 both
// leave the power as it is.
TEST_F(CharacterTest, PowerIsScaledByTheChosenDifficulty) {
    auto v = MakeHitValues(120);
    v->easyMultiplier = 0.5f;
    v->hardMultiplier = 1.25f;
    // Must come before CreateInstance, since it covers the fallback to the unscaled power.
    EXPECT_EQ(v->GetPowerDifficultyScaled(), 120);  // no game manager
    GameManager::CreateInstance();
    const std::pair<int, int> byDifficulty[] = {{0, 60}, {1, 120}, {2, 150}, {7, 120}};
    for (auto [difficulty, power] : byDifficulty) {
        GameManager::instance->stageDifficulty = difficulty;
        EXPECT_EQ(v->GetPowerDifficultyScaled(), power) << difficulty;
    }
    GameManager::instance->stageDifficulty = 2;
    auto f = MakeFighter("F", {0, 0}, WeaknessTriangle::Element::ROCK, 45);
    Step();
    // The unscaled 120 would give 54 here, so 67 shows that the scaling reaches the damage of a
    // real hit.
    EXPECT_EQ(f.action->GetHitProperties(v.get()).damage.damage, 67);  // HARD: 150 % of 45
}

// The speed is 1 plus the bonus, held between 0.5 and 2.5: a bonus of -1 would give 0 and becomes
// 0.5, and 3 would give 4 and becomes 2.5.
TEST_F(CharacterTest, StartSetsFullHpFromTheCurveAndClampsTheAttackSpeed) {
    const std::pair<float, float> speeds[] = {{-1.0f, 0.5f}, {0.0f, 1.0f}, {0.5f, 1.5f}, {3.0f, 2.5f}};
    for (auto [bonus, aspd] : speeds) {
        auto f = MakeFighter("F", {0, 0}, WeaknessTriangle::Element::ROCK, 40, 350);
        f.character->testAspdBonus = bonus;
        Step();
        EXPECT_FLOAT_EQ(f.character->computedAspd, aspd) << bonus;
        EXPECT_EQ(f.hp->currentInt(), 350);
        EXPECT_EQ(f.hp->total, 350);
        EXPECT_EQ(f.action->downCounter, f.action->battleStats.maxAttackToDown);
        Object::Destroy(f.go);
        Step();
    }
}

TEST_F(CharacterTest, FacingFollowsMovesMirrorsTheObjectAndIgnoresVerticalMoves) {
    auto f = MakeFighter("F", {0, 0});
    Step();
    std::vector<bool> heard;
    // Joined after the first Step, so the list holds just the flips caused below. The vertical
    // move adds no entry, which is why two are expected.
    f.character->OnFlipChange.Add([&heard](bool b) { heard.push_back(b); });

    f.character->FaceDirection({-1, 0, 0});
    EXPECT_TRUE(f.character->isFlipped);
    EXPECT_FLOAT_EQ(f.go->transform()->localScale().x, -1.0f);
    EXPECT_EQ(f.character->GetFacingDirection(), Direction2D::LEFT);
    f.character->FaceDirection({0, 5, 0});  // straight up keeps the facing
    EXPECT_TRUE(f.character->isFlipped);
    EXPECT_TRUE(f.character->IsFacingDirection({-2, 0, 0}));
    EXPECT_FALSE(f.character->IsFacingDirection({0, 3, 0}));
    f.character->FaceDestination({4, 0, 0});
    EXPECT_FALSE(f.character->isFlipped);
    EXPECT_FLOAT_EQ(f.go->transform()->localScale().x, 1.0f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    f.action->OnThrown(Direction2D::RIGHT);  // thrown right: faces left, thrown for 3 s
    EXPECT_TRUE(f.character->isFlipped);
    EXPECT_FLOAT_EQ(f.action->thrownTimer, 3.0f);
    // The fighter stands at the origin facing left, so a first point at x = -1 is in front and one
    // at x = 1 is behind.
    EXPECT_TRUE(f.character->PointIsAtFront({-1, 0.2f}, {-1, 0}, 0.5f));
    EXPECT_FALSE(f.character->PointIsAtFront({1, 0}, {-1, 0}, 0.5f));
}

TEST_F(CharacterTest, CannotBeHitWhileDownThrownInvulnerableOrDead) {
    auto f = MakeFighter("F", {0, 0});
    Step();
    EXPECT_TRUE(f.character->CanBeHit(false));
    float CharacterAction::*timers[] = {&CharacterAction::downTimer, &CharacterAction::thrownTimer,
                                        &CharacterAction::invulnerableTimer};
    // Each timer goes back to 0 before the next is tried, so a refusal comes from that timer
    // alone, and the check on isDead starts from a fighter that could be hit.
    for (auto timer : timers) {
        f.action->*timer = 0.5f;
        EXPECT_FALSE(f.character->CanBeHit(true));
        f.action->*timer = 0.0f;
    }
    f.action->isDead = true;
    EXPECT_FALSE(f.character->CanBeHit(false));
}

// The 10 x 4 area reaches from -5 to 5 and from -2 to 2. The fighter's box keeps 0.25 on each
// side, so a start at (9, -5) ends at 5 - 0.25 = 4.75 and -2 + 0.25 = -1.75.
TEST_F(CharacterTest, ArenaClampKeepsTheBoxInsideTheActiveArea) {
    auto* arena = GameObject::Create("Arena");
    auto* box = arena->AddComponent<BoxCollider2D>();
    box->SetSize({10, 4});
    auto* area = arena->AddComponent<AreaBounds>();
    area->bounds = box;
    auto f = MakeFighter("F", {9, -5});
    auto* bounds = f.go->AddComponent<CharacterBoundsController>();
    bounds->characterBounds = f.box;
    Step();
    EXPECT_FLOAT_EQ(f.go->transform()->position().x, 4.75f);
    EXPECT_FLOAT_EQ(f.go->transform()->position().y, -1.75f);

    f.character->SetBounded(false);
    // The clamp has already moved the fighter inside, so it must be put out again to show that an
    // unbounded one stays at 9.
    f.go->transform()->SetPosition({9, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(f.go->transform()->position().x, 9.0f);
}

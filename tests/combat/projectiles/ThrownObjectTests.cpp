/*
 * Throws fighters and an item through ThrownObject::TryThrow and checks where they stop and whom
 * they hit. A component is added switched off; TryThrow enables it and fills in the thrower's hit,
 * and the following frames fly it until its time is up. Hits are read on the thrower's side, from
 * its action's tried list and hasHitCalls, not from the target's health. Each test runs a frame
 * between building its objects and the first throw.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/hits/AttackHitValues.h"
#include "combat/hits/OnHitEffect.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "combat/projectiles/ThrownItem.h"
#include "combat/projectiles/ThrownObject.h"
#include "core/settings/GlobalSettings.h"
#include "enemies/Enemy.h"
#include "engine/core/Time.h"
#include "player/Player.h"
#include "support/FighterKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_kit;

namespace {

// A fighter whose base attack is set by the test.
template <class Base>
struct FixedAttack : Base {
    // At 100 percent power this number comes out unchanged as the throw's damage, which lets a
    // test tell two throwers apart by damage alone.
    int attack = 10;
    int GetBaseAttack() override { return attack; }
};

class ThrownObjectTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Settings");
        // The object stays inactive until its settings are filled in, so loadValuesFile is already
        // false and the mask already set when it becomes active.
        go->SetActive(false);
        auto* settings = go->AddComponent<GlobalSettings>();
        settings->loadValuesFile = false;
        // Must name the same layer that Wall() puts its objects on, or throws would not be stopped
        // by them.
        settings->values.obstacleMask = LayerMask::GetMask({"Obstacle"});
        go->SetActive(true);
        throwHit.id = "throw";
        throwHit.attackType = AttackType::GRAB_THROW;
        throwHit.powerPercentage = 100;
        throwHit.attackHitSize = {1.0f, 1.0f};
    }
    // Gives the fighter a throw that covers `distance` in `duration` seconds, so 4 over 0.5 s
    // flies at 8 a second. It comes back disabled, because the flight should begin with TryThrow
    // and not with the next frame.
    ThrownObject* MakeThrowable(Fighter& f, float distance, float duration) {
        auto* thrown = f.go->AddComponent<ThrownObject>();
        thrown->throwDistance = distance;
        thrown->throwDuration = duration;
        thrown->hitValues = &throwHit;
        thrown->hitTags = {"Enemy", "Player"};  // the thrower qualifies by tag: only its exclusion spares it
        thrown->SetEnabled(false);
        return thrown;
    }
    // `center` is the middle of the box: a wall at x 3 that is 1 wide has its left face at 2.5.
    void Wall(Vector2 center, Vector2 size) {
        GameObject* go = GameObject::Create("Wall");
        go->SetLayer(LayerMask::NameToLayer("Obstacle"));
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
    }
    // Counts repeats as well, so a result of 1 shows both that the target was tried and that it
    // was not tried twice.
    static int Count(const std::vector<HitBox*>& v, const HitBox* h) {
        return static_cast<int>(std::count(v.begin(), v.end(), h));
    }

    // Lent by pointer to the throwables, so a test that changes it before throwing changes what
    // they carry.
    AttackHitValues throwHit;
};

TEST_F(ThrownObjectTest, AThrownEnemyHitsEachEnemyOnceAndNeverItsThrowerOrItself) {
    Fighter klonder = MakeFighter<FixedAttack<Player>>("Klonder", {0, 0}, "Player");
    Fighter grabbed = MakeFighter<Enemy>("Grabbed", {0.6f, 0});
    Fighter a = MakeFighter<Enemy>("A", {1.6f, 0.2f});
    Fighter b = MakeFighter<Enemy>("B", {2.6f, -0.2f});
    Fighter far = MakeFighter<Enemy>("Far", {2.6f, 3.0f});
    // Kinematic bodies are not pushed about by contacts, so the targets keep their places while
    // the thrown fighter passes through.
    for (Fighter* f : {&grabbed, &a, &b, &far}) f->rb->SetBodyType(RigidbodyType2D::Kinematic);
    ThrownObject* thrown = MakeThrowable(grabbed, 4.0f, 0.5f);
    Step();
    ASSERT_TRUE(ThrownObject::TryThrow(grabbed.go, Direction2D::RIGHT, klonder.character, klonder.hitBox));
    EXPECT_TRUE(thrown->enabled());
    EXPECT_GT(grabbed.action->thrownTimer, 0.0f);  // the thrown fighter is told
    EXPECT_TRUE(grabbed.character->isFlipped);     // thrown right, it faces left
    Step(40);
    EXPECT_FALSE(thrown->enabled());  // the flight is over
    const auto& tried = klonder.action->tried;
    EXPECT_EQ(Count(tried, a.hitBox), 1);
    EXPECT_EQ(Count(tried, b.hitBox), 1);
    EXPECT_EQ(Count(tried, far.hitBox), 0);
    EXPECT_EQ(Count(tried, klonder.hitBox), 0);
    EXPECT_EQ(Count(tried, grabbed.hitBox), 0);
    EXPECT_GE(klonder.action->hasHitCalls, 1);

    // A second throw clears the list: the same targets can be hit again.
    klonder.action->tried.clear();
    // Back to the first throw's start, so the second flight covers the same path past A and B.
    grabbed.go->transform()->SetPosition({0.6f, 0});
    grabbed.action->thrownTimer = 0.0f;
    ASSERT_TRUE(ThrownObject::TryThrow(grabbed.go, Direction2D::RIGHT, klonder.character, klonder.hitBox));
    Step(40);
    EXPECT_EQ(Count(klonder.action->tried, a.hitBox), 1);
}

TEST_F(ThrownObjectTest, FliesItsDistanceInItsDurationThenStops) {
    Fighter klonder = MakeFighter<Player>("Klonder", {0, 0}, "Player");
    Fighter grabbed = MakeFighter<Enemy>("Grabbed", {0, 5});
    grabbed.rb->SetBodyType(RigidbodyType2D::Kinematic);
    ThrownObject* thrown = MakeThrowable(grabbed, 4.0f, 0.5f);
    EXPECT_FLOAT_EQ(thrown->speed(), 8.0f);
    Step();
    ThrownObject::TryThrow(grabbed.go, Direction2D::LEFT, klonder.character, klonder.hitBox);
    // 15 frames of 0.02 s at 8 a second is 2.4 to the left. The 20 frames after that run past the
    // 0.5 s duration, so the position must stay at 4 and not go on to 5.6.
    Step(15, 0.02f);  // 0.3 s
    EXPECT_NEAR(grabbed.position().x, -2.4f, 1e-3f);
    Step(20, 0.02f);
    EXPECT_NEAR(grabbed.position().x, -4.0f, 0.02f);
    EXPECT_FALSE(thrown->enabled());
    // The visual was given no ThrownObject here, so there is nothing to throw and the call reports
    // false.
    EXPECT_FALSE(ThrownObject::TryThrow(klonder.visual, Direction2D::LEFT, klonder.character, nullptr));
}

TEST_F(ThrownObjectTest, AWhiffBreaksTheThrowersCombo) {
    Fighter klonder = MakeFighter<Player>("Klonder", {0, 0}, "Player");
    Fighter grabbed = MakeFighter<Enemy>("Grabbed", {0.6f, 0});
    grabbed.rb->SetBodyType(RigidbodyType2D::Kinematic);
    MakeThrowable(grabbed, 1.0f, 0.5f);
    Step();
    klonder.action->attackCounter = 2;
    // Far longer than the four frames below, so a counter back at 0 comes from the missed throw
    // and not from the combo timing out.
    klonder.action->attackCounterTimer = 5.0f;
    ThrownObject::TryThrow(grabbed.go, Direction2D::RIGHT, klonder.character, klonder.hitBox);
    Step(4);  // at least one test on a frame divisible by 3
    EXPECT_EQ(klonder.action->attackCounter, 0);
    EXPECT_EQ(klonder.action->hasHitCalls, 0);
}

TEST_F(ThrownObjectTest, AThrowStopsAtAWallAndOneStartingInsideDoesNotMove) {
    Wall({3.0f, 0}, {1, 4});  // its face at x 2.5
    Fighter klonder = MakeFighter<Player>("Klonder", {0, 0}, "Player");
    Fighter grabbed = MakeFighter<Enemy>("Grabbed", {0.5f, 0});
    grabbed.rb->SetBodyType(RigidbodyType2D::Kinematic);
    MakeThrowable(grabbed, 10.0f, 1.0f);
    Step();
    ThrownObject::TryThrow(grabbed.go, Direction2D::RIGHT, klonder.character, klonder.hitBox);
    Step(60);
    // Held where its half-width circle (0.1 ahead) touches the wall.
    EXPECT_LE(grabbed.position().x, 2.5f - 0.5f);
    // The half width of 0.5 and the 0.1 lead put the stop near 2.5 - 0.6 = 1.9. This lower bound
    // shows that the throw really reached the wall instead of staying at 0.5.
    EXPECT_GT(grabbed.position().x, 1.8f);

    // The wall spans x 2.5 to 3.5 and y -2 to 2, so this fighter starts within it.
    Fighter inside = MakeFighter<Enemy>("Inside", {2.9f, 1.0f});
    inside.rb->SetBodyType(RigidbodyType2D::Kinematic);
    MakeThrowable(inside, 10.0f, 1.0f);
    Step();
    ThrownObject::TryThrow(inside.go, Direction2D::RIGHT, klonder.character, klonder.hitBox);
    Step(20);
    EXPECT_FLOAT_EQ(inside.position().x, 2.9f);
}

TEST_F(ThrownObjectTest, EachThrowCarriesItsOwnThrowersHit) {
    Fighter first = MakeFighter<FixedAttack<Player>>("First", {0, 0}, "Player");
    Fighter second = MakeFighter<FixedAttack<Enemy>>("Second", {0, 3});
    static_cast<FixedAttack<Player>*>(first.character)->attack = 10;
    static_cast<FixedAttack<Enemy>*>(second.character)->attack = 40;
    second.character->element = WeaknessTriangle::Element::PAPER;
    Fighter item = MakeFighter<Enemy>("Barrel", {0, -3});
    item.rb->SetBodyType(RigidbodyType2D::Kinematic);
    ThrownObject* thrown = MakeThrowable(item, 1.0f, 0.2f);
    // The spark is named in the throw's data and found in the scene's pool.
    auto* pool = GameObject::Create("Hit Sparks")->AddComponent<OnHitEffectsPool>();
    auto* spark = GameObject::Create("spark_throw")->AddComponent<OnHitEffect>();
    // The key has to equal the onHitEffectId set below, since the throw finds its spark by that
    // name.
    pool->templates["spark_throw"] = spark;
    throwHit.onHitEffectId = "spark_throw";
    Step();
    ThrownObject::TryThrow(item.go, Direction2D::RIGHT, first.character, first.hitBox);
    Step(20);
    EXPECT_EQ(thrown->hitProperties.damage.damage, 10);
    EXPECT_EQ(thrown->hitProperties.onHitEffect, spark);
    EXPECT_EQ(thrown->hitProperties.sourceCharacter.get(), first.character);

    // The first thrower is removed before the same item is thrown again, so nothing of its hit may
    // be left in the second throw.
    Object::Destroy(first.go);
    Step();
    ThrownObject::TryThrow(item.go, Direction2D::LEFT, second.character, second.hitBox);
    // Read without stepping a frame: the hit is filled in by TryThrow itself, not later in the
    // flight.
    EXPECT_EQ(thrown->hitProperties.damage.damage, 40);
    EXPECT_EQ(thrown->hitProperties.sourceCharacter.get(), second.character);
    EXPECT_EQ(thrown->hitProperties.sourceTransform.get(), second.go->transform());
    EXPECT_FLOAT_EQ(thrown->halfWidth, 0.5f);
}

// Both throws run from x 0.4 to 1.4, past the target at 1.0. The first finds nobody although the
// target is in its path, so canCollide alone makes the difference.
TEST_F(ThrownObjectTest, AThrownItemPlaysItsTriggerAndCanBeMadeHarmless) {
    Fighter klonder = MakeFighter<Player>("Klonder", {0, 0}, "Player");
    Fighter target = MakeFighter<Enemy>("Target", {1.0f, 0});
    target.rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* go = GameObject::Create("Item");
    go->transform()->SetPosition({0.4f, 0});
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(FacadeParameters());
    auto* item = go->AddComponent<ThrownItem>();
    item->hitValues = &throwHit;
    item->hitTags = {"Enemy"};
    item->throwDistance = 1.0f;
    item->throwDuration = 0.3f;
    item->canCollide = false;
    item->SetEnabled(false);
    Step();
    ASSERT_TRUE(ThrownObject::TryThrow(go, Direction2D::RIGHT, klonder.character, klonder.hitBox));
    EXPECT_TRUE(animator->GetBool("throw item"));
    Step(30);
    EXPECT_TRUE(klonder.action->tried.empty());
    item->canCollide = true;
    go->transform()->SetPosition({0.4f, 0});
    ThrownObject::TryThrow(go, Direction2D::RIGHT, klonder.character, klonder.hitBox);
    Step(30);
    EXPECT_EQ(Count(klonder.action->tried, target.hitBox), 1);
}

}  // namespace

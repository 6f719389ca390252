#include <gtest/gtest.h>

#include <vector>

#include "combat/fighter/Character.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "combat/hits/OnHitEffect.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "combat/projectiles/HorizontalProjectile.h"
#include "combat/projectiles/VerticalProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

// A target that records every hit it receives.
struct CountingHitBox : HitBox {
    std::vector<HitBox::HitProperties> received;
    HitResult ReceiveDamage(const HitProperties& hit) override {
        received.push_back(hit);
        HitResult r;
        r.isHit = true;
        r.damage = hit.damage.damage;
        return r;
    }
};

struct Shooter : Character {
    int attack = 40;
    int GetBaseAttack() override { return attack; }
};

class ProjectileTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        shot.id = "shot";
        shot.powerPercentage = 100;
        shot.attackHitSize = {0.5f, 0.5f};
    }
    CountingHitBox* Target(const std::string& name, Vector2 at, const std::string& tag = "Player") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(LayerMask::NameToLayer("Characters"));
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Rigidbody2D>();  // fighters' bodies are dynamic
        body->SetFreezeRotation(true);
        go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return go->AddComponent<CountingHitBox>();
    }
    Shooter* Source() {
        GameObject* go = GameObject::Create("Boss");
        return go->AddComponent<Shooter>();
    }
    // A missile landing at `spot`, falling from 4 above it at 5 a second from the frame after it
    // starts: it can hit after about 0.62 s and lands after about 0.82 s.
    VerticalProjectile* Missile(Vector2 spot, Character* source, Vector2 areaSize = {2, 2}) {
        GameObject* go = GameObject::Create("Missile");
        auto* body = go->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        auto* area = go->AddComponent<BoxCollider2D>();
        area->SetSize(areaSize);
        area->SetIsTrigger(true);
        GameObject* sprite = GameObject::Create("Missile sprite");
        sprite->transform()->SetParent(go->transform(), false);
        auto* m = go->AddComponent<VerticalProjectile>();
        m->bulletSpriteTransform = sprite->transform();
        m->sourceCharacter = source;
        m->attackHitValues = &shot;
        m->hitTags = {"Player"};
        m->launchOnStart = false;
        m->maxY = spot.y + 3.0f;  // no camera area in these tests
        m->maxYVanishingOffset = 1.0f;
        m->speed = 5.0f;
        m->canHitHeight = 1.0f;
        m->SetPositions(spot + Vector2(0, 10), spot);
        return m;
    }

    AttackHitValues shot;
};

constexpr float kFrame = 0.02f;

TEST_F(ProjectileTest, AMissileHitsEveryTargetInItsAreaInOneFrameEvenWithDestroyOnHit) {
    CountingHitBox* a = Target("A", {0.5f, 0.3f});
    CountingHitBox* b = Target("B", {-0.5f, -0.3f});
    CountingHitBox* outside = Target("Outside", {3, 0});
    CountingHitBox* untagged = Target("Crate", {0, 0}, "Untagged");
    VerticalProjectile* m = Missile({0, 0}, Source());
    ASSERT_TRUE(m->destroyOnHit);
    Ref<GameObject> missile = m->gameObject();
    Step(28, kFrame);
    EXPECT_TRUE(a->received.empty());
    EXPECT_FALSE(m->canHit);
    EXPECT_EQ(m->collidedHitboxes.size(), 2u);  // both marked, neither hit yet
    Step(4, kFrame);
    EXPECT_EQ(a->received.size(), 1u);
    EXPECT_EQ(b->received.size(), 1u);
    EXPECT_TRUE(outside->received.empty());
    EXPECT_TRUE(untagged->received.empty());
    EXPECT_FALSE(missile);  // gone at the end of the frame in which it hit
}

TEST_F(ProjectileTest, ATargetThatLeavesTheMarkedAreaEarlyIsNotHit) {
    CountingHitBox* stays = Target("Stays", {0.2f, 0});
    CountingHitBox* leaves = Target("Leaves", {-0.2f, 0});
    VerticalProjectile* m = Missile({0, 0}, Source());
    m->destroyOnHit = false;
    Step(10, kFrame);
    leaves->transform()->SetPosition({5, 0});  // dodges out before the missile comes down
    Step(25, kFrame);
    EXPECT_EQ(stays->received.size(), 1u);
    EXPECT_TRUE(leaves->received.empty());
    // Once it can hit, a target walking in is hit at once.
    leaves->transform()->SetPosition({0, 0.2f});
    Step(2, kFrame);
    EXPECT_EQ(leaves->received.size(), 1u);
    EXPECT_FALSE(m->isLanded);
    Ref<GameObject> missile = m->gameObject();
    Step(8, kFrame);
    EXPECT_FALSE(missile);  // landed and gone (destroyOnLand)
    EXPECT_EQ(stays->received.size(), 1u);
}

TEST_F(ProjectileTest, DamageComesFromTheSourceAtImpactOrFromTheFiringWhenTheSourceIsGone) {
    Shooter* alive = Source();
    Shooter* gone = Source();
    CountingHitBox* t1 = Target("T1", {0, 0});
    CountingHitBox* t2 = Target("T2", {10, 0});
    // The spark is named in the attack's data and found in the scene's pool.
    auto* pool = GameObject::Create("Hit Sparks")->AddComponent<OnHitEffectsPool>();
    auto* spark = GameObject::Create("spark_shot")->AddComponent<OnHitEffect>();
    pool->templates["spark_shot"] = spark;
    shot.onHitEffectId = "spark_shot";
    Missile({0, 0}, alive);
    Missile({10, 0}, gone);
    Step(1, kFrame);  // both fire: the firing damage is taken now (40)
    alive->attack = 60;
    Object::Destroy(gone->gameObject());
    Step(35, kFrame);
    ASSERT_EQ(t1->received.size(), 1u);
    ASSERT_EQ(t2->received.size(), 1u);
    EXPECT_EQ(t1->received[0].damage.damage, 60);  // asked at impact
    EXPECT_EQ(t2->received[0].damage.damage, 40);  // its firer died in flight
    EXPECT_FALSE(t2->received[0].sourceCharacter);
    EXPECT_EQ(t1->received[0].onHitEffect, spark);
}

TEST_F(ProjectileTest, AShotFromADeadFirerKeepsItsFiringDamage) {
    Shooter* source = Source();
    CountingHitBox* target = Target("Target", {3, 0});
    GameObject* go = GameObject::Create("Shot");
    go->transform()->SetPosition({0, 0});
    go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* trigger = go->AddComponent<BoxCollider2D>();
    trigger->SetSize({0.2f, 0.2f});
    trigger->SetIsTrigger(true);
    auto* shotComp = go->AddComponent<HorizontalProjectile>();
    shotComp->sourceCharacter = source;
    shotComp->attackHitValues = &shot;
    shotComp->hitTags = {"Player"};
    Step(1, kFrame);
    Object::Destroy(source->gameObject());
    Step(20, kFrame);
    ASSERT_EQ(target->received.size(), 1u);
    EXPECT_EQ(target->received[0].damage.damage, 40);
}

TEST_F(ProjectileTest, StraightShotsPassThroughSkipTargetsWithoutHitBoxesAndShellsHurtNoOne) {
    Shooter* source = Source();
    auto fire = [&](Vector2 from, bool flipped, bool destroyOnHit, bool shell) {
        GameObject* go = GameObject::Create("Shot");
        go->transform()->SetPosition(from);
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = go->AddComponent<BoxCollider2D>();
        c->SetSize({0.2f, 0.2f});
        c->SetIsTrigger(true);
        auto* p = go->AddComponent<HorizontalProjectile>();
        p->sourceCharacter = source;
        p->attackHitValues = &shot;
        p->hitTags = {"Player"};
        p->isFlipped = flipped;
        p->destroyOnHit = destroyOnHit;
        p->isShell = shell;
        return Ref<GameObject>(go);
    };
    // Flying left through two targets, and a tagged post without a hit box in front of them.
    GameObject* post = GameObject::Create("Post");
    post->SetTag("Player");
    post->transform()->SetPosition({-1, 0});
    post->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
    CountingHitBox* a = Target("A", {-2, 0});
    CountingHitBox* b = Target("B", {-3, 0});
    Ref<GameObject> piercing = fire({0, 0}, true, false, false);
    Step(30, kFrame);
    EXPECT_TRUE(LogHas(LogLevel::Info, "Trying Post"));
    EXPECT_EQ(a->received.size(), 1u);
    EXPECT_EQ(b->received.size(), 1u);
    EXPECT_TRUE(piercing);
    EXPECT_LT(piercing->transform()->localScale().x, 0.0f);

    CountingHitBox* c = Target("C", {2, 5});
    Ref<GameObject> shell = fire({0, 5}, false, true, true);
    Step(15, kFrame);
    EXPECT_TRUE(c->received.empty());
    EXPECT_FALSE(shell);  // a shell vanishes on touching a target

    // A shot spent on a hit still hurts every target it touches in that step, and no later one.
    CountingHitBox* d = Target("D", {1, 10.3f});
    CountingHitBox* e = Target("E", {1, 9.7f});
    CountingHitBox* behind = Target("Behind", {1.4f, 10});
    Ref<GameObject> spent = fire({0, 10}, false, true, false);
    Step(15, kFrame);
    EXPECT_EQ(d->received.size(), 1u);
    EXPECT_EQ(e->received.size(), 1u);
    EXPECT_TRUE(behind->received.empty());
    EXPECT_FALSE(spent);
}

}  // namespace

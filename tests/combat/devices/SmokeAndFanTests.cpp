#include <gtest/gtest.h>

#include <algorithm>

#include "combat/devices/CrizyFanAccelerated.h"
#include "combat/devices/CrizyFanHoming.h"
#include "combat/devices/SecondHandSmoke.h"
#include "combat/hits/AttackHitValues.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/util/Random.h"
#include "player/Player.h"
#include "support/FighterKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_kit;

namespace {

class SmokeAndFanTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        blow.id = "fan";
        blow.attackType = AttackType::SPECIAL;
        blow.powerPercentage = 100;
        blow.attackHitSize = {1.0f, 1.0f};
        knockUp.data = std::make_shared<BezeirCurvePointsData>();
        knockUp.data->points = {{0, 0}, {0.5f, 2.0f}, {1, 0}};
        knockUp.knockUpDuration = 0.6f;
    }
    // A still fan with a trigger circle of radius 1 at `at`.
    template <class TFan>
    TFan* MakeFan(Vector2 at) {
        GameObject* go = GameObject::Create("Fan");
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(1.0f);
        circle->SetIsTrigger(true);
        auto* fan = go->AddComponent<TFan>();
        fan->rb = rb;
        return fan;
    }
    static int Count(const std::vector<HitBox*>& v, const HitBox* h) {
        return static_cast<int>(std::count(v.begin(), v.end(), h));
    }

    AttackHitValues blow;
    BezeirCurve knockUp;
};

// A fighter walking in and out of the fan is struck on the fan's beat, not on each entry; every
// landed strike knocks up; what stays outside or carries another tag is never struck.
TEST_F(SmokeAndFanTest, AHomingFanStrikesWhatIsInsideItEveryHalfSecond) {
    Fighter boss = MakeFighter<Enemy>("Crizy", {-5, 0}, "Enemy");
    Fighter klonder = MakeFighter<Player>("Klonder", {0.3f, 0}, "Player");
    Fighter puppet = MakeFighter<Enemy>("Puppet", {-0.3f, 0}, "Enemy");
    Fighter away = MakeFighter<Player>("Away", {4, 0}, "Player");
    for (Fighter* f : {&klonder, &puppet, &away}) f->rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* fan = MakeFan<CrizyFanHoming>({0, 0});
    fan->speed = 0.0f;
    fan->casterCharacter = boss.character;
    fan->attackHitValues = &blow;
    fan->collidingTags = {"Player"};
    fan->knockUpCurve = knockUp;
    Step(2);  // started, the klonder inside
    EXPECT_FLOAT_EQ(fan->hitInterval, 0.5f);
    ASSERT_EQ(fan->collidedCharacters.size(), 1u);

    auto& tried = boss.action->tried;
    tried.clear();
    // 1.5 s of stepping in and out every 0.1 s: three strikes at most, not fifteen.
    for (int i = 0; i < 15; ++i) {
        klonder.go->transform()->SetPosition(i % 2 == 0 ? Vector2(3, 0) : Vector2(0.3f, 0));
        Step(6);
    }
    EXPECT_GE(Count(tried, klonder.hitBox), 1);
    EXPECT_LE(Count(tried, klonder.hitBox), 3);
    EXPECT_EQ(Count(tried, puppet.hitBox), 0);
    EXPECT_EQ(Count(tried, away.hitBox), 0);

    // Standing inside: one strike every 0.5 s.
    klonder.go->transform()->SetPosition({0.3f, 0});
    Step(2);
    tried.clear();
    const int hitsBefore = boss.action->hasHitCalls;
    Step(60);  // 1 s
    EXPECT_EQ(Count(tried, klonder.hitBox), 2);
    EXPECT_EQ(boss.action->hasHitCalls - hitsBefore, 2);
    EXPECT_FALSE(klonder.knockUp->isActive);
    // A knocking fan knocks up at the strike that lands.
    fan->knocksUp = true;
    Step(30);
    EXPECT_TRUE(klonder.knockUp->isActive);
}

TEST_F(SmokeAndFanTest, AHomingFanKeepsItsLaunchFacesItsFlightAndEndsAfterItsLife) {
    Fighter boss = MakeFighter<Enemy>("Crizy", {0, 0}, "Enemy");
    Fighter klonder = MakeFighter<Player>("Klonder", {0.2f, 0}, "Player");
    klonder.rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* fan = MakeFan<CrizyFanHoming>({0, 0});
    fan->casterCharacter = boss.character;
    fan->attackHitValues = &blow;
    fan->collidingTags = {"Player"};
    fan->target = klonder.go->transform();
    fan->timeToLive = 1.0f;
    fan->Launch({-1, 0});
    GameObject* go = fan->gameObject();
    Step(2);
    EXPECT_LT(fan->direction.x, 0.0f);  // not relaunched to the right at its start
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, -1.0f);
    EXPECT_EQ(fan->targetPosition, Vector2(0.2f, 0));

    Step(30);
    EXPECT_FALSE(boss.action->tried.empty());

    // A caster that has lost its action strikes nothing; the fan goes after its life.
    Ref<GameObject> ref(go);
    boss.character->action = nullptr;
    boss.action->tried.clear();
    Step(20);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(boss.action->tried.empty());
    Step(15);
    EXPECT_FALSE(ref);
}

TEST_F(SmokeAndFanTest, AnAcceleratedFanHitsTheTaggedBoxesInsideOnItsBeatOnlyWhileActive) {
    Fighter klonder = MakeFighter<Player>("Klonder", {-5, 0}, "Player");
    Fighter enemy = MakeFighter<Enemy>("Enemy", {0.3f, 0}, "Enemy");
    Fighter ally = MakeFighter<Player>("Ally", {-0.3f, 0}, "Player");
    for (Fighter* f : {&enemy, &ally}) f->rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* fan = MakeFan<CrizyFanAccelerated>({0, 0});
    fan->startSpeed = fan->endSpeed = 0.0f;
    fan->casterCharacter = klonder.character;
    fan->hitValues = &blow;
    fan->collidingTags = {"Enemy"};
    Step(2);
    ASSERT_EQ(fan->collidedHitboxes.size(), 1u);
    auto& tried = klonder.action->tried;
    tried.clear();
    Step(60);
    EXPECT_EQ(Count(tried, enemy.hitBox), 2);
    EXPECT_EQ(Count(tried, ally.hitBox), 0);

    fan->gameObject()->SetActive(false);
    tried.clear();
    Step(60);
    EXPECT_TRUE(tried.empty());
}

// The punch starts at its offset from the thrower, mirrored for a thrower facing left, inside
// the random box when told, and flies the thrower's way; with destroyOnEnd it goes at its end.
TEST_F(SmokeAndFanTest, ASmokePunchStartsAtItsThrowersOffsetAndGoesAtItsEnd) {
    Fighter mayor = MakeFighter<Enemy>("Mayor", {2, 1}, "Enemy");
    Step();
    struct Case {
        bool facesLeft;
        bool random;
        Vector2 min, max;
    };
    const Case cases[] = {
        {false, false, {1.0f, 0.5f}, {1.0f, 0.5f}},
        {true, false, {-1.0f, 0.5f}, {-1.0f, 0.5f}},
        {true, true, {-1.5f, 0.5f}, {-1.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facesLeft ? "left" : "right");
        GameObject* go = GameObject::Create("Punch");
        go->transform()->SetPosition({9, 9});
        auto* punch = go->AddComponent<SecondHandSmoke>();
        punch->spawnOffset = {1.0f, 0.5f};
        punch->randomSpawnOffset = c.random;
        punch->spawnMaxOffset = {1.5f, 0.8f};
        punch->throwDuration = 0.2f;
        punch->destroyOnEnd = true;
        punch->SetEnabled(false);
        go->SetActive(false);
        mayor.character->isFlipped = c.facesLeft;
        ASSERT_TRUE(
            ThrownObject::TryThrow(go, mayor.action->GetFacingDirection(), mayor.character, mayor.hitBox));
        EXPECT_TRUE(go->activeSelf());
        const Vector2 offset = go->transform()->position().xy() - Vector2(2, 1);
        EXPECT_GE(offset.x, c.min.x - 1e-4f);
        EXPECT_LE(offset.x, c.max.x + 1e-4f);
        EXPECT_GE(offset.y, c.min.y - 1e-4f);
        EXPECT_LE(offset.y, c.max.y + 1e-4f);
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, c.facesLeft ? -1.0f : 1.0f);
        Ref<GameObject> ref(go);
        Step(20);
        EXPECT_FALSE(ref);
    }

    // Without a thrower it keeps its own position; hidden, it is switched off.
    GameObject* go = GameObject::Create("Punch");
    go->transform()->SetPosition({9, 9});
    auto* punch = go->AddComponent<SecondHandSmoke>();
    punch->spawnOffset = {1.0f, 0.5f};
    punch->SetStartPosition();
    EXPECT_EQ(go->transform()->position().xy(), Vector2(9, 9));
    punch->Hide();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(punch->enabled());
}

}  // namespace

/*
 * Checks where an effect's instance comes from and how it ends. With a factory set, GetInstance
 * takes a waiting object from it, and DestroyObject puts that object back; without one,
 * GetInstance copies the effect and DestroyObject destroys the copy. The factory keeps its objects
 * in two lists, available and inUse, and an object must not be listed twice. Both ways are closed
 * while the shared quality level is too low.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/util/Random.h"
#include "support/engine/EngineFixture.h"
#include "ui/effects/EffectQuality.h"
#include "ui/effects/InstantiatedEffect.h"
#include "ui/effects/Instantiator.h"
#include "ui/effects/ObjectPoolFactory.h"
#include "ui/effects/RandomOffsetInstantiatedEffect.h"

using namespace engine;

namespace {

class EffectTest : public EngineFixture {
protected:
    // The level is static and one test lowers it, so each test starts by setting it to 2, which is
    // enough for the effects made here.
    void SetUp() override {
        EngineFixture::SetUp();
        EffectQuality::level = 2;
    }

    // A factory with `count` pre-made effects, switched off under it, and a template that uses it.
    ObjectPoolFactory* MakeFactory(int count) {
        GameObject* root = GameObject::Create("dust factory");
        auto* factory = root->AddComponent<ObjectPoolFactory>();
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("dust " + std::to_string(i));
            go->transform()->SetParent(root->transform());
            // This link is what makes the effect return to the pool at its end instead of
            // destroying itself.
            go->AddComponent<InstantiatedEffect>()->SetFactory(factory);
            go->SetActive(false);
            factory->available.push_back(go);
        }
        return factory;
    }
};

}  // namespace

// With both objects out, a plain factory gives null and logs an error. With forceReuse it takes
// back the one that has been out longest.
TEST_F(EffectTest, ExhaustedFactoryWithAndWithoutForceReuse) {
    ObjectPoolFactory* factory = MakeFactory(2);
    GameObject* first = factory->GetNext();
    GameObject* second = factory->GetNext();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);

    EXPECT_EQ(factory->GetNext(), nullptr);
    EXPECT_TRUE(LogHas(LogLevel::Error, "Pool empty"));

    factory->forceReuse = true;
    EXPECT_EQ(factory->GetNext(), first);  // the oldest handed out, still in use
    // The reused object is still counted once, so the list stays at two and does not grow to
    // three.
    EXPECT_EQ(factory->inUse.size(), 2u);
}

TEST_F(EffectTest, ReturnedEffectIsOffUnderItsFactoryUntilHandedOutAgain) {
    ObjectPoolFactory* factory = MakeFactory(1);
    // This template is not in the pool itself. It only passes the request on to the factory it was
    // given.
    auto* spawnerTemplate = GameObject::Create("dust effect")->AddComponent<InstantiatedEffect>();
    spawnerTemplate->SetFactory(factory);

    InstantiatedEffect* effect = spawnerTemplate->GetInstance();
    ASSERT_TRUE(effect);
    GameObject* fighter = GameObject::Create("fighter");
    effect->transform()->SetParent(fighter->transform());  // what the spawner does
    effect->gameObject()->SetActive(true);

    effect->DestroyObject();
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->transform()->parent(), factory->transform());
    EXPECT_EQ(factory->available.size(), 1u);
    EXPECT_TRUE(factory->inUse.empty());

    effect->DestroyObject();  // a second end event must not list it twice
    EXPECT_EQ(factory->available.size(), 1u);

    // The pool holds a single object, so getting the same pointer again proves that it was reused
    // and not copied.
    EXPECT_EQ(spawnerTemplate->GetInstance(), effect);
    // A destroy request takes effect only as frames run, so the check for being alive would mean
    // little without this step.
    Step();
    EXPECT_TRUE(effect->alive());  // pooled effects are never destroyed
}

TEST_F(EffectTest, EffectWithoutFactoryIsACopyThatDestroysItself) {
    auto* tmpl = GameObject::Create("slash")->AddComponent<InstantiatedEffect>();
    tmpl->offset = {0.5f, 1.0f, 0.0f};
    InstantiatedEffect* copy = tmpl->GetInstance();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, tmpl);
    EXPECT_EQ(copy->GetOffset(), Vector3(0.5f, 1.0f, 0.0f));
    Ref<InstantiatedEffect> ref = copy;
    copy->gameObject()->SendMessage("DestroyObject");  // as the clip's end event calls it
    // The end event only asks for the destruction; the copy is gone after the frame.
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(tmpl->alive());
}

TEST_F(EffectTest, QualityGate) {
    // Two objects are just enough: at level 2 the pooled effect takes one and the direct request
    // to the factory takes the other, while the copied effect needs none.
    ObjectPoolFactory* factory = MakeFactory(2);
    auto* pooled = GameObject::Create("pooled")->AddComponent<InstantiatedEffect>();
    pooled->SetFactory(factory);
    auto* copied = GameObject::Create("copied")->AddComponent<InstantiatedEffect>();

    // One below the level these effects need. The three routes must refuse, and the pool must
    // still be full afterwards.
    EffectQuality::level = 1;
    EXPECT_EQ(pooled->GetInstance(), nullptr);
    EXPECT_EQ(copied->GetInstance(), nullptr);
    EXPECT_EQ(factory->GetInstance(), nullptr);
    EXPECT_EQ(factory->available.size(), 2u);  // nothing taken below the level

    EffectQuality::level = 2;
    EXPECT_NE(pooled->GetInstance(), nullptr);
    EXPECT_NE(copied->GetInstance(), nullptr);
    // The factory used as an effect hands out its own objects, not a copy of itself.
    InstantiatedEffect* fromFactory = factory->GetInstance();
    ASSERT_TRUE(fromFactory);
    EXPECT_EQ(fromFactory->transform()->parent(), factory->transform());
}

// The offset is drawn within a circle in x and y, with z left at 0. If the fixed offset of 100
// were added, the length would be far beyond the radius of 2.
TEST_F(EffectTest, RandomOffsetStaysInsideItsRadius) {
    auto* effect = GameObject::Create("sparkle")->AddComponent<RandomOffsetInstantiatedEffect>();
    effect->radius = 2.0f;
    effect->offset = {100, 100, 100};  // not used
    Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        Vector3 o = effect->GetOffset();
        // The small allowance is for float rounding at the rim of the circle.
        EXPECT_LE(Vector2(o.x, o.y).magnitude(), 2.0f + 1e-5f);
        EXPECT_EQ(o.z, 0.0f);
    }
}

// Both calls put the copy under the target's parent and switch it on, but they place it
// differently. InstantiateTarget keeps the target's local position (1, 2, 0), while
// InstantiateTargetParented takes the spawner's position (5, -1, 0) and its rotation.
TEST_F(EffectTest, InstantiatorCopiesUnderTheTargetsParent) {
    GameObject* parent = GameObject::Create("arena");
    GameObject* target = GameObject::Create("puddle");
    target->transform()->SetParent(parent->transform());
    target->transform()->SetLocalPosition({1, 2, 0});
    // The target is turned by 45 degrees so that the unrotated second copy cannot have got its
    // rotation from it.
    target->transform()->SetRotation(Quaternion::ZRotation(45));
    // The target is off, so the copies being on shows that the call switched them on.
    target->SetActive(false);
    GameObject* spawner = GameObject::Create("spawner");
    spawner->transform()->SetPosition({5, -1, 0});
    auto* inst = spawner->AddComponent<Instantiator>();

    GameObject* a = inst->InstantiateTarget(target);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 0));

    GameObject* b = inst->InstantiateTargetParented(target);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(5, -1, 0));
    EXPECT_EQ(b->transform()->rotation(), Quaternion::identity());

    EXPECT_EQ(inst->InstantiateTarget(nullptr), nullptr);
}

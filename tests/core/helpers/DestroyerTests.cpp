/*
 * Exercises the helper components that destroy objects: after a delay, on request, when switched
 * off, on load, or when a referenced object dies. The tests hold their targets through Ref
 * handles, which read false once the object is gone, and step frames because destruction takes
 * effect at the end of a frame. Timing therefore matters in each test that counts steps.
 */
#include <gtest/gtest.h>

#include "core/helpers/DestroyOnLoad.h"
#include "core/helpers/Destroyer.h"
#include "core/helpers/LinkedExistence.h"
#include "core/helpers/OnDisableDestroyer.h"
#include "core/helpers/TimedDestroyer.h"
#include "engine/core/SceneManager.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

class DestroyerTest : public EngineFixture {};

TEST_F(DestroyerTest, TimedDestroyerWithTheDefaultTimeWaitsFiveSeconds) {
    Ref<GameObject> target = GameObject::Create("dust");
    auto* timed = GameObject::Create("timer")->AddComponent<TimedDestroyer>();
    timed->target = target;
    const float dt = 0.25f;
    Step(1, dt);  // starts here
    // Nineteen steps of 0.25 s make 4.75 s, just short of the five-second default; the twentieth
    // reaches 5 s and the target goes, while the timer itself stays alive.
    Step(19, dt);
    EXPECT_TRUE(target);  // 4.75 s after start
    Step(1, dt);
    EXPECT_FALSE(target);
    EXPECT_TRUE(timed->alive());
}

TEST_F(DestroyerTest, SwitchOffAndOnDemandDestroyers) {
    Ref<GameObject> a = GameObject::Create("a");
    Ref<GameObject> b = GameObject::Create("b");
    GameObject* holder = GameObject::Create("holder");
    holder->AddComponent<OnDisableDestroyer>()->target = a;
    auto* plain = holder->AddComponent<Destroyer>();
    plain->target = b;
    Step();
    holder->SendMessage("DestroyTarget");  // both have it; the switch-off one destroys a here too
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);

    Ref<GameObject> c = GameObject::Create("c");
    auto* onOff = GameObject::Create("holder 2")->AddComponent<OnDisableDestroyer>();
    onOff->target = c;
    Step();
    EXPECT_TRUE(c);
    onOff->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(c);
    plain->target = nullptr;
    plain->DestroyTarget();  // no target: nothing
}

TEST_F(DestroyerTest, OnDisableDestroyerSurvivesItsSceneUnloading) {
    // The target lives in the same scene as its destroyer, so unloading switches the holder off
    // while the target is being torn down too. The error count at the end requires that this
    // overlap logs no error.
    SceneManager::RegisterScene("Helpers", 0, [](Scene) {
        auto* d = GameObject::Create("holder")->AddComponent<OnDisableDestroyer>();
        d->target = GameObject::Create("target");
    });
    SceneManager::RegisterScene("Empty", 1, [](Scene) {});
    SceneManager::LoadScene("Helpers");
    Step(2);
    ASSERT_NE(GameObject::Find("target"), nullptr);
    SceneManager::LoadScene("Empty");
    Step(2);
    EXPECT_EQ(GameObject::Find("target"), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(DestroyerTest, DestroyOnLoadGoesBeforeItsFirstUpdate) {
    struct Probe : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject* go = GameObject::Create("authoring only");
    auto* probe = go->AddComponent<Probe>();
    // The handle is taken while the object still exists, since a raw pointer could not be asked
    // afterwards whether its object is gone.
    Ref<GameObject> ref = go;
    go->AddComponent<DestroyOnLoad>();
    EXPECT_EQ(probe->updates, 0);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(DestroyerTest, LinkedExistenceDiesWithItsReference) {
    GameObject* owner = GameObject::Create("owner");
    GameObject* follower = GameObject::Create("shadow");
    follower->AddComponent<LinkedExistence>()->existenceReference = owner;
    Ref<GameObject> ref = follower;
    Step(3);
    EXPECT_TRUE(ref);
    Object::Destroy(owner);
    Step();  // the owner goes at this frame's end
    Step();  // the shadow notices late in the next one
    EXPECT_FALSE(ref);
}

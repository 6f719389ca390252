#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    static ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 10;
        ps->startLifetime = 1;
        ps->duration = 2;
        ps->loop = false;
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayReachesChildrenAndParticlesAgeOut) {
    ParticleSystem* root = Make("Burst");
    ParticleSystem* child = Make("Sparks", root->transform());
    child->bursts = {{0.0f, 5}};
    Step();
    EXPECT_TRUE(root->isStopped());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    Step(10, 0.1f);  // one particle per 0.1 s, each living 1 s
    EXPECT_EQ(root->particleCount(), 10);
    EXPECT_EQ(child->particleCount(), 15);

    root->Stop(false);  // the child goes on; the root's particles finish their lives
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(root->isStopped());
    EXPECT_TRUE(child->isPlaying());
    Step(10, 0.1f);
    EXPECT_EQ(root->particleCount(), 0);
    EXPECT_TRUE(root->isStopped());

    Step(10, 0.1f);  // the child's 2 s duration has run out: it stops emitting by itself
    EXPECT_FALSE(child->isPlaying());
    child->Play();
    child->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeWithDelayAndDestroyWhenDone) {
    GameObject* go = GameObject::Create("Puff");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startDelay = 0.5f;  // set after AddComponent, still honoured
    ps->duration = 0.5f;
    ps->loop = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 3}};
    ps->startLifetime = 0.3f;
    ps->stopAction = ParticleSystemStopAction::Destroy;
    Ref<GameObject> ref = go;
    Step(1, 0.25f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);  // still in its delay
    Step(1, 0.3f);
    EXPECT_EQ(ps->particleCount(), 3);
    Step(4, 0.25f);
    EXPECT_FALSE(ref);  // burst done, particles dead, object destroyed
}

}  // namespace

/*
 * Checks how static instance handles choose and drop the object they hold, and how the StaticState
 * registry empties static state. Three small components claim a handle from Awake, each under its
 * own policy, so creating one with AddComponent is enough to run the claim. The handles are static
 * and outlive a single test, which is why the resets matter: a Session reset empties them, and
 * Engine::ResetForTests also destroys the world. The last two tests register plain callbacks to
 * show the order, the scopes and the handling of a reset that throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace policy_test {

// The registry knows the handle by its qualified name, "policy_test::Kept::instance", so renaming
// this type, its field or the namespace breaks the lookups by string below.
struct Kept : Component {
    static inline FirstInstance<Kept> instance;
    bool kept = false;
    void Awake() override { kept = instance.Keep(this); }
};

struct Claimer : Component {
    static inline FirstInstance<Claimer> instance;
    static inline LaterCopy later = LaterCopy::DestroyedAtOnce;
    void Awake() override { instance.Claim(this, later); }
    // Runs for a rejected copy as well, so Release must leave the handle alone when the caller is
    // not the one it holds; the loop below checks that the first is still there after a copy has
    // died.
    void OnDestroy() override { instance.Release(this); }
};

struct Newest : Component {
    static inline NewestInstance<Newest> instance;
    void Awake() override { instance.Claim(this); }
};

bool Holds(const std::string& type) {
    auto held = StaticState::HeldInstances();
    return std::find(held.begin(), held.end(), type) != held.end();
}

}  // namespace policy_test

using namespace policy_test;

class InstancePolicyTest : public EngineFixture {};

TEST_F(InstancePolicyTest, KeptFirstInstancePersistsAndALaterCopyDestroysItselfAtOnce) {
    SceneManager::RegisterScene("Boot", 0, [](Scene) { GameObject::Create("M")->AddComponent<Kept>(); });
    SceneManager::RegisterScene("Next", 1, [](Scene) { GameObject::Create("M2")->AddComponent<Kept>(); });
    SceneManager::LoadScene("Boot");
    Step();
    Ref<Kept> first = Kept::instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->kept);
    SceneManager::LoadScene("Next");
    Step();
    EXPECT_EQ(Kept::instance, first);
    EXPECT_EQ(GameObject::Find("M2"), nullptr);
    // Being kept moves the object to the persistent scene, which is how it outlives the switch
    // from Boot to Next. That scene is not part of sceneCount, hence 1 below.
    EXPECT_EQ(first->gameObject()->scene(), SceneManager::GetPersistentScene());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");

    // The data wipe takes persistent objects too.
    Object::DestroyAllObjectsImmediate();
    EXPECT_FALSE(Kept::instance);
}

TEST_F(InstancePolicyTest, FirstInstanceStaysAndALaterCopyMeetsItsClaimedFate) {
    struct Case {
        LaterCopy later;
        bool copyAliveAfterAwake;
        bool copyAliveAfterFrame;
    };
    for (const Case& c :
         {Case{LaterCopy::DestroyedAtOnce, false, false}, Case{LaterCopy::DestroyedAtFrameEnd, true, false},
          Case{LaterCopy::Ignored, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.later));
        Engine::ResetForTests();
        // Must be set before the components are added, since Awake reads it inside AddComponent.
        Claimer::later = c.later;
        auto* first = GameObject::Create("first")->AddComponent<Claimer>();
        // Held by Ref because the object may already be gone when AddComponent returns; the
        // returned component is not used for the same reason.
        Ref<GameObject> copy = GameObject::Create("copy");
        copy->AddComponent<Claimer>();
        EXPECT_EQ(Claimer::instance, first);
        EXPECT_EQ(static_cast<bool>(copy), c.copyAliveAfterAwake);
        Step();
        EXPECT_EQ(static_cast<bool>(copy), c.copyAliveAfterFrame);
        EXPECT_EQ(Claimer::instance, first);

        // Once the first is gone, the next one to claim takes its place.
        Object::DestroyImmediate(first->gameObject());
        // With LaterCopy::Ignored the copy is still alive here, yet it is not promoted: the handle
        // stays empty until another component claims it.
        EXPECT_FALSE(Claimer::instance);
        auto* next = GameObject::Create("next")->AddComponent<Claimer>();
        EXPECT_EQ(Claimer::instance, next);
    }
}

TEST_F(InstancePolicyTest, NewestInstanceReplacesThePreviousOne) {
    auto* a = GameObject::Create("a")->AddComponent<Newest>();
    EXPECT_EQ(Newest::instance, a);
    auto* b = GameObject::Create("b")->AddComponent<Newest>();
    EXPECT_EQ(Newest::instance, b);
    // The handle moved on to b, so the end of the older object does not touch it.
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Newest::instance, b);
}

// Every instance handle registers itself: the reset empties it even while its object lives,
// and a test reset leaves none holding anything, not even a destroyed object.
TEST_F(InstancePolicyTest, EveryHandleIsEmptiedByTheResetsWithoutBeingListedAnywhere) {
    auto* kept = GameObject::Create("k")->AddComponent<Kept>();
    GameObject::Create("n")->AddComponent<Newest>();
    EXPECT_TRUE(StaticState::IsRegistered("policy_test::Kept::instance"));
    EXPECT_TRUE(Holds("policy_test::Newest"));

    StaticState::Reset(StaticScope::Session);  // the data wipe
    EXPECT_FALSE(Kept::instance);
    // Only the handle was emptied; the reset does not destroy the object it pointed to.
    EXPECT_TRUE(kept->alive());

    GameObject::Create("n2")->AddComponent<Newest>();
    Step();
    Engine::ResetForTests();
    EXPECT_EQ(StaticState::HeldInstances(), std::vector<std::string>{});
}

TEST(StaticStateRegistry, ResetsRunInOrderByScopeAndSurviveAFailingOne) {
    std::vector<std::string> calls;
    StaticState::Register("test.a", [&] { calls.push_back("a"); });
    StaticState::Register("test.fails", [] { throw std::runtime_error("boom"); });
    StaticState::Register(
        "test.setup", [&] { calls.push_back("setup"); }, StaticScope::SetUp);
    StaticState::Register("test.b", [&] { calls.push_back("b"); });
    StaticState::Register("test.a", [&] { calls.push_back("a2"); });  // replaces, keeps its place

    Log::ClearEntries();
    // Both calls really run, so every Session callback fires twice, and equal results show that a
    // failing callback does not change the outcome of a second reset. The order is a2, b: the
    // replacement took the first place of "test.a", and "test.b" ran although "test.fails" threw
    // before it.
    EXPECT_EQ(StaticState::Reset(StaticScope::Session), StaticState::Reset(StaticScope::Session));
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b", "a2", "b"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "test.fails"));

    calls.clear();
    StaticState::Reset(StaticScope::SetUp);
    EXPECT_EQ(calls, std::vector<std::string>{"setup"});

    // The callbacks hold references to the local calls vector, so they must be gone before it is.
    for (auto name : {"test.a", "test.fails", "test.setup", "test.b"}) StaticState::Unregister(name);
    EXPECT_FALSE(StaticState::IsRegistered("test.a"));
}

// Set-up hooks (a test's sink over its own locals) go before the world's teardown; session
// state goes after it, so that nothing an OnDestroy leaves behind survives.
TEST(StaticStateRegistry, EngineResetRunsSetUpBeforeTheTeardownAndSessionAfterIt) {
    Engine::ResetForTests();
    Ref<GameObject> object = GameObject::Create("o");
    // Both flags start as the opposite of what is expected, so a callback that does not run fails
    // the test.
    bool aliveAtSetUp = false, aliveAtSession = true;
    StaticState::Register(
        "test.setup", [&] { aliveAtSetUp = static_cast<bool>(object); }, StaticScope::SetUp);
    StaticState::Register("test.session", [&] { aliveAtSession = static_cast<bool>(object); });
    Engine::ResetForTests();
    StaticState::Unregister("test.setup");
    StaticState::Unregister("test.session");
    EXPECT_TRUE(aliveAtSetUp);
    EXPECT_FALSE(aliveAtSession);
}

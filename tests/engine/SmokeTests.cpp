/*
 * Checks the frame order a component sees: Start waits for the first Step after AddComponent, so
 * fields set in between reach it, and Update follows within that same Step.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Counter : Component {
    int starts = 0, updates = 0, late = 0;
    int seenInStart = -1;
    int field = 0;
    void Start() override {
        ++starts;
        seenInStart = field;
    }
    void Update() override { ++updates; }
};
}  // namespace

class SmokeTest : public EngineFixture {};

TEST_F(SmokeTest, StartSeesFieldsSetAfterAddComponent) {
    GameObject* go = GameObject::Create("a");
    auto* c = go->AddComponent<Counter>();
    c->field = 7;
    Step();
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->seenInStart, 7);
    EXPECT_EQ(c->updates, 1);
    Ref<Counter> ref = c;
    Object::Destroy(go);
    // Destroy is deferred: the Ref stays true until the next Step removes the object.
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
}

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

class EventTest : public EngineFixture {};

// Raising works on a snapshot, like a multicast delegate: a handler removed during a raise still
// gets that raise, none is skipped, and removals hold from the next raise on.
TEST_F(EventTest, RemovalDuringARaise) {
    Event<int> ev;
    std::vector<std::string> calls;
    Event<int>::Id second = 0, third = 0;
    ev.Add([&](int) {
        calls.push_back("first");
        ev.Remove(second);
        ev.Remove(third);
    });
    second = ev.Add([&](int) { calls.push_back("second"); });
    third = ev.Add([&](int) { calls.push_back("third"); });
    ev.Add([&](int v) { calls.push_back("last " + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "last 1"}));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last 2"}));
}

// A handler tied to an object's life token ends with the object, even mid-raise.
TEST_F(EventTest, OwnerTiedHandlersEndWithTheirObject) {
    Event<> ev;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int bCalls = 0;
    ev.Add([&] { Object::DestroyImmediate(b); }, nullptr, a->LifeToken());
    ev.Add([&] { ++bCalls; }, nullptr, b->LifeToken());
    ev.Invoke();
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(ev.Count(), 1u);
    Object::Destroy(a);
    Step();
    EXPECT_TRUE(ev.Empty());
}

// Tokens are kept beside the objects, by address: an object that takes the freed place of a
// destroyed one gets a token of its own, and the old handlers stay ended.
TEST_F(EventTest, AnObjectInADestroyedOnesPlaceHasALiveTokenOfItsOwn) {
    Event<> ev;
    int oldCalls = 0, newCalls = 0;
    std::weak_ptr<const void> old;
    {
        GameObject* a = GameObject::Create("a");
        old = a->LifeToken();
        ev.Add([&] { ++oldCalls; }, nullptr, a->LifeToken());
        Object::Destroy(a);
        EXPECT_FALSE(old.expired());  // until the end of the frame
    }
    Step();
    GameObject* b = GameObject::Create("b");  // the pools give it a's cell
    ev.Add([&] { ++newCalls; }, nullptr, b->LifeToken());
    ev.Invoke();
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
    EXPECT_FALSE(b->LifeToken().expired());
}

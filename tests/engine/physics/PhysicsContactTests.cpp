#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/core/Time.h"
#include "support/engine/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsContactTest : public EngineFixture {};

// Drives a body at a fixed velocity every fixed step, as the game's movers do.
struct Pusher : Component {
    Vector2 velocity;
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->SetVelocity(velocity); }
};

// Runs an action from its first contact or trigger enter.
struct OnEnter : Component {
    std::function<void(Collider2D* other)> action;
    void OnCollisionEnter2D(Collision2D& c) override { Run(c.collider); }
    void OnTriggerEnter2D(Collider2D* other) override { Run(other); }
    void Run(Collider2D* other) {
        if (action) std::exchange(action, nullptr)(other);
    }
};

}  // namespace

// A trigger moved only by transform writes (no velocity) enters and leaves a fighter's body, for
// a static trigger (no body) and for a kinematic one, on its own object or on a child.
TEST_F(PhysicsContactTest, TriggerMovedByItsTransformEntersStaysAndExits) {
    enum class Kind { Static, Kinematic, ChildOfKinematic };
    for (Kind kind : {Kind::Static, Kind::Kinematic, Kind::ChildOfKinematic}) {
        Engine::ResetForTests();
        SCOPED_TRACE(static_cast<int>(kind));
        GameObject* fighter = Obj("fighter", {0, 0}, "Characters");
        AddBox(fighter, {1, 1});
        AddBody(fighter);
        auto* fighterLog = fighter->AddComponent<Recorder>();

        GameObject* mover = Obj(kind == Kind::ChildOfKinematic ? "mover" : "zone", {5, 0});
        GameObject* zone = mover;
        if (kind != Kind::Static) AddBody(mover, RigidbodyType2D::Kinematic);
        if (kind == Kind::ChildOfKinematic) {
            zone = Obj("zone", {5, 0});
            zone->transform()->SetParent(mover->transform());
        }
        AddBox(zone, {1, 1}, /*trigger*/ true);
        auto* zoneLog = zone->AddComponent<Recorder>();
        StepFixed(2);
        EXPECT_TRUE(fighterLog->log.empty());

        mover->transform()->SetPosition({0.5f, 0});
        StepFixed(3);
        EXPECT_EQ(fighterLog->log, (std::vector<std::string>{"tenter:zone", "tstay:zone", "tstay:zone"}));
        EXPECT_EQ(zoneLog->log,
                  (std::vector<std::string>{"tenter:fighter", "tstay:fighter", "tstay:fighter"}));
        EXPECT_TRUE(zone->GetComponent<Collider2D>()->IsTouching(fighter->GetComponent<Collider2D>()));

        mover->transform()->SetPosition({3, 0});
        StepFixed(2);
        EXPECT_EQ(fighterLog->count("texit:zone"), 1);
        EXPECT_EQ(zoneLog->count("texit:fighter"), 1);
        EXPECT_EQ(fighterLog->log.size(), 4u);
    }
}

// Static against static never meets; two static triggers neither.
TEST_F(PhysicsContactTest, StaticCollidersNeverReportEachOther) {
    auto* a = Obj("a", {0, 0})->AddComponent<Recorder>();
    AddBox(a->gameObject(), {1, 1}, true);
    AddBox(Obj("b", {0.2f, 0}), {1, 1});
    AddBox(Obj("c", {-0.2f, 0}), {1, 1}, true);
    StepFixed(2);
    EXPECT_TRUE(a->log.empty());
}

// A body driven into a wall gets one enter and then a stay on every fixed step (two per frame
// here), each with the wall-to-body normal; the wall sees the opposite normal.
TEST_F(PhysicsContactTest, ContactStaysEveryFixedStepWithItsNormal) {
    GameObject* body = Obj("body", {0, 0}, "Characters");
    AddBox(body, {1, 1});
    AddBody(body);
    body->AddComponent<Pusher>()->velocity = {5, 0};
    auto* bodyLog = body->AddComponent<Recorder>();
    GameObject* wall = Obj("wall", {2, 0}, "Obstacle");
    AddBox(wall, {1, 4});
    auto* wallLog = wall->AddComponent<Recorder>();

    ASSERT_TRUE(Engine::RunUntil([&] { return !bodyLog->log.empty(); }, 30, 0.02f));
    ASSERT_EQ(bodyLog->log, std::vector<std::string>{"enter:wall"});
    EXPECT_EQ(wallLog->log, std::vector<std::string>{"enter:body"});
    EXPECT_EQ(bodyLog->last.otherCollider, body->GetComponent<Collider2D>());
    EXPECT_EQ(bodyLog->last.gameObject, wall);
    EXPECT_EQ(bodyLog->last.rigidbody, nullptr);
    EXPECT_EQ(wallLog->last.rigidbody, body->GetComponent<Rigidbody2D>());

    Engine::StepFrames(5, 0.04f);
    EXPECT_EQ(bodyLog->count("stay:wall"), 10);
    EXPECT_EQ(wallLog->count("stay:body"), 10);
    const Collision2D& c = bodyLog->last;
    ASSERT_EQ(c.contactCount, 2);  // face against face
    float impulse = 0;
    for (const ContactPoint2D& p : c.activeContacts()) {
        EXPECT_NEAR(p.normal.x, -1, 1e-5f);
        EXPECT_NEAR(p.normal.y, 0, 1e-5f);
        EXPECT_NEAR(p.point.x, 1.5f, 0.02f);
        impulse += p.normalImpulse;
    }
    EXPECT_NEAR(impulse, 5.0f, 1e-3f);  // stops 5 units/s of a unit mass each step
    EXPECT_NEAR(wallLog->last.GetContact(0).normal.x, 1, 1e-5f);
    EXPECT_NEAR(body->transform()->position().x, 1.0f, 0.02f);  // stopped by the wall

    Time::SetTimeScale(0);
    Engine::StepFrames(5, 0.04f);
    EXPECT_EQ(bodyLog->count("stay:wall"), 10);
    Time::SetTimeScale(1);

    body->GetComponent<Pusher>()->velocity = {-5, 0};
    Engine::StepFrames(2, 0.04f);
    EXPECT_EQ(bodyLog->count("exit:wall"), 1);
    EXPECT_EQ(bodyLog->last.contactCount, 0);
}

TEST_F(PhysicsContactTest, MessagesReachTheBodyObjectOfAChildColliderAfterFixedUpdateBeforeUpdate) {
    CallLog calls;
    struct Probe : Component {
        CallLog* calls = nullptr;
        void FixedUpdate() override { calls->Add("FixedUpdate"); }
        void Update() override { calls->Add("Update"); }
        void OnTriggerEnter2D(Collider2D* o) override { calls->Add("enter:" + o->name()); }
    };
    GameObject* fighter = Obj("fighter", {0, 0});
    AddBody(fighter, RigidbodyType2D::Kinematic);
    GameObject* hand = Obj("hand", {0, 0});
    hand->transform()->SetParent(fighter->transform());
    AddBox(hand, {0.5f, 0.5f}, true);
    fighter->AddComponent<Probe>()->calls = &calls;
    hand->AddComponent<Probe>()->calls = &calls;
    auto* disabled = hand->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    AddBox(Obj("crate", {3, 0}), {1, 1});
    StepFixed();
    calls.Clear();

    fighter->transform()->SetPosition({2.6f, 0});
    StepFixed();
    EXPECT_EQ(calls.Joined(), "FixedUpdate FixedUpdate enter:crate enter:crate Update Update");
    EXPECT_TRUE(disabled->log.empty());
}

TEST_F(PhysicsContactTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Characters"), LayerMask::NameToLayer("Obstacle"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1 << 9), 0);

    GameObject* body = Obj("body", {0, 0}, "Characters");
    AddBox(body, {1, 1});
    AddBody(body);
    body->AddComponent<Pusher>()->velocity = {5, 0};
    auto* log = body->AddComponent<Recorder>();
    AddBox(Obj("wall", {2, 0}, "Obstacle"), {0.5f, 4});
    AddBox(Obj("spikes", {4, 0}, "Obstacle"), {0.5f, 4}, true);
    AddBox(Obj("coin", {6, 0}, "Default"), {0.5f, 4}, true);
    StepFixed(75);  // 7.5 units: through the wall and the spikes, onto the coin
    EXPECT_GT(body->transform()->position().x, 6.0f);
    EXPECT_EQ(log->log.front(), "tenter:coin");

    // Turned back on, the wall stops the body again on the way back.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    body->GetComponent<Pusher>()->velocity = {-5, 0};
    StepFixed(75);
    EXPECT_NEAR(body->transform()->position().x, 2.75f, 0.02f);
    EXPECT_EQ(log->count("enter:wall"), 1);
    EXPECT_EQ(log->count("tenter:spikes"), 1);

    Physics2D::IgnoreLayerCollision(8, 40);
    EXPECT_TRUE(LogHas(LogLevel::Error, "layer 40 is outside 0..31"));
}

// Disabling or destroying a collider, or deactivating its object, sends the exits at once to the
// sides that got the enter.
TEST_F(PhysicsContactTest, RemovingAColliderSendsItsExitsAtOnce) {
    enum class How { Disable, Deactivate, DestroyImmediate, Destroy };
    for (How how : {How::Disable, How::Deactivate, How::DestroyImmediate, How::Destroy}) {
        Engine::ResetForTests();
        SCOPED_TRACE(static_cast<int>(how));
        GameObject* fighter = Obj("fighter", {0, 0});
        AddBox(fighter, {1, 1});
        AddBody(fighter, RigidbodyType2D::Kinematic);
        auto* fighterLog = fighter->AddComponent<Recorder>();
        GameObject* zone = Obj("zone", {0.5f, 0});
        auto* zoneBox = AddBox(zone, {1, 1}, true);
        StepFixed();
        ASSERT_EQ(fighterLog->log, std::vector<std::string>{"tenter:zone"});

        switch (how) {
            case How::Disable:
                zoneBox->SetEnabled(false);
                break;
            case How::Deactivate:
                zone->SetActive(false);
                break;
            case How::DestroyImmediate:
                Object::DestroyImmediate(zone);
                break;
            case How::Destroy:
                Object::Destroy(zone);
                break;
        }
        if (how == How::Destroy) {
            EXPECT_EQ(fighterLog->log.size(), 1u);  // at the end of the frame
            StepFixed();
            EXPECT_EQ(fighterLog->log, (std::vector<std::string>{"tenter:zone", "tstay:zone", "texit:zone"}));
        } else {
            EXPECT_EQ(fighterLog->log, (std::vector<std::string>{"tenter:zone", "texit:zone"}));
        }
        StepFixed(2);
        EXPECT_EQ(fighterLog->count("texit:zone"), 1);
        if (how == How::Disable) {
            zoneBox->SetEnabled(true);
            StepFixed();
            EXPECT_EQ(fighterLog->count("tenter:zone"), 2);
        }
    }
}

// A callback that destroys or deactivates the other object (or its own) leaves every side
// consistent: no message after the exit, no exit without the enter, no enter delivered to a side
// already removed.
TEST_F(PhysicsContactTest, CallbackThatDestroysTheOtherObjectIsSafe) {
    enum class Act { DestroyOther, DestroyOtherImmediate, DeactivateOther, DestroySelfImmediate };
    struct Case {
        Act act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Deferred: the step's messages all go out; the exit comes with the end-of-frame destroy.
        {Act::DestroyOther,
         {"shot tenter:target", "target tenter:shot", "shot tenter:other", "other tenter:shot",
          "shot texit:target", "target texit:shot"}},
        {Act::DestroyOtherImmediate,
         {"shot tenter:target", "shot texit:target", "shot tenter:other", "other tenter:shot"}},
        {Act::DeactivateOther,
         {"shot tenter:target", "shot texit:target", "shot tenter:other", "other tenter:shot"}},
        // The shot's own exit comes from its collider, disabled before its other components.
        {Act::DestroySelfImmediate, {"shot tenter:target", "shot texit:target"}},
    };
    std::vector<std::string> lines;  // outlives the objects, which log their exits at the reset
    for (const Case& k : cases) {
        Engine::ResetForTests();
        lines.clear();
        SCOPED_TRACE(static_cast<int>(k.act));
        GameObject* shot = Obj("shot", {0, 0});
        AddBox(shot, {0.5f, 0.5f}, true);
        AddBody(shot, RigidbodyType2D::Kinematic)->SetVelocity({10, 0});
        shot->AddComponent<Recorder>()->sink = &lines;
        auto* hook = shot->AddComponent<OnEnter>();
        // Two targets reached in the same step.
        GameObject* target = Obj("target", {1, -0.5f});
        AddBox(target, {1, 0.6f});
        AddBody(target);
        target->AddComponent<Recorder>()->sink = &lines;
        GameObject* other = Obj("other", {1, 0.5f});
        AddBox(other, {1, 0.6f});
        other->AddComponent<Recorder>()->sink = &lines;
        hook->action = [&, act = k.act](Collider2D* hit) {
            GameObject* go = hit->gameObject();
            switch (act) {
                case Act::DestroyOther:
                    Object::Destroy(go);
                    break;
                case Act::DestroyOtherImmediate:
                    Object::DestroyImmediate(go);
                    break;
                case Act::DeactivateOther:
                    go->SetActive(false);
                    break;
                case Act::DestroySelfImmediate:
                    Object::DestroyImmediate(shot);
                    break;
            }
        };
        StepFixed(2);
        std::erase_if(lines, [](const std::string& l) { return l.find("tstay") != std::string::npos; });
        EXPECT_EQ(lines, k.expected);
        StepFixed(3);  // and nothing breaks afterwards
    }
    Engine::ResetForTests();
}

TEST_F(PhysicsContactTest, ExceptionInACallbackIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("boom"); }
    };
    GameObject* zone = Obj("zone", {0, 0});
    AddBox(zone, {1, 1}, true);
    zone->AddComponent<Thrower>();
    auto* log = zone->AddComponent<Recorder>();
    GameObject* body = Obj("body", {0.5f, 0});
    AddBox(body, {1, 1});
    AddBody(body, RigidbodyType2D::Kinematic);
    StepFixed();
    EXPECT_TRUE(LogHas(LogLevel::Error, "OnTriggerEnter2D on 'zone': boom"));
    EXPECT_EQ(log->log, std::vector<std::string>{"tenter:body"});
}

// A trigger taken out and put back within one step (before the step, or from its own callback)
// sends its exit at once and its enter at the next step, each once.
TEST_F(PhysicsContactTest, ColliderRemovedAndReAddedWithinAStepExitsAndEntersOnce) {
    struct Toggler : Component {
        Collider2D* target = nullptr;
        bool inFixedUpdate = false, inCallback = false;
        void Toggle() {
            target->SetEnabled(false);
            target->SetEnabled(true);
        }
        void FixedUpdate() override {
            if (std::exchange(inFixedUpdate, false)) Toggle();
        }
        void OnTriggerStay2D(Collider2D*) override {
            if (std::exchange(inCallback, false)) Toggle();
        }
    };
    for (bool fromCallback : {false, true}) {
        Engine::ResetForTests();
        SCOPED_TRACE(fromCallback ? "from its callback" : "before the step");
        GameObject* fighter = Obj("fighter", {0, 0});
        AddBox(fighter, {1, 1});
        AddBody(fighter, RigidbodyType2D::Kinematic);
        auto* log = fighter->AddComponent<Recorder>();
        GameObject* zone = Obj("zone", {0.5f, 0});
        auto* toggler = zone->AddComponent<Toggler>();
        toggler->target = AddBox(zone, {1, 1}, true);
        StepFixed(2);
        ASSERT_EQ(log->log, (std::vector<std::string>{"tenter:zone", "tstay:zone"}));

        (fromCallback ? toggler->inCallback : toggler->inFixedUpdate) = true;
        StepFixed(3);
        EXPECT_EQ(log->count("texit:zone"), 1);
        EXPECT_EQ(log->count("tenter:zone"), 2);
        EXPECT_EQ(log->log.back(), "tstay:zone");
        EXPECT_TRUE(toggler->target->IsTouching(fighter->GetComponent<Collider2D>()));
    }
}

// A fast kinematic trigger crossing a row of static boxes, and a box whose body changes type while
// it stays inside a static trigger: every enter and exit once, in order, and no gap in the stays.
TEST_F(PhysicsContactTest, MovingAndRetypedBodiesKeepTheirTriggerPairsExact) {
    GameObject* shot = Obj("shot", {-1, 0});
    auto* circle = shot->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.2f);
    circle->SetIsTrigger(true);
    AddBody(shot, RigidbodyType2D::Kinematic)->SetVelocity({30, 0});  // 0.6 a step
    auto* shotLog = shot->AddComponent<Recorder>();
    for (int i = 0; i < 6; ++i) AddBox(Obj("box" + std::to_string(i), {2.0f + 3.0f * i, 0}), {1, 1});
    StepFixed(40);
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        expected.push_back("tenter:box" + std::to_string(i));
        expected.push_back("texit:box" + std::to_string(i));
    }
    std::erase_if(shotLog->log, [](const std::string& l) { return l.find("tstay") == 0; });
    EXPECT_EQ(shotLog->log, expected);

    GameObject* zone = Obj("zone", {40, 0});
    AddBox(zone, {3, 3}, true);
    GameObject* crate = Obj("crate", {40, 0});
    AddBox(crate, {1, 1});
    Rigidbody2D* body = AddBody(crate, RigidbodyType2D::Kinematic);
    auto* crateLog = crate->AddComponent<Recorder>();
    StepFixed(1);
    for (RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic,
                                 RigidbodyType2D::Static, RigidbodyType2D::Kinematic}) {
        body->SetBodyType(type);
        StepFixed(2);
    }
    // Static against static never meets: the static step ends the pair, the next one starts it.
    EXPECT_EQ(crateLog->log,
              (std::vector<std::string>{"tenter:zone", "tstay:zone", "tstay:zone", "tstay:zone", "tstay:zone",
                                        "texit:zone", "tenter:zone", "tstay:zone"}));
}

// A callback that adds a component to its own object and ends another of its pairs: the exit goes
// out at once to the receivers as they are now, and the message in progress still reaches the
// receivers it started with.
TEST_F(PhysicsContactTest, ReceiversChangedByTheirOwnCallbackStillGetTheMessageInProgress) {
    struct Adder : Component {
        GameObject* victim = nullptr;
        void OnTriggerEnter2D(Collider2D* other) override {
            if (other->name() != "late") return;
            gameObject()->AddComponent<Recorder>();
            Object::DestroyImmediate(victim);
        }
    };
    GameObject* zone = Obj("zone", {0, 0});
    AddBox(zone, {3, 3}, true);
    auto* adder = zone->AddComponent<Adder>();
    auto* log = zone->AddComponent<Recorder>();
    GameObject* early = Obj("early", {0.5f, 0});
    AddBox(early, {1, 1});
    AddBody(early);
    adder->victim = early;
    StepFixed(1);

    GameObject* late = Obj("late", {-0.5f, 0});
    AddBox(late, {1, 1});
    AddBody(late);
    StepFixed(2);
    EXPECT_EQ(log->log, (std::vector<std::string>{"tenter:early", "tstay:early", "texit:early", "tenter:late",
                                                  "tstay:late"}));
    auto added = zone->GetComponents<Recorder>();
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[1]->log, (std::vector<std::string>{"texit:early", "tstay:late"}));
}

// A kinematic trigger that arrives while a static body is switched off meets it once it is on.
TEST_F(PhysicsContactTest, StaticBodySwitchedOnMeetsAKinematicTriggerThatArrivedMeanwhile) {
    GameObject* wall = Obj("wall", {0, 0});
    AddBox(wall, {1, 1});
    Rigidbody2D* wallBody = AddBody(wall, RigidbodyType2D::Static);
    wallBody->SetSimulated(false);
    auto* wallLog = wall->AddComponent<Recorder>();
    StepFixed(1);
    GameObject* zone = Obj("zone", {0.5f, 0});
    AddBox(zone, {1, 1}, true);
    AddBody(zone, RigidbodyType2D::Kinematic);
    StepFixed(2);
    EXPECT_TRUE(wallLog->log.empty());
    wallBody->SetSimulated(true);
    StepFixed(2);
    EXPECT_EQ(wallLog->log, (std::vector<std::string>{"tenter:zone", "tstay:zone"}));
}

// A kinematic trigger finds the static colliders near it by their boxes' places: a huge one far out,
// many crowded together, one across a cell edge at negative coordinates, and one moved through
// many places before it comes. Each enters once when the probe arrives and exits once after.
TEST_F(PhysicsContactTest, KinematicTriggerMeetsStaticsOfAnySizeAndPlace) {
    struct Case {
        const char* name;
        Vector2 spot;  // where the probe goes
        std::function<void()> build;
        int statics;
    };
    const Case cases[] = {
        {"huge",
         {-400.5f, -399.5f},
         [] {
             AddBox(Obj("s", {-400, -400}), {300, 300});
         },
         1},
        {"crowded",
         {0.5f, 0.5f},
         [] {
             for (int i = 0; i < 9; ++i) AddBox(Obj("s", {0.2f + 0.1f * i, 0.5f}), {0.3f, 0.3f});
         },
         9},
        {"cell edge",
         {-1.7f, -2.3f},
         [] {
             AddBox(Obj("s", {-2.0f, -2.0f}), {0.2f, 0.2f});
         },
         1},
        {"moved",
         {3.0f, 3.0f},
         [] {
             GameObject* s = Obj("s", {0, 0});
             AddBox(s, {0.5f, 0.5f});
             for (int i = 0; i < 300; ++i) {
                 s->transform()->SetPosition(
                     {10.0f * static_cast<float>(i % 40), -7.0f * static_cast<float>(i)});
                 StepFixed(1);
             }
             s->transform()->SetPosition({3.0f, 3.3f});
         },
         1},
    };
    for (const Case& c : cases) {
        Engine::ResetForTests();
        SCOPED_TRACE(c.name);
        GameObject* probe = Obj("probe", {1000, 1000});
        auto* circle = probe->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.6f);
        circle->SetIsTrigger(true);
        AddBody(probe, RigidbodyType2D::Kinematic);
        auto* log = probe->AddComponent<Recorder>();
        c.build();
        StepFixed(1);
        EXPECT_TRUE(log->log.empty());
        probe->transform()->SetPosition(c.spot);
        StepFixed(2);
        EXPECT_EQ(log->count("tenter:s"), c.statics);
        EXPECT_EQ(log->count("tstay:s"), c.statics);
        probe->transform()->SetPosition({1000, 1000});
        StepFixed(1);
        EXPECT_EQ(log->count("texit:s"), c.statics);
        EXPECT_EQ(log->log.size(), 3u * static_cast<std::size_t>(c.statics));
    }
}

// Trigger overlaps are decided in closed form for circles and boxes; they must agree with the
// overlap queries (the general shape distance) everywhere, the touching edge included.
TEST_F(PhysicsContactTest, TriggerOverlapsAgreeWithTheOverlapQueries) {
    struct Shape {
        bool circle;
        Vector2 size;  // circles: size.x is the radius
        float angle;
    };
    const std::pair<Shape, Shape> cases[] = {
        {{true, {0.4f, 0}, 0}, {true, {0.7f, 0}, 0}},
        {{true, {0.4f, 0}, 0}, {false, {1.5f, 0.6f}, 30}},
        {{false, {0.8f, 0.3f}, 15}, {true, {0.7f, 0}, 0}},
        {{false, {0.8f, 0.3f}, 15}, {false, {1.5f, 0.6f}, 30}},
        {{false, {1.0f, 1.0f}, 0}, {false, {1.0f, 2.0f}, 0}},  // edges meet exactly on the grid
    };
    std::mt19937 rng(5);
    for (const auto& [probeShape, targetShape] : cases) {
        Engine::ResetForTests();
        SCOPED_TRACE(std::string(probeShape.circle ? "circle" : "box") + " against " +
                     (targetShape.circle ? "circle" : "box"));
        auto add = [](GameObject* go, const Shape& s) -> Collider2D* {
            go->transform()->SetEulerAngles({0, 0, s.angle});
            if (!s.circle) return AddBox(go, s.size, true);
            auto* c = go->AddComponent<CircleCollider2D>();
            c->SetRadius(s.size.x);
            c->SetIsTrigger(true);
            return c;
        };
        Collider2D* target = add(Obj("target", {0, 0}), targetShape);
        GameObject* probeObject = Obj("probe", {5, 5});
        Collider2D* probe = add(probeObject, probeShape);
        AddBody(probeObject, RigidbodyType2D::Kinematic);
        int touching = 0;
        for (int trial = 0; trial < 300; ++trial) {
            // Round positions to a grid of 1/64 so that edges also meet exactly.
            std::uniform_real_distribution<float> u(-1.6f, 1.6f);
            const Vector2 p{std::round(u(rng) * 64) / 64, std::round(u(rng) * 64) / 64};
            probeObject->transform()->SetPosition(p);
            StepFixed(1);
            const std::vector<Collider2D*> hits =
                probeShape.circle ? Physics2D::OverlapCircleAll(p, probeShape.size.x)
                                  : Physics2D::OverlapBoxAll(p, probeShape.size, probeShape.angle);
            const bool expected = std::find(hits.begin(), hits.end(), target) != hits.end();
            ASSERT_EQ(probe->IsTouching(target), expected) << "at " << p.x << ", " << p.y;
            touching += expected;
        }
        EXPECT_GT(touching, 30);
        EXPECT_LT(touching, 270);
    }
}

// In a crowd of fighters (some with a trigger aura on the same body), kinematic shots and static
// zones, some of them moved by their transforms, every pair with a trigger on two bodies, not
// both static, is touching after each step exactly when its shapes overlap.
TEST_F(PhysicsContactTest, TriggerPairsMatchTheShapesInACrowdOfMovers) {
    std::mt19937 rng(17);
    auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    struct Item {
        Collider2D* collider;
        bool circle;
        Vector2 half;  // circles: half.x is the radius
    };
    std::vector<Item> items;
    auto box = [&](GameObject* go, Vector2 size, bool trigger) {
        items.push_back({AddBox(go, size, trigger), false, 0.5f * size});
    };
    std::vector<Rigidbody2D*> fighters, shots;
    std::vector<GameObject*> zones;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = Obj("fighter", {u(-9, 9), u(-9, 9)});
        box(go, {0.8f, 1.0f}, false);
        if (i % 3 == 0) box(go, {2.0f, 1.6f}, true);
        fighters.push_back(AddBody(go));
    }
    for (int i = 0; i < 8; ++i) {
        GameObject* go = Obj("shot", {u(-9, 9), u(-9, 9)});
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(0.3f);
        c->SetIsTrigger(true);
        items.push_back({c, true, {0.3f, 0}});
        shots.push_back(AddBody(go, RigidbodyType2D::Kinematic));
        shots.back()->SetVelocity({i % 2 ? 7.0f : -7.0f, u(-2, 2)});
    }
    for (int i = 0; i < 10; ++i) {
        zones.push_back(Obj("zone", {u(-9, 9), u(-9, 9)}));
        box(zones.back(), {u(0.5f, 3), u(0.5f, 3)}, true);
    }
    for (int i = 0; i < 20; ++i)
        box(Obj("wall", {u(-9, 9), u(-9, 9)}), {u(0.3f, 1.5f), u(0.3f, 1.5f)}, false);

    const auto gap = [](const Item& a, const Item& b) {
        const Vector2 pa = a.collider->transform()->position(), pb = b.collider->transform()->position();
        if (a.circle && b.circle) return (pa - pb).magnitude() - a.half.x - b.half.x;
        if (a.circle || b.circle) {
            const Item& c = a.circle ? a : b;
            const Item& r = a.circle ? b : a;
            const Vector2 p = c.collider->transform()->position(), q = r.collider->transform()->position();
            const float dx = std::fabs(p.x - q.x) - r.half.x, dy = std::fabs(p.y - q.y) - r.half.y;
            const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
            return (outside > 0 ? outside : std::max(dx, dy)) - c.half.x;
        }
        const float dx = std::fabs(pa.x - pb.x) - a.half.x - b.half.x;
        const float dy = std::fabs(pa.y - pb.y) - a.half.y - b.half.y;
        const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
        return outside > 0 ? outside : std::max(dx, dy);
    };
    std::vector<Vector2> goals(fighters.size());
    for (Vector2& g : goals) g = {u(-9, 9), u(-9, 9)};
    int checked = 0, touching = 0;
    for (int step = 0; step < 200; ++step) {
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            Vector2 d = goals[i] - fighters[i]->position();
            if (d.magnitude() < 0.5f) goals[i] = {u(-9, 9), u(-9, 9)};
            fighters[i]->SetVelocity(d.normalized() * 3.0f);
        }
        for (Rigidbody2D* s : shots)
            if (std::fabs(s->position().x) > 10)
                s->transform()->SetPosition({-0.98f * s->position().x, u(-9, 9)});
        if (step % 7 == 0)
            zones[static_cast<std::size_t>(step / 7) % zones.size()]->transform()->SetPosition(
                {u(-9, 9), u(-9, 9)});
        StepFixed(1);
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Item& a = items[i];
                const Item& b = items[j];
                Rigidbody2D* ra = a.collider->attachedRigidbody();
                Rigidbody2D* rb = b.collider->attachedRigidbody();
                if ((!a.collider->isTrigger() && !b.collider->isTrigger()) || (ra && ra == rb) ||
                    (!ra && !rb))
                    continue;
                const float g = gap(a, b);
                if (std::fabs(g) < 2e-3f) continue;  // too close to call
                ++checked;
                touching += g < 0;
                ASSERT_EQ(a.collider->IsTouching(b.collider), g < 0)
                    << "step " << step << ": " << a.collider->name() << " and " << b.collider->name();
            }
    }
    EXPECT_GT(touching, 500);
    EXPECT_GT(checked, 10 * touching);
}

// Walls without a body share the world's static bodies a few dozen at a time. Many walls, some
// removed and others added in their places and one moved by its transform, each still stop a
// body pushed into it where it stands, and each of them alone.
TEST_F(PhysicsContactTest, WallsComeGoAndMoveAmongManyAndEachStillStopsABody) {
    std::vector<GameObject*> walls;
    for (int i = 0; i < 100; ++i) {
        walls.push_back(Obj("wall" + std::to_string(i), {4.0f * static_cast<float>(i), 0}, "Obstacle"));
        AddBox(walls.back(), {1, 1});
    }
    StepFixed(1);
    for (int i = 0; i < 100; i += 3) {
        Object::DestroyImmediate(walls[static_cast<std::size_t>(i)]);
        walls[static_cast<std::size_t>(i)] = nullptr;
    }
    StepFixed(1);
    for (int i = 0; i < 100; i += 6) {
        walls[static_cast<std::size_t>(i)] =
            Obj("new" + std::to_string(i), {4.0f * static_cast<float>(i), 0}, "Obstacle");
        AddBox(walls[static_cast<std::size_t>(i)], {1, 1});
    }
    walls[50]->transform()->SetPosition({200, 10});
    StepFixed(1);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        GameObject* wall = walls[static_cast<std::size_t>(i)];
        const Vector2 at =
            wall ? Vector2(wall->transform()->position()) : Vector2{4.0f * static_cast<float>(i), 0};
        GameObject* probe = Obj("probe", at - Vector2{1.5f, 0}, "Characters");
        AddBox(probe, {1, 1});
        AddBody(probe);
        probe->AddComponent<Pusher>()->velocity = {5, 0};
        auto* log = probe->AddComponent<Recorder>();
        StepFixed(20);
        if (wall) {
            EXPECT_EQ(log->count("enter:" + wall->name()), 1);
            EXPECT_NEAR(probe->transform()->position().x, at.x - 1.0f, 0.02f);
        }
        std::erase_if(log->log,
                      [&](const std::string& l) { return wall && l.ends_with(":" + wall->name()); });
        EXPECT_TRUE(log->log.empty()) << log->log.front();
        Object::DestroyImmediate(probe);
    }
}

// A wall without receivers is skipped quickly; a receiver that a callback adds to it in the middle
// of a step still gets the wall's later messages of that step.
TEST_F(PhysicsContactTest, AReceiverAddedToAWallWithoutOnesGetsItsLaterMessagesOfTheStep) {
    GameObject* wall = Obj("wall", {0, 0}, "Obstacle");
    AddBox(wall, {1, 4});
    std::vector<GameObject*> fighters;
    for (int i = 0; i < 3; ++i) {
        fighters.push_back(
            Obj("f" + std::to_string(i), {-0.95f, 1.2f * static_cast<float>(i) - 1.2f}, "Characters"));
        AddBox(fighters.back(), {1, 1});
        AddBody(fighters.back());
    }
    StepFixed(2);  // the wall's messages so far reached nobody
    auto* adder = fighters[1]->AddComponent<OnEnter>();
    Recorder* late = nullptr;
    adder->action = [&](Collider2D*) { late = wall->AddComponent<Recorder>(); };
    // Enters again: the fighters leave and come back.
    for (GameObject* f : fighters)
        f->transform()->SetPosition(f->transform()->position() + Vector3(-3, 0, 0));
    StepFixed(1);
    for (GameObject* f : fighters) f->transform()->SetPosition(f->transform()->position() + Vector3(3, 0, 0));
    StepFixed(1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->log, std::vector<std::string>{"enter:f2"});
    StepFixed(1);
    EXPECT_EQ(late->count("stay:f0"), 1);
    EXPECT_EQ(late->count("stay:f2"), 1);
}

// Stays are left out only where no receiver's class overrides them: a receiver of enters and
// exits alone still gets those, one that inherits its stays gets them, and one added during a long
// contact gets them from its first step, for contacts and for triggers alike.
TEST_F(PhysicsContactTest, StaysReachEveryClassThatOverridesThemAndOnlyThose) {
    struct EntersAndExits : Component {
        std::vector<std::string> log;
        void OnCollisionEnter2D(Collision2D& c) override { log.push_back("enter:" + c.collider->name()); }
        void OnCollisionExit2D(Collision2D& c) override { log.push_back("exit:" + c.collider->name()); }
        void OnTriggerEnter2D(Collider2D* o) override { log.push_back("tenter:" + o->name()); }
        void OnTriggerExit2D(Collider2D* o) override { log.push_back("texit:" + o->name()); }
    };
    struct Inherits : Recorder {};
    for (bool trigger : {false, true}) {
        Engine::ResetForTests();
        SCOPED_TRACE(trigger ? "trigger" : "contact");
        const std::string in = trigger ? "t" : "";
        GameObject* body = Obj("body", {0, 0}, "Characters");
        AddBox(body, {1, 1});
        AddBody(body);
        body->AddComponent<Pusher>()->velocity = {5, 0};
        auto* bodyLog = body->AddComponent<EntersAndExits>();
        GameObject* wall = Obj("wall", {2, 0}, "Obstacle");
        AddBox(wall, {1, 4}, trigger);
        auto* wallLog = wall->AddComponent<Inherits>();

        ASSERT_TRUE(Engine::RunUntil([&] { return !bodyLog->log.empty(); }, 30, 0.02f));
        Engine::StepFrames(2, 0.04f);  // 4 fixed steps
        EXPECT_EQ(bodyLog->log, std::vector<std::string>{in + "enter:wall"});
        EXPECT_EQ(wallLog->count(in + "stay:body"), 4);

        auto* late = body->AddComponent<Recorder>();
        Engine::StepFrames(1, 0.04f);
        EXPECT_EQ(late->count(in + "stay:wall"), 2);
        EXPECT_EQ(wallLog->count(in + "stay:body"), 6);

        body->GetComponent<Pusher>()->velocity = {-5, 0};
        body->transform()->SetPosition({-3, 0});
        Engine::StepFrames(1, 0.04f);
        EXPECT_EQ(bodyLog->log, (std::vector<std::string>{in + "enter:wall", in + "exit:wall"}));
        EXPECT_EQ(late->count(in + "exit:wall"), 1);
    }
}

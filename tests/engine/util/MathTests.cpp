/*
 * Checks the number and rotation helpers, event handler lifetime and the log's recording of
 * warnings. Most cases sit on edges: crossed bounds, exact halves, angle wrap-around, and handlers
 * removed during a raise.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/util/Log.h"
#include "engine/util/Math.h"

using namespace engine;

TEST(Mathf, ClampNeverMisbehavesWhenBoundsCross) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 10.0f), 5.0f);
    // The lower bound is tested first and its result is not clamped again, so -1 gives 2 although
    // the upper bound is 1.
    EXPECT_FLOAT_EQ(Mathf::Clamp(-1.0f, 2.0f, 1.0f), 2.0f);  // below lo -> lo
    EXPECT_FLOAT_EQ(Mathf::Clamp(3.0f, 2.0f, 1.0f), 1.0f);   // above hi -> hi
    EXPECT_EQ(Mathf::Clamp(7, 3, 1), 1);
}

TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float in;
        int out;
    };
    // These halves are exact in a float, so each case is a true tie: 44.5 goes down to 44 and
    // 461.5 up to 462.
    for (auto c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2},
                   Case{44.5f, 44}, Case{461.5f, 462}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    }
}

TEST(Mathf, AngleHelpers) {
    // The short way round crosses 0: 10 - 350 = -340, plus 360 is 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    // 3 runs up to 2 and then 1 back down, ending at 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would divide by zero, so the result is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
}

TEST(Quaternion, ZRotationRoundTrips) {
    auto q = Quaternion::Euler(0, 0, 90);
    Vector3 r = q * Vector3::right();
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.y, 1.0f, 1e-5f);
    EXPECT_NEAR(q.eulerAngles().z, 90.0f, 1e-3f);
    // Angles are read back as positive, so -90 returns as 270.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270.0f, 1e-3f);
}

TEST(Event, RemovalDuringRaiseTakesEffectNextRaise) {
    Event<int> ev;
    int a = 0, b = 0;
    Event<int>::Id idB = 0;
    // The handler captures idB by reference because the second handler's id is not known until
    // after this Add.
    ev.Add([&](int v) {
        a += v;
        ev.Remove(idB);
    });
    idB = ev.Add([&](int v) { b += v; });
    ev.Invoke(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);  // still in this raise's snapshot
    ev.Invoke(1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(Event, OwnerTiedHandlerEndsWithOwner) {
    Event<> ev;
    int calls = 0;
    auto owner = std::make_shared<int>(0);
    ev.Add([&] { ++calls; }, nullptr, owner);
    ev.Invoke();
    // The event must not keep the owner alive itself, or this reset would not end the handler.
    owner.reset();
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(Log, RecordsForTests) {
    Log::ClearEntries();
    Log::Warning("something odd: 42");
    // Part of the message is enough to match, but the level must agree too.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "odd: 42"));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "odd"));
}

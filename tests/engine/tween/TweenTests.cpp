/*
 * Tests tweens and sequences without the engine, by feeding hand-picked times to the default
 * TweenRunner. Update takes the scaled frame time first and the unscaled one second, and each
 * tween advances by one of them. Values are written into locals of the test through setter
 * lambdas, then compared with results worked out from start, target, ease and elapsed time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // The runner is shared by the tests and the tweens hold references to test locals, so one left
    // over would write to a dead variable at the next Update. Hence the clearing on both sides.
    void SetUp() override { runner().KillAll(); }
    void TearDown() override { runner().KillAll(); }
    static TweenRunner& runner() { return TweenRunner::Default(); }
    // Captures v by reference, so v must outlive the last update of the tween. The start value
    // comes from the getter, not from an argument.
    static Tween Linear(float& v, float to, float duration) {
        return Tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, to, duration)
            .SetEase(Ease::Linear);
    }
    std::vector<std::string> log;
};

TEST_F(TweenTest, SequenceOnUnscaledTimeRunsWhileTimeScaleIsZero) {
    float x = 0, y = 0, z = 0;
    Sequence seq = Sequence::Create()
                       .Append(Linear(x, 1, 0.5f))
                       .AppendCallback([&] { log.push_back("mid"); })
                       .Append(Linear(y, 2, 0.5f))
                       .SetUpdate(true)
                       .OnComplete([&] { log.push_back("done"); });
    Tween scaled = Linear(z, 1, 0.5f);

    // Time scale 0: the scaled frame time is 0, the unscaled one is not.
    runner().Update(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    runner().Update(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"mid"});
    runner().Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "done"}));
    EXPECT_FALSE(seq.IsActive());  // completed and let go

    EXPECT_FLOAT_EQ(z, 0.0f);
    EXPECT_TRUE(scaled.IsPlaying());
    // The first scaled time this tween receives is its full 0.5 s duration, so it goes from
    // untouched to finished in one update.
    runner().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(z, 1.0f);
}

TEST_F(TweenTest, SequencePlacementAndRestartLoops) {
    float a = 0, b = 0, c = 0;
    int calls = 0;
    Sequence seq = Sequence::Create()
                       .Append(Linear(a, 1, 0.4f))
                       .Join(Linear(b, 1, 0.2f))
                       .Insert(0.1f, Linear(c, 1, 0.2f))
                       .AppendInterval(0.1f)
                       .AppendCallback([&] { ++calls; })
                       .SetLoops(2);
    // One loop: a runs 0 to 0.4, b joins it at 0, and c runs 0.1 to 0.3 without extending
    // anything. The interval is appended after a, giving 0.4 + 0.1 = 0.5.
    EXPECT_FLOAT_EQ(seq.Duration(false), 0.5f);
    runner().Update(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    runner().Update(0.4f, 0.4f);  // 0.6: first loop done (callback), second loop at 0.1
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(a, 0.25f, 1e-5f);  // restarted from its start value
    // In the second loop c does not begin until 0.1, so it must have been put back from 1 to its
    // start value.
    EXPECT_NEAR(c, 0.0f, 1e-5f);
    // This runs well past the 1.0 s of both loops, yet the callback fires just once more and a
    // stays at its end value.
    runner().Update(1.0f, 1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, EasesAtTheirKnownPoints) {
    struct Case {
        Ease ease;
        float t, v;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Eases::Evaluate(c.ease, c.t), c.v, 1e-5f) << static_cast<int>(c.ease);
        // The ends must be exact even for the Back eases, which leave the range 0 to 1 in between.
        EXPECT_FLOAT_EQ(Eases::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Eases::Evaluate(c.ease, 1.0f), 1.0f);
    }
    // Two flashes: out to the end and back to the start.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::Flash, 0.25f, 2), 0.5f);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::Flash, 0.5f, 2), 1.0f);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::Flash, 1.0f, 2), 0.0f);
    // An odd count ends on the way out, so the last value is 1 rather than 0.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::Flash, 1.0f, 3), 1.0f);
}

TEST_F(TweenTest, DelayLoopsAndCallbacks) {
    float v = 5;
    int steps = 0, completes = 0;
    Tween t = Linear(v, 10, 1.0f).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo);
    t.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    runner().Update(0.25f, 0.25f);
    v = 6;                          // the start value is read when the delay ends
    runner().Update(0.75f, 0.75f);  // 0.5 s into loop 1
    // 1.0 s has passed, less the 0.5 s delay, so the tween is halfway from 6 to 10. Had it read
    // the start value at creation, this would be 7.5.
    EXPECT_FLOAT_EQ(v, 8.0f);
    runner().Update(1.0f, 1.0f);  // 0.5 s into the backward loop
    // Halfway back from 10 to 6 is also 8; the step count below is what shows that the first loop
    // has ended.
    EXPECT_FLOAT_EQ(v, 8.0f);
    EXPECT_EQ(steps, 1);
    runner().Update(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(v, 6.0f);  // a yoyo of two loops ends where it began
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());

    float w = 0;
    Tween endless = Linear(w, 1, 0.1f).SetLoops(-1);
    for (int i = 0; i < 25; ++i) runner().Update(0.1f, 0.1f);
    EXPECT_TRUE(endless.IsPlaying());
    // Every update is exactly one loop long, so 25 updates complete 25 loops and the tween still
    // plays on.
    EXPECT_EQ(endless.CompletedLoops(), 25);
}

TEST_F(TweenTest, KillRewindAndLink) {
    float a = 0, b = 0, c = 0;
    int completes = 0;
    Tween ta = Linear(a, 1, 1.0f).OnComplete([&] { ++completes; });
    Tween tb = Linear(b, 1, 1.0f).OnComplete([&] { ++completes; });
    runner().Update(0.5f, 0.5f);
    ta.Kill();      // stays where it was, no completion
    tb.Kill(true);  // jumps to the end and completes
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(completes, 1);
    runner().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(runner().ActiveCount(), 0);

    // Without this the tween would be released on completion, and the handle could not be rewound
    // and played again.
    Tween tc = Linear(c, 1, 1.0f).SetAutoKill(false);
    runner().Update(2.0f, 2.0f);
    EXPECT_TRUE(tc.IsComplete());
    tc.Rewind();
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_FALSE(tc.IsPlaying());
    runner().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.0f);  // paused
    tc.Play();
    runner().Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.25f);

    // A tween tied to a life token stops, without completing, once its owner is gone.
    float d = 0;
    // The link must not keep this token alive, since the reset below is what signals that the
    // owner is gone.
    auto owner = std::make_shared<int>(0);
    Tween td = Linear(d, 1, 1.0f).SetLink(owner).OnComplete([&] { ++completes; });
    runner().Update(0.5f, 0.5f);
    owner.reset();
    runner().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_FALSE(td.IsActive());
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TypedValuesAndKillFromOwnCallback) {
    Vector3 p{0, 0, 0};
    Color col = Color::white();
    Tween::To<Vector3>([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3{2, 4, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::FromTo<Color>([&](Color c) { col = c; }, Color::white(), Color::clear(), 1.0f)
        .SetEase(Ease::Linear);
    // Declared before it is assigned so that the callback can capture it by reference; the
    // callback first runs inside Update, when the handle is already filled in.
    Tween self;
    int updates = 0;
    self = Tween::Progress([](float) {}, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();  // must be safe while its own callback runs
    });
    runner().Update(0.5f, 0.5f);
    EXPECT_EQ(p, Vector3(1, 2, 0));
    EXPECT_NEAR(col.a, 0.5f, 1e-6f);
    runner().Update(0.5f, 0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
}

}  // namespace

/*
 * Drives tweens through whole engine frames with Step instead of updating the runner directly.
 * This shows what depends on the frame: tweens advance after LateUpdate, can ignore the time
 * scale, and stop when the object they are linked to is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

struct LateReader : Component {
    float* value = nullptr;
    // Starts at -1 so that a LateUpdate that did not run cannot pass for one that read 0.
    float seenLate = -1;
    void LateUpdate() override { seenLate = *value; }
};

class TweenSystemTest : public EngineFixture {};

TEST_F(TweenSystemTest, EngineRunsTweensAfterLateUpdateOnTheirOwnClock) {
    float fade = 0, slow = 0;
    auto* reader = GameObject::Create("Reader")->AddComponent<LateReader>();
    reader->value = &fade;
    int done = 0;
    Sequence::Create()
        .Append(Tween::To<float>([&] { return fade; }, [&](float v) { fade = v; }, 1.0f, 0.5f)
                    .SetEase(Ease::Linear))
        .AppendCallback([&] { ++done; })
        .SetUpdate(true);
    // Without SetUpdate(true) this one follows scaled time, so it must stay at 0 during the pause.
    Tween::To<float>([&] { return slow; }, [&](float v) { slow = v; }, 1.0f, 0.5f);
    Time::SetTimeScale(0.0f);  // the game is paused
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(fade, 0.5f);
    EXPECT_FLOAT_EQ(reader->seenLate, 0.0f);  // LateUpdate ran before the tween phase
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(fade, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(slow, 0.0f);
}

TEST_F(TweenSystemTest, LinkedTweenDiesWithItsObject) {
    GameObject* go = GameObject::Create("Coin");
    Tween t = Tween::To<float>([go] { return go->transform()->position().y; },
                               [go](float y) {
                                   go->transform()->SetPosition({0, y, 0});
                               },
                               3.0f, 1.0f)
                  .SetLink(go->LifeToken());
    Step(1, 0.25f);
    Object::Destroy(go);
    Step(1, 0.25f);  // destroyed at the end of this frame
    Step(1, 0.25f);  // killed before it would touch the dead object
    // Only 0.75 s of the 1 s duration has been stepped, so the tween cannot be inactive through
    // completion; the link ended it.
    EXPECT_FALSE(t.IsActive());
}

}  // namespace

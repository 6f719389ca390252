#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "support/engine/UiTestFixture.h"

using namespace engine;

namespace {
Vector2 At(Vector2 p) {
    return {540 + p.x, 960 + p.y};
}
}  // namespace

// A 600 x 600 view over a 600 x 3000 column pinned to the view's top; vertical only.
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage("view", canvas->transform(), {0, 0}, {600, 600});
        view->gameObject()->AddComponent<RectMask2D>();
        content = MakeRect("content", view->transform(), {}, {0, 3000});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->viewport = view->rectTransform();
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 v) { reported.push_back(v.y); });
        Step();
    }
    void Drag(float dy, int frames, bool release = true) {
        Down(At({0, 0}));
        for (int i = 1; i <= frames; ++i)
            Move(At({0, dy * static_cast<float>(i) / static_cast<float>(frames)}));
        if (release) Up(At({0, dy}));
    }
    float y() const { return content->anchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, FlingDeceleratesAndStops) {
    Drag(300, 5, false);  // 60 units a frame upward; the content follows the finger from where the drag began
    EXPECT_NEAR(y(), 240, 1e-3f);
    Up(At({0, 300}));
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 1000);
    EXPECT_EQ(scroll->velocity().x, 0);

    float last = y();
    float lastStep = 1e9f;
    int frames = 0;
    while (scroll->velocity().y != 0 && frames < 1000) {
        Step();
        ++frames;
        float step = y() - last;
        EXPECT_GE(step, 0) << frames;
        EXPECT_LE(step, lastStep + 1e-3f) << frames;  // never speeds up
        EXPECT_LT(scroll->velocity().y, speed) << frames;
        speed = scroll->velocity().y;
        last = y();
        lastStep = step;
    }
    EXPECT_LT(frames, 1000);
    EXPECT_GT(y(), 800);  // it coasted well past where the finger left it
    Step(30);
    EXPECT_EQ(y(), last);  // and then stays
    EXPECT_FALSE(reported.empty());
}

TEST_F(ScrollRectTest, ElasticSpringsBackClampedNeverLeaves) {
    Drag(-200, 4);  // pull the top of the content down past the view's top
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -200);  // rubber-banded: less than the finger moved
    Step(120);
    EXPECT_NEAR(y(), 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(-200, 4);
    EXPECT_NEAR(y(), 0, 1e-3f);
    scroll->SetVelocity({0, 50000});  // a hard fling stops at the far end
    Step(60);
    EXPECT_NEAR(y(), 2400, 1e-2f);

    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->SetVelocity({0, 6000});
    Step(10);
    EXPECT_GT(y(), 2600);
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 2400, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 1800, 1e-2f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-5f);
    reported.clear();
    Step();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0], 0.25f, 1e-5f);
    Step();
    EXPECT_EQ(reported.size(), 1u);  // nothing moved

    // Content shorter than the view has nowhere to go.
    content->SetSizeDelta({0, 400});
    scroll->SetVerticalNormalizedPosition(0.5f);
    Step(60);
    EXPECT_NEAR(y(), 0, 0.5f);
}

#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/engine/UiTestFixture.h"
#include "ui/overlays/Fade.h"
#include "ui/overlays/FadeEffect.h"

namespace {

class FadeTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* screen = MakeRect("Screen", MakeCanvas()->transform(), {}, {500, 500})->gameObject();
        group_ = screen->AddComponent<engine::CanvasGroup>();
        fade_ = screen->AddComponent<Fade>();
        fade_->OnComplete.AddListener([this] { ++completed_; });
        Step();
    }

    engine::CanvasGroup* group_ = nullptr;
    Fade* fade_ = nullptr;
    int completed_ = 0;
};

// Switched off after 0.4 s and on again: the remaining 0.6 s of frame time, then one OnComplete.
TEST_F(FadeTest, FadeSwitchedOffHalfWayGoesOnWhereItStopped) {
    const float dt = 0.1f;
    group_->SetAlpha(0);
    group_->SetInteractable(false);
    Step(1, dt);
    fade_->FadeInCanvasGroup(group_, 1.0f);  // its first step takes this frame's time at once
    EXPECT_TRUE(group_->interactable());
    Step(3, dt);
    EXPECT_NEAR(fade_->stoppedSeconds, 0.4f, 1e-4f);
    EXPECT_NEAR(group_->alpha(), 0.4f, 1e-4f);

    fade_->gameObject()->SetActive(false);
    Step(20, dt);
    EXPECT_TRUE(fade_->fading);
    EXPECT_NEAR(group_->alpha(), 0.4f, 1e-4f);
    EXPECT_EQ(completed_, 0);

    fade_->gameObject()->SetActive(true);  // resumes at once with this frame's time
    int frames = 0;
    while (completed_ == 0 && frames < 50) {
        Step(1, dt);
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // 0.5 s at the resume, then to the end; done the frame after it reached 1 s
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);
    Step(10, dt);
    EXPECT_EQ(completed_, 1);
    EXPECT_FALSE(fade_->fading);
    EXPECT_FALSE(fade_->selectedCanvasGroup);
}

TEST_F(FadeTest, ZeroSecondFadeEndsAtOnceAtItsFinalOpacity) {
    group_->SetAlpha(0.3f);
    fade_->FadeOutCanvasGroup(group_, 0);
    EXPECT_EQ(completed_, 1);
    EXPECT_FALSE(group_->interactable());
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);
    fade_->FadeInCanvasGroup(group_, 0);
    EXPECT_EQ(completed_, 2);
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);
    EXPECT_FALSE(fade_->fading);
}

// Two fades without waiting both run; the first to end clears the state, each raises OnComplete.
TEST_F(FadeTest, TwoFadesOnOneComponentBothRun) {
    fade_->FadeOutCanvasGroup(group_, 0.2f);
    fade_->FadeInCanvasGroup(group_, 0.5f);
    Step(4, 0.1f);
    EXPECT_EQ(completed_, 1);
    EXPECT_FALSE(fade_->fading);
    Step(10, 0.1f);
    EXPECT_EQ(completed_, 2);
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);
}

TEST_F(FadeTest, TintIsMadeOnFirstUseAndAgainAfterItsSceneEnds) {
    FadeEffect::SetEffectColor({0, 0, 0, 0.5f});
    ASSERT_TRUE(FadeEffect::instance);
    FadeEffect* first = FadeEffect::instance.get();
    EXPECT_FLOAT_EQ(first->imageEffect->color().a, 0.5f);
    EXPECT_FALSE(first->imageEffect->raycastTarget());
    FadeEffect::SetEffectColor({0, 0, 0, 1});
    EXPECT_EQ(FadeEffect::instance.get(), first);
    EXPECT_FLOAT_EQ(first->imageEffect->color().a, 1.0f);

    engine::Object::DestroyImmediate(first->gameObject());
    FadeEffect::SetEffectColor({1, 1, 1, 0.25f});
    ASSERT_TRUE(FadeEffect::instance);
    EXPECT_FLOAT_EQ(FadeEffect::instance->imageEffect->color().a, 0.25f);

    // A template of the game's own without the component: reported once, nothing tinted.
    engine::Object::DestroyImmediate(FadeEffect::instance->gameObject());
    engine::Templates::Register(FadeEffect::FADE_EFFECT_RESOURCES_PATH,
                                [] { return engine::GameObject::Create("Not a tint"); });
    FadeEffect::SetEffectColor({0, 0, 0, 1});
    FadeEffect::SetEffectColor({0, 0, 0, 1});
    EXPECT_FALSE(FadeEffect::instance);
    EXPECT_TRUE(LogHas(engine::LogLevel::Warning, "has no FadeEffect"));
}

}  // namespace

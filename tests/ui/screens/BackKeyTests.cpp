#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GachaMenu.h"
#include "economy/RewardMenu.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "support/engine/UiTestFixture.h"
#include "tutorial/DialogueBox.h"
#include "ui/screens/Back.h"
#include "ui/screens/BackButtonHandler.h"
#include "ui/screens/BackButtonListener.h"
#include "ui/screens/EventSystemController.h"

namespace {

class BackKeyTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = MakeCanvas();
    }
    void TearDown() override {
        EventSystemController::ResetStatics();
        Back::ResetStatics();
        UiFixture::TearDown();
    }

    // A button carrying a handler; its clicks are logged under its name.
    BackButtonHandler* MakeHandler(const std::string& name) {
        auto* go = MakeImage(name, canvas_->transform(), {}, {100, 100})->gameObject();
        go->AddComponent<engine::Button>()->onClick.AddListener([this, name] { pressed_.push_back(name); });
        return go->AddComponent<BackButtonHandler>();
    }
    static void PressBack() {
        engine::InputSource::PushKey(engine::KeyCode::Escape, true);
        Step();
        engine::InputSource::PushKey(engine::KeyCode::Escape, false);
        Step();
    }

    engine::Canvas* canvas_ = nullptr;
    std::vector<std::string> pressed_;
};

TEST_F(BackKeyTest, TheNewestSwitchedOnHandlerTakesTheKey) {
    BackButtonHandler* a = MakeHandler("A");
    BackButtonHandler* b = MakeHandler("B");
    Step();
    ASSERT_TRUE(BackButtonListener::instance);
    EXPECT_EQ(BackButtonListener::instance->gameObject()->name(), "Back Button Listener");

    PressBack();
    EXPECT_EQ(pressed_, (std::vector<std::string>{"B"}));

    // B not interactable: nothing at all, A is not tried.
    b->GetComponent<engine::Button>()->SetInteractable(false);
    PressBack();
    EXPECT_EQ(pressed_, (std::vector<std::string>{"B"}));

    // B switched off gives the key back to A; switched on again it is the newest once more.
    b->gameObject()->SetActive(false);
    PressBack();
    b->GetComponent<engine::Button>()->SetInteractable(true);
    b->gameObject()->SetActive(true);
    PressBack();
    EXPECT_EQ(pressed_, (std::vector<std::string>{"B", "A", "B"}));
    EXPECT_EQ(BackButtonListener::instance->handlers.size(), 2u);
    (void)a;
}

TEST_F(BackKeyTest, TheKeyIsIgnoredUnderEachLock) {
    struct Lock {
        const char* what;
        std::function<void()> take;
    };
    const Lock locks[] = {
        {"input locked", [] { EventSystemController::Disable(); }},
        {"dialogue showing",
         [] {
             auto* box = engine::GameObject::Create("Dialogue")->AddComponent<DialogueSystem::DialogueBox>();
             box->dialogueObject = engine::GameObject::Create("Dialogue Image");
         }},
        {"draw showing",
         [] {
             auto* gacha = engine::GameObject::Create("Gacha")->AddComponent<GachaMenu>();
             gacha->panel = engine::GameObject::Create("Gacha Panel");
         }},
        {"reward showing",
         [] {
             auto* reward = engine::GameObject::Create("Reward")->AddComponent<RewardMenu>();
             reward->panel = engine::GameObject::Create("Reward Panel");
             // Its start shows the empty queue, which closes at once; then a reward comes.
             engine::Engine::StepFrames(1, 1.0f / 60.0f);
             reward->panel->SetActive(true);
         }},
    };
    for (const Lock& lock : locks) {
        SCOPED_TRACE(lock.what);
        engine::Engine::ResetForTests();
        EventSystemController::ResetStatics();
        canvas_ = MakeCanvas();
        pressed_.clear();
        MakeHandler("A");
        Step();
        lock.take();
        Step();
        PressBack();
        EXPECT_TRUE(pressed_.empty());
    }
    // The same screens present but hidden do not hold the key.
    RewardMenu::instance->panel->SetActive(false);
    auto* box = engine::GameObject::Create("Dialogue")->AddComponent<DialogueSystem::DialogueBox>();
    box->dialogueObject = engine::GameObject::Create("Dialogue Image");
    box->dialogueObject->SetActive(false);
    auto* gacha = engine::GameObject::Create("Gacha")->AddComponent<GachaMenu>();
    gacha->panel = engine::GameObject::Create("Gacha Panel");
    gacha->panel->SetActive(false);
    Step();
    PressBack();
    EXPECT_EQ(pressed_, (std::vector<std::string>{"A"}));
}

// A handler destroyed without leaving the list (it was listed by hand while switched off) is
// dropped; the key goes to the newest live handler whichever end the dead one was at.
TEST_F(BackKeyTest, DeadHandlersAreDroppedAndTheNewestLiveOneIsPressed) {
    for (bool deadIsNewest : {false, true}) {
        SCOPED_TRACE(deadIsNewest ? "dead newest" : "dead oldest");
        engine::Engine::ResetForTests();
        canvas_ = MakeCanvas();
        pressed_.clear();
        BackButtonHandler* dead = nullptr;
        auto listDead = [&] {
            dead = MakeHandler("Dead");
            dead->SetEnabled(false);
            BackButtonListener::AddHandler(dead);
        };
        if (!deadIsNewest) listDead();
        MakeHandler("Live");
        if (deadIsNewest) listDead();
        Step();
        engine::Object::DestroyImmediate(dead->gameObject());

        PressBack();
        EXPECT_EQ(pressed_, (std::vector<std::string>{"Live"}));
        EXPECT_EQ(BackButtonListener::instance->handlers.size(), 1u);
    }
}

TEST_F(BackKeyTest, BackButtonRunsEveryJoinedScreenInJoiningOrder) {
    auto* back = engine::GameObject::Create("Back Button")->AddComponent<Back>();
    ASSERT_EQ(Back::instance.get(), back);
    back->InvokeTop();  // nobody joined: nothing

    std::vector<std::string> steps;
    int first = 0, second = 0;
    back->OnClick.Add([&] { steps.push_back("first"); }, &first);
    back->OnClick.Add([&] { steps.push_back("second"); }, &second);
    // The static list is kept, but the button never runs it.
    Back::AddEvent([&] { steps.push_back("static"); }, &first);
    EXPECT_EQ(Back::EventCount(), 1u);

    back->CallMethod("InvokeTop");
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
    back->OnClick.RemoveTag(&first);
    Back::RemoveEvent(&first);
    back->InvokeTop();
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_EQ(Back::EventCount(), 0u);
}

// A flag, not a counter: one Enable undoes two Disables. The scene's event systems follow it.
TEST_F(BackKeyTest, InputLockIsAFlagOverEveryEventSystem) {
    auto* second = engine::GameObject::Create("Second EventSystem")->AddComponent<engine::EventSystem>();
    engine::EventSystem* first = engine::EventSystem::current();
    EventSystemController::Disable();
    EventSystemController::Disable();
    EXPECT_FALSE(EventSystemController::isEnabled);
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EventSystemController::Enable();
    EXPECT_TRUE(EventSystemController::isEnabled);
    EXPECT_TRUE(first->enabled());
    EXPECT_TRUE(second->enabled());
}

}  // namespace

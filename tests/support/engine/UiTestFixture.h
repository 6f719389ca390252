#pragma once
#include <string>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/engine/EngineFixture.h"

// A fresh engine with the UI installed, a 1080 x 1920 screen, fixed-width text (10 units a character
// at size 20) and helpers to build rects and touch the screen.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::UiSystem::Install();
        engine::Screen::SetSize(1080, 1920);
        engine::FontMetrics::SetDefault(&fixed_);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::FontMetrics::SetDefault(nullptr);
    }

public:
    // A screen-space canvas scaled from 1080 x 1920 (match 0.5), with an event system.
    engine::Canvas* MakeCanvas(std::string name = "Canvas", bool withEventSystem = true) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(std::move(name));
        auto* canvas = go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>();
        if (withEventSystem && !engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        return canvas;
    }

    // A rect under `parent`: anchored at the parent's centre unless told otherwise.
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 position, engine::Vector2 size) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetParent(parent, false);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }
    // A rect with an Image (a raycast target).
    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 position, engine::Vector2 size) {
        return MakeRect(name, parent, position, size)->gameObject()->AddComponent<engine::Image>();
    }

    // One finger: down, moves, up, each in its own frame.
    static void Down(engine::Vector2 p, int finger = 1) {
        engine::InputSource::PushTouch(finger, p, engine::TouchPhase::Began);
        Step();
    }
    static void Move(engine::Vector2 p, int finger = 1) {
        engine::InputSource::PushTouch(finger, p, engine::TouchPhase::Moved);
        Step();
    }
    static void Up(engine::Vector2 p, int finger = 1) {
        engine::InputSource::PushTouch(finger, p, engine::TouchPhase::Ended);
        Step();
    }
    static void Tap(engine::Vector2 p, int finger = 1) {
        Down(p, finger);
        Up(p, finger);
    }

    engine::FixedWidthFontMetrics fixed_{0.5f, 1.0f};
};

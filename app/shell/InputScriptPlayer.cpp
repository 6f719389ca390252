#include "shell/InputScriptPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {

using engine::InputEvent;
using engine::TouchPhase;
using engine::Vector2;

namespace {

InputEvent TouchEvent(int finger, Vector2 p, TouchPhase phase) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.id = finger;
    e.position = p;
    e.phase = phase;
    return e;
}

InputEvent KeyEvent(engine::KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.id = static_cast<int>(key);
    e.down = down;
    return e;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(const InputScript& script, double frameTime)
    : actions_(script.actions()),
      fileName_(script.fileName()),
      frameTime_(frameTime > 0 ? frameTime : 1.0 / 60.0) {
    using Kind = InputAction::Kind;
    playing_.reserve(actions_.size());
    for (const InputAction& a : actions_) {
        Playing p{&a, FrameOf(a.time), 1, 0, 0, std::nullopt};
        // Script times and durations are bounded, so these frame counts stay small.
        p.span = std::max(
            1, static_cast<int>(std::lround(std::min(a.duration, InputScript::kMaxSeconds) / frameTime_)));
        switch (a.kind) {
            case Kind::Drag:
            case Kind::Flick:
                p.count = p.span + 2;  // press, a move each frame, release
                break;
            case Kind::Tap:
            case Kind::Hold:
            case Kind::Back:
            case Kind::Click:
                p.count = 2;
                break;
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
            case Kind::Clock:
                p.count = 1;
                break;
            case Kind::Screenshot:
                p.count = 0;  // the app writes it; no input
                break;
        }
        if (p.count > 0) lastFrame_ = std::max(lastFrame_, EventFrame(p, p.count - 1));
        playing_.push_back(p);
    }
}

InputScriptPlayer::~InputScriptPlayer() {
    Uninstall();
}

int InputScriptPlayer::FrameOf(double time) const {
    const double f = std::ceil(std::min(time, InputScript::kMaxSeconds) / frameTime_ - 1e-6);
    return f <= 0 ? 0 : static_cast<int>(std::min(f, 1e9));
}

int InputScriptPlayer::EventFrame(const Playing& p, int k) {
    // A hold's release waits its span; every other action has one event a frame.
    if (p.action->kind == InputAction::Kind::Hold && k > 0) return p.start + p.span;
    return p.start + k;
}

void InputScriptPlayer::Emit(Playing& p, int k, int frame) {
    using Kind = InputAction::Kind;
    const InputAction& a = *p.action;
    if (k == 0 && onAction) onAction(a, static_cast<double>(frame) * frameTime_);
    const bool last = k == p.count - 1;
    switch (a.kind) {
        case Kind::Tap:
        case Kind::Hold:
            engine::InputSource::Push(
                TouchEvent(a.finger, a.from, last ? TouchPhase::Ended : TouchPhase::Began));
            break;
        case Kind::Drag:
        case Kind::Flick:
            if (k == 0) {
                engine::InputSource::Push(TouchEvent(a.finger, a.from, TouchPhase::Began));
            } else if (last) {
                engine::InputSource::Push(TouchEvent(a.finger, a.to, TouchPhase::Ended));
            } else {
                const float t = static_cast<float>(k) / static_cast<float>(p.span);
                engine::InputSource::Push(
                    TouchEvent(a.finger, Vector2::Lerp(a.from, a.to, t), TouchPhase::Moved));
            }
            break;
        case Kind::Down:
            engine::InputSource::Push(TouchEvent(a.finger, a.from, TouchPhase::Began));
            break;
        case Kind::Move:
            engine::InputSource::Push(TouchEvent(a.finger, a.from, TouchPhase::Moved));
            break;
        case Kind::Up:
            engine::InputSource::Push(TouchEvent(a.finger, a.from, TouchPhase::Ended));
            break;
        case Kind::Back:
            engine::InputSource::Push(KeyEvent(engine::KeyCode::Escape, k == 0));
            break;
        case Kind::Click:
            if (k == 0) {
                const engine::GameObject* target = engine::GameObject::Find(a.name);
                if (target) p.clickAt = ScreenCentreOf(*target);
                if (!p.clickAt) {
                    failure_ = fileName_ + ":" + std::to_string(a.line) + ": no active object \"" + a.name +
                               "\" to click";
                    break;
                }
            }
            if (p.clickAt)  // a press that found nothing is not released either
                engine::InputSource::Push(
                    TouchEvent(a.finger, *p.clickAt, k == 0 ? TouchPhase::Began : TouchPhase::Ended));
            break;
        case Kind::Clock:
            platform::Clock::Advance(a.shift);
            break;
        case Kind::Screenshot:
            break;
    }
}

std::vector<const InputAction*> InputScriptPlayer::ActionsPast(int lastFrame) const {
    std::vector<const InputAction*> out;
    for (const Playing& p : playing_)
        if (p.count > 0 && EventFrame(p, p.count - 1) > lastFrame) out.push_back(p.action);
    std::stable_sort(out.begin(), out.end(),
                     [](const InputAction* x, const InputAction* y) { return x->line < y->line; });
    return out;
}

void InputScriptPlayer::Install() {
    if (installed_) return;
    engine::InputSource::AddProvider(this);
    installed_ = true;
}

void InputScriptPlayer::Uninstall() {
    if (!installed_) return;
    engine::InputSource::RemoveProvider(this);
    installed_ = false;
}

void InputScriptPlayer::Poll(int frame) {
    if (!failure_.empty()) return;
    // Actions come in time order, so those begun so far are a prefix; each keeps its place in
    // script order, which orders the events of one frame.
    while (started_ < playing_.size() && playing_[started_].start <= frame) {
        if (playing_[started_].count > 0) active_.push_back(started_);
        ++started_;
    }
    for (std::size_t i : active_) {
        Playing& p = playing_[i];
        while (failure_.empty() && p.next < p.count && EventFrame(p, p.next) <= frame)
            Emit(p, p.next++, frame);
        if (!failure_.empty()) return;
    }
    std::erase_if(active_, [&](std::size_t i) { return playing_[i].next >= playing_[i].count; });
}

std::optional<Vector2> InputScriptPlayer::ScreenCentreOf(const engine::GameObject& object) {
    const engine::Camera* camera = engine::Camera::main();
    auto throughCamera = [&](engine::Vector3 world) -> std::optional<Vector2> {
        if (!camera) return std::nullopt;
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    };
    if (auto* rt = dynamic_cast<const engine::RectTransform*>(object.transform())) {
        engine::Canvas::ForceUpdateCanvases();
        std::array<engine::Vector3, 4> c;
        rt->GetWorldCorners(c);
        const engine::Vector3 centre = (c[0] + c[2]) * 0.5f;
        const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
        const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        if (root && root->renderMode() == engine::RenderMode::WorldSpace) return throughCamera(centre);
        return Vector2(centre.x, centre.y);
    }
    if (const auto* r = object.GetComponent<engine::Renderer>()) return throughCamera(r->bounds().center);
    return throughCamera(object.transform()->position());
}

}  // namespace app

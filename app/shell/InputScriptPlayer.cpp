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
    clickAt_.resize(actions_.size());
    int order = 0;
    auto add = [&](int frame, const InputAction& a, bool start, InputEvent e) {
        events_.push_back({frame, order++, &a, start, e});
    };
    for (const InputAction& a : actions_) {
        const int f = FrameOf(a.time);
        const int span = std::max(1, static_cast<int>(std::lround(a.duration / frameTime_)));
        switch (a.kind) {
            case Kind::Tap:
                add(f, a, true, TouchEvent(a.finger, a.from, TouchPhase::Began));
                add(f + 1, a, false, TouchEvent(a.finger, a.from, TouchPhase::Ended));
                break;
            case Kind::Hold:
                add(f, a, true, TouchEvent(a.finger, a.from, TouchPhase::Began));
                add(f + span, a, false, TouchEvent(a.finger, a.from, TouchPhase::Ended));
                break;
            case Kind::Drag:
            case Kind::Flick:
                add(f, a, true, TouchEvent(a.finger, a.from, TouchPhase::Began));
                for (int k = 1; k <= span; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(span);
                    add(f + k, a, false,
                        TouchEvent(a.finger, Vector2::Lerp(a.from, a.to, t), TouchPhase::Moved));
                }
                add(f + span + 1, a, false, TouchEvent(a.finger, a.to, TouchPhase::Ended));
                break;
            case Kind::Down:
                add(f, a, true, TouchEvent(a.finger, a.from, TouchPhase::Began));
                break;
            case Kind::Move:
                add(f, a, true, TouchEvent(a.finger, a.from, TouchPhase::Moved));
                break;
            case Kind::Up:
                add(f, a, true, TouchEvent(a.finger, a.from, TouchPhase::Ended));
                break;
            case Kind::Back:
                add(f, a, true, KeyEvent(engine::KeyCode::Escape, true));
                add(f + 1, a, false, KeyEvent(engine::KeyCode::Escape, false));
                break;
            case Kind::Click: {
                Timed down{f, order++, &a, true, TouchEvent(a.finger, {}, TouchPhase::Began)};
                down.clickDown = true;
                events_.push_back(down);
                Timed up{f + 1, order++, &a, false, TouchEvent(a.finger, {}, TouchPhase::Ended)};
                up.clickUp = true;
                events_.push_back(up);
                break;
            }
            case Kind::Screenshot:
                break;  // the app writes it; no input
        }
    }
    std::stable_sort(events_.begin(), events_.end(), [](const Timed& x, const Timed& y) {
        return x.frame != y.frame ? x.frame < y.frame : x.order < y.order;
    });
}

InputScriptPlayer::~InputScriptPlayer() {
    Uninstall();
}

int InputScriptPlayer::FrameOf(double time) const {
    return std::max(0, static_cast<int>(std::ceil(time / frameTime_ - 1e-6)));
}

int InputScriptPlayer::LastFrame() const {
    return events_.empty() ? -1 : events_.back().frame;
}

std::vector<const InputAction*> InputScriptPlayer::ActionsPast(int lastFrame) const {
    std::vector<bool> past(actions_.size(), false);
    for (const Timed& t : events_)
        if (t.frame > lastFrame) past[static_cast<std::size_t>(t.action - actions_.data())] = true;
    std::vector<const InputAction*> out;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (past[i]) out.push_back(&actions_[i]);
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
    while (failure_.empty() && next_ < events_.size() && events_[next_].frame <= frame) {
        Timed& t = events_[next_++];
        const std::size_t index = static_cast<std::size_t>(t.action - actions_.data());
        if (t.start && onAction) onAction(*t.action, static_cast<double>(frame) * frameTime_);
        if (t.clickDown) {
            const engine::GameObject* target = engine::GameObject::Find(t.action->name);
            std::optional<Vector2> at;
            if (target) at = ScreenCentreOf(*target);
            if (!at) {
                failure_ = fileName_ + ":" + std::to_string(t.action->line) + ": no active object \"" +
                           t.action->name + "\" to click";
                return;
            }
            clickAt_[index] = at;
            t.event.position = *at;
        } else if (t.clickUp) {
            if (!clickAt_[index]) continue;
            t.event.position = *clickAt_[index];
        }
        engine::InputSource::Push(t.event);
    }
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

/*
 * Plays a parsed script as engine input, frame by frame. The constructor works out how many events
 * each action has and which wait ends each block; Poll then starts the actions that are due, has
 * Emit push their events, and uses CheckWait and BeginBlock to open the next block. Frames count
 * from the start of a block, so actions behind a wait have no fixed frame until it is met. Once a
 * failure text is set, nothing more is played. NoteLine shares the watched text and its flag with
 * the waits under a mutex.
 */
#include "shell/InputScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "platform/DateTime.h"
#include "shell/ScriptTargets.h"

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

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// `; the closest active names: "A", "B"` (nothing when there are no active objects).
std::string Closest(const std::string& name) {
    std::string out;
    for (const std::string& n : ClosestActiveNames(name, 3))
        out += (out.empty() ? "" : ", ") + ("\"" + n + "\"");
    return out.empty() ? out : "; the closest active names: " + out;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(const InputScript& script, double frameTime)
    : actions_(script.actions()),
      fileName_(script.fileName()),
      frameTime_(frameTime > 0 ? frameTime : 1.0 / 60.0) {
    using Kind = InputAction::Kind;
    const int blocks = script.blocks();
    // -1 marks a block that has not begun. Only the first has a known start, frame 0; BeginBlock
    // fills in the others.
    blockStart_.assign(static_cast<std::size_t>(blocks), -1);
    blockWait_.assign(static_cast<std::size_t>(blocks), nullptr);
    if (blocks > 0) blockStart_[0] = 0;
    playing_.reserve(actions_.size());
    // The frames each block would start on if every wait were met at once, for LastFrame.
    int soonest = 0;
    for (const InputAction& a : actions_) {
        // Each entry points at its element of actions_, as blockWait_ does, so those elements must
        // stay where they are while the player lives.
        Playing p{&a, -1, 1, 0, 0, false, std::nullopt};
        // Script times and durations are bounded, so these frame counts stay small.
        p.span = std::max(
            1, static_cast<int>(std::lround(std::min(a.duration, InputScript::kMaxSeconds) / frameTime_)));
        switch (a.kind) {
            case Kind::Drag:
            case Kind::Flick:
                // A 0.1 s flick at 60 frames a second has a span of 6 and so 8 events: the press,
                // moves 1 to 6 and the release.
                p.count = p.span + 2;  // press, a move each frame, release
                break;
            case Kind::Tap:
            case Kind::Hold:
            case Kind::Back:
            case Kind::Keys:
            case Kind::Click:
                p.count = 2;
                break;
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
            case Kind::Clock:
            case Kind::Screenshot:  // no input: the app writes it
            case Kind::Wait:
            case Kind::WaitLine:
                p.count = 1;
                break;
        }
        const int start = soonest + FrameOf(a.time);
        if (a.IsWait()) {
            blockWait_[static_cast<std::size_t>(a.block)] = &a;
            // The wait is the last action of its block, so the new start applies from the next
            // block on.
            soonest = start;
        }
        // The estimate goes into a copy; the stored entry keeps start -1 until Poll begins it.
        Playing probe = p;
        probe.start = start;
        lastFrame_ = std::max(lastFrame_, EventFrame(probe, p.count - 1));
        playing_.push_back(p);
    }
    // BeginBlock is not called for the first block, so its watched text is set here. A matching
    // line noted before the first Poll already counts.
    if (blocks > 0 && blockWait_[0] && blockWait_[0]->kind == Kind::WaitLine)
        watchedText_ = blockWait_[0]->name;
}

InputScriptPlayer::~InputScriptPlayer() {
    // The input source was given this object's address, so it has to be taken out before the
    // object goes.
    Uninstall();
}

int InputScriptPlayer::FrameOf(double time) const {
    // Rounds up, so 0.51 s at 60 frames a second (30.6) starts on frame 31. The small margin keeps
    // a quotient a hair above 30 from becoming 31.
    const double f = std::ceil(std::min(time, InputScript::kMaxSeconds) / frameTime_ - 1e-6);
    return f <= 0 ? 0 : static_cast<int>(std::min(f, 1e9));
}

// A hold that starts on frame 48 with a span of 36 has its release on frame 84, while a tap from
// the same frame is released on 49.
int InputScriptPlayer::EventFrame(const Playing& p, int k) {
    // A hold's release waits its span; every other action has one event a frame.
    if ((p.action->kind == InputAction::Kind::Hold || p.action->kind == InputAction::Kind::Keys) && k > 0)
        return p.start + p.span;
    return p.start + k;
}

std::string InputScriptPlayer::Where(const InputAction& a) const {
    return fileName_ + ":" + std::to_string(a.line) + ": ";
}

void InputScriptPlayer::Emit(Playing& p, int k, int frame) {
    using Kind = InputAction::Kind;
    const InputAction& a = *p.action;
    // Reported once per action, before its first event is pushed. Waits and screenshots have one
    // event that pushes nothing, so they are reported too.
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
                // Move 3 of a span of 6 is halfway. The last move, k equal to the span, is already
                // at the end point, and the release follows there one frame later.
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
        case Kind::Keys:
            // Down in the order written, up in the reverse.
            if (k == 0)
                for (engine::KeyCode key : a.keys) engine::InputSource::Push(KeyEvent(key, true));
            else
                for (auto key = a.keys.rbegin(); key != a.keys.rend(); ++key)
                    engine::InputSource::Push(KeyEvent(*key, false));
            break;
        case Kind::Click:
            if (k == 0) {
                // The object is looked up on the press alone. The release goes to the stored
                // point, even if the object has moved or closed by then.
                const ScriptTarget target = FindScriptTarget(a.name);
                if (!target.object) {
                    failure_ = Where(a) + "no active object \"" + a.name + "\" to click" + Closest(a.name);
                    break;
                }
                if (!target.TakesATap()) {
                    failure_ = Where(a) + "cannot click \"" + a.name + "\": " + target.refusal;
                    break;
                }
                p.clickAt = target.at;
            }
            if (p.clickAt)  // a press that found nothing is not released either
                engine::InputSource::Push(
                    TouchEvent(a.finger, *p.clickAt, k == 0 ? TouchPhase::Began : TouchPhase::Ended));
            break;
        case Kind::Clock:
            // Acts on the same process-wide clock as DeviceClock, so that object sees the shift
            // too.
            platform::Clock::Advance(a.shift);
            break;
        case Kind::Screenshot:
        case Kind::Wait:
        case Kind::WaitLine:
            break;
    }
}

// True when the wait is met. False means either not yet or failed, so the caller has to look at
// failure_ afterwards. The condition is tested before the limit: a target that is ready on the
// very last frame still passes.
bool InputScriptPlayer::CheckWait(Playing& p, int frame) {
    const InputAction& a = *p.action;
    std::string why;
    if (a.kind == InputAction::Kind::WaitLine) {
        std::lock_guard lock(linesMutex_);
        if (watchedSeen_) return true;
        why = "for a printed line holding \"" + a.name + "\"; none came";
    } else {
        const ScriptTarget target = FindScriptTarget(a.name);
        if (target.TakesATap()) return true;
        why = "for \"" + a.name + "\" to take a tap: " +
              (target.object ? target.refusal : "no active object has that name" + Closest(a.name));
    }
    // Waiting time is counted in frames, not wall time: a 30 s limit at 60 frames a second runs
    // out 1800 frames after the start. The tiny margin absorbs rounding in the product.
    const double waited = static_cast<double>(frame - p.start) * frameTime_;
    if (waited >= a.duration - 1e-9) failure_ = Where(a) + "waited " + Seconds(waited) + " s " + why;
    return false;
}

void InputScriptPlayer::BeginBlock(int block, int frame) {
    blockStart_[static_cast<std::size_t>(block)] = frame;
    const InputAction* wait = blockWait_[static_cast<std::size_t>(block)];
    std::lock_guard lock(linesMutex_);
    // Watching starts with the block, not at the wait's own time, so a line printed between the
    // two counts. Clearing the flag keeps a match from an earlier block from meeting this wait.
    watchedText_ = wait && wait->kind == InputAction::Kind::WaitLine ? wait->name : "";
    watchedSeen_ = false;
}

void InputScriptPlayer::NoteLine(const std::string& line) {
    std::lock_guard lock(linesMutex_);
    // An empty text means nothing is watched, which is free for that use because Parse refuses an
    // empty one. Once seen, the flag stays up until the next block begins.
    if (!watchedText_.empty() && !watchedSeen_ && line.find(watchedText_) != std::string::npos)
        watchedSeen_ = true;
}

std::vector<InputScriptPlayer::Unfinished> InputScriptPlayer::NotOver() const {
    std::vector<Unfinished> out;
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        const Playing& p = playing_[i];
        if (Over(p)) continue;
        Unfinished u{p.action, std::nullopt};
        const int blockStart = blockStart_[static_cast<std::size_t>(p.action->block)];
        // Begun actions give their real start. Those not begun give the planned one if their block
        // is running; otherwise the start stays empty, since it hangs on a wait.
        if (i < started_)
            u.start = p.start * frameTime_;
        else if (blockStart >= 0)
            u.start = (blockStart + FrameOf(p.action->time)) * frameTime_;
        out.push_back(u);
    }
    // playing_ is in block and time order; the list goes back to the order of the script's lines.
    std::stable_sort(out.begin(), out.end(), [](const Unfinished& x, const Unfinished& y) {
        return x.action->line < y.action->line;
    });
    return out;
}

void InputScriptPlayer::Install() {
    // A second call does nothing, so this object is not added twice.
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
    // A wait met in this frame starts its next block in it too, so the loop runs again.
    for (bool again = true; again && failure_.empty();) {
        again = false;
        // Actions come by block and time, so those begun so far are a prefix; each keeps its
        // place in that order, which orders the events of one frame.
        while (started_ < playing_.size()) {
            Playing& p = playing_[started_];
            const int blockStart = blockStart_[static_cast<std::size_t>(p.action->block)];
            // The block is still behind an unmet wait, and so is every action after this one.
            if (blockStart < 0) break;
            p.start = blockStart + FrameOf(p.action->time);
            if (p.start > frame) break;
            active_.push_back(started_);
            ++started_;
        }
        // active_ grows only in the loop above. A block opened in here has its actions picked up
        // on the next pass, so this walk is not disturbed.
        for (std::size_t i : active_) {
            Playing& p = playing_[i];
            // Sends every event due by now, so frames skipped between polls are caught up in
            // order. p.next has moved on by the next pass, so no event is sent twice in one frame.
            while (failure_.empty() && p.next < p.count && EventFrame(p, p.next) <= frame)
                Emit(p, p.next++, frame);
            if (!failure_.empty()) return;
            if (p.action->IsWait() && !p.met && CheckWait(p, frame)) {
                p.met = true;
                if (onWaitMet)
                    onWaitMet(*p.action, static_cast<double>(frame) * frameTime_,
                              static_cast<double>(frame - p.start) * frameTime_);
                // The wait may be the script's last action, and then there is no block to begin.
                if (p.action->block + 1 < static_cast<int>(blockStart_.size()))
                    BeginBlock(p.action->block + 1, frame);
                again = true;
            }
            if (!failure_.empty()) return;
        }
        // Done after the walk, as erasing inside it would break the iteration.
        std::erase_if(active_, [&](std::size_t i) { return Over(playing_[i]); });
    }
}

}  // namespace app

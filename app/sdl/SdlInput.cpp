/*
 * Turns SDL mouse, touch, wheel and key events into pushes on the engine's InputSource, with
 * positions run through the screen mapping first. The mouse button, its mirrored finger and the
 * real touches are remembered between events, so that a move or release is pushed just for a
 * finger that went down here. CancelAll uses the same state to end what is still held. The mapping
 * has to be set before positions mean anything.
 */
#include "sdl/SdlInput.h"

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace app {

using engine::InputSource;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// The mouse is finger 0 and its mirror finger 1; real touches number from 0 like a phone's.
constexpr int kMouseFinger = 0;
constexpr int kMirrorFinger = 1;
constexpr int kFirstTouchFinger = 0;

// Printable ASCII keys keep their number, as SDL's codes for them are the character codes: 'a' is
// 97 on both sides. The named keys go through the switch, and a key with no match gives None,
// which Handle reports as not used.
KeyCode ToKeyCode(SDL_Keycode k) {
    if (k >= 'a' && k <= 'z') return static_cast<KeyCode>(k);
    if (k >= 32 && k < 127) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            break;
    }
    // SDL numbers F1 to F12 in a row, so the distance from F1 carries over: F3 is two past SDLK_F1
    // and becomes KeyCode::F1 + 2.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

bool CtrlHeld() {
    return (SDL_GetModState() & KMOD_CTRL) != 0;
}

}  // namespace

void SdlInput::MirrorDown(Vector2 p) {
    if (mirrorDown_) return;
    mirrorDown_ = true;
    InputSource::PushTouch(kMirrorFinger, Mirrored(p, mapping_.screenWidth, mapping_.screenHeight),
                           TouchPhase::Began);
}

// Does nothing when no mirrored finger is down, so callers need not ask first. The flag also keeps
// a finger from ending twice, once by the Ctrl key and once by the mouse button.
void SdlInput::MirrorUp(Vector2 p, bool cancel) {
    if (!mirrorDown_) return;
    mirrorDown_ = false;
    InputSource::PushTouch(kMirrorFinger, Mirrored(p, mapping_.screenWidth, mapping_.screenHeight),
                           cancel ? TouchPhase::Canceled : TouchPhase::Ended);
}

// Gives the engine's finger id for SDL's. For an unknown finger it returns -1, unless allocate is
// set, which then enters it in the map.
int SdlInput::FingerFor(SDL_FingerID id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second.id;
    if (!allocate) return -1;
    // The lowest id free, like a phone's finger ids.
    int f = kFirstTouchFinger;
    // Tries 0, 1, 2 and so on against the ids in use: with 0 and 2 held, the next finger gets 1.
    // The map is finite, so a free number is found.
    for (;; ++f) {
        bool used = false;
        for (auto& [k, v] : fingers_) used = used || v.id == f;
        if (!used) break;
    }
    fingers_[id] = {f, {}};
    return f;
}

bool SdlInput::Handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            if (ev.button.button == SDL_BUTTON_X1) {
                InputSource::PushKey(KeyCode::Escape, down);
                return true;
            }
            if (ev.button.button != SDL_BUTTON_LEFT) return false;
            const Vector2 p = MouseToScreen(ev.button.x, ev.button.y);
            lastMouse_ = p;
            // Presses and releases count just when they change mouseDown_. A release that arrives
            // after CancelAll finds it false and pushes nothing more.
            if (down && !mouseDown_) {
                mouseDown_ = true;
                InputSource::PushTouch(kMouseFinger, p, TouchPhase::Began);
                if (CtrlHeld()) MirrorDown(p);
            } else if (!down && mouseDown_) {
                mouseDown_ = false;
                InputSource::PushTouch(kMouseFinger, p, TouchPhase::Ended);
                MirrorUp(p, false);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            const Vector2 p = MouseToScreen(ev.motion.x, ev.motion.y);
            lastMouse_ = p;
            InputSource::PushMousePosition(p);
            // With the button up the mouse only hovers: its position is pushed, but no touch
            // moves.
            if (mouseDown_) {
                InputSource::PushTouch(kMouseFinger, p, TouchPhase::Moved);
                if (mirrorDown_)
                    InputSource::PushTouch(kMirrorFinger,
                                           Mirrored(p, mapping_.screenWidth, mapping_.screenHeight),
                                           TouchPhase::Moved);
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            InputSource::PushScroll({static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window (the mapping's output).
            const Vector2 p = mapping_.ToScreen(ev.tfinger.x * static_cast<float>(mapping_.outputWidth),
                                                ev.tfinger.y * static_cast<float>(mapping_.outputHeight));
            // Only a finger going down may get a new id. Motion or release of one that CancelAll
            // has already ended yields -1 and is left unused.
            const int finger = FingerFor(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (finger < 0) return false;
            const TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                               : TouchPhase::Moved;
            InputSource::PushTouch(finger, p, phase);
            // The id is given up after the Ended touch has been pushed, and the next finger down
            // may take it again. Otherwise the position is kept, for CancelAll to end the finger
            // where it was last seen.
            if (ev.type == SDL_FINGERUP)
                fingers_.erase(ev.tfinger.fingerId);
            else
                fingers_[ev.tfinger.fingerId].position = p;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = ev.type == SDL_KEYDOWN;
            const SDL_Keycode k = ev.key.keysym.sym;
            // Ctrl pressed or let go mid-drag adds or lifts the mirrored finger.
            if ((k == SDLK_LCTRL || k == SDLK_RCTRL) && mouseDown_) {
                // Letting go of one Ctrl key while the other is still held keeps the mirrored
                // finger, because the modifier state still shows Ctrl.
                if (down)
                    MirrorDown(lastMouse_);
                else if (!CtrlHeld())
                    MirrorUp(lastMouse_, false);
            }
            // A held key's repeats count as used but are not pushed, so the engine sees one press
            // and one release.
            if (ev.key.repeat) return true;
            const KeyCode code = ToKeyCode(k);
            if (code == KeyCode::None) return false;
            InputSource::PushKey(code, down);
            return true;
        }
        default:
            return false;
    }
}

// Cancels at the last known positions, as there is no event here to take them from. Clearing the
// state makes a second call push nothing.
void SdlInput::CancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        InputSource::PushTouch(kMouseFinger, lastMouse_, TouchPhase::Canceled);
    }
    MirrorUp(lastMouse_, true);
    for (auto& [sdlId, f] : fingers_) InputSource::PushTouch(f.id, f.position, TouchPhase::Canceled);
    fingers_.clear();
}

}  // namespace app

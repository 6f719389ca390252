#pragma once
#include <SDL.h>

#include <map>

#include "engine/util/Math.h"
#include "render/ScreenMapping.h"

namespace app {

// Turns the window's SDL events into the engine's input: the left mouse button is finger 0
// (while Ctrl is held a second finger, 1, moves mirrored about the screen's centre, for
// two-finger play), real touches are fingers from 0 up, Escape and the mouse's back button are
// the back key, other keys pass through. Window positions reach the engine as screen pixels.
class SdlInput {
public:
    // Where the screen sits in the window (window coordinates, as SDL reports the mouse).
    void SetMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
    // True when it used the event.
    bool Handle(const SDL_Event& event);
    // Ends every finger still down (focus lost): the game sees them cancelled.
    void CancelAll();

    static engine::Vector2 Mirrored(engine::Vector2 p, int screenWidth, int screenHeight) {
        return {static_cast<float>(screenWidth) - p.x, static_cast<float>(screenHeight) - p.y};
    }

private:
    engine::Vector2 MouseToScreen(int x, int y) const {
        return mapping_.ToScreen(static_cast<float>(x), static_cast<float>(y));
    }
    void MirrorDown(engine::Vector2 p);
    void MirrorUp(engine::Vector2 p, bool cancel);
    int FingerFor(SDL_FingerID id, bool allocate);

    ScreenMapping mapping_;
    bool mouseDown_ = false;
    bool mirrorDown_ = false;
    engine::Vector2 lastMouse_;
    struct Finger {
        int id = 0;
        engine::Vector2 position;
    };
    std::map<SDL_FingerID, Finger> fingers_;  // real touches by SDL's id
};

}  // namespace app

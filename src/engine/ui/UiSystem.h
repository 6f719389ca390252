#pragma once

namespace engine {

// Plugs input and the UI into the engine's frame: in the input phase the touches, keys and mouse
// of the frame are gathered (Input::BeginFrame); in the UI phase canvases are fitted to the screen,
// pending layouts rebuilt, draw and raycast lists made, selectables' looks refreshed and the current
// event system routes pointer events; before drawing the canvases are brought up to date again.
// Install once (the app at start; canvases and event systems install it when created; tests may call
// it in their fixture). Engine::ResetForTests resets input, the screen and the UI's registries.
class UiSystem {
public:
    static void Install();
    static void Uninstall();
    static bool installed();
    // The draw-phase step, for a renderer that draws outside the engine's draw phase.
    static void PrepareForDraw();
};

}  // namespace engine

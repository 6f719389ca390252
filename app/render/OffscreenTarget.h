#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "render/SceneRenderer.h"

namespace app {

// A surface with SDL's software renderer over it: draws frames with no window and no display
// (screenshots, tests, benchmarks). Sized like the window whose picture it stands for.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // Draws the current frame: the engine's screen fitted into the surface.
    void Draw();
    // Writes the surface as a PNG (folders created as needed). False, with an error line, on failure.
    bool SavePng(const std::string& path) const;

    SDL_Surface* surface() const { return surface_; }
    SceneRenderer* sceneRenderer() const { return scene_.get(); }
    // The colour at an output pixel (top-left origin).
    SDL_Color PixelAt(int x, int y) const;

    // Draws the current frame at width x height and writes it to `path`.
    static bool Capture(const std::string& path, int width, int height);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace app

#include "render/OffscreenTarget.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/input/Screen.h"
#include "engine/util/Log.h"

namespace app {

OffscreenTarget::OffscreenTarget(int width, int height) {
    // ARGB8888: the layout SDL's software blending and SDL_ttf's glyphs have fast paths for.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        engine::Log::Error(std::string("OffscreenTarget: cannot make a surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        engine::Log::Error(std::string("OffscreenTarget: no software renderer: ") + SDL_GetError());
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_);
}

OffscreenTarget::~OffscreenTarget() {
    scene_.reset();  // its glyph textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Draw() {
    if (!ok()) return;
    scene_->DrawFrame(
        ScreenMapping::Fit(engine::Screen::width(), engine::Screen::height(), surface_->w, surface_->h));
    SDL_RenderFlush(renderer_);
}

bool OffscreenTarget::SavePng(const std::string& path) const {
    if (!ok()) return false;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Written without alpha: what the window shows is opaque, whatever alpha the drawing left.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    // The encoder trusts buffered writes: a full disk shows only at the close, or as a file
    // shorter than what was written.
    SDL_RWops* out = opaque ? SDL_RWFromFile(path.c_str(), "wb") : nullptr;
    bool written = out && IMG_SavePNG_RW(opaque, out, 0) == 0;
    const Sint64 size = out ? SDL_RWtell(out) : -1;
    written = written && size > 0;
    if (out && SDL_RWclose(out) != 0) written = false;
    if (written && std::filesystem::is_regular_file(path, ec) &&
        std::filesystem::file_size(path, ec) != static_cast<std::uintmax_t>(size))
        written = false;
    if (opaque) SDL_FreeSurface(opaque);
    if (!written) {
        engine::Log::Error("screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

SDL_Color OffscreenTarget::PixelAt(int x, int y) const {
    SDL_Color c{0, 0, 0, 0};
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 px = 0;
    SDL_memcpy(&px, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    SDL_GetRGBA(px, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenTarget::Capture(const std::string& path, int width, int height) {
    OffscreenTarget target(width, height);
    if (!target.ok()) return false;
    target.Draw();
    return target.SavePng(path);
}

}  // namespace app

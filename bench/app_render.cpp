// The app's costs, run by hand: one frame drawn by the software renderer (200 sprites and a
// 60-element UI) beside the same rectangles and glyphs drawn with raw SDL calls, and headless
// frames of the boot.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "Anchors.h"
#include "assembly/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TtfFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "render/OffscreenTarget.h"
#include "shell/DesignDataLoader.h"

namespace {

using namespace engine;

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count, so each call starts by putting the engine back to a known state here before it
// builds its scene.
void Fresh() {
    Engine::ResetForTests();
    // Echoing log lines to stderr would add terminal output to the measured frames.
    Log::SetEchoToStderr(false);
    UiSystem::Install();
    // Screen and Camera are given the same size because RawSdlFrame::Draw mixes them: it projects
    // through the camera and then flips y with Screen::height(). Different sizes would shift the
    // raw frame's sprites.
    Screen::SetSize(1080, 1920);
    Camera::SetScreenSize(1080, 1920);
}

// Builds the scene that both drawing benchmarks share. Changing a count, size or colour here
// changes the work on both sides of the comparison, and the 200 and 60 in the benchmark names have
// to follow.
void BuildBusyScene() {
    SortingLayers::Set({"Background", "Default", "Characters", "Effects"});
    // The renderers are handed pointers into this array, so it is static to outlive the call. A
    // later call writes the same values into the same four entries.
    static Sprite sprites[4];
    const char* layers[] = {"Background", "Default", "Characters", "Effects"};
    for (int i = 0; i < 4; ++i) {
        sprites[i].id = "bench_" + std::to_string(i);
        sprites[i].size = {0.8f + 0.2f * static_cast<float>(i), 1.0f};
        sprites[i].color =
            Color(0.2f + 0.2f * static_cast<float>(i), 0.5f, 0.8f - 0.15f * static_cast<float>(i), 1);
        sprites[i].label = "Bench " + std::to_string(i);
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Sprite " + std::to_string(i));
        // Twenty rows of ten: i % 10 picks the column and the integer division i / 10 the row.
        // Centres run from -4.5 to 4.5 across and from -8.5 to 8.6 upwards; sprite 57 sits at 2.5,
        // -4.0.
        go->transform()->SetPosition(
            {-4.5f + static_cast<float>(i % 10), -8.5f + static_cast<float>(i / 10) * 0.9f, 0});
        // Varied turns from 0 to 29 keep most quads off the pixel grid, so both renderers have to
        // fill slanted shapes. Sprite 5 gets 35 % 30 = 5.
        go->transform()->Rotate(static_cast<float>(i * 7 % 30));
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(&sprites[i % 4]);
        // Sprite and layer use the same index, so each of the four layers receives 50 sprites that
        // share one look.
        r->sortingLayerName = layers[i % 4];
        r->flipX = i % 3 == 0;
    }
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::CreateWith<RectTransform>("UI " + std::to_string(i));
        auto* rt = static_cast<RectTransform*>(go->transform());
        // The parent is set first, so that the anchored position and size below are given relative
        // to the canvas.
        rt->SetParent(canvas->transform(), false);
        rt->SetAnchoredPosition(
            {-400.0f + static_cast<float>(i % 5) * 200, -800.0f + static_cast<float>(i / 5) * 140});
        rt->SetSizeDelta({180, 110});
        // The remainder by 3 splits the 60 elements evenly: 20 texts, 20 plain images and 20
        // filled images.
        if (i % 3 == 0) {
            auto* t = go->AddComponent<Text>();
            // The colour tag splits the label into two colours, which makes the raw frame draw it
            // as two text runs.
            t->SetText("Label <color=#ffd060>" + std::to_string(i) + "</color>");
            t->SetFontSize(32);
        } else {
            auto* img = go->AddComponent<Image>();
            img->SetColor(Color(0.3f, 0.6f, 0.4f, 0.8f));
            if (i % 3 == 2) {
                img->SetType(Image::Type::Filled);
                // Among the filled images i alternates between even and odd (2, 5, 8, 11), so ten
                // fill horizontally and ten radially.
                img->SetFillMethod(i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal);
                img->SetFillAmount(0.6f);
            }
        }
    }
}

void BM_DrawFrame200Sprites60Ui(benchmark::State& state) {
    Fresh();
    BuildBusyScene();
    // These frames and the first Draw run before the loop, so the scene's first updates and the
    // filling of caches stay out of the timing.
    Engine::StepFrames(2);
    // Half the 1080 by 1920 screen on each axis, and the same size as the RawSdlFrame it is
    // compared with. The two must change together.
    app::OffscreenTarget target(540, 960);
    target.Draw();  // warm the glyph cache
    for (auto _ : state) {
        target.Draw();
        // Makes the compiler treat memory as read here, so that it cannot drop or delay the pixel
        // writes of a frame nobody looks at.
        benchmark::ClobberMemory();
    }
    const auto& s = target.sceneRenderer()->stats();
    state.counters["sprites"] = s.worldDrawn;
    state.counters["ui"] = s.uiDrawn;
    state.counters["glyphs"] = s.glyphs;
    Engine::ResetForTests();
}
BENCHMARK(BM_DrawFrame200Sprites60Ui)->Unit(benchmark::kMillisecond);

// The same frame with raw SDL, as a careful game drawing with SDL directly would: each sprite's
// turned quad as one geometry call, its outline, its facing notch and its label (one cached text
// texture in its colour); each UI image as a filled rectangle (a radial fill as a fan out to the
// rect's edge), each UI text as one cached texture per colour run; opaque shapes without blending.
// Positions come from the same scene; no engine draw code runs.
class RawSdlFrame {
public:
    // Draws into a surface in memory, with no window. Draw uses one scale for both axes, taken
    // from the width, so w and h should keep the screen's proportions: 540 / 1080 and 960 / 1920
    // are both 0.5.
    RawSdlFrame(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        TTF_Init();
    }
    // The order matters: textures belong to the renderer and go before it, fonts must be closed
    // before TTF_Quit, and the surface goes last because the renderer draws into it.
    ~RawSdlFrame() {
        for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
        TTF_Quit();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void Draw() {
        const float scale = static_cast<float>(surface_->w) / static_cast<float>(Screen::width());
        const Camera* cam = Camera::main();
        const SDL_Color background = Sdl(cam->backgroundColor);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Sprites are drawn in the order of this list, so later ones cover earlier ones. Renderers
        // of another kind, or without a sprite, are passed over.
        for (const Renderer* r : Renderer::CollectForDrawing()) {
            const auto* s = dynamic_cast<const SpriteRenderer*>(r);
            if (!s || !s->sprite) continue;
            const Rect lr = s->localRect();
            const Matrix4x4 m = s->transform()->localToWorldMatrix();
            // Takes a point in the sprite's own space to surface pixels. Screen points count y
            // upwards and SDL counts it downwards, hence the flip before scaling: with a height of
            // 1920, a y of 1500 becomes (1920 - 1500) * 0.5 = 210.
            auto at = [&](float x, float y) {
                const Vector3 p = cam->WorldToScreenPoint(m.MultiplyPoint({x, y, 0}));
                return SDL_FPoint{p.x * scale, (static_cast<float>(Screen::height()) - p.y) * scale};
            };
            // Corners run bottom left, top left, top right, bottom right. The outline, the width
            // and height below and the split into triangles in Quad rely on this order.
            const SDL_FPoint q[4] = {at(lr.xMin(), lr.yMin()), at(lr.xMin(), lr.yMax()),
                                     at(lr.xMax(), lr.yMax()), at(lr.xMax(), lr.yMin())};
            const SDL_Color fill = Sdl(s->drawColor());
            const SDL_Color edge{static_cast<Uint8>(fill.r * 0.6f), static_cast<Uint8>(fill.g * 0.6f),
                                 static_cast<Uint8>(fill.b * 0.6f), fill.a};
            // An opaque fill skips blending, which would read every target pixel for the same
            // result. The mode also holds for the outline and the notch, which share the fill's
            // alpha.
            SDL_SetRenderDrawBlendMode(renderer_, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            Quad(q, fill);
            const SDL_FPoint loop[5] = {q[0], q[1], q[2], q[3], q[0]};
            SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, edge.a);
            SDL_RenderDrawLinesF(renderer_, loop, 5);
            // The notch is a small triangle in the top corner on the side the sprite faces, its
            // legs 0.22 of the shorter side: 0.22 for a 1 by 1 sprite. flipX moves it to the left.
            const float d = 0.22f * std::min(lr.width, lr.height);
            const float cx = s->flipX ? lr.xMin() : lr.xMax(), ix = s->flipX ? lr.xMin() + d : lr.xMax() - d;
            const SDL_Vertex notch[3] = {{at(cx, lr.yMax()), edge, {0, 0}},
                                         {at(ix, lr.yMax()), edge, {0, 0}},
                                         {at(cx, lr.yMax() - d), edge, {0, 0}}};
            SDL_RenderGeometry(renderer_, nullptr, notch, 3, nullptr, 0);
            // Lengths are measured along the turned edges, because differences in x or y alone
            // would shrink as the sprite rotates.
            const float w = std::hypot(q[3].x - q[0].x, q[3].y - q[0].y);
            const float h = std::hypot(q[1].x - q[0].x, q[1].y - q[0].y);
            // Dark on light fills, light on dark ones.
            const float lum = (0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b) / 255.0f;
            // A fill of 204, 128, 89 has a brightness of about 0.57 and gets dark ink; 51, 128,
            // 204 comes to about 0.45 and gets light ink.
            const SDL_Color ink =
                lum > 0.55f ? SDL_Color{20, 20, 24, fill.a} : SDL_Color{245, 245, 245, fill.a};
            Label(s->sprite->label, std::min(h * 0.4f, 28.0f), w * 0.92f, at(lr.center().x, lr.center().y),
                  ink);
        }
        for (const CanvasElement& e : Canvas::elements()) {
            if (!e.visible || !e.graphic) continue;
            SDL_FPoint q[4];
            for (int i = 0; i < 4; ++i)
                q[i] = {e.worldCorners[i].x * scale,
                        (static_cast<float>(Screen::height()) - e.worldCorners[i].y) * scale};
            if (const auto* text = dynamic_cast<const engine::Text*>(e.graphic)) {
                const TextLayoutResult& layout = text->layout();
                for (const TextLine& line : layout.lines) {
                    // One texture per run of one colour.
                    int gi = line.firstGlyph;
                    const int end = line.firstGlyph + line.glyphCount;
                    // The inner loop takes at least one glyph, since the first matches its own
                    // colour, so gi always advances. Each glyph becomes one char, which suits the
                    // ASCII labels of this scene.
                    while (gi < end) {
                        std::string run;
                        const RichGlyph& first = layout.glyphs[static_cast<std::size_t>(gi)].glyph;
                        const float x = layout.glyphs[static_cast<std::size_t>(gi)].x;
                        for (; gi < end && layout.glyphs[static_cast<std::size_t>(gi)].glyph.style.color ==
                                               first.style.color;
                             ++gi)
                            run += static_cast<char>(
                                layout.glyphs[static_cast<std::size_t>(gi)].glyph.codepoint);
                        const int px = static_cast<int>(std::lround(first.style.size * scale));
                        // q[1] is the text box's top left corner. The line's offset and the first
                        // glyph's x are added to it, while topY is subtracted because it counts
                        // upwards and surface y counts downwards.
                        const SDL_FPoint origin{q[1].x + (line.x + x) * scale, q[1].y - line.topY * scale};
                        TextRun(run, px, origin, Sdl(first.style.color));
                    }
                }
            } else if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
                const SDL_Color fill = Sdl(e.color);
                // Built from three corners as an upright rectangle, which holds because the
                // scene's UI elements are not rotated.
                SDL_FRect rect{q[1].x, q[1].y, q[2].x - q[1].x, q[0].y - q[1].y};
                if (image->type() == Image::Type::Filled &&
                    image->fillMethod() == Image::FillMethod::Radial360) {
                    SDL_SetRenderDrawBlendMode(renderer_,
                                               fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    Wedge(rect, image->fillAmount(), fill);
                    continue;
                }
                // Any fill other than Radial360 is drawn as a horizontal one that keeps its left
                // edge: a 90 pixel wide rectangle at 0.6 becomes 54.
                if (image->type() == Image::Type::Filled) rect.w *= image->fillAmount();
                SDL_SetRenderDrawBlendMode(renderer_,
                                           fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
                SDL_RenderFillRectF(renderer_, &rect);
            }
        }
        // SDL may queue draw calls. Flushing runs them now, so that each timed iteration pays for
        // its own rasterising.
        SDL_RenderFlush(renderer_);
    }

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    static SDL_Color Sdl(const Color& c) {
        // Clamping comes before the cast, so a component outside 0 to 1 saturates instead of
        // wrapping. 0.8 becomes 204.
        auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }

    void Quad(const SDL_FPoint q[4], SDL_Color c) {
        const SDL_Vertex v[4] = {{q[0], c, {0, 0}}, {q[1], c, {0, 0}}, {q[2], c, {0, 0}}, {q[3], c, {0, 0}}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    }

    // A radial fill from the bottom, clockwise on the screen: the centre, then where the sweep's
    // edges leave the rect, with the rect's corners inside the sweep between them.
    void Wedge(const SDL_FRect& r, float amount, SDL_Color c) {
        const float pi = 3.14159265f;
        const SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
        // Follows the ray at angle a from the centre to the nearer of the vertical and horizontal
        // sides. A direction almost parallel to a pair of sides skips that pair, avoiding a
        // division by nearly zero: straight down in a 90 by 55 rectangle gives t = 27.5.
        auto edge = [&](float a) {
            const float dx = std::cos(a), dy = std::sin(a);
            float t = 1e30f;
            if (std::fabs(dx) > 1e-6f) t = std::min(t, r.w / 2 / std::fabs(dx));
            if (std::fabs(dy) > 1e-6f) t = std::min(t, r.h / 2 / std::fabs(dy));
            return SDL_FPoint{centre.x + dx * t, centre.y + dy * t};
        };
        const float start = pi / 2, sweep = 2 * pi * amount;  // y grows downwards
        // Room for the start, four corners and the end. A full sweep uses all six, which in turn
        // fills the seven vertices and the fifteen indices below.
        float angles[6];
        int n = 0;
        angles[n++] = start;
        const float corners[4] = {std::atan2(r.h / 2, -r.w / 2), std::atan2(-r.h / 2, -r.w / 2),
                                  std::atan2(-r.h / 2, r.w / 2), std::atan2(r.h / 2, r.w / 2)};
        // Each corner angle is lifted to lie at or after the start, dropped if the sweep ends
        // before it, and otherwise inserted in rising order. Index 0 stays reserved for the start.
        // On a square at 0.6 the sweep runs from 0.5 pi to 1.7 pi, so the corners at 0.75 pi and
        // 1.25 pi stay and the other two are dropped.
        for (float a : corners) {
            while (a < start) a += 2 * pi;
            if (a >= start + sweep) continue;
            int at = n++;
            for (; at > 1 && angles[at - 1] > a; --at) angles[at] = angles[at - 1];
            angles[at] = a;
        }
        angles[n++] = start + sweep;
        SDL_Vertex v[7];
        v[0] = {centre, c, {0, 0}};
        for (int i = 0; i < n; ++i) v[i + 1] = {edge(angles[i]), c, {0, 0}};
        int idx[15];
        // A fan of n - 1 triangles around vertex 0, the centre. With an amount of 0 the start and
        // end coincide and the single triangle has no area.
        for (int i = 0; i + 1 < n; ++i) idx[3 * i] = 0, idx[3 * i + 1] = i + 1, idx[3 * i + 2] = i + 2;
        SDL_RenderGeometry(renderer_, nullptr, v, n + 1, idx, 3 * (n - 1));
    }

    TTF_Font* Font(int px, bool bold) {
        // Opened on first use. A font that fails to open leaves a null entry, so callers check the
        // result and the next call tries again.
        TTF_Font*& f = fonts_[{px, bold}];
        if (!f) f = TTF_OpenFont((bold ? files_.bold : files_.normal).c_str(), px);
        return f;
    }

    const CachedText& Cached(const std::string& text, int px, bool bold, SDL_Color c) {
        // The colour is part of the key because it is baked into the texture. Map nodes do not
        // move, so the returned reference stays valid when other texts are added.
        CachedText& t = texts_[{text, px, bold, c.r << 24 | c.g << 16 | c.b << 8 | c.a}];
        if (!t.texture && px > 0) {
            if (TTF_Font* f = Font(px, bold)) {
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c)) {
                    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
                    t.w = s->w;
                    t.h = s->h;
                    SDL_FreeSurface(s);
                }
            }
        }
        return t;
    }

    void Blit(const CachedText& t, float x, float y) {
        if (!t.texture) return;
        // Whole-pixel positions and the texture's own size keep the copy one to one, without
        // resampling the glyphs.
        const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t.w), static_cast<float>(t.h)};
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    }

    // A bold label centred on the box, shrunk to fit its width.
    void Label(const std::string& text, float px, float maxWidth, SDL_FPoint centre, SDL_Color c) {
        // Zero means not fitted yet, so the text is measured once and later frames only look it
        // up. A label 60 wide at 20 pixels with 46 available is reduced to 20 * 46 / 60, rounded
        // to 15.
        int& fitted = fitted_[{text, static_cast<int>(std::lround(px)), static_cast<int>(maxWidth)}];
        if (fitted == 0) {
            int w = 0, h = 0;
            fitted = static_cast<int>(std::lround(px));
            if (TTF_Font* f = Font(fitted, true);
                f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 && static_cast<float>(w) > maxWidth && w > 0)
                fitted = static_cast<int>(std::lround(px * maxWidth / static_cast<float>(w)));
        }
        // Labels that would end up smaller than 6 pixels are left out.
        if (fitted < 6) return;
        const CachedText& t = Cached(text, fitted, true, c);
        Blit(t, centre.x - static_cast<float>(t.w) / 2, centre.y - static_cast<float>(t.h) / 2);
    }

    void TextRun(const std::string& text, int px, SDL_FPoint topLeft, SDL_Color c) {
        Blit(Cached(text, px, false, c), topLeft.x, topLeft.y);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TtfFontMetrics::Files files_ = TtfFontMetrics::DejaVuSans();
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, bool, Uint32>, CachedText> texts_;
    std::map<std::tuple<std::string, int, int>, int> fitted_;
};

void BM_RawSdlFrame200Sprites60Ui(benchmark::State& state) {
    Fresh();
    BuildBusyScene();
    Engine::StepFrames(2);
    {
        // The inner block destroys the frame, with its textures and fonts, before the engine is
        // reset.
        RawSdlFrame frame(540, 960);
        frame.Draw();  // warm the text cache
        for (auto _ : state) {
            frame.Draw();
            benchmark::ClobberMemory();
        }
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_RawSdlFrame200Sprites60Ui)->Unit(benchmark::kMillisecond);
// A namespace-scope constant, so the call runs before main. The strings must match the names of
// the two benchmark functions.
const bool kAnchored = bench::Compare("BM_DrawFrame200Sprites60Ui", "BM_RawSdlFrame200Sprites60Ui");

// Headless frames of the boot from "Initialization" (title, then the tutorial stage's scenes):
// the engine and the platform's pump, no drawing.
void BM_HeadlessBootFrame(benchmark::State& state) {
    Fresh();
    platform::Platform::InstallTestDoubles("/tmp/klonders-bench");
    engine::DataRegistry::Main().Reset();
    // The design data is loaded into a registry that was just reset, and before the scenes are
    // registered and booted.
    app::DesignDataLoader::LoadAll(DataRegistry::DesignDataDir(), DataRegistry::Main());
    if (!Game::RegisterScenes()) {
        state.SkipWithError("the game's scenes could not be built");
        return;
    }
    Game::Boot();
    for (auto _ : state) {
        // Each iteration advances the same boot by 1/60 s of game time, however long it really
        // took. The iteration count therefore decides how far the game gets and which frames the
        // average covers.
        Engine::Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());  // items/s = frames/s
    Engine::ResetForTests();
    platform::Platform::Reset();
}
BENCHMARK(BM_HeadlessBootFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_ANCHORED_MAIN()

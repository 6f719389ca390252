#pragma once
#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/util/Math.h"
#include "render/GlyphCache.h"
#include "render/ScreenMapping.h"

namespace engine {
class Camera;
class Image;
class LineRenderer;
class Renderer;
class ParticleSystem;
class SpriteRenderer;
class Text;
class TextMesh;
struct CanvasElement;
}  // namespace engine

namespace app {

// Draws what the engine holds this frame into an SDL renderer: for each camera in depth order
// every world renderer back to front (sprites as their placeholder boxes with a facing mark and
// a label, world text, lines, particles as a few dots), then every UI canvas on top (images with
// their types and fills, rich text, mask clipping, canvas-group alpha), then the screen's cut-outs. Works the same on a
// window's renderer and on a software renderer over a surface (screenshots).
class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int worldDrawn = 0;  // renderers drawn, summed over cameras
        int uiDrawn = 0;     // canvas elements drawn
        int glyphs = 0;      // glyphs drawn
    };

    explicit SceneRenderer(SDL_Renderer* renderer);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Brings the canvases up to date and draws one frame over the whole output (bars outside the
    // screen area). Does not present.
    void DrawFrame(const ScreenMapping& mapping);
    const Stats& stats() const { return stats_; }

    // Colour of the bars outside the screen area, and of the screen when no camera draws.
    static constexpr SDL_Color kBarColor{0, 0, 0, 255};
    static constexpr SDL_Color kNoCameraColor{24, 24, 28, 255};

private:
    // World units to output pixels through one camera.
    struct View {
        const engine::Camera* camera = nullptr;
        const ScreenMapping* mapping = nullptr;
        float pixelsPerUnit = 1;  // output pixels per world unit
        View(const engine::Camera* camera, const ScreenMapping* mapping);
        SDL_FPoint Project(engine::Vector3 world) const;
    };

    void DrawWorld(const View& view, const std::vector<engine::Renderer*>& renderers);
    void DrawSprite(const View& view, const engine::SpriteRenderer& sprite);
    void DrawParticles(const View& view, const engine::ParticleSystem& particles);
    void DrawLine(const View& view, const engine::LineRenderer& line);
    void DrawTextMesh(const View& view, const engine::TextMesh& text);
    void DrawUi();
    void DrawUiElement(const engine::CanvasElement& e, const View* worldView);
    void DrawImage(const engine::CanvasElement& e, const engine::Image& image, const SDL_FPoint corners[4]);
    void DrawUiText(const engine::CanvasElement& e, const engine::Text& text, const SDL_FPoint corners[4]);
    // Draws the text's runs; false when it was turned (drawn glyph by glyph).
    bool LayOutUiText(const engine::CanvasElement& e, const engine::Text& text, const SDL_FPoint corners[4]);

    void FillQuad(const SDL_FPoint p[4], SDL_Color c);
    void FillPolygon(std::span<const SDL_FPoint> fan, SDL_Color c);  // fan[0] is the centre
    void Outline(const SDL_FPoint p[4], SDL_Color c);
    // In the colour already set, without blending.
    void FillOpaqueRect(const SDL_Rect& r);
    // A short string centred on `centre` (output pixels), at most `maxWidth` wide.
    void DrawLabel(std::string_view text, SDL_FPoint centre, float pixelSize, float maxWidth, SDL_Color c);
    void DrawGlyph(char32_t cp, float x, float baselineY, int pixelSize, engine::FontStyle style,
                   SDL_Color c);
    // Glyphs on one baseline, `xs` their output positions, as one cached run texture.
    void DrawRun(std::span<const char32_t> cps, std::span<const float> xs, float baselineY, int pixelSize,
                 engine::FontStyle style, SDL_Color c);
    // Opaque colours are written without blending (the same pixels, much faster in software).
    void BlendFor(SDL_Color c);
    void ClipToScreen();

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::vector<SDL_Rect> columns_;
    GlyphCache glyphs_;
    ScreenMapping mapping_;
    Stats stats_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<char32_t> runCodepoints_;
    std::vector<float> runXs_;
    std::vector<int> runOffsets_;

    // A UI text's runs as last drawn, good while its layout stamp, colours, placement and the glyph
    // cache's run textures stay; texts not drawn in a frame are dropped after it.
    struct KeptRun {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        int glyphs = 0;
    };
    struct KeptText {
        std::uint64_t layoutStamp = 0;
        std::uint64_t runGeneration = 0;
        engine::Color tint;
        float groupAlpha = 1;
        engine::Rect rect;
        SDL_FPoint corners[4]{};
        std::uint64_t frame = 0;
        std::vector<KeptRun> runs;
    };
    static constexpr std::size_t kMaxKeptTexts = 4096;
    std::unordered_map<const engine::Text*, KeptText> keptTexts_;
    // A sprite label's run by text, size, width and colour, good while the run textures stay.
    struct KeptLabel {
        std::uint64_t runGeneration = 0;
        GlyphCache::Run run;
        float width = 0;     // output pixels
        float baseline = 0;  // from the centre, downwards
    };
    KeptLabel LayOutLabel(std::string_view text, float pixelSize, float maxWidth, SDL_Color c);
    std::unordered_map<std::string, KeptLabel> labels_;
    std::string labelKey_;
    std::vector<KeptRun>* keeping_ = nullptr;  // where DrawRun records, while a text is laid out
    std::uint64_t frame_ = 0;
};

// Engine colour (0..1, alpha included) as an SDL colour.
SDL_Color ToSdlColor(const engine::Color& c);

}  // namespace app

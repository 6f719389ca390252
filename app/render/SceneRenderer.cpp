/*
 * Draws one frame of the engine's scene through an SDL renderer: background, the world once per
 * camera, the UI, then the screen's cut-outs on top. Sprites and images appear as tinted shapes
 * with frames, seams and labels rather than as pictures. Geometry is projected to output pixels
 * first and then goes through a few fill helpers, which share a record of the renderer's blend
 * mode. Text goes through the glyph cache as whole runs where it can, and laid-out labels and UI
 * texts are kept between frames. Those kept entries hold textures they do not own, so each is
 * checked against the cache's run generation before reuse.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/text/RichText.h"
#include "engine/text/TtfFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

// Written as !(v > 0) so that NaN also ends up as 0 instead of reaching the rounding. In between,
// 0.5 gives 127.5 and rounds to 128.
Uint8 Channel(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

// Scales the colour but leaves alpha alone, so an edge is as translucent as its fill. The factor
// must stay within 0 to 1, or a channel could exceed a byte.
SDL_Color Shade(SDL_Color c, float f) {
    return {static_cast<Uint8>(c.r * f), static_cast<Uint8>(c.g * f), static_cast<Uint8>(c.b * f), c.a};
}

// Dark text on light fills, light text on dark ones.
SDL_Color LabelColorOn(SDL_Color fill) {
    // The weights sum to 1, so the result runs from 0 to 1. Pure green gives 0.587 and gets dark
    // text, pure red 0.299 and gets light text. The fill's alpha carries over, so a label fades
    // together with its box.
    const float lum = (0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b) / 255.0f;
    return lum > 0.55f ? SDL_Color{20, 20, 24, fill.a} : SDL_Color{245, 245, 245, fill.a};
}

float Distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Maps a point of a local rect to the output through the rect's four output corners
// (bottom-left, top-left, top-right, bottom-right).
struct QuadMap {
    SDL_FPoint origin, ax, ay;  // output per local unit along x and y
    Rect r;
    // Two edges leaving the bottom-left corner define the whole map, so the fourth corner is not
    // read: the quad is taken to be a parallelogram. A zero side divides by 1 instead, which keeps
    // the axes finite.
    QuadMap(const SDL_FPoint c[4], const Rect& rect) : r(rect) {
        origin = c[0];
        const float w = rect.width != 0 ? rect.width : 1;
        const float h = rect.height != 0 ? rect.height : 1;
        ax = {(c[3].x - c[0].x) / w, (c[3].y - c[0].y) / w};
        ay = {(c[1].x - c[0].x) / h, (c[1].y - c[0].y) / h};
    }
    SDL_FPoint operator()(float lx, float ly) const {
        const float u = lx - r.x, v = ly - r.y;
        return {origin.x + ax.x * u + ay.x * v, origin.y + ax.y * u + ay.y * v};
    }
    // Measured along the local y axis, the direction in which font sizes count.
    float unitsToPixels() const { return std::hypot(ay.x, ay.y); }
};

// Where a ray from `c` (inside or on the rect) along angle `a` leaves the rect.
Vector2 RayToRectEdge(Vector2 c, float a, const Rect& r) {
    // Takes the nearest crossing among the sides the ray heads towards. The 1e-6 threshold matters
    // for rays along an edge: the sine of a float pi is not quite 0, and without the threshold a
    // ray starting on the top edge and running along it could be cut off at once.
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// The wedge a radial fill shows, in local coordinates: the centre first, then the edge points
// in sweep order (rect corners inside the sweep included, so the outline is exact).
std::vector<Vector2> RadialWedge(const engine::Image& image, const Rect& r) {
    using FM = engine::Image::FillMethod;
    const int origin = image.fillOrigin() & 3;
    const bool cw = image.fillClockwise();
    Vector2 c = r.center();
    // Angles are in local coordinates with y up, so they grow counter-clockwise. Each case picks a
    // centre, a start angle and the range a full fill covers; a clockwise fill then sweeps towards
    // smaller angles.
    float start = 0, range = 2 * kPi;
    switch (image.fillMethod()) {
        case FM::Radial360: {
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
            start = starts[origin];
            break;
        }
        case FM::Radial180: {
            range = kPi;
            // Origin side (bottom, left, top, right): its outward normal and its midpoint.
            const float normals[4] = {-kPi / 2, kPi, kPi / 2, 0};
            const Vector2 mids[4] = {{r.center().x, r.yMin()},
                                     {r.xMin(), r.center().y},
                                     {r.center().x, r.yMax()},
                                     {r.xMax(), r.center().y}};
            c = mids[origin];
            // The sweep starts along the origin side and crosses the rect's inside. From the
            // bottom, clockwise starts at -pi, pointing left, and passes through up to the right;
            // counter-clockwise starts at 0, pointing right.
            start = cw ? normals[origin] - kPi / 2 : normals[origin] + kPi / 2;
            break;
        }
        case FM::Radial90: {
            range = kPi / 2;
            // Corner (bottom-left, top-left, top-right, bottom-right) and its inner quarter's low angle.
            const Vector2 corners[4] = {
                {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            const float lows[4] = {0, -kPi / 2, kPi, kPi / 2};
            c = corners[origin];
            // A clockwise sweep runs downward in angle, so it starts at the quarter's high end.
            start = cw ? lows[origin] + range : lows[origin];
            break;
        }
        default:
            break;
    }
    const float sweep = range * image.fillAmount() * (cw ? -1.0f : 1.0f);
    // Slots 0 and 1 stay the start and end of the sweep; corners found below are added after them,
    // and only those are sorted.
    std::vector<float> angles{start, start + sweep};
    const Vector2 rc[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& k : rc) {
        // A corner that is itself the centre has no direction, as happens with a quarter fill.
        if (std::fabs(k.x - c.x) < 1e-4f && std::fabs(k.y - c.y) < 1e-4f) continue;
        float a = std::atan2(k.y - c.y, k.x - c.x);
        // Bring the corner's angle into the sweep's direction from the start.
        float d = (a - start) * (cw ? -1.0f : 1.0f);
        d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        // Corners at either end of the sweep are left out, since the start and end rays already
        // reach them.
        if (d > 1e-4f && d < std::fabs(sweep) - 1e-4f) angles.push_back(start + d * (cw ? -1.0f : 1.0f));
    }
    std::sort(angles.begin() + 2, angles.end(), [&](float a, float b) { return cw ? a > b : a < b; });
    std::vector<Vector2> fan{c, RayToRectEdge(c, angles[0], r)};
    for (std::size_t i = 2; i < angles.size(); ++i) fan.push_back(RayToRectEdge(c, angles[i], r));
    fan.push_back(RayToRectEdge(c, angles[1], r));
    return fan;
}

// True when the quad's bounding box lies wholly outside `area` (touching counts as inside).
bool WhollyOutside(const SDL_FPoint q[4], const SDL_Rect& area) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q[i].x), maxX = std::max(maxX, q[i].x);
        minY = std::min(minY, q[i].y), maxY = std::max(maxY, q[i].y);
    }
    return maxX < static_cast<float>(area.x) || minX > static_cast<float>(area.x + area.w) ||
           maxY < static_cast<float>(area.y) || minY > static_cast<float>(area.y + area.h);
}

// Exact, unlike Color's own comparison: any change may round to another pixel.
bool SameBits(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool HasTextBelow(const engine::Image& image) {
    return image.gameObject() && image.gameObject()->GetComponentInChildren<engine::Text>() != nullptr;
}

}  // namespace

SDL_Color ToSdlColor(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Assumes an orthographic camera whose size is half its visible height. With 1000 pixels of
// height, size 5 and a mapping scale of 0.5, one world unit is 1000 / 10 * 0.5 = 50 output pixels.
// A size of 0 counts as 1 to avoid dividing by it. The view stores both pointers, so it must not
// outlive the camera or the mapping.
SceneRenderer::View::View(const engine::Camera* cam, const ScreenMapping* map) : camera(cam), mapping(map) {
    const float size = camera->orthographicSize != 0 ? std::fabs(camera->orthographicSize) : 1.0f;
    pixelsPerUnit = static_cast<float>(camera->pixelHeight()) / (2.0f * size) * mapping->scale;
}

SDL_FPoint SceneRenderer::View::Project(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return mapping->ToOutput(s.x, s.y);
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer), glyphs_(renderer) {
    SDL_RendererInfo info;
    // If the renderer cannot be queried it counts as not software, which only means plain fills.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SceneRenderer::FillOpaqueRect(const SDL_Rect& r) {
    // SDL's software fill streams rows of 64 bytes or more past the cache, so the frame would start
    // out of cache and every later draw over it would miss; narrower columns are stored normally.
    constexpr int kColumn = 15;
    // Fifteen pixels of 4 bytes are 60 bytes, just under the 64 at which the streaming starts. A
    // rect 40 wide becomes columns of 15, 15 and 10, which meet without overlapping. The caller
    // must already have set the draw colour and turned blending off.
    if (!software_ || r.w <= kColumn) {
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    columns_.clear();
    for (int x = r.x; x < r.x + r.w; x += kColumn)
        columns_.push_back({x, r.y, std::min(kColumn, r.x + r.w - x), r.h});
    SDL_RenderFillRects(renderer_, columns_.data(), static_cast<int>(columns_.size()));
}

// The order of the steps is the paint order. Blending is switched off for the bars and the
// background, since they replace whatever the last frame left. World, UI and cut-outs follow, each
// over the one before.
void SceneRenderer::DrawFrame(const ScreenMapping& mapping) {
    mapping_ = mapping;
    stats_ = {};
    engine::UiSystem::PrepareForDraw();

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect area = mapping_.ScreenArea();
    // The bars only where the screen leaves some: the screen area is filled next anyway.
    if (area.x > 0 || area.y > 0 || area.w < mapping_.outputWidth || area.h < mapping_.outputHeight) {
        SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        SDL_RenderClear(renderer_);
    }

    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    // Lower depth draws first, and a stable sort keeps cameras of equal depth in the engine's
    // order, so their overlap does not flicker between frames. The first one also supplies the
    // background colour.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    const SDL_Color background =
        cameras.empty() ? kNoCameraColor : ToSdlColor(cameras.front()->backgroundColor);
    // The alpha is forced to 255, so a background colour with some transparency still gives an
    // opaque frame.
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    FillOpaqueRect(area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Must match what the renderer was just told: BlendFor skips the SDL call when this field
    // already holds the wanted mode.
    blend_ = SDL_BLENDMODE_BLEND;

    if (!cameras.empty()) {
        // Collected once, because the list is the same for every camera.
        const std::vector<engine::Renderer*> renderers = engine::Renderer::CollectForDrawing();
        for (const engine::Camera* camera : cameras) {
            ++stats_.cameras;
            DrawWorld(View(camera, &mapping_), renderers);
        }
    }
    DrawUi();
    // Drops the texts not marked in this frame, so entries for hidden or destroyed texts do not
    // pile up under their old addresses. This has to run before the frame number moves on, or
    // every entry would look unused.
    std::erase_if(keptTexts_, [this](const auto& kept) { return kept.second.frame != frame_; });
    ++frame_;
    // The phone's cut-outs hide whatever lies under them.
    ClipToScreen();
    SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, 255);
    for (const engine::Rect& cutout : engine::Screen::cutouts()) {
        const SDL_Rect r = mapping_.ToOutputRect(cutout);
        SDL_RenderFillRect(renderer_, &r);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::ClipToScreen() {
    const SDL_Rect area = mapping_.ScreenArea();
    SDL_RenderSetClipRect(renderer_, &area);
}

// Paints in the order of the given list, so later renderers cover earlier ones. A renderer of a
// type not tested here is passed over.
void SceneRenderer::DrawWorld(const View& view, const std::vector<engine::Renderer*>& renderers) {
    ClipToScreen();
    for (const engine::Renderer* r : renderers) {
        if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(r)) {
            DrawSprite(view, *s);
        } else if (auto* p = dynamic_cast<const engine::ParticleSystem*>(r)) {
            DrawParticles(view, *p);
        } else if (auto* l = dynamic_cast<const engine::LineRenderer*>(r)) {
            DrawLine(view, *l);
        } else if (auto* t = dynamic_cast<const engine::TextMesh*>(r)) {
            DrawTextMesh(view, *t);
        }
    }
}

// Projects the sprite's rect to four output corners, ordered bottom-left, top-left, top-right,
// bottom-right as the fill helpers expect, then layers fill, mode-specific marks, outline, facing
// notch and label. The local projection helper is reused for every inner mark, so all of them turn
// and scale with the sprite.
void SceneRenderer::DrawSprite(const View& view, const engine::SpriteRenderer& s) {
    if (!s.sprite) return;
    const Rect lr = s.localRect();
    if (lr.width == 0 || lr.height == 0) return;
    const engine::Matrix4x4 m = s.transform()->localToWorldMatrix();
    auto project = [&](float x, float y) { return view.Project(m.MultiplyPoint({x, y, 0})); };
    const SDL_FPoint q[4] = {project(lr.xMin(), lr.yMin()), project(lr.xMin(), lr.yMax()),
                             project(lr.xMax(), lr.yMax()), project(lr.xMax(), lr.yMin())};
    // Skip what lies wholly off the screen.
    if (WhollyOutside(q, mapping_.ScreenArea())) return;
    // Counted before the alpha test, so a fully transparent sprite on the screen still shows in
    // the statistics.
    ++stats_.worldDrawn;

    const SDL_Color fill = ToSdlColor(s.drawColor());
    if (fill.a == 0) return;
    FillQuad(q, fill);
    const SDL_Color edge = Shade(fill, 0.6f);

    const float unit = 1.0f / std::max(1.0f, s.sprite->pixelsPerUnit);  // one sprite pixel in local units
    if (s.drawMode == engine::SpriteDrawMode::Sliced) {
        // The nine-slice borders as a darker frame.
        const float l = s.sprite->borderLeft * unit, b = s.sprite->borderBottom * unit;
        const float rgt = s.sprite->borderRight * unit, t = s.sprite->borderTop * unit;
        const float x0 = lr.xMin(), x1 = lr.xMax(), y0 = lr.yMin(), y1 = lr.yMax();
        // Each band is limited to the sprite's rect, so a border wider than the sprite does not
        // spill outside it.
        const Rect bands[4] = {Rect::MinMaxRect(x0, y0, x1, std::min(y1, y0 + b)),
                               Rect::MinMaxRect(x0, std::max(y0, y1 - t), x1, y1),
                               Rect::MinMaxRect(x0, y0, std::min(x1, x0 + l), y1),
                               Rect::MinMaxRect(std::max(x0, x1 - rgt), y0, x1, y1)};
        for (const Rect& band : bands) {
            if (band.width <= 0 || band.height <= 0) continue;
            const SDL_FPoint bq[4] = {project(band.xMin(), band.yMin()), project(band.xMin(), band.yMax()),
                                      project(band.xMax(), band.yMax()), project(band.xMax(), band.yMin())};
            FillQuad(bq, edge);
        }
    } else if (s.drawMode == engine::SpriteDrawMode::Tiled) {
        // Seams where the sprite repeats.
        const Vector2 tile = s.sprite->size;
        if (tile.x > 0 && tile.y > 0) {
            // One counter serves both loops: at most 64 seams across, and 128 in total with those
            // of the second loop. This bounds the work when tiny tiles cover a large sprite. The
            // small margin in the tests drops a seam that would fall on the far edge: 3 units of
            // 1-unit tiles get seams at 1 and 2.
            int lines = 0;
            for (float x = lr.xMin() + tile.x; x < lr.xMax() - 1e-4f && lines < 64; x += tile.x, ++lines) {
                SDL_FPoint a = project(x, lr.yMin()), b = project(x, lr.yMax());
                BlendFor(edge);
                SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, edge.a);
                SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
            }
            for (float y = lr.yMin() + tile.y; y < lr.yMax() - 1e-4f && lines < 128; y += tile.y, ++lines) {
                SDL_FPoint a = project(lr.xMin(), y), b = project(lr.xMax(), y);
                BlendFor(edge);
                SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, edge.a);
                SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
            }
        }
    }
    Outline(q, edge);

    const float w = Distance(q[0], q[3]), h = Distance(q[0], q[1]);
    // The facing mark: a notch in the sprite's top-right corner, mirrored by the flips.
    const float d = 0.22f * std::min(std::fabs(lr.width), std::fabs(lr.height));
    // Below 8 pixels on the shorter side the notch would be an unreadable speck.
    if (s.drawMode == engine::SpriteDrawMode::Simple && std::min(w, h) >= 8) {
        const float cx = s.flipX ? lr.xMin() : lr.xMax(), ix = s.flipX ? lr.xMin() + d : lr.xMax() - d;
        const float cy = s.flipY ? lr.yMin() : lr.yMax(), iy = s.flipY ? lr.yMin() + d : lr.yMax() - d;
        const SDL_FPoint tri[3] = {project(cx, cy), project(ix, cy), project(cx, iy)};
        FillPolygon(tri, edge);
    }
    if (!s.sprite->label.empty()) {
        const SDL_FPoint centre = project(lr.center().x, lr.center().y);
        // The label takes 40% of the height up to a cap: at scale 1, a sprite 100 pixels high asks
        // for 40 and one 200 high gets 56. DrawLabel shrinks it further if the text is too wide.
        const float px = std::min(h * 0.4f, 56.0f * mapping_.scale);
        DrawLabel(s.sprite->label, centre, px, w * 0.92f, LabelColorOn(fill));
    }
}

// Shows at most eight square dots for a system, however many particles it has, placed by index and
// age rather than by simulated positions.
void SceneRenderer::DrawParticles(const View& view, const engine::ParticleSystem& ps) {
    const std::vector<float>& ages = ps.particleAges();
    if (ages.empty()) return;
    ++stats_.worldDrawn;
    const Vector3 centre = ps.transform()->position();
    const float life = ps.startLifetime > 0 ? ps.startLifetime : 1.0f;
    const std::size_t shown = std::min<std::size_t>(ages.size(), 8);
    const float half = std::max(2.0f, ps.startSize * 0.08f * view.pixelsPerUnit);
    for (std::size_t i = 0; i < shown; ++i) {
        // The age as a share of the lifetime drives everything below. At age 1 of 2, t is 0.5: the
        // radius is 0.625 of the start size and the alpha 0.65 of the start colour's.
        const float t = std::clamp(ages[i] / life, 0.0f, 1.0f);
        // Dots spread on a golden-angle spiral that widens as they age.
        const float a = static_cast<float>(i) * 2.3999632f + t * 1.5f;
        const float radius = ps.startSize * (0.25f + 0.75f * t);
        const SDL_FPoint p =
            view.Project({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius, centre.z});
        Color c = ps.startColor;
        c.a *= 1.0f - 0.7f * t;
        // These offsets are in output pixels, where y grows downward, so the bottom-left corner is
        // the one with + half.
        const SDL_FPoint q[4] = {{p.x - half, p.y + half},
                                 {p.x - half, p.y - half},
                                 {p.x + half, p.y - half},
                                 {p.x + half, p.y + half}};
        FillQuad(q, ToSdlColor(c));
    }
}

void SceneRenderer::DrawLine(const View& view, const engine::LineRenderer& line) {
    const int n = line.positionCount();
    if (n < 2) return;
    ++stats_.worldDrawn;
    // A loop adds one segment from the last point back to the first, which the modulo below
    // provides: four points give three segments open and four closed.
    const int segments = line.loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        // Width and colour follow the segment's index, not the distance travelled, so a short
        // segment takes as large a share of the gradient as a long one.
        const float t0 = static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const SDL_FPoint a = view.Project(line.WorldPosition(i));
        const SDL_FPoint b = view.Project(line.WorldPosition((i + 1) % n));
        const float len = Distance(a, b);
        // Coinciding points have no direction, and the normal below would divide by zero.
        if (len < 1e-3f) continue;
        const float nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
        // Half widths stop at half a pixel, so a thin line stays about one pixel wide instead of
        // vanishing.
        const float h0 = std::max(0.5f, line.WidthAt(t0) * view.pixelsPerUnit * 0.5f);
        const float h1 = std::max(0.5f, line.WidthAt(t1) * view.pixelsPerUnit * 0.5f);
        const SDL_Color c0 = ToSdlColor(line.ColorAt(t0)), c1 = ToSdlColor(line.ColorAt(t1));
        SDL_Vertex v[4] = {{{a.x + nx * h0, a.y + ny * h0}, c0, {0, 0}},
                           {{a.x - nx * h0, a.y - ny * h0}, c0, {0, 0}},
                           {{b.x - nx * h1, b.y - ny * h1}, c1, {0, 0}},
                           {{b.x + nx * h1, b.y + ny * h1}, c1, {0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        // Only the alpha matters here. Taking the lower one turns blending off just when both ends
        // are opaque; otherwise the fading end would be drawn solid.
        BlendFor({0, 0, 0, std::min(c0.a, c1.a)});
        SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    }
}

// Splits the text at newlines and draws each line as one run. Only a line's anchor point passes
// through the object's transform; from there the glyphs advance along the output's x axis in whole
// font pixels.
void SceneRenderer::DrawTextMesh(const View& view, const engine::TextMesh& t) {
    if (t.text.empty()) return;
    ++stats_.worldDrawn;
    const engine::TtfFontMetrics& metrics = engine::TtfFontMetrics::Shared();
    const Rect lr = t.localRect();
    const engine::Matrix4x4 m = t.transform()->localToWorldMatrix();
    const float lineH = t.lineHeight();
    // Font pixels whose line height matches the text's line height on screen.
    const float unitPx =
        Distance(view.Project(m.MultiplyPoint({0, 0, 0})), view.Project(m.MultiplyPoint({0, 1, 0})));
    const float oneLine = metrics.LineHeight(1.0f);
    // A line height of 0.5 units at 48 pixels per unit is 24 pixels on screen; if the font needs
    // 1.2 pixels of line per pixel of size, the size becomes 20.
    const int px = static_cast<int>(std::lround(lineH * unitPx / (oneLine > 0 ? oneLine : 1.2f)));
    if (px < 3) return;
    const int col = static_cast<int>(t.anchor) % 3;
    const float ascent = metrics.Ascent(static_cast<float>(px));
    std::size_t start = 0;
    // The comparison includes the text's size, so a trailing newline still yields a last, empty
    // line. The loop ends because the final line sets start to one past the size.
    for (int li = 0; start <= t.text.size(); ++li) {
        std::size_t end = t.text.find('\n', start);
        if (end == std::string::npos) end = t.text.size();
        const std::string_view lineText(t.text.data() + start, end - start);
        std::vector<char32_t> cps;
        float width = 0;
        for (std::size_t i = 0; i < lineText.size();) {
            int len = 1;
            const char32_t cp = engine::RichText::DecodeUtf8(lineText, i, len);
            cps.push_back(cp);
            width += metrics.Advance(cp, static_cast<float>(px), engine::FontStyle::Normal);
            i += static_cast<std::size_t>(len);
        }
        const float topLocal = lr.yMax() - static_cast<float>(li) * lineH * t.lineSpacing;
        const float xLocal = col == 0 ? lr.xMin() : (col == 1 ? lr.center().x : lr.xMax());
        const SDL_FPoint anchor = view.Project(m.MultiplyPoint({xLocal, topLocal, 0}));
        // The anchor's column decides whether the line starts at, is centred on or ends at the
        // projected point; hence the width had to be summed first.
        float x = col == 0 ? anchor.x : (col == 1 ? anchor.x - width / 2 : anchor.x - width);
        runXs_.clear();
        for (char32_t cp : cps) {
            runXs_.push_back(x);
            x += metrics.Advance(cp, static_cast<float>(px), engine::FontStyle::Normal);
        }
        DrawRun(cps, runXs_, anchor.y + ascent, px, engine::FontStyle::Normal, ToSdlColor(t.color));
        start = end + 1;
    }
}

// Elements are painted in the canvas list's order, so later ones cover earlier ones. World-space
// canvases are seen through the main camera alone; without one they are skipped, while screen
// canvases still draw.
void SceneRenderer::DrawUi() {
    const engine::Camera* main = engine::Camera::main();
    std::optional<View> worldView;
    if (main) worldView.emplace(main, &mapping_);
    for (const engine::CanvasElement& e : engine::Canvas::elements()) {
        if (!e.visible || !e.graphic) continue;
        DrawUiElement(e, worldView ? &*worldView : nullptr);
    }
}

void SceneRenderer::DrawUiElement(const engine::CanvasElement& e, const View* worldView) {
    const engine::Canvas* root = e.canvas ? e.canvas->rootCanvas() : nullptr;
    const bool inWorld = root && root->renderMode() == engine::RenderMode::WorldSpace;
    if (inWorld && !worldView) return;
    // World-space corners go through the camera; other canvases already hold screen coordinates
    // and need just the mapping to the output.
    auto toOutput = [&](Vector3 p) { return inWorld ? worldView->Project(p) : mapping_.ToOutput(p.x, p.y); };
    const SDL_FPoint corners[4] = {toOutput(e.worldCorners[0]), toOutput(e.worldCorners[1]),
                                   toOutput(e.worldCorners[2]), toOutput(e.worldCorners[3])};
    SDL_Rect clip = mapping_.ScreenArea();
    if (e.clipped) {
        SDL_Rect masked;
        if (inWorld) {
            const SDL_FPoint a = worldView->Project({e.clipRect.xMin(), e.clipRect.yMin(), 0});
            const SDL_FPoint b = worldView->Project({e.clipRect.xMax(), e.clipRect.yMax(), 0});
            // Projection turns y around, so the rect's lower corner usually has the greater output
            // y. Taking the minimum finds the top-left corner either way.
            masked = {static_cast<int>(std::floor(std::min(a.x, b.x))),
                      static_cast<int>(std::floor(std::min(a.y, b.y))),
                      static_cast<int>(std::ceil(std::fabs(b.x - a.x))),
                      static_cast<int>(std::ceil(std::fabs(b.y - a.y)))};
        } else {
            masked = mapping_.ToOutputRect(e.clipRect);
        }
        SDL_Rect both;
        if (!SDL_IntersectRect(&clip, &masked, &both)) return;  // masked away entirely
        clip = both;
    }
    // Wholly outside what is shown (scrolled away in a list): nothing to draw.
    if (WhollyOutside(corners, clip)) return;
    // Set per element and not restored here, so whatever draws next must set its own clip.
    SDL_RenderSetClipRect(renderer_, &clip);
    ++stats_.uiDrawn;
    if (auto* image = dynamic_cast<const engine::Image*>(e.graphic)) {
        DrawImage(e, *image, corners);
    } else if (auto* text = dynamic_cast<const engine::Text*>(e.graphic)) {
        DrawUiText(e, *text, corners);
    } else {
        FillQuad(corners, ToSdlColor(e.color));
    }
}

// Draws the image as its type asks, in the tint of sprite and element combined, then adds the
// sprite's label. Inner shapes are worked out in the element's local rect and sent through the
// corner map, so they follow a turned or scaled element.
void SceneRenderer::DrawImage(const engine::CanvasElement& e, const engine::Image& image,
                              const SDL_FPoint corners[4]) {
    const engine::Sprite* sprite = image.activeSprite();
    const Rect r = e.localRect;
    if (r.width <= 0 || r.height <= 0) return;
    const QuadMap map(corners, r);
    const SDL_Color fill = ToSdlColor(sprite ? sprite->color * e.color : e.color);
    if (fill.a == 0) return;
    auto quadOf = [&](const Rect& q, SDL_FPoint out[4]) {
        out[0] = map(q.xMin(), q.yMin());
        out[1] = map(q.xMin(), q.yMax());
        out[2] = map(q.xMax(), q.yMax());
        out[3] = map(q.xMax(), q.yMin());
    };
    // Sprite pixels to UI units.
    const float refPpu = e.canvas ? e.canvas->referencePixelsPerUnit() : 100.0f;
    // At 100 reference pixels per unit and a sprite of 50, one sprite pixel is 2 UI units, so a
    // border of 10 becomes 20 units wide.
    const float spriteUnit = sprite ? refPpu / std::max(1.0f, sprite->pixelsPerUnit) : 1.0f;
    using Type = engine::Image::Type;
    using FM = engine::Image::FillMethod;
    switch (image.type()) {
        case Type::Filled: {
            if (image.fillAmount() <= 0) return;
            // Straight fills are a smaller rect and keep the rectangle path of FillQuad; radial
            // ones need a polygon around the fill's centre.
            if (image.fillMethod() == FM::Horizontal || image.fillMethod() == FM::Vertical) {
                SDL_FPoint q[4];
                quadOf(image.FilledLocalRect(), q);
                FillQuad(q, fill);
            } else {
                const std::vector<Vector2> wedge = RadialWedge(image, r);
                std::vector<SDL_FPoint> fan;
                fan.reserve(wedge.size());
                for (const Vector2& p : wedge) fan.push_back(map(p.x, p.y));
                FillPolygon(fan, fill);
            }
            break;
        }
        case Type::Sliced: {
            FillQuad(corners, fill);
            const SDL_Color edge = Shade(fill, 0.7f);
            if (sprite && (sprite->borderLeft > 0 || sprite->borderRight > 0 || sprite->borderTop > 0 ||
                           sprite->borderBottom > 0)) {
                const float l = std::min(sprite->borderLeft * spriteUnit, r.width);
                const float b = std::min(sprite->borderBottom * spriteUnit, r.height);
                const float rt = std::min(sprite->borderRight * spriteUnit, r.width);
                const float t = std::min(sprite->borderTop * spriteUnit, r.height);
                // The bottom and top bands run the full width and the side bands fit between them,
                // so with room for both the corners are painted once and a translucent edge keeps
                // an even tone there. When bottom and top together exceed the height, the side
                // bands come out negative and are skipped.
                const Rect bands[4] = {Rect::MinMaxRect(r.xMin(), r.yMin(), r.xMax(), r.yMin() + b),
                                       Rect::MinMaxRect(r.xMin(), r.yMax() - t, r.xMax(), r.yMax()),
                                       Rect::MinMaxRect(r.xMin(), r.yMin() + b, r.xMin() + l, r.yMax() - t),
                                       Rect::MinMaxRect(r.xMax() - rt, r.yMin() + b, r.xMax(), r.yMax() - t)};
                for (const Rect& band : bands) {
                    if (band.width <= 0 || band.height <= 0) continue;
                    SDL_FPoint q[4];
                    quadOf(band, q);
                    FillQuad(q, edge);
                }
            } else {
                Outline(corners, edge);
            }
            break;
        }
        case Type::Tiled: {
            FillQuad(corners, fill);
            if (sprite) {
                const SDL_Color edge = Shade(fill, 0.7f);
                // Has to follow the fill, which sets its own blend mode and draw colour. Once set,
                // they hold for both loops, since nothing in between changes them.
                BlendFor(edge);
                SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, edge.a);
                const float tw = sprite->size.x * refPpu, th = sprite->size.y * refPpu;
                // Shared by both loops, which caps the seams at 64 across and 128 in total. A tile
                // size of 0 or less skips its loop, which would otherwise not advance.
                int lines = 0;
                for (float x = r.xMin() + tw; tw > 0 && x < r.xMax() - 1e-3f && lines < 64;
                     x += tw, ++lines) {
                    const SDL_FPoint a = map(x, r.yMin()), b = map(x, r.yMax());
                    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
                }
                for (float y = r.yMin() + th; th > 0 && y < r.yMax() - 1e-3f && lines < 128;
                     y += th, ++lines) {
                    const SDL_FPoint a = map(r.xMin(), y), b = map(r.xMax(), y);
                    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
                }
            }
            break;
        }
        case Type::Simple:
            FillQuad(corners, fill);
            break;
    }
    // Icons show their label; images that carry their own text (buttons, panels) do not.
    if (sprite && !sprite->label.empty() && !HasTextBelow(image)) {
        const float w = Distance(corners[0], corners[3]), h = Distance(corners[0], corners[1]);
        const SDL_FPoint centre = Lerp(corners[0], corners[2], 0.5f);
        DrawLabel(sprite->label, centre, std::min(h * 0.4f, 48.0f * mapping_.scale), w * 0.92f,
                  LabelColorOn(fill));
    }
}

// Replays the textures and places recorded for this text when nothing that affects its pixels has
// changed, and otherwise lays it out again while recording. The comparison covers layout, tint,
// group alpha, rect, output corners and the cache's run generation; anything new that changes how
// text looks must be added to it.
void SceneRenderer::DrawUiText(const engine::CanvasElement& e, const engine::Text& text,
                               const SDL_FPoint corners[4]) {
    const std::uint64_t stamp = text.layoutStamp();
    const Color tint = text.tintColor();
    auto same = [&](const KeptText& k) {
        if (k.layoutStamp != stamp || k.runGeneration != glyphs_.runGeneration() || !SameBits(k.tint, tint) ||
            k.groupAlpha != e.groupAlpha || k.rect != e.localRect)
            return false;
        for (int i = 0; i < 4; ++i)
            if (k.corners[i].x != corners[i].x || k.corners[i].y != corners[i].y) return false;
        return true;
    };
    auto it = keptTexts_.find(&text);
    if (it != keptTexts_.end() && same(it->second)) {
        // Marks the entry as used, or the sweep at the end of DrawFrame would drop it.
        it->second.frame = frame_;
        for (const KeptRun& run : it->second.runs) {
            // Counted even without a texture, so a replayed frame reports the same number as the
            // one that laid the text out.
            stats_.glyphs += run.glyphs;
            if (run.texture) SDL_RenderCopyF(renderer_, run.texture, nullptr, &run.dst);
        }
        return;
    }
    if (it == keptTexts_.end()) {
        if (keptTexts_.size() >= kMaxKeptTexts) keptTexts_.clear();
        it = keptTexts_.emplace(&text, KeptText{}).first;
    }
    KeptText& kept = it->second;
    kept.runs.clear();
    kept.layoutStamp = 0;  // kept only when laid out whole, below
    // While this pointer is set, DrawRun appends each run it draws to the list. It is cleared
    // right after the layout, so labels and world text are not recorded into this entry.
    keeping_ = &kept.runs;
    // Read before the layout: if the run cache empties itself midway, runs recorded earlier point
    // to freed textures, and the later comparison reveals it.
    const std::uint64_t generation = glyphs_.runGeneration();
    const bool upright = LayOutUiText(e, text, corners);
    keeping_ = nullptr;
    // Turned text draws glyph by glyph; a run freed while laying out leaves nothing to keep.
    if (!upright || generation != glyphs_.runGeneration()) {
        kept.runs.clear();
        return;
    }
    kept.layoutStamp = stamp;
    kept.runGeneration = generation;
    kept.tint = tint;
    kept.groupAlpha = e.groupAlpha;
    kept.rect = e.localRect;
    for (int i = 0; i < 4; ++i) kept.corners[i] = corners[i];
    kept.frame = frame_;
}

// Draws the text's visible lines and reports whether the element is upright, which tells the
// caller if the recorded runs can stand for the whole text. An empty layout returns true, so that
// drawing nothing is remembered as well.
bool SceneRenderer::LayOutUiText(const engine::CanvasElement& e, const engine::Text& text,
                                 const SDL_FPoint corners[4]) {
    const engine::TextLayoutResult& layout = text.layout();
    if (layout.lines.empty()) return true;
    const Rect r = e.localRect;
    const QuadMap map(corners, r.width > 0 && r.height > 0 ? r : Rect(r.x, r.y, 1, 1));
    const float unitPx = map.unitsToPixels();
    const Color tint = text.tintColor();
    // Upright text goes out in runs of one size, style and colour; turned text glyph by glyph.
    const bool upright = std::fabs(map.ax.y) < 1e-4f && std::fabs(map.ay.x) < 1e-4f;
    const int shown = std::min<int>(static_cast<int>(layout.lines.size()), layout.visibleLineCount);
    for (int li = 0; li < shown; ++li) {
        const engine::TextLine& line = layout.lines[static_cast<std::size_t>(li)];
        // Local y points up and the line's top is counted from the rect's top: with yMax 50, topY
        // -20 and ascent 15, the baseline is at 50 - 20 - 15 = 15.
        const float baseline = r.yMax() + line.topY - line.ascent;
        const float left = r.xMin() + line.x;
        const int end =
            std::min<int>(line.firstGlyph + line.glyphCount, static_cast<int>(layout.glyphs.size()));
        int runPx = 0;
        engine::FontStyle runStyle = engine::FontStyle::Normal;
        SDL_Color runColor{0, 0, 0, 0};
        float runY = 0;
        auto flush = [&] {
            DrawRun(runCodepoints_, runXs_, runY, runPx, runStyle, runColor);
            runCodepoints_.clear();
            runXs_.clear();
        };
        // These buffers are members shared with other text drawing, so each line starts by
        // emptying them.
        runCodepoints_.clear();
        runXs_.clear();
        for (int gi = line.firstGlyph; gi < end; ++gi) {
            const engine::PlacedGlyph& pg = layout.glyphs[static_cast<std::size_t>(gi)];
            const SDL_FPoint at = map(left + pg.x, baseline);
            // The style's size is in local units; at 1.5 output pixels per unit, size 20 is drawn
            // at 30 pixels.
            const int px = static_cast<int>(std::lround(pg.glyph.style.size * unitPx));
            if (px < 1) continue;
            Color c = pg.glyph.style.color * tint;
            c.a *= e.groupAlpha;
            const SDL_Color sc = ToSdlColor(c);
            if (!upright) {
                DrawGlyph(pg.glyph.codepoint, at.x, at.y, px, pg.glyph.style.fontStyle, sc);
                continue;
            }
            // A run holds one size, style and colour, so a change in any of them sends out what
            // was gathered before this glyph joins the next run.
            if (!runCodepoints_.empty() &&
                (px != runPx || pg.glyph.style.fontStyle != runStyle || sc.r != runColor.r ||
                 sc.g != runColor.g || sc.b != runColor.b || sc.a != runColor.a))
                flush();
            runPx = px;
            runStyle = pg.glyph.style.fontStyle;
            runColor = sc;
            runY = at.y;
            runCodepoints_.push_back(pg.glyph.codepoint);
            runXs_.push_back(at.x);
        }
        // The line's last run has no following glyph to trigger its flush.
        if (!runCodepoints_.empty()) flush();
    }
    return upright;
}

// Opaque colours replace the pixels, which costs less than blending and gives the same result. The
// mode is remembered to avoid repeated SDL calls, so code that sets the renderer's mode directly
// must also update blend_.
void SceneRenderer::BlendFor(SDL_Color c) {
    const SDL_BlendMode want = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (want == blend_) return;
    SDL_SetRenderDrawBlendMode(renderer_, want);
    blend_ = want;
}

// Expects the corners in order around the quad, starting bottom-left. When its sides line up with
// the axes it becomes a plain rectangle; otherwise it is two triangles sharing the diagonal from
// corner 0 to corner 2.
void SceneRenderer::FillQuad(const SDL_FPoint p[4], SDL_Color c) {
    BlendFor(c);
    // An upright rectangle is a rectangle fill: blended, about half the work of a triangle raster.
    constexpr float kEps = 1e-3f;
    if (std::fabs(p[0].x - p[1].x) < kEps && std::fabs(p[2].x - p[3].x) < kEps &&
        std::fabs(p[1].y - p[2].y) < kEps && std::fabs(p[0].y - p[3].y) < kEps) {
        // The pixels whose centres it covers, as the triangles would fill them.
        const long x0 = std::lround(std::min(p[0].x, p[2].x)), x1 = std::lround(std::max(p[0].x, p[2].x));
        const long y0 = std::lround(std::min(p[0].y, p[1].y)), y1 = std::lround(std::max(p[0].y, p[1].y));
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                         static_cast<int>(y1 - y0)};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // The column fill suits opaque colours alone: it avoids a slow plain store, whereas a
        // blended fill reads the pixels anyway.
        if (c.a == 255)
            FillOpaqueRect(r);
        else
            SDL_RenderFillRect(renderer_, &r);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i], c, {0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// Point 0 is the hub that every triangle shares, so the others must go around it in order. Five
// points make three triangles and nine indices. The buffers are members, so their storage is
// reused.
void SceneRenderer::FillPolygon(std::span<const SDL_FPoint> fan, SDL_Color c) {
    if (fan.size() < 3) return;
    vertices_.clear();
    indices_.clear();
    for (const SDL_FPoint& p : fan) vertices_.push_back({p, c, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    BlendFor(c);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SceneRenderer::Outline(const SDL_FPoint p[4], SDL_Color c) {
    // The first corner is repeated to close the loop.
    const SDL_FPoint loop[5] = {p[0], p[1], p[2], p[3], p[0]};
    BlendFor(c);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLinesF(renderer_, loop, 5);
}

// Looks the label up by size, width limit, colour and text, and lays it out on a miss or when the
// run cache has been emptied since. The position is not in the key, so equal labels in different
// places share one entry.
void SceneRenderer::DrawLabel(std::string_view text, SDL_FPoint centre, float pixelSize, float maxWidth,
                              SDL_Color c) {
    if (c.a == 0 || text.empty()) return;
    labelKey_.clear();
    auto put = [this](const void* p, std::size_t n) { labelKey_.append(static_cast<const char*>(p), n); };
    put(&pixelSize, sizeof pixelSize);
    put(&maxWidth, sizeof maxWidth);
    put(&c, sizeof c);
    // The text goes last, after fields of fixed length, so two different labels cannot produce the
    // same key.
    labelKey_.append(text);
    auto it = labels_.find(labelKey_);
    if (it == labels_.end() || it->second.runGeneration != glyphs_.runGeneration()) {
        // Room is made only for a new key; a stale entry is overwritten in place and does not grow
        // the map.
        if (it == labels_.end() && labels_.size() >= kMaxKeptTexts) labels_.clear();
        KeptLabel label = LayOutLabel(text, pixelSize, maxWidth, c);
        it = labels_.insert_or_assign(labelKey_, label).first;
    }
    const KeptLabel& label = it->second;
    stats_.glyphs += label.run.glyphs;
    if (!label.run.texture) return;
    // The run starts on a whole pixel wherever the label stands, so one texture serves every place.
    const SDL_FRect dst{std::round(centre.x - label.width / 2) + static_cast<float>(label.run.left),
                        std::round(centre.y + label.baseline) - static_cast<float>(label.run.ascent),
                        static_cast<float>(label.run.width), static_cast<float>(label.run.height)};
    SDL_RenderCopyF(renderer_, label.run.texture, nullptr, &dst);
}

// Finds a size at which the bold text fits the width, then asks the glyph cache for the run. The
// result holds sizes relative to the label's centre, and the caller adds the position.
SceneRenderer::KeptLabel SceneRenderer::LayOutLabel(std::string_view text, float pixelSize, float maxWidth,
                                                    SDL_Color c) {
    KeptLabel label;
    label.runGeneration = glyphs_.runGeneration();
    const engine::TtfFontMetrics& metrics = engine::TtfFontMetrics::Shared();
    std::vector<char32_t> cps;
    for (std::size_t i = 0; i < text.size();) {
        int len = 1;
        cps.push_back(engine::RichText::DecodeUtf8(text, i, len));
        i += static_cast<std::size_t>(len);
    }
    auto widthAt = [&](float px) {
        float w = 0;
        for (char32_t cp : cps) w += metrics.Advance(cp, px, engine::FontStyle::Bold);
        return w;
    };
    float width = widthAt(pixelSize);
    if (width > maxWidth && width > 0) {
        // Width grows about in step with size, so one scaling is enough: text 200 wide at 40
        // pixels with a limit of 100 drops to 20. It is measured again because the centring uses
        // the width.
        pixelSize *= maxWidth / width;
        width = widthAt(pixelSize);
    }
    const int px = static_cast<int>(std::lround(pixelSize));
    // The empty label is kept by the caller too, so tiny boxes are not measured anew on each
    // frame.
    if (px < 6) return label;  // too small to read: leave the box plain
    label.width = width;
    // Centres the line's height on the label's centre: an ascent of 15 in a line of 20 puts the
    // baseline 15 - 10 = 5 pixels below it.
    label.baseline = metrics.Ascent(static_cast<float>(px)) - metrics.LineHeight(static_cast<float>(px)) / 2;
    runOffsets_.clear();
    float x = 0;
    for (char32_t cp : cps) {
        // Rounds the running sum, not each advance, so errors do not add up: advances of 5.4 give
        // offsets 0, 5 and 11, where rounding each one first would give 0, 5 and 10.
        runOffsets_.push_back(static_cast<int>(std::round(x)));
        x += metrics.Advance(cp, static_cast<float>(px), engine::FontStyle::Bold);
    }
    label.run = glyphs_.GetRun(cps, runOffsets_, px, engine::FontStyle::Bold, c);
    // The lookup itself may have emptied the run cache. The label then gets a number the counter
    // will not reach in practice, so its next draw lays it out afresh.
    if (label.runGeneration != glyphs_.runGeneration()) label.runGeneration = ~std::uint64_t{0};
    return label;
}

// Draws glyphs that share a baseline, size, style and colour as one texture copy, and records the
// copy when a UI text is being laid out. There must be one x per code point, as the glyph cache
// returns an empty run otherwise.
void SceneRenderer::DrawRun(std::span<const char32_t> cps, std::span<const float> xs, float baselineY,
                            int pixelSize, engine::FontStyle style, SDL_Color c) {
    if (c.a == 0 || cps.empty()) return;
    const float x0 = std::round(xs[0]);
    runOffsets_.clear();
    // Each position is rounded in output pixels before the start is subtracted, so the glyphs land
    // where drawing them singly would put them: 10.4 and 15.8 become 10 and 16, giving offsets 0
    // and 6.
    for (float x : xs) runOffsets_.push_back(static_cast<int>(std::round(x) - x0));
    const GlyphCache::Run& run = glyphs_.GetRun(cps, runOffsets_, pixelSize, style, c);
    stats_.glyphs += run.glyphs;
    if (!run.texture) {
        // Nothing can be copied, but the glyph count is recorded so that replays report the same
        // statistics.
        if (keeping_ && run.glyphs > 0) keeping_->push_back({nullptr, {}, run.glyphs});
        return;
    }
    // The run's texture is trimmed to its ink, so its left and ascent lead from the pen position
    // back to the texture's corner.
    const SDL_FRect dst{x0 + static_cast<float>(run.left),
                        std::round(baselineY) - static_cast<float>(run.ascent), static_cast<float>(run.width),
                        static_cast<float>(run.height)};
    SDL_RenderCopyF(renderer_, run.texture, nullptr, &dst);
    if (keeping_) keeping_->push_back({run.texture, dst, run.glyphs});
}

// Used for turned text: only the glyph's place follows the rotation, while its image stays
// upright.
void SceneRenderer::DrawGlyph(char32_t cp, float x, float baselineY, int pixelSize, engine::FontStyle style,
                              SDL_Color c) {
    if (c.a == 0) return;
    const GlyphCache::Glyph& g = glyphs_.Get(cp, pixelSize, style);
    if (!g.texture) return;
    // One white texture serves every colour, so the modulation is set before each copy; otherwise
    // the previous user's tint would remain.
    SDL_SetTextureColorMod(g.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(g.texture, c.a);
    const SDL_FRect dst{std::round(x), std::round(baselineY) - static_cast<float>(g.ascent),
                        static_cast<float>(g.width), static_cast<float>(g.height)};
    SDL_RenderCopyF(renderer_, g.texture, nullptr, &dst);
    ++stats_.glyphs;
}

}  // namespace app

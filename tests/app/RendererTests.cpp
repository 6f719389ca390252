/*
 * Draws small scenes into offscreen targets and compares the resulting pixels with positions and
 * colours worked out by hand, or with a second rendering of the same content. The fixture sets up
 * the screen, sorting layers and camera, its helpers add sprites and UI objects, and each of its
 * tests steps the engine before drawing and reading pixels back. The order matters: a change made
 * to the scene needs a step and another draw before its pixels can be checked. The last test works
 * without the fixture and compares two ways of using the glyph cache on bare SDL software
 * renderers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string_view>

#include "AppFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "render/GlyphCache.h"
#include "render/OffscreenTarget.h"

namespace {

using namespace engine;

// A 1080 x 1920 screen drawn at half size: output pixel = screen pixel / 2, y flipped.
class RendererTest : public AppFixture {
protected:
    // The base fixture is set up first, as everything below creates objects or sets values in the
    // engine it prepares. The pixel positions in the tests depend on these numbers, so a change to
    // the screen size or camera moves each expected position.
    void SetUp() override {
        AppFixture::SetUp();
        UiSystem::Install();
        Screen::SetSize(1080, 1920);
        // Screen and Camera are each told the size, so the two calls have to be changed together
        // to keep world sprites and UI on the same pixel grid.
        Camera::SetScreenSize(1080, 1920);
        // Layers are listed back to front: a sprite in "Default" covers one in "Background".
        SortingLayers::Set({"Background", "Default"});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        // The orthographic size is half the view's height in units, so 2 x 9.6 = 19.2 units span
        // the 1920 screen pixels.
        camera->orthographicSize = 9.6f;  // 100 screen pixels a unit
        camera->backgroundColor = Color::black();
    }

    // The sprite is passed on by address, so the tests keep it in a local that lasts until their
    // final draw. The returned renderer lets a caller add a sorting order or a flip in the same
    // statement.
    static SpriteRenderer* Box(const Sprite& s, Vector3 at, const char* layer) {
        GameObject* go = GameObject::Create(s.id);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(&s);
        r->sortingLayerName = layer;
        return r;
    }
    static Sprite MakeSprite(const char* id, Vector2 size, Color c, const char* label) {
        Sprite s;
        s.id = id;
        s.size = size;
        s.color = c;
        s.label = label;
        return s;
    }
    // CreateWith gives the object a RectTransform as its transform, which is what makes the
    // static_cast valid. The parent is set before the position because an anchored position is
    // measured within the parent; passing false keeps the local values instead of preserving the
    // world position.
    static RectTransform* Rect(const char* name, Transform* parent, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetParent(parent, false);
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta(size);
        return rt;
    }
    static Transform* MakeCanvas() {
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        return go->transform();
    }

    // SDL's channels are unsigned bytes but are promoted to int before the subtraction, so a
    // darker pixel gives a negative difference and not a wrapped one. With the default tolerance
    // 198 matches 204 and 197 does not. Alpha is not compared.
    static bool Near(SDL_Color c, int r, int g, int b, int tol = 6) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    }
    // Pixels in [x0, x1) x [y0, y1) farther than 60 in some channel from (r, g, b).
    static int CountUnlike(const app::OffscreenTarget& t, int x0, int y0, int x1, int y1, int r, int g,
                           int b) {
        // A pixel counts once however many channels differ. Against (204, 26, 26) a white pixel is
        // counted for its green, 229 away, although its red is only 51 away. The wide margin
        // ignores faint edge blending.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                SDL_Color c = t.PixelAt(x, y);
                if (std::abs(c.r - r) > 60 || std::abs(c.g - g) > 60 || std::abs(c.b - b) > 60) ++n;
            }
        return n;
    }
};

// The checks use one point for each fact: the fill colour, the overlap, the uncovered part of the
// lower box and the empty background. Colours are the sprite's floats times 255, so 0.8 becomes
// 204 and 0.1 becomes 26.
TEST_F(RendererTest, SpriteColourLabelAndSortingLayersLandWhereExpected) {
    // 4 x 2 units at (0, 4): screen x 340..740, y 1260..1460; output x 170..370, y 230..330.
    const Sprite red = MakeSprite("test_box", {4, 2}, {0.8f, 0.1f, 0.1f, 1}, "KLON");
    const Sprite blue = MakeSprite("under", {1, 1}, {0.1f, 0.2f, 0.9f, 1}, "");
    Box(red, {0, 4, 0}, "Default");
    // The blue box covers output x 145..195, y 255..305, so it shares x 170..195 with the red one.
    // Its order of 50 would put it on top if orders were compared before layers.
    Box(blue, {-2, 4, 0}, "Background")->sortingOrder = 50;  // a later layer wins over any order
    Step(2);
    app::OffscreenTarget target(540, 960);
    // A fatal check, so no pixel is read from a target that could not be set up.
    ASSERT_TRUE(target.ok());
    target.Draw();
    // The image is for looking at by eye; none of the checks reads it.
    target.SavePng(OutDir() + "/renderer_sprites.png");

    EXPECT_TRUE(Near(target.PixelAt(200, 300), 204, 26, 26));  // the box, away from its label
    EXPECT_TRUE(Near(target.PixelAt(178, 280), 204, 26, 26));  // over the blue box: Default draws later
    EXPECT_TRUE(Near(target.PixelAt(160, 280), 26, 51, 230));  // the blue box's own part
    EXPECT_TRUE(Near(target.PixelAt(100, 100), 0, 0, 0));      // the camera's background
    // The label is drawn in the middle of the box and nowhere else on it.
    EXPECT_GT(CountUnlike(target, 235, 266, 305, 294, 204, 26, 26), 40);
    // This strip includes x 185..195 of the covered blue box, so blue showing through would be
    // counted as well as stray label pixels.
    EXPECT_EQ(CountUnlike(target, 185, 240, 225, 320, 204, 26, 26), 0);
}

TEST_F(RendererTest, UiTextGroupAlphaAndMasks) {
    Transform* canvas = MakeCanvas();
    // Screen-space canvas at scale 1: rect centre (0, y) is screen (540, 960 + y).
    auto* text = Rect("Label", canvas, {0, 200}, {400, 100})->gameObject()->AddComponent<Text>();
    text->SetText("HELLO");
    text->SetFontSize(60);
    text->SetAlignment(TextAnchor::MiddleCenter);

    // The group's centre is screen (540, 560), which is output (270, 680). The child is opaque
    // green, so the half brightness expected there can come only from the group's alpha: 0.5 x 255
    // rounds to 128.
    GameObject* group = Rect("Group", canvas, {0, -400}, {200, 100})->gameObject();
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Rect("Faded", group->transform(), {0, 0}, {200, 100})
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor({0, 1, 0, 1});

    GameObject* mask = Rect("Mask", canvas, {0, -700}, {200, 100})->gameObject();
    mask->AddComponent<Image>();
    mask->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // The child is as large as the mask but 50 screen pixels lower, so it covers output y 830..880
    // while the mask ends at 855. That leaves one visible and one clipped half to sample, at 845
    // and 870.
    Rect("Half In", mask->transform(), {0, -50}, {200, 100})
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor({1, 1, 0, 1});
    Step(2);

    app::OffscreenTarget target(540, 960);
    target.Draw();
    target.SavePng(OutDir() + "/renderer_ui.png");

    // "HELLO": output x 170..370, y 355..405; its glyphs are white on black, none outside its rect.
    EXPECT_GT(CountUnlike(target, 180, 360, 360, 400, 0, 0, 0), 200);
    // This band ends 15 rows above the label's rectangle, so a label placed too high or spilling
    // upwards would leave pixels in it.
    EXPECT_EQ(CountUnlike(target, 120, 300, 420, 340, 0, 0, 0), 0);
    // Half-transparent green over black.
    EXPECT_TRUE(Near(target.PixelAt(270, 680), 0, 128, 0));
    // The mask (output y 805..855) keeps the child's upper half and cuts its lower half.
    EXPECT_TRUE(Near(target.PixelAt(270, 845), 255, 255, 0));
    EXPECT_TRUE(Near(target.PixelAt(270, 870), 0, 0, 0));
    // Row 820 is inside the mask but above the child, so an image drawn there could only be the
    // mask's own.
    EXPECT_TRUE(Near(target.PixelAt(270, 820), 0, 0, 0));  // the hidden mask graphic
}

// One target lives through the whole test and so can reuse text work from earlier draws, while a
// new target is made for each comparison and has nothing to reuse. After each change the two must
// agree exactly, which catches a kept run that was not renewed.
TEST_F(RendererTest, KeptTextRunsDrawWhatAFreshRendererDraws) {
    Transform* canvas = MakeCanvas();
    RectTransform* rt = Rect("Label", canvas, {0, 200}, {500, 200});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("Kept <color=#ffd060>12</color>\nruns");
    text->SetFontSize(48);
    Step(2);
    app::OffscreenTarget kept(270, 480);
    // The first draw happens before any change, so the kept target already holds runs for the
    // original text when the loop starts.
    kept.Draw();
    // Rows are compared separately because the pitch may include padding bytes that are not
    // pixels. The lambda expects two surfaces of the same size with four bytes a pixel.
    auto samePixels = [](const app::OffscreenTarget& a, const app::OffscreenTarget& b) {
        const SDL_Surface* sa = a.surface();
        const SDL_Surface* sb = b.surface();
        for (int y = 0; y < sa->h; ++y)
            if (SDL_memcmp(static_cast<const Uint8*>(sa->pixels) + y * sa->pitch,
                           static_cast<const Uint8*>(sb->pixels) + y * sb->pitch, sa->w * 4) != 0)
                return false;
        return true;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each starts from the state the previous one left, so "style" makes an
    // already smaller, translucent text bold. "enable" needs the "disable" before it, and
    // "destroy" has to stay last because the other entries use the text or its transform.
    const Change changes[] = {
        {"nothing", [] {}},
        {"text", [&] { text->SetText("Kept <color=#ffd060>13</color>\nruns"); }},
        {"colour",
         [&] {
             text->SetColor({0.4f, 1, 0.6f, 1});
         }},
        {"alpha",
         [&] {
             text->SetColor({0.4f, 1, 0.6f, 0.5f});
         }},
        {"size", [&] { text->SetFontSize(40); }},
        {"style", [&] { text->SetFontStyle(FontStyle::Bold); }},
        {"move by a fraction",
         [&] {
             // At a quarter of the screen size this moves the text by 0.825 output pixels across
             // and 4.6 down, so positions between whole pixels are covered too.
             rt->SetAnchoredPosition({3.3f, 181.6f});
         }},
        {"resize",
         [&] {
             rt->SetSizeDelta({300, 200});
         }},
        {"disable", [&] { rt->gameObject()->SetActive(false); }},
        {"enable", [&] { rt->gameObject()->SetActive(true); }},
        {"destroy", [&] { GameObject::Destroy(rt->gameObject()); }},
    };
    for (const Change& change : changes) {
        // The frame before the change also comes from a new target, so it cannot be affected by
        // what the kept one holds.
        app::OffscreenTarget before(270, 480);
        before.Draw();
        change.apply();
        Step(1);
        kept.Draw();
        app::OffscreenTarget fresh(270, 480);
        fresh.Draw();
        EXPECT_TRUE(samePixels(kept, fresh)) << change.what;
        // Without this check a change that had no visible effect would pass, as both targets would
        // still agree. "nothing" is exempt because its frame should stay the same.
        if (std::string_view(change.what) != "nothing") {
            EXPECT_FALSE(samePixels(kept, before)) << change.what << " left the frame as it was";
        }
    }
}

// The background and upright opaque boxes go out in narrow columns: every pixel of the screen
// area and of the box must still be filled, whatever the output's width and bars.
TEST_F(RendererTest, OpaqueFillsCoverTheirWholeAreaAtAnyOutputSize) {
    Camera::main()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    const Sprite s = MakeSprite("plain", {3, 1}, {1, 1, 1, 1}, "");
    Box(s, {0, 0, 0}, "Default");  // upright, 3 x 1 units around the screen's centre
    Step(2);
    struct Size {
        int w, h;
    };
    // The first size is an exact half of the screen. The others have a different aspect ratio, so
    // the picture leaves bars at the sides or above and below and the scale need not be a round
    // number.
    for (const Size size : {Size{540, 960}, Size{541, 960}, Size{589, 960}, Size{540, 1003}, Size{44, 61}}) {
        app::OffscreenTarget target(size.w, size.h);
        target.Draw();
        const app::ScreenMapping m = app::ScreenMapping::Fit(1080, 1920, size.w, size.h);
        const SDL_Rect area = m.ScreenArea();
        // The y flip makes the box's lower screen edge the larger output y. At 540 x 960 the
        // corners are lo = (195, 505) and hi = (345, 455).
        const SDL_FPoint lo = m.ToOutput(390, 910), hi = m.ToOutput(690, 1010);  // the box, y flipped
        // Inside the outline, below the facing mark.
        const int bx0 = static_cast<int>(lo.x) + 2, bx1 = static_cast<int>(hi.x) - 2;
        // The extra 30 percent of the box's height skips the facing mark at the top. At 540 x 960
        // the checked part is x 197..342 and y 472..502.
        const int by0 = static_cast<int>(hi.y) + 2 + static_cast<int>(0.3f * (lo.y - hi.y)),
                  by1 = static_cast<int>(lo.y) - 2;
        int wrong = 0;
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x) {
                const SDL_Color c = target.PixelAt(x, y);
                const bool inArea = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                // Each pixel is judged as box, bar or background. Those near the outline or in the
                // facing mark match no branch and are not counted, since their colour is neither
                // plain fill nor plain background.
                if (x >= bx0 && x < bx1 && y >= by0 && y < by1) {
                    wrong += c.r != 255 || c.g != 255 || c.b != 255;
                } else if (!inArea) {
                    wrong += c.r != 0 || c.g != 0 || c.b != 0;
                } else if (x < std::min(bx0, static_cast<int>(lo.x)) - 1 || y < static_cast<int>(hi.y) - 1 ||
                           y > static_cast<int>(lo.y) + 1) {
                    wrong += c.r != 51 || c.g != 102 || c.b != 153;
                }
            }
        // Mismatches are summed first, so a failure gives one number for each size and not a
        // message for each pixel.
        EXPECT_EQ(wrong, 0) << size.w << " x " << size.h;
    }
}

// Two equal sprites differ only in flipX, and each has both upper corners sampled, so a mark drawn
// in both corners or in neither would fail. The fills are sampled inside and outside their share.
TEST_F(RendererTest, FlipsMoveTheFacingMarkAndFillsShowTheirShare) {
    const Sprite s = MakeSprite("fighter", {2, 2}, {1, 1, 1, 1}, "");
    Box(s, {-3, 0, 0}, "Default");               // output x 70..170, y 430..530
    Box(s, {3, 0, 0}, "Default")->flipX = true;  // output x 370..470
    Transform* canvas = MakeCanvas();
    auto* bar = Rect("Bar", canvas, {0, -600}, {400, 40})->gameObject()->AddComponent<Image>();
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);  // output x 170..220 of 170..370
    auto* wheel = Rect("Wheel", canvas, {0, -800}, {200, 200})->gameObject()->AddComponent<Image>();
    wheel->SetType(Image::Type::Filled);
    wheel->SetFillMethod(Image::FillMethod::Radial360);
    wheel->SetFillOrigin(2);  // from the top
    wheel->SetFillClockwise(true);
    wheel->SetFillAmount(0.25f);  // the top-right quarter: output centre (270, 880), radius 50
    Step(2);
    app::OffscreenTarget target(540, 960);
    target.Draw();

    // The mark sits in the top-right corner, and in the top-left one when flipped.
    EXPECT_FALSE(Near(target.PixelAt(166, 434), 255, 255, 255));
    EXPECT_TRUE(Near(target.PixelAt(74, 434), 255, 255, 255));
    EXPECT_FALSE(Near(target.PixelAt(374, 434), 255, 255, 255));
    EXPECT_TRUE(Near(target.PixelAt(466, 434), 255, 255, 255));

    EXPECT_TRUE(Near(target.PixelAt(190, 780), 255, 255, 255));
    // The bar's unfilled part draws nothing, so the black camera background shows.
    EXPECT_TRUE(Near(target.PixelAt(260, 780), 0, 0, 0));
    // The wheel's samples lie 20 pixels from its centre on both axes, about 28 from it and well
    // inside the radius, in the middle of their quarters and away from the fill's edges.
    EXPECT_TRUE(Near(target.PixelAt(290, 860), 255, 255, 255));  // top-right quarter
    EXPECT_TRUE(Near(target.PixelAt(250, 860), 0, 0, 0));        // top-left
    EXPECT_TRUE(Near(target.PixelAt(290, 900), 0, 0, 0));        // bottom-right
}

}  // namespace

// A glyph run drawn as one texture gives the pixels its glyphs give drawn one by one (to SDL's
// blend rounding, a few levels where anti-aliased edges overlap): overlapping coverage, colour
// and a translucent alpha included.
TEST(GlyphRun, DrawsWhatItsGlyphsDrawOneByOne) {
    // The surface is declared before the renderer because members are initialised in declaration
    // order and the renderer draws into it. The destructor releases them the other way round.
    struct Target {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ~Target() {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
        // An opaque background that is neither black nor grey makes a blending difference visible
        // in each colour channel.
        void Clear() {
            SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
            SDL_RenderClear(renderer);
        }
    };
    const std::u32string text = U"Wavy fj";
    // There is one offset for each character, the space included: the "f" at index 5 starts at 49.
    const std::vector<int> offsets{0, 13, 23, 33, 43, 49, 54};  // a little tight, so boxes overlap
    for (SDL_Color color : {SDL_Color{255, 255, 255, 255}, SDL_Color{250, 200, 40, 140}}) {
        Target single, run;
        // A texture belongs to the renderer that made it, so each target has its own cache. The
        // caches are declared after the targets and are therefore destroyed before the renderers.
        app::GlyphCache singleGlyphs(single.renderer), runGlyphs(run.renderer);
        ASSERT_TRUE(singleGlyphs.ok());
        single.Clear();
        run.Clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const app::GlyphCache::Glyph& g = singleGlyphs.Get(text[i], 20, FontStyle::Normal);
            if (!g.texture) continue;
            SDL_SetTextureColorMod(g.texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(g.texture, color.a);
            // Both ways share a pen start at x 10 and a baseline at y 30; the ascent lifts the top
            // edge from that baseline.
            const SDL_Rect dst{10 + offsets[i], 30 - g.ascent, g.width, g.height};
            SDL_RenderCopy(single.renderer, g.texture, nullptr, &dst);
        }
        // Here the colour and alpha go into the run itself, so the copy below sets no texture
        // modulation, unlike the glyphs above.
        const app::GlyphCache::Run& r = runGlyphs.GetRun(text, offsets, 20, FontStyle::Normal, color);
        ASSERT_NE(r.texture, nullptr);
        EXPECT_EQ(r.glyphs, 6);  // the space draws nothing
        const SDL_Rect dst{10 + r.left, 30 - r.ascent, r.width, r.height};
        SDL_RenderCopy(run.renderer, r.texture, nullptr, &dst);
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x) {
                Uint32 a = 0, b = 0;
                SDL_memcpy(
                    &a, static_cast<Uint8*>(single.surface->pixels) + y * single.surface->pitch + x * 4, 4);
                SDL_memcpy(&b, static_cast<Uint8*>(run.surface->pixels) + y * run.surface->pitch + x * 4, 4);
                // Shifts 0, 8 and 16 select blue, green and red in ARGB8888; the alpha byte is
                // left out. The count is of channels, so one pixel can add up to three.
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs(static_cast<int>((a >> shift) & 255) -
                                 static_cast<int>((b >> shift) & 255)) > 6)
                        ++differing;
            }
        EXPECT_EQ(differing, 0) << "alpha " << static_cast<int>(color.a);
    }
}

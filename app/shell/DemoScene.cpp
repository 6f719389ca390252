/*
 * Builds the whole demo in code when the scene manager loads the scene: first the world objects,
 * then the canvas. Small helpers create an object, place it and return its component, so the
 * builders change only what differs from the common case. The two halves meet the running demo
 * through DemoMenu, which gets pointers to the widgets it animates and the button's clicks, and
 * through DemoSpinner and Animator, which move the sprites.
 */
#include "shell/DemoScene.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/DemoMenu.h"
#include "shell/DemoSpinner.h"

namespace app {

namespace {

using namespace engine;

// Splits 0xRRGGBB into channels from 0 to 1: 0x3c6a3a gives 60/255, 106/255 and 58/255. Alpha is
// passed apart.
Color Hex(unsigned rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, a};
}

// The demo's own ground tile (the game's art lives in data/sprites.json).
const Sprite& GroundTile() {
    // A static keeps one tile at a fixed address for the rest of the program, which matters
    // because MakeSprite hands SetSprite a pointer.
    static const Sprite s = [] {
        Sprite g;
        g.id = "demo_ground";
        g.size = {1.2f, 1.0f};
        g.color = Hex(0x3c6a3a);
        return g;
    }();
    return s;
}

SpriteRenderer* MakeSprite(const std::string& name, const Sprite& sprite, Vector3 at,
                           const std::string& layer, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(&sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    // The cast is unchecked and holds because CreateWith made the object with a RectTransform as
    // its transform.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    return rt;
}

Text* MakeText(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const std::string& text,
               int fontSize, Color color = Color::white()) {
    auto* t = MakeRect(name, parent, at, size)->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    // Labels stay out of hit tests, so Play Label, which covers nearly all of Play Button, leaves
    // the press to the button's image.
    t->SetRaycastTarget(false);
    return t;
}

Image* MakeImage(const std::string& name, Transform* parent, Vector2 at, Vector2 size, Color color,
                 const Sprite* sprite = nullptr) {
    auto* img = MakeRect(name, parent, at, size)->gameObject()->AddComponent<Image>();
    img->SetColor(color);
    if (sprite) img->SetSprite(sprite);
    return img;
}

void BuildWorld() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = Hex(0x1e2a3d);

    // The numbers fit the camera: taken about its centre, the ground spans y -9.6 to -4.0, from
    // the bottom of the view up to the fighters' position. Tiles 1.2 wide fill the 10.8 width in
    // exactly 9 columns.
    auto* ground = MakeSprite("Ground", GroundTile(), {0, -6.8f, 0}, "Background");
    ground->drawMode = SpriteDrawMode::Tiled;
    ground->SetSize({10.8f, 5.6f});

    const Sprite& idle = SpriteRegistry::Get("demo_fighter_idle_0");
    const Sprite& shadow = SpriteRegistry::Get("shadow");
    // Order -1 puts the shadow beneath the fighter on the same layer. It is an object of its own,
    // so the fighter's scale of 1.4 does not reach it.
    MakeSprite("Fighter Shadow", shadow, {-2.2f, -4.0f, 0}, "Characters", -1);
    auto* fighter = MakeSprite("Fighter", idle, {-2.2f, -4.0f, 0}, "Characters");
    fighter->transform()->SetLocalScale({1.4f, 1.4f, 1});
    fighter->gameObject()->AddComponent<Animator>()->SetController("demo_fighter");

    MakeSprite("Rival Shadow", shadow, {2.2f, -4.0f, 0}, "Characters", -1);
    // The same idle sprite, mirrored and tinted; with no Animator it stays on this one frame.
    auto* rival = MakeSprite("Rival", idle, {2.2f, -4.0f, 0}, "Characters");
    rival->transform()->SetLocalScale({1.4f, 1.4f, 1});
    rival->flipX = true;
    rival->color = Hex(0xa0c0ff);

    auto* spark = MakeSprite("Spark", SpriteRegistry::Get("hit_spark"), {0, 1.6f, 0}, "Effects");
    spark->transform()->SetLocalScale({2, 2, 1});
    auto* spin = spark->gameObject()->AddComponent<DemoSpinner>();
    // One full turn takes 3 seconds, and the bob carries the spark between y 1.3 and 1.9.
    spin->degreesPerSecond = 120;
    spin->bobHeight = 0.3f;
    // The particles have their own object at the spark's resting place, so they do not turn or bob
    // with it. At 12 a second living 1.2 seconds, about 14 exist at a time.
    GameObject* dust = GameObject::Create("Spark Particles");
    dust->transform()->SetPosition({0, 1.6f, 0});
    auto* ps = dust->AddComponent<ParticleSystem>();
    ps->sortingLayerName = "Effects";
    ps->rateOverTime = 12;
    ps->startLifetime = 1.2f;
    ps->startSize = 1.6f;
    ps->startColor = Hex(0xfff080);

    const char* icons[] = {"status_invulnerable", "status_sturdy1", "status_sturdy2",
                           "status_fragment_armor"};
    // The count must match the icons array. The x positions come out as -1.8, -0.6, 0.6 and 1.8,
    // even about the centre.
    for (int i = 0; i < 4; ++i) {
        auto* icon = MakeSprite(std::string("Status ") + std::to_string(i), SpriteRegistry::Get(icons[i]),
                                {-1.8f + 1.2f * static_cast<float>(i), -1.2f, 0}, "Foreground");
        icon->transform()->SetLocalScale({2.5f, 2.5f, 1});
    }

    GameObject* label = GameObject::Create("World Text");
    label->transform()->SetPosition({0, 0.2f, 0});
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->text = "world text";
    mesh->fontSize = 5;
    mesh->anchor = TextAnchor::MiddleCenter;
    mesh->color = Hex(0xc8d8f0);
    mesh->sortingLayerName = "Foreground";

    GameObject* zig = GameObject::Create("Zigzag");
    auto* line = zig->AddComponent<LineRenderer>();
    line->SetPositions({{-4, -0.3f, 0}, {-2, 0, 0}, {0, -0.3f, 0}, {2, 0, 0}, {4, -0.3f, 0}});
    line->startWidth = line->endWidth = 0.08f;
    line->startColor = Hex(0x60c0ff);
    line->endColor = Hex(0xff60c0);
    line->sortingLayerName = "Foreground";
}

void BuildUi() {
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Demo Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    Transform* root = canvasGo->transform();
    // The widget fields are filled in further down, after the component is added, so DemoMenu
    // cannot count on them in Awake.
    auto* menu = canvasGo->AddComponent<DemoMenu>();

    MakeText("Title", root, {0, 820}, {1000, 140},
             "<b>Klonders</b> <color=#ffd060><size=48>engine demo</size></color>", 72);

    const Sprite& panelSprite = SpriteRegistry::Get("ui_panel");
    Image* panel = MakeImage("Masked Panel", root, {0, 560}, {900, 210}, Color::white(), &panelSprite);
    panel->SetType(Image::Type::Sliced);
    panel->gameObject()->AddComponent<Mask>();
    // Made larger than the panel on purpose, to show the clipping. With centred pivots its top
    // lies at -185 + 280 = 95, just inside the panel's edge at 105, and its bottom at -465, far
    // below the panel's -105.
    auto* lines =
        MakeText("Panel Text", panel->transform(), {0, -185}, {840, 560},
                 "A mask clips what lies outside its rect.\n"
                 "<color=#80e0ff>Rich text</color> keeps <size=52>sizes</size> and <i>styles</i>.\n"
                 "These lines run past the panel's edge\nand are cut off there.\nHidden line\nHidden line",
                 40);
    lines->SetAlignment(TextAnchor::UpperLeft);

    GameObject* faded = MakeRect("Faded Group", root, {0, 330}, {700, 110})->gameObject();
    // The alpha is set once on the group, and both children keep opaque colours of their own.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.45f);
    MakeImage("Faded Backing", faded->transform(), {0, 0}, {700, 110}, Hex(0xffffff));
    MakeText("Faded Label", faded->transform(), {0, 0}, {680, 100}, "canvas group at 45%", 44, Hex(0x101010));

    Image* play = MakeImage("Play Button", root, {0, -560}, {480, 150}, Hex(0x40a060));
    auto* button = play->gameObject()->AddComponent<Button>();
    button->targetGraphic = play;
    // The listener holds a Ref rather than the bare pointer and tests it on each click, so a click
    // does nothing when the Ref is empty.
    Ref<DemoMenu> target(menu);
    button->onClick.AddListener([target] {
        if (target) target->OnPlay();
    });
    MakeText("Play Label", play->transform(), {0, 0}, {460, 140}, "<b>Play</b>", 64);

    menu->clicksText = MakeText("Clicks Text", root, {0, -690}, {700, 80}, "Clicks: 0", 44);

    MakeImage("Bar Back", root, {-150, -800}, {600, 44}, Hex(0x202020));
    // Has the same rect as Bar Back and is created after it, so the dark backing shows where the
    // fill falls short.
    Image* bar = MakeImage("Bar Fill", root, {-150, -800}, {600, 44}, Hex(0xe04040));
    // The Filled type is what makes the fill amount set in DemoMenu::Update visible.
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    menu->bar = bar;
    Image* radial = MakeImage("Cooldown", root, {330, -800}, {120, 120}, Hex(0x60c0ff));
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(Image::FillMethod::Radial360);
    menu->radial = radial;

    // Starts empty; the first Update writes the real status.
    menu->statusText = MakeText("Status Text", root, {0, -900}, {1000, 60}, "", 36, Hex(0xb0b8c8));
}

}  // namespace

void DemoScene::Register() {
    // Only stores the builder under the name and index; no object is created until the scene is
    // loaded.
    SceneManager::RegisterScene(kName, kBuildIndex, [](Scene) {
        BuildWorld();
        BuildUi();
    });
}

}  // namespace app

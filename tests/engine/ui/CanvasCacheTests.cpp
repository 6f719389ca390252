/*
 * Checks that the list of drawn canvas elements, kept and updated between frames, ends up the same
 * as one built from nothing. Build makes a sample screen several levels deep, Snapshot turns the
 * list into one string per element, and the tests compare those strings before and after a change.
 * Canvas::buildId tells the two routes apart: it stays when the list was updated in place and
 * moves when the list was built again. Snapshots are taken after a Step or a ForceUpdateCanvases,
 * so they hold settled values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/engine/UiTestFixture.h"

using namespace engine;

namespace {

// Every field a renderer or a raycast reads, exactly.
std::string Describe(const CanvasElement& e) {
    // Text outlives the live list, so a description taken now can be compared after the list has
    // changed, and a failed comparison prints the values. Graphic and canvas are named through
    // their objects, so both must be set and alive here.
    std::ostringstream s;
    s << e.graphic->gameObject()->name() << " canvas=" << e.canvas->gameObject()->name() << " corners=";
    for (const Vector3& p : e.worldCorners) s << p.x << ',' << p.y << ',' << p.z << ' ';
    s << "rect=" << e.localRect.x << ',' << e.localRect.y << ',' << e.localRect.width << ','
      << e.localRect.height << " inv=";
    for (float f : e.inv) s << f << ',';
    s << " color=" << e.color.r << ',' << e.color.g << ',' << e.color.b << ',' << e.color.a
      << " group=" << e.groupAlpha << " visible=" << e.visible << " ray=" << e.raycastable
      << " clipped=" << e.clipped;
    // The clip rect is written only for a clipped element, so a leftover rect in an unclipped one
    // does not count as a difference.
    if (e.clipped)
        s << " clip=" << e.clipRect.x << ',' << e.clipRect.y << ',' << e.clipRect.width << ','
          << e.clipRect.height;
    // The element and its graphic each report a depth. Both are compared, so an update that renews
    // just one of them fails.
    s << " depth=" << e.depth << " graphicDepth=" << e.graphic->depth();
    return s.str();
}

// The strings keep the order of the list, so the same elements in another draw order give an
// unequal snapshot.
std::vector<std::string> Snapshot() {
    std::vector<std::string> out;
    for (const CanvasElement& e : Canvas::elements()) out.push_back(Describe(e));
    return out;
}

// A screen with what the draw list depends on, several levels deep: a panel with a group and a
// rect mask, a vertical list of rows (image, layout element, fitted label), a masked box, a plain
// Transform holding an image, and an overlay canvas of its own inside the panel.
struct Screen2 {
    // These pointers are borrowed from the engine. They end with TearDown, or earlier for an
    // object a case destroys, so a Screen2 serves one case.
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* rectMask = nullptr;
    RectTransform* list = nullptr;
    // As built, labels[i] is the text on the child of rows[i].
    std::vector<RectTransform*> rows;
    std::vector<Text*> labels;
    RectTransform* box = nullptr;
    Mask* mask = nullptr;
    Image* deep = nullptr;  // inside the box, three levels under the panel
    Transform* plain = nullptr;
    Image* onPlain = nullptr;
    Canvas* overlay = nullptr;
    Image* overlayImage = nullptr;
};

}  // namespace

class CanvasCacheTest : public UiFixture {
protected:
    // Makes the whole screen and runs one frame, so layout has settled and the draw list exists
    // before a test takes its first snapshot. Siblings are created in draw order, with panelBack
    // first and the overlay last.
    Screen2 Build() {
        Screen2 s;
        s.canvas = MakeCanvas("Canvas", false);
        s.panel = MakeRect("panel", s.canvas->transform(), {0, 0}, {800, 1400});
        s.group = s.panel->gameObject()->AddComponent<CanvasGroup>();
        s.group->SetAlpha(0.8f);
        s.rectMask = s.panel->gameObject()->AddComponent<RectMask2D>();
        MakeImage("panelBack", s.panel, {0, 0}, {800, 1400});
        s.list = MakeRect("list", s.panel, {0, 300}, {600, 500});
        auto* vlg = s.list->gameObject()->AddComponent<VerticalLayoutGroup>();
        vlg->SetSpacing(4);
        // Without forced expansion the rows do not stretch to share the list's 500 units. A label
        // that wraps onto more lines can then make its own row taller and push the later rows
        // down.
        vlg->SetChildForceExpandHeight(false);
        for (int i = 0; i < 3; ++i) {
            RectTransform* row = MakeRect("row" + std::to_string(i), s.list, {}, {100, 100});
            row->gameObject()->AddComponent<Image>();
            auto* hlg = row->gameObject()->AddComponent<VerticalLayoutGroup>();
            hlg->SetChildForceExpandHeight(false);
            // The label starts without a size. Layout derives one from the text, which is how a
            // text change reaches the row and the list.
            RectTransform* label = MakeRect("label" + std::to_string(i), row, {}, {});
            auto* text = label->gameObject()->AddComponent<Text>();
            text->SetText("Row " + std::to_string(i));
            text->SetFontSize(20);
            auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
            fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
            s.rows.push_back(row);
            s.labels.push_back(text);
        }
        s.box = MakeRect("box", s.panel, {-200, -300}, {300, 300});
        s.mask = s.box->gameObject()->AddComponent<Mask>();
        s.box->gameObject()->AddComponent<Image>();
        RectTransform* inner = MakeRect("inner", s.box, {50, 50}, {200, 200});
        // At 400 tall it cannot fit in the 300 tall box, so part of it lies outside the mask.
        s.deep = MakeImage("deep", inner, {40, 0}, {100, 400});
        auto* plainGo = GameObject::Create("plain");
        s.plain = plainGo->transform();
        s.plain->SetParent(s.panel, false);
        s.plain->SetLocalPosition({100, -500, 0});
        s.onPlain = MakeImage("onPlain", s.plain, {0, 0}, {60, 60});
        RectTransform* over = MakeRect("overlay", s.panel, {200, -300}, {200, 200});
        s.overlay = over->gameObject()->AddComponent<Canvas>();
        // The overlay sorts by its own order of 5 instead of following its place in the panel. A
        // later case switches this off and expects a new build.
        s.overlay->SetOverrideSorting(true);
        s.overlay->SetSortingOrder(5);
        s.overlayImage = MakeImage("overlayImage", over, {10, 10}, {50, 50});
        Step();
        return s;
    }
};

// After each change the kept list equals a full build's, and the change shows in it.
TEST_F(CanvasCacheTest, AfterEachChangeTheKeptListEqualsAFullBuild) {
    struct Case {
        const char* name;
        std::function<void(Screen2&)> change;
        bool inPlace;  // drawn state only: no new build
    };
    // The first twelve cases change position, size, text, colour or clipping of elements already
    // in the list and keep the build id. The last eight change which elements are listed, their
    // order or what a raycast can hit, and expect a new id.
    const Case cases[] = {
        {"move a deep rect",
         [](Screen2& s) {
             static_cast<RectTransform*>(s.deep->transform())->SetAnchoredPosition({7, 9});
         },
         true},
        {"turn and scale the panel",
         [](Screen2& s) {
             s.panel->SetLocalEulerAngles({0, 0, 30});
             s.panel->SetLocalScale({0.5f, 2, 1});
         },
         true},
        {"move a plain transform",
         [](Screen2& s) {
             s.plain->SetLocalPosition({-20, 40, 0});
         },
         true},
        {"resize the list (its rows follow)",
         [](Screen2& s) {
             s.list->SetSizeDelta({300, 500});
         },
         true},
        {"safe-area insets on the panel",
         [](Screen2& s) {
             // Anchors at 0 and 1 stretch the panel over its parent, and the offsets then pull it
             // in by 60 at the bottom and 90 at the top, so its height is the parent's minus 150.
             s.panel->SetAnchorMin({0, 0});
             s.panel->SetAnchorMax({1, 1});
             s.panel->SetOffsetMin({0, 60});
             s.panel->SetOffsetMax({0, -90});
         },
         true},
        {"a longer text (its label and row grow)",
         [](Screen2& s) {
             s.labels[1]->SetText(
                 "a much longer row text that is wider than its row and so wraps onto more lines");
         },
         true},
        {"every text (a language)",
         [](Screen2& s) {
             for (Text* t : s.labels)
                 t->SetText(t->text() +
                            " in einer Sprache, deren Worte und Sätze viel länger sind als die englischen");
         },
         true},
        {"colour and tint",
         [](Screen2& s) {
             s.deep->SetColor(Color(1, 0, 0, 0.5f));
             // A duration of 0 applies the alpha at once. No frame is stepped between the change
             // and the snapshot, so a timed fade would not have advanced.
             s.labels[0]->CrossFadeAlpha(0.25f, 0, true);
         },
         true},
        {"group alpha and raycasts",
         [](Screen2& s) {
             s.group->SetAlpha(0.3f);
             s.group->SetBlocksRaycasts(false);
         },
         true},
        {"rect mask padding", [](Screen2& s) { s.rectMask->paddingLeft = 120; }, true},
        {"mask graphic hidden", [](Screen2& s) { s.mask->SetShowMaskGraphic(false); }, true},
        {"screen size", [](Screen2&) { Screen::SetSize(720, 1600); }, true},
        {"disable an image", [](Screen2& s) { s.deep->SetEnabled(false); }, false},
        {"deactivate a row", [](Screen2& s) { s.rows[0]->gameObject()->SetActive(false); }, false},
        {"reparent the box under the list's last row", [](Screen2& s) { s.box->SetParent(s.rows[2], false); },
         false},
        {"move a row to the front", [](Screen2& s) { s.rows[2]->SetAsFirstSibling(); }, false},
        {"destroy the plain transform", [](Screen2& s) { Object::DestroyImmediate(s.plain->gameObject()); },
         false},
        {"raycast target off", [](Screen2& s) { s.deep->SetRaycastTarget(false); }, false},
        {"the inner canvas stops sorting", [](Screen2& s) { s.overlay->SetOverrideSorting(false); }, false},
        {"an image added",
         [](Screen2& s) {
             MakeImage("added", s.rows[1], {0, 0}, {10, 10});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each pass tears down first. The last
        // SetUp is matched by the framework's own TearDown.
        TearDown();  // each case on a fresh engine
        SetUp();
        Screen2 s = Build();
        const std::vector<std::string> before = Snapshot();
        const std::uint32_t build = Canvas::buildId();
        c.change(s);
        Canvas::ForceUpdateCanvases();
        const std::vector<std::string> kept = Snapshot();
        // Checked before MarkDirty below, which brings a new build of its own and would hide how
        // the change itself was handled.
        EXPECT_EQ(Canvas::buildId() == build, c.inPlace);
        // The forced full build is the reference: whatever the update left stale in the kept list
        // comes out as a difference.
        Canvas::MarkDirty();
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(kept, Snapshot());
        // Without this, a change that never reached the list would pass, as two untouched lists
        // are equal too.
        EXPECT_NE(kept, before);
        // And nothing changed since: the same list, not built again.
        const std::uint32_t now = Canvas::buildId();
        // An idle frame must neither alter nor rebuild the list. The id is read after the
        // reference build, so only this frame could move it.
        Step();
        EXPECT_EQ(Snapshot(), kept);
        EXPECT_EQ(Canvas::buildId(), now);
    }
}

// Transforms no canvas draws keep their marks, so a move there stays one test and redraws nothing.
TEST_F(CanvasCacheTest, MovingObjectsOutsideCanvasesRedrawsNothing) {
    Screen2 s = Build();
    // Neither object is parented under a canvas, and child hangs below world, so both a direct
    // move and one inherited from a parent are covered.
    auto* world = GameObject::Create("world");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(world->transform(), false);
    Step();
    const std::vector<std::string> before = Snapshot();
    const std::uint32_t build = Canvas::buildId();
    for (int i = 0; i < 3; ++i) {
        child->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
        world->transform()->SetLocalPosition({0, static_cast<float>(i), 0});
        Step();
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Canvas::buildId(), build);
    // The marks are still set because no canvas update visited this transform to clear them.
    EXPECT_NE(child->transform()->uiMarks(), 0);
}

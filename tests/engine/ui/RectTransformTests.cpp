#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/engine/UiTestFixture.h"

using namespace engine;

namespace {

void ExpectCorners(const RectTransform* rt, Vector2 bottomLeft, Vector2 topRight) {
    auto c = rt->worldCorners();
    EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3f);
    EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3f);
    EXPECT_NEAR(c[2].x, topRight.x, 1e-3f);
    EXPECT_NEAR(c[2].y, topRight.y, 1e-3f);
}

// What the kept roles must hold: each role's (component, part) in component order, found by cast.
template <typename T, typename List>
void ExpectRole(const GameObject* go, const List& kept, const char* role, bool firstOnly = false) {
    std::vector<std::pair<const Component*, const void*>> want, got;
    for (Component* c : go->components())
        if (auto* part = dynamic_cast<T*>(c); part && c != go->transform() && !(firstOnly && !want.empty()))
            want.push_back({c, part});
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if constexpr (requires { kept[i].second; })
            got.push_back({kept[i].first, kept[i].second});
        else
            got.push_back({kept[i], kept[i]});
    }
    EXPECT_EQ(got, want) << role;
}

}  // namespace

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceRectsOnTwoScreens) {
    Canvas* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;  // scale by width
    // 20 in from the right and 30 down from the top, 200 x 100.
    RectTransform* corner = MakeRect("corner", canvas->transform(), {-20, -30}, {200, 100});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-20, -30});
    // The lower half, inset 10 at the sides and 20 at the top and bottom.
    RectTransform* band = MakeRect("band", canvas->transform(), {}, {});
    band->SetAnchorMin({0, 0});
    band->SetAnchorMax({1, 0.5f});
    band->SetOffsetMin({10, 20});
    band->SetOffsetMax({-10, -20});

    Step();  // 1080 x 1920: scale 1, world = canvas units shifted to the screen's centre
    ExpectCorners(corner, {860, 1790}, {1060, 1890});
    ExpectCorners(band, {10, 20}, {1070, 940});

    Screen::SetSize(540, 960);  // scale 0.5: the same canvas layout at half size
    Step();
    ExpectCorners(corner, {430, 895}, {530, 945});
    ExpectCorners(band, {5, 10}, {535, 470});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);

    Screen::SetSize(1080, 2340);  // a taller phone: the canvas grows, the corner follows the top
    Step();
    ExpectCorners(corner, {860, 2210}, {1060, 2310});
    ExpectCorners(band, {10, 20}, {1070, 1150});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-20, -30));
}

TEST_F(RectTransformTest, ReparentingAndDirectMovesKeepTheRightThing) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("a", canvas->transform(), {0, 0}, {200, 200});
    RectTransform* b = MakeRect("b", canvas->transform(), {100, 0}, {400, 100});
    RectTransform* child = MakeRect("child", a, {}, {20, 20});
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});
    child->SetAnchoredPosition({10, 20});
    EXPECT_EQ(child->localPosition().xy(), Vector2(-90, -80));

    // Without keeping the world place the anchored place is kept: it lands by b's corner.
    child->SetParent(b, false);
    EXPECT_EQ(child->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(child->localPosition().xy(), Vector2(-190, -30));

    // Keeping the world place moves the anchored place instead.
    Vector3 world = child->position();
    child->SetParent(a, true);
    EXPECT_EQ(child->position(), world);
    EXPECT_EQ(child->anchoredPosition(), Vector2(10, 70));  // world (450, 930) from a's corner (440, 860)

    // Moving the Transform directly is read back as an anchored place.
    child->SetPosition(child->position() + Vector3(5, -5, 0));
    EXPECT_EQ(child->anchoredPosition(), Vector2(15, 65));

    // The parent grows: the child keeps its anchored place from the parent's corner.
    a->SetSizeDelta({300, 300});
    EXPECT_EQ(child->anchoredPosition(), Vector2(15, 65));
    EXPECT_EQ(child->localPosition().xy(), Vector2(-150 + 15, -150 + 65));

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(a, {540 + 10, 960 - 20}, local));
    EXPECT_EQ(local, Vector2(10, -20));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(a, {540 + 149, 960}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(a, {540 + 151, 960}));
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentThroughLevels) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas->transform(), {}, {400, 400});
    RectTransform* fill = MakeRect("fill", panel, {}, {});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({-20, -20});
    RectTransform* topBar = MakeRect("bar", fill, {}, {0, 30});
    topBar->SetAnchorMin({0, 1});
    topBar->SetAnchorMax({1, 1});
    topBar->SetPivot({0.5f, 1});
    topBar->SetAnchoredPosition({0, 0});
    EXPECT_EQ(fill->rect().size(), Vector2(380, 380));
    EXPECT_EQ(topBar->rect().size(), Vector2(380, 30));

    panel->SetSizeDelta({600, 200});
    EXPECT_EQ(fill->rect().size(), Vector2(580, 180));
    EXPECT_EQ(topBar->rect().size(), Vector2(580, 30));
    Step();
    // The bar's top edge stays on fill's top edge: 10 under the panel's top.
    ExpectCorners(topBar, {540 - 290, 960 + 100 - 10 - 30}, {540 + 290, 960 + 100 - 10});
}

TEST_F(RectTransformTest, ACopyMovedUnderAnotherParentCoversTheOriginal) {
    Canvas* canvas = MakeCanvas();
    RectTransform* bar = MakeRect("bar", canvas->transform(), {0, -800}, {1000, 200});
    RectTransform* button = MakeRect("button", bar, {}, {180, 120});
    button->SetAnchorMin({1, 0});
    button->SetAnchorMax({1, 1});  // stretched to the bar's height, pinned to its right end
    button->SetSizeDelta({180, -40});
    button->SetAnchoredPosition({-100, 0});
    RectTransform* overlay = MakeRect("overlay", canvas->transform(), {30, 40}, {500, 500});
    overlay->SetLocalScale({2, 2, 1});
    Step();
    const auto original = button->worldCorners();

    // Copied beside the original, moved under the overlay keeping its world place, then re-anchored
    // to a plain centred rect of the same size at the same world position.
    GameObject* copyObject = Object::Instantiate(button->gameObject(), bar);
    auto* copy = static_cast<RectTransform*>(copyObject->transform());
    EXPECT_EQ(copy->rect().size(), button->rect().size());
    copy->SetParent(overlay, true);
    copy->SetAnchorMin({0.5f, 0.5f});
    copy->SetAnchorMax({0.5f, 0.5f});
    copy->SetSizeDelta(button->rect().size());
    copy->SetLocalScale({0.5f, 0.5f, 1});
    copy->SetPosition(button->position());
    const auto copied = copy->worldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(copied[i].x, original[i].x, 1e-3f) << i;
        EXPECT_NEAR(copied[i].y, original[i].y, 1e-3f) << i;
    }
    EXPECT_EQ(copy->rect().size(), Vector2(180, 160));
}

TEST_F(RectTransformTest, ARootCanvasIsFittedAgainAfterAnythingMovesItOffTheScreen) {
    Canvas* canvas = MakeCanvas();
    auto* rt = static_cast<RectTransform*>(canvas->transform());
    RectTransform* child = MakeRect("child", rt, {0, 0}, {100, 100});
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    struct Change {
        const char* what;
        void (*apply)(Canvas*, RectTransform*);
    };
    const Change changes[] = {
        {"nothing", [](Canvas*, RectTransform*) {}},
        {"size",
         [](Canvas*, RectTransform* r) {
             r->SetSizeDelta({300, 300});
         }},
        {"pivot",
         [](Canvas*, RectTransform* r) {
             r->SetPivot({0, 0});
         }},
        {"anchors",
         [](Canvas*, RectTransform* r) {
             r->SetAnchorMax({1, 1});
         }},
        {"anchored place",
         [](Canvas*, RectTransform* r) {
             r->SetAnchoredPosition({5, 5});
         }},
        {"direct move",
         [](Canvas*, RectTransform* r) {
             r->SetPosition({1, 2, 0});
         }},
        {"scale",
         [](Canvas*, RectTransform* r) {
             r->SetLocalScale({2, 2, 1});
         }},
        {"rotation", [](Canvas*, RectTransform* r) { r->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"screen", [](Canvas*, RectTransform*) { Screen::SetSize(720, 1600); }},
        {"scaler",
         [](Canvas* c, RectTransform*) { c->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0; }},
    };
    for (const Change& change : changes) {
        change.apply(canvas, rt);
        Step();
        const float sf = canvas->scaleFactor();
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        EXPECT_NEAR(rt->rect().width, w / sf, 1e-3f) << change.what;
        EXPECT_NEAR(rt->rect().height, h / sf, 1e-3f) << change.what;
        EXPECT_EQ(rt->localScale(), Vector3(sf, sf, 1)) << change.what;
        ExpectCorners(rt, {0, 0}, {w, h});
        // The rect's top-right corner is the screen's, with the child hung on it.
        ExpectCorners(child, {w - 50 * sf, h - 50 * sf}, {w + 50 * sf, h + 50 * sf});
    }
}

// The roles are kept inline for a few parts and on the heap past that: growing past the inline
// room, shrinking back and growing again must each leave every role as a fresh search finds it.
TEST_F(RectTransformTest, KeptUiRolesFollowComponentsAddedAndRemoved) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("panel", canvas->transform(), {}, {200, 200});
    GameObject* go = rt->gameObject();
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        const UiParts& p = rt->uiParts();
        ExpectRole<ILayoutElement>(go, p.elements(), "elements");
        std::vector<Component*> self, others, groups;
        for (Component* c : go->components()) {
            if (!dynamic_cast<ILayoutController*>(c)) continue;
            (dynamic_cast<ILayoutSelfController*>(c) ? self : others).push_back(c);
            if (dynamic_cast<ILayoutGroup*>(c)) groups.push_back(c);
        }
        auto components = [](auto list) {
            std::vector<Component*> out;
            for (auto [c, k] : list) {
                EXPECT_EQ(k, dynamic_cast<ILayoutController*>(c));
                out.push_back(c);
            }
            return out;
        };
        EXPECT_EQ(components(p.selfControllers()), self);
        EXPECT_EQ(components(p.controllers()), others);
        EXPECT_EQ(components(p.groups()), groups);
        ExpectRole<ILayoutIgnorer>(go, p.ignorers(), "ignorers");
        ExpectRole<Graphic>(go, p.graphics(), "graphics");
        ExpectRole<CanvasGroup>(go, p.canvasGroups(), "canvas groups");
        ExpectRole<Canvas>(go, p.canvases(), "canvases");
        EXPECT_EQ(p.mask(), go->GetComponent<Mask>());
        EXPECT_EQ(p.rectMask(), go->GetComponent<RectMask2D>());
    };
    check("none");
    auto* image = go->AddComponent<Image>();
    auto* element = go->AddComponent<LayoutElement>();
    check("inline");
    auto* group = go->AddComponent<VerticalLayoutGroup>();
    go->AddComponent<ContentSizeFitter>();
    go->AddComponent<CanvasGroup>();
    auto* mask = go->AddComponent<Mask>();
    go->AddComponent<RectMask2D>();
    check("past the inline room");
    Object::DestroyImmediate(group);
    Object::DestroyImmediate(image);
    check("fewer, still on the heap");
    auto* second = go->AddComponent<Mask>();
    go->AddComponent<Canvas>()->SetOverrideSorting(true);
    Object::DestroyImmediate(mask);
    check("the second mask is the first now");
    EXPECT_EQ(rt->uiParts().mask(), second);
    for (Component* c : std::vector<Component*>(go->components().begin(), go->components().end()))
        if (c != rt && c != element) Object::DestroyImmediate(c);
    check("back to one");
    go->AddComponent<Image>();
    go->AddComponent<VerticalLayoutGroup>();
    go->AddComponent<LayoutElement>();
    check("grown again");
}

/*
 * Drives images, text, toggles, sliders and buttons on a test canvas and checks the state they
 * show afterwards. Tests with pointer input call Step first, so that the widgets have started,
 * then send canvas points through At to the fixture's Down, Move, Up or Tap. The toggle and slider
 * listeners append to local vectors, which lets the tests check the order and number of reports as
 * well as the final state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/engine/UiTestFixture.h"

using namespace engine;

namespace {
// Turns an offset from the canvas centre into screen pixels. It holds only for a 1080 x 1920
// screen at scale 1, whose centre is (540, 960).
Vector2 At(Vector2 p) {
    return {540 + p.x, 960 + p.y};
}
}  // namespace

class UiWidgetTest : public UiFixture {};

TEST_F(UiWidgetTest, FillAmountIsHeldInRangeAndCutsTheRect) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage("bar", canvas->transform(), {}, {400, 40});
    // Out-of-range input is pulled to the nearer end. NaN has no nearer end, since it fails every
    // ordered comparison, and must come out as 0.
    for (auto [in, out] : {std::pair{0.3f, 0.3f},
                           {1.5f, 1.0f},
                           {-0.2f, 0.0f},
                           {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                           {1.0f, 1.0f}}) {
        bar->SetFillAmount(in);
        EXPECT_EQ(bar->fillAmount(), out) << in;
    }
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    // The bar is 400 wide and centred on its pivot, so it spans x -200..200. A quarter of that is
    // 100, measured from the left end.
    Rect r = bar->FilledLocalRect();
    EXPECT_EQ(r.x, -200);
    EXPECT_EQ(r.width, 100);
    // Origin 1 fills from the other end: the 100-wide piece now starts at 200 - 100 = 100.
    bar->SetFillOrigin(1);
    EXPECT_EQ(bar->FilledLocalRect().x, 100);
    // The same quarter now cuts the height: 0.25 * 40 = 10.
    bar->SetFillMethod(Image::FillMethod::Vertical);
    EXPECT_EQ(bar->FilledLocalRect().height, 10);
}

TEST_F(UiWidgetTest, TextLinesAreReadyRightAfterSettingTheText) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("box", canvas->transform(), {}, {80, 200});
    auto* text = box->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Hello <color=#ff0000>red world</color> end");
    // Each character is 10 wide here, so a line in the 80-wide box holds 8. "Hello red", "red
    // world" and "world end" need 9 each, so every word gets its own line. The second starts at 6,
    // after "Hello " with its space.
    ASSERT_EQ(text->lineCount(), 4);
    EXPECT_EQ(text->lines()[1].startCharIdx, 6);
    EXPECT_FLOAT_EQ(text->lines()[0].height, 20);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 80);
    // Preferred width ignores the box: 19 visible characters * 10. Preferred height does depend on
    // the wrapping: 4 lines * 20.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 190);
    box->SetSizeDelta({1000, 200});  // a wider box relays the text
    EXPECT_EQ(text->lineCount(), 1);
    text->SetSupportRichText(false);
    // The two tags add 15 and 8 characters, giving 42 * 10.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 420);  // the tags are shown as text
}

// A copy starts without the original's layout and lays out its own; it keeps the material.
TEST_F(UiWidgetTest, ACopiedTextLaysOutOnItsOwnAndKeepsItsMaterial) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("box", canvas->transform(), {}, {80, 200});
    auto* text = box->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Hello red world end");
    text->SetMaterialId("glow");
    const std::uint64_t stamp = text->layoutStamp();
    ASSERT_EQ(text->lineCount(), 4);

    auto* copy = Object::Instantiate(box->gameObject(), canvas->transform())->GetComponent<Text>();
    EXPECT_EQ(copy->materialId(), "glow");
    EXPECT_EQ(copy->lineCount(), 4);
    // A stamp equal to the original's would make the two layouts look like the same one.
    EXPECT_NE(copy->layoutStamp(), stamp);
    // Changing the original after the copy shows that neither text nor material is shared between
    // them.
    text->SetText("Hi");
    text->SetMaterialId("");
    EXPECT_EQ(text->lineCount(), 1);
    EXPECT_EQ(text->materialId(), "");
    EXPECT_EQ(copy->lineCount(), 4);
    EXPECT_EQ(copy->materialId(), "glow");
}

TEST_F(UiWidgetTest, TogglesInAGroupKeepOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group =
        MakeRect("group", canvas->transform(), {}, {10, 10})->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The toggles are centred at x -300, 0 and 300 and are 200 wide, so a tap at the centre
        // can hit only the middle one.
        Image* img =
            MakeImage("t" + std::to_string(i), canvas->transform(), {-300.0f + 300.0f * i, 0}, {200, 200});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->graphic = MakeImage("check", img->transform(), {}, {50, 50});
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time the
        // listener runs.
        t->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Step();  // the group starts and turns the first on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(toggles[0]->graphic->tintColor().a, 1);
    EXPECT_EQ(toggles[1]->graphic->tintColor().a, 0);

    // Drops what was reported while the group started, leaving only the tap's own changes.
    changes.clear();
    Tap(At({0, 0}));
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The toggle that gives way reports off before the tapped one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    Tap(At({0, 0}));  // the only one on stays on
    EXPECT_TRUE(toggles[1]->isOn());

    group->allowSwitchOff = true;
    Tap(At({0, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
    // Skipping the listeners does not hide the change from the group, which still finds this
    // toggle as its active one.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

TEST_F(UiWidgetTest, SliderFollowsThePointerAlongItsArea) {
    Canvas* canvas = MakeCanvas();
    auto* slider =
        MakeImage("slider", canvas->transform(), {}, {400, 40})->gameObject()->AddComponent<Slider>();
    // The area is stretched over the whole slider, so pointer positions are measured along x
    // -200..200.
    RectTransform* area = MakeRect("fill area", slider->transform(), {}, {});
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({1, 1});
    area->SetSizeDelta({0, 0});
    RectTransform* fill = MakeRect("fill", area, {}, {0, 0});
    slider->fillRect = fill;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&values](float v) { values.push_back(v); });
    Step();

    // (100 + 200) / 400 = 0.75, and the fill's right anchor moves to the same fraction.
    Down(At({100, 0}));  // three quarters along
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
    Move(At({-100, 0}));  // no threshold for sliders
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // Past the left end the value stops at 0. Releasing there changes nothing, so the list below
    // holds three reports, not four.
    Move(At({-500, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    Up(At({-500, 0}));
    EXPECT_EQ(values, (std::vector<float>{0.75f, 0.25f, 0.0f}));

    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Whole numbers round 3.6 to 4, which is 4 / 10 of the range.
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    // 20 is held to the maximum of 10, and the last reported value stays 4 because this setter is
    // silent.
    slider->SetValueWithoutNotify(20);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(values.back(), 4);
}

TEST_F(UiWidgetTest, ButtonTintShowsItsState) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("button", canvas->transform(), {}, {200, 200});
    auto* button = img->gameObject()->AddComponent<Button>();
    Step();
    EXPECT_EQ(img->tintColor(), button->colors.normalColor);
    Down(At({0, 0}));
    EXPECT_EQ(img->tintColor(), button->colors.pressedColor);
    Up(At({0, 0}));
    EXPECT_EQ(img->tintColor(), button->colors.normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(img->tintColor(), button->colors.disabledColor);

    Sprite normal, pressed;
    img->SetSprite(&normal);
    button->SetInteractable(true);
    button->transition = Selectable::Transition::SpriteSwap;
    button->spriteState.pressedSprite = &pressed;
    // The pressed sprite only stands in while the pointer is down; the image's own sprite shows
    // again on release.
    Down(At({0, 0}));
    EXPECT_EQ(img->activeSprite(), &pressed);
    Up(At({0, 0}));
    EXPECT_EQ(img->activeSprite(), &normal);
}

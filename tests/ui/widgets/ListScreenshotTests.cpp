// Drawn through the app's renderer; built where the app is.
#ifdef KLONDERS_UI_RENDER

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/FakeDevice.h"
#include "platform/Platform.h"
#include "render/OffscreenTarget.h"
#include "support/engine/UiTestFixture.h"
#include "ui/safearea/SafeAreaAdjuster.h"
#include "ui/safearea/SafeAreaUtility.h"
#include "ui/widgets/RecyclingScrollView.h"
#include "ui/widgets/ScrollViewKit.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using A = SafeAreaAdjustment;

// PixelAt samples are compared with these four colours through Near, so every pair must differ by
// more than its tolerance of 8 in some channel. The two row colours, for instance, are 115 and 153
// in green, and the background is 77 there.
const Color kHeader{0.95f, 0.55f, 0.1f, 1};
const Color kRowA{0.2f, 0.45f, 0.8f, 1};
const Color kRowB{0.25f, 0.6f, 0.35f, 1};
const Color kBackground{0.3f, 0.3f, 0.36f, 1};

// Sets up a notched phone and a camera for the real renderer, and holds the helpers that build
// rects and judge pixels.
class ListScreenshotTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::Platform::Reset();
        // The screen size, safe area and cutouts are copied into the engine before the device is
        // moved into Platform, because the local pointer is empty after the move. They also have
        // to be there before a canvas or a SafeAreaAdjuster is made.
        auto device = std::make_unique<platform::FakeDevice>("", *platform::DeviceProfile::Find("notched"));
        engine::Screen::SetSize(device->ScreenWidth(), device->ScreenHeight());
        engine::Screen::SetSafeArea(device->SafeArea());
        engine::Screen::SetCutouts(device->Cutouts());
        engine::Camera::SetScreenSize(device->ScreenWidth(), device->ScreenHeight());
        platform::Platform::SetDevice(std::move(device));
        engine::FontMetrics::SetDefault(nullptr);  // the renderer's own font
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        camera->backgroundColor = kBackground;
    }
    void TearDown() override {
        UiFixture::TearDown();
        platform::Platform::Reset();
    }

    // A size of 0 makes the rect exactly the span between its anchors. Callers then set a size
    // delta or offsets to give it height or inset it.
    static RectTransform* Stretch(const std::string& name, engine::Transform* parent, Vector2 anchorMin,
                                  Vector2 anchorMax, Vector2 pivot) {
        return scroll_kit::AnchoredRect(name, parent, {0, 0}, anchorMin, anchorMax, pivot);
    }
    // The object is inactive while the component is added, so the adjuster wakes with its rules
    // already in place. The rect is left active afterwards.
    static void Adjust(RectTransform* r, std::vector<SafeAreaAdjustment> rules) {
        r->gameObject()->SetActive(false);
        r->gameObject()->AddComponent<SafeAreaAdjuster>()->m_Adjustments = std::move(rules);
        r->gameObject()->SetActive(true);
    }
    static engine::Text* Label(RectTransform* parent, const std::string& text, int size) {
        auto* t = Stretch("Label", parent, {0, 0}, {1, 1}, {0.5f, 0.5f})
                      ->gameObject()
                      ->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(size);
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        return t;
    }
    // Rounds the wanted channel to 0..255 and accepts 8 either way: 0.95 becomes 242, so 234 to
    // 250 pass. Alpha is not compared.
    static bool Near(SDL_Color c, const Color& want) {
        auto close = [](Uint8 got, float w) { return std::abs(got - static_cast<int>(w * 255 + 0.5f)) <= 8; };
        return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
    }
};

// A chapter-style list of 1,000 rows under a header that the safe area pushes below the notch.
TEST_F(ListScreenshotTest, RecyclingListOnTheNotchedPhone) {
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* header = Stretch("Header", canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1});
    header->SetSizeDelta({0, 160});
    header->gameObject()->AddComponent<engine::Image>()->SetColor(kHeader);
    Label(header, "CHAPTERS", 60);
    Adjust(header, {{true, A::Target::PositionY, A::Action::Minus, A::Area::TopArea}});

    RectTransform* view = Stretch("List", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f});
    view->SetOffsetMin({20, 20});
    // The top inset of 180 is the header's 160 plus a gap of 20. Both rects are then moved down by
    // the same top area, so the gap survives the notch.
    view->SetOffsetMax({-20, -180});
    view->gameObject()->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 1});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    Adjust(view, {{true, A::Target::TopAnchor, A::Action::Plus, A::Area::TopArea},
                  {true, A::Target::BottomAnchor, A::Action::Plus, A::Area::BottomArea}});

    RectTransform* row = Stretch("Row", canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1});
    row->SetSizeDelta({-20, 120});
    row->gameObject()->AddComponent<engine::Image>();
    Label(row, "", 44);
    // The template is only a source for row views, so it stays inactive and does not show on the
    // canvas itself.
    row->gameObject()->SetActive(false);

    RectTransform* content = scroll_kit::AddScrollView(view, true).content;
    auto* list = view->gameObject()->AddComponent<RecyclingScrollView>();
    list->contentRect = content;
    list->viewPort = view;
    list->rowTemplate = row;
    list->itemSpacing = 8;
    list->topBorder = 10;
    // View k shows data row topDataIndex + k. Colour follows the data index and not the view, so a
    // recycled view has to be repainted whenever it changes row.
    auto refill = [list] {
        for (std::size_t k = 0; k < list->scrollItems.size(); ++k) {
            const int index = list->topDataIndex + static_cast<int>(k);
            engine::GameObject* go = list->scrollItems[k]->gameObject();
            go->GetComponent<engine::Image>()->SetColor(index % 2 ? kRowB : kRowA);
            go->GetComponentInChildren<engine::Text>()->SetText("Chapter " + std::to_string(index + 1));
        }
    };
    list->OnItemShift.AddListener(refill);
    // AddScrollView left the view inactive. It is woken only now, with the content, viewport,
    // template and spacing all assigned.
    view->gameObject()->SetActive(true);
    Step();
    list->SetDataCount(1000, true);
    // Setting the count does not raise OnItemShift, so the first rows are filled by hand.
    refill();
    Step();
    for (int i = 1; i <= 40; ++i) {  // down to row 500 in steps
        // A row and its spacing take 128, after a top border of 10. The last step gives 10 + 128 *
        // 500 = 64010, which puts the top of row 500 at the top of the view; each step moves 1600,
        // or 12.5 rows.
        content->SetAnchoredPosition({0, 10 + 128.0f * 500 * static_cast<float>(i) / 40});
        Step();
    }
    Step(2);
    EXPECT_EQ(list->topDataIndex, 500);
    EXPECT_EQ(static_cast<int>(list->scrollItems.size()), list->requiredCount());
    // The content still holds only the required views after 500 rows have passed, so the views
    // were reused and not added to.
    EXPECT_EQ(content->childCount(), list->requiredCount());

    app::OffscreenTarget target(540, 1170);
    ASSERT_TRUE(target.ok());
    target.Draw();
    const std::string out = KLONDERS_TEST_OUT;
    std::filesystem::create_directories(out);
    EXPECT_TRUE(target.SavePng(out + "/ui_recycling_list_notched.png"));

    // The notch takes the top 90 screen pixels (45 here) in the middle 300 (150 here); the header
    // starts below the whole unsafe strip.
    EXPECT_TRUE(Near(target.PixelAt(270, 20), Color::black()));
    // Beside the notch but still within the 45-pixel strip, so the background must show here; ten
    // pixels lower, at 50, the header has begun.
    EXPECT_TRUE(Near(target.PixelAt(60, 40), kBackground));
    EXPECT_TRUE(Near(target.PixelAt(60, 50), kHeader));
    // Rows fill the list; the first shown is chapter 501 (index 500, the first colour).
    int rowPixels = 0;
    // Takes 100 samples down a column near the left edge, away from the centred labels. The gaps
    // between rows and the space below the list match neither colour, so the count is asked to
    // pass 60 and not to reach 100.
    for (int y = 150; y < 1150; y += 10)
        if (Near(target.PixelAt(40, y), kRowA) || Near(target.PixelAt(40, y), kRowB)) ++rowPixels;
    EXPECT_GT(rowPixels, 60);
}

}  // namespace

#endif

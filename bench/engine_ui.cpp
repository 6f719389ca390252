// UI costs: pointer raycasts among many targets, the draw-list build they use, list layout, and
// building and destroying lists of 100, 1,000 and 10,000 rows (the growth shows the cost per row).
#include <malloc.h>

#include <benchmark/benchmark.h>

#include <string>

#include "Anchors.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "engine/input/Screen.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* go = GameObject::CreateWith<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

Canvas* FreshCanvas() {
    Engine::ResetForTests();
    UiSystem::Install();
    Screen::SetSize(1080, 1920);
    auto* go = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    return canvas;
}

// 500 images: 20 panels of 25 cells, each cell 40 x 40, spread over the screen.
Canvas* BuildRaycastScene() {
    Canvas* canvas = FreshCanvas();
    for (int p = 0; p < 20; ++p) {
        RectTransform* panel = MakeRect(
            "panel" + std::to_string(p), canvas->transform(),
            {-400.0f + 200.0f * static_cast<float>(p % 5), -700.0f + 350.0f * static_cast<float>(p / 5)},
            {200, 200});
        for (int c = 0; c < 25; ++c) {
            RectTransform* cell = MakeRect(
                "cell", panel,
                {-80.0f + 40.0f * static_cast<float>(c % 5), -80.0f + 40.0f * static_cast<float>(c / 5)},
                {36, 36});
            cell->gameObject()->AddComponent<Image>();
        }
    }
    Canvas::ForceUpdateCanvases();
    return canvas;
}

void BM_Raycast500_Miss(benchmark::State& state) {
    BuildRaycastScene();
    const Vector2 empty{5, 5};  // under nothing: every target is tested
    for (auto _ : state) benchmark::DoNotOptimize(Canvas::RaycastTop(empty));
    Engine::ResetForTests();
}
BENCHMARK(BM_Raycast500_Miss);

void BM_Raycast500_BottomTarget(benchmark::State& state) {
    BuildRaycastScene();
    // The first cell of the first panel: drawn first, so found last.
    const Vector2 first{540 - 400 - 80, 960 - 700 - 80};
    if (Canvas::RaycastTop(first).gameObject == nullptr) state.SkipWithError("no hit");
    for (auto _ : state) benchmark::DoNotOptimize(Canvas::RaycastTop(first));
    Engine::ResetForTests();
}
BENCHMARK(BM_Raycast500_BottomTarget);

// The per-frame update of the draw and raycast lists for the same 500 images, nothing changed.
void BM_CanvasUpdate500(benchmark::State& state) {
    BuildRaycastScene();
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    Engine::ResetForTests();
}
BENCHMARK(BM_CanvasUpdate500);

// The same with one counter's text changed every frame (a label sized to its text, as the HUD's
// coin and score counters are, so its rect moves too).
void BM_CanvasUpdate500OneText(benchmark::State& state) {
    Canvas* canvas = BuildRaycastScene();
    static FixedWidthFontMetrics fixed(0.5f, 1.0f);
    FontMetrics::SetDefault(&fixed);
    RectTransform* label = MakeRect("counter", canvas->transform(), {0, 800}, {100, 40});
    auto* text = label->gameObject()->AddComponent<Text>();
    label->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    int n = 0;
    for (auto _ : state) {
        text->SetText(std::to_string(n++ % 2 ? 100 : 99));
        Canvas::ForceUpdateCanvases();
    }
    FontMetrics::SetDefault(nullptr);
    Engine::ResetForTests();
}
BENCHMARK(BM_CanvasUpdate500OneText);

// A 100-row vertical list (padding, spacing, controlled widths and heights), each row an image with
// a layout element and a text child; one full rebuild.
void BM_VerticalList100Layout(benchmark::State& state) {
    Canvas* canvas = FreshCanvas();
    static FixedWidthFontMetrics fixed(0.5f, 1.0f);
    FontMetrics::SetDefault(&fixed);
    RectTransform* list = MakeRect("list", canvas->transform(), {}, {600, 8000});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 10, 10});
    group->SetSpacing(4);
    group->SetChildForceExpandHeight(false);
    for (int i = 0; i < 100; ++i) {
        RectTransform* row = MakeRect("row", list, {}, {100, 100});
        row->gameObject()->AddComponent<Image>();
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(
            60.0f + static_cast<float>(i % 3) * 10.0f);
        RectTransform* label = MakeRect("label", row, {}, {});
        label->SetAnchorMin({0, 0});
        label->SetAnchorMax({1, 1});
        label->gameObject()->AddComponent<Text>()->SetText("Row " + std::to_string(i));
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    bool flip = false;
    for (auto _ : state) {
        // Alternate the width so every pass really moves and resizes the rows.
        flip = !flip;
        list->SetSizeDelta({flip ? 600.0f : 640.0f, 8000});
        LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    }
    FontMetrics::SetDefault(nullptr);
    Engine::ResetForTests();
}
BENCHMARK(BM_VerticalList100Layout);

// A list of N rows as the shop and the quest screens build theirs (an image, a layout element and
// a text label each), laid out and drawn once, then destroyed with its screen.
void BM_ListBuildDestroy(benchmark::State& state) {
    Canvas* canvas = FreshCanvas();
    static FixedWidthFontMetrics fixed(0.5f, 1.0f);
    FontMetrics::SetDefault(&fixed);
    const int rows = static_cast<int>(state.range(0));
    double bytes = 0;  // heap and pooled objects in use while the list stands, summed over the iterations
    for (auto _ : state) {
        const std::size_t before = ::mallinfo2().uordblks + detail::PooledObjectBytes();
        RectTransform* list = MakeRect("list", canvas->transform(), {}, {600, 100});
        auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(4);
        group->SetChildForceExpandHeight(false);
        for (int i = 0; i < rows; ++i) {
            RectTransform* row = MakeRect("row", list, {}, {100, 100});
            row->gameObject()->AddComponent<Image>();
            row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(60.0f);
            RectTransform* label = MakeRect("label", row, {}, {});
            label->SetAnchorMin({0, 0});
            label->SetAnchorMax({1, 1});
            label->gameObject()->AddComponent<Text>()->SetText("Row " + std::to_string(i));
        }
        Canvas::ForceUpdateCanvases();
        bytes += static_cast<double>(::mallinfo2().uordblks + detail::PooledObjectBytes()) -
                 static_cast<double>(before);
        Object::DestroyImmediate(list->gameObject());
        Engine::StepFrames(1);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["bytes/row"] = bytes / static_cast<double>(state.iterations()) / rows;
    FontMetrics::SetDefault(nullptr);
    Engine::ResetForTests();
}
BENCHMARK(BM_ListBuildDestroy)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
const bool kListSweep = bench::Sweep("BM_ListBuildDestroy");

}  // namespace

BENCH_ANCHORED_MAIN()

// One frame of a recycling list while it scrolls: the content moves by a row and a half a frame,
// the list moves views from end to end and the owner refills the moved ones. The figure should
// not grow with the row count.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/RecyclingScrollView.h"

using namespace engine;

namespace {

// Both anchors and the pivot sit at the top centre, so an anchored y of 0 puts the rect's top edge
// on its parent's top edge. As the two anchors are one point, the size delta is the rect's own
// size.
RectTransform* TopRect(const std::string& name, Transform* parent, Vector2 size) {
    auto* go = GameObject::CreateWith<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta(size);
    return rt;
}

void ScrollingFrame(benchmark::State& state) {
    // The benchmark library calls this function several times, for each row count and while it
    // settles on an iteration count, so each call builds its scene from a reset engine.
    Engine::ResetForTests();
    UiSystem::Install();
    Screen::SetSize(1080, 1920);
    FixedWidthFontMetrics font{0.5f, 1.0f};
    FontMetrics::SetDefault(&font);
    auto* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();

    auto* viewObject = GameObject::CreateWith<RectTransform>("List");
    auto* view = static_cast<RectTransform*>(viewObject->transform());
    view->SetParent(canvasObject->transform(), false);
    view->SetSizeDelta({900, 1500});
    viewObject->AddComponent<Image>();
    RectTransform* content = TopRect("Content", view, {900, 0});
    RectTransform* row = TopRect("Row", canvasObject->transform(), {880, 120});
    row->gameObject()->AddComponent<Image>();
    TopRect("Label", row, {800, 100})->gameObject()->AddComponent<Text>();
    row->gameObject()->SetActive(false);

    // Kept inactive until the content, viewport and template fields are set, so that activation
    // finds them all in place.
    viewObject->SetActive(false);
    auto* scroll = viewObject->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    auto* list = viewObject->AddComponent<RecyclingScrollView>();
    list->contentRect = content;
    list->viewPort = view;
    list->rowTemplate = row;
    // The owner refills the view that moved: the last after a move toward the end, else the first.
    auto fill = [](RectTransform* rt, int index) {
        rt->gameObject()->GetComponentInChildren<Text>()->SetText("Row " + std::to_string(index));
    };
    list->OnTopItemShift.AddListener(
        [list, fill] { fill(list->scrollItems.back().get(), list->botDataIndex); });
    list->OnBotItemShift.AddListener(
        [list, fill] { fill(list->scrollItems.front().get(), list->topDataIndex); });
    viewObject->SetActive(true);
    // One frame runs before the rows are set and one after, which keeps the set-up and the first
    // fill out of the timed loop.
    Engine::StepFrames(1, 1 / 60.0f);
    const int rows = static_cast<int>(state.range(0));
    list->SetDataCount(rows, true);
    Engine::StepFrames(1, 1 / 60.0f);

    // The furthest offset that still fills the 1500-high viewport. A content height of 12000 would
    // give 10500: 57 steps of 183 reach 10431, and the next, 10614, starts again at the top.
    const float end = content->rect().height - 1500;
    float y = 0;
    for (auto _ : state) {
        y += 183;
        if (y > end) {
            // The jump back to the top passes over many rows at once, so it and the frame that
            // settles it are not timed.
            state.PauseTiming();
            y = 0;
            content->SetAnchoredPosition({0, 0});
            Engine::StepFrames(1, 1 / 60.0f);
            state.ResumeTiming();
        }
        content->SetAnchoredPosition({0, y});
        Engine::StepFrames(1, 1 / 60.0f);
    }
    state.counters["views"] = static_cast<double>(list->scrollItems.size());
    // The default metrics point at the local font, so they must be cleared before this function
    // returns.
    FontMetrics::SetDefault(nullptr);
    Engine::ResetForTests();
}

}  // namespace

BENCHMARK(ScrollingFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

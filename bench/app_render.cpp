// The app's costs, run by hand: one frame drawn by the software renderer (200 sprites and a
// 60-element UI), and headless frames of the boot.
#include <benchmark/benchmark.h>

#include <string>

#include "assembly/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "render/OffscreenTarget.h"
#include "shell/DesignDataLoader.h"

namespace {

using namespace engine;

void Fresh() {
    Engine::ResetForTests();
    Log::SetEchoToStderr(false);
    UiSystem::Install();
    Screen::SetSize(1080, 1920);
    Camera::SetScreenSize(1080, 1920);
}

void BuildBusyScene() {
    SortingLayers::Set({"Background", "Default", "Characters", "Effects"});
    static Sprite sprites[4];
    const char* layers[] = {"Background", "Default", "Characters", "Effects"};
    for (int i = 0; i < 4; ++i) {
        sprites[i].id = "bench_" + std::to_string(i);
        sprites[i].size = {0.8f + 0.2f * static_cast<float>(i), 1.0f};
        sprites[i].color =
            Color(0.2f + 0.2f * static_cast<float>(i), 0.5f, 0.8f - 0.15f * static_cast<float>(i), 1);
        sprites[i].label = "Bench " + std::to_string(i);
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Sprite " + std::to_string(i));
        go->transform()->SetPosition(
            {-4.5f + static_cast<float>(i % 10), -8.5f + static_cast<float>(i / 10) * 0.9f, 0});
        go->transform()->Rotate(static_cast<float>(i * 7 % 30));
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(&sprites[i % 4]);
        r->sortingLayerName = layers[i % 4];
        r->flipX = i % 3 == 0;
    }
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::CreateWith<RectTransform>("UI " + std::to_string(i));
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetParent(canvas->transform(), false);
        rt->SetAnchoredPosition(
            {-400.0f + static_cast<float>(i % 5) * 200, -800.0f + static_cast<float>(i / 5) * 140});
        rt->SetSizeDelta({180, 110});
        if (i % 3 == 0) {
            auto* t = go->AddComponent<Text>();
            t->SetText("Label <color=#ffd060>" + std::to_string(i) + "</color>");
            t->SetFontSize(32);
        } else {
            auto* img = go->AddComponent<Image>();
            img->SetColor(Color(0.3f, 0.6f, 0.4f, 0.8f));
            if (i % 3 == 2) {
                img->SetType(Image::Type::Filled);
                img->SetFillMethod(i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal);
                img->SetFillAmount(0.6f);
            }
        }
    }
}

void BM_DrawFrame200Sprites60Ui(benchmark::State& state) {
    Fresh();
    BuildBusyScene();
    Engine::StepFrames(2);
    app::OffscreenTarget target(540, 960);
    target.Draw();  // warm the glyph cache
    for (auto _ : state) {
        target.Draw();
        benchmark::ClobberMemory();
    }
    const auto& s = target.sceneRenderer()->stats();
    state.counters["sprites"] = s.worldDrawn;
    state.counters["ui"] = s.uiDrawn;
    state.counters["glyphs"] = s.glyphs;
    Engine::ResetForTests();
}
BENCHMARK(BM_DrawFrame200Sprites60Ui)->Unit(benchmark::kMillisecond);

// Headless frames of the boot from "Initialization" (title, then the tutorial stage's scenes):
// the engine and the platform's pump, no drawing.
void BM_HeadlessBootFrame(benchmark::State& state) {
    Fresh();
    platform::Platform::InstallTestDoubles("/tmp/klonders-bench");
    engine::DataRegistry::Main().Reset();
    app::DesignDataLoader::LoadAll(DataRegistry::DesignDataDir(), DataRegistry::Main());
    if (!Game::RegisterScenes()) {
        state.SkipWithError("the game's scenes could not be built");
        return;
    }
    Game::Boot();
    for (auto _ : state) {
        Engine::Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());  // items/s = frames/s
    Engine::ResetForTests();
    platform::Platform::Reset();
}
BENCHMARK(BM_HeadlessBootFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Builds the objects of the initialization scene: a loading overlay, a toast, the ad components
 * and a row of manager objects, filled from SceneData. BuildInitialization runs once from top to
 * bottom and calls the other builders on its way. Each builder creates its GameObjects, adds
 * components and then writes pointers and settings into the components' public fields. Nothing is
 * kept in this code afterwards; the components hold the result.
 */
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "assembly/scenes/SideProgression.h"
#include "core/items/Inventory.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/settings/GlobalSettings.h"
#include "economy/EnergyManager.h"
#include "economy/SkipTicketSystem.h"
#include "engine/animation/Animator.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "flow/Initializer.h"
#include "flow/SceneLoaderMain.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "hub/FeatureGate.h"
#include "platform/Platform.h"
#include "progression/AutoLootManager.h"
#include "progression/CatSystem.h"
#include "progression/DailyQuestManager.h"
#include "services/AdMobManager.h"
#include "services/IronSourceInitializer.h"
#include "services/RemoteConfigManager.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/UIManager.h"

namespace Scenes {

namespace {

// Overlay and toast sit above every scene's canvases.
constexpr int kLoadingSortingOrder = 1000;
// Higher than the loading screen's order, so a toast still shows while the overlay covers
// everything else.
constexpr int kNotifSortingOrder = 1100;

// LoadingScreen sits on the canvas object, which stays active, while the panel under it starts
// switched off. The component can therefore bring the panel up itself.
void BuildLoadingScreen() {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Loading Screen", kLoadingSortingOrder);
    auto* loading = canvas->gameObject()->AddComponent<LoadingScreen>();

    engine::RectTransform* panel = SceneUi::MakeStretched("Panel", canvas->transform());
    // A raycast target over the whole screen: while it is up nothing below takes a touch.
    engine::Image* overlay =
        SceneUi::AddImage(SceneUi::MakeStretched("Overlay", panel), {0.05f, 0.05f, 0.08f, 1}, true);

    // The bar and its text share this parent, so switching one object shows or hides both; their
    // offsets of +30 and -30 put the text under the bar.
    engine::RectTransform* bar = SceneUi::MakeRect("Loading Bar", panel, {0.5f, 0.25f}, {0, 0}, {800, 120});
    engine::RectTransform* barBack = SceneUi::MakeRect("Bar Back", bar, {0.5f, 0.5f}, {0, 30}, {800, 40});
    SceneUi::AddImage(barBack, {0.2f, 0.2f, 0.25f, 1}, false);
    engine::Image* progress =
        SceneUi::AddImage(SceneUi::MakeStretched("Progress", barBack), {0.3f, 0.8f, 0.4f, 1}, false);
    // The fill amount only crops an image of the Filled type. At 0 nothing of the green strip is
    // drawn, at 0.5 half of the bar's width is.
    progress->SetType(engine::Image::Type::Filled);
    progress->SetFillMethod(engine::Image::FillMethod::Horizontal);
    progress->SetFillAmount(0);
    engine::Text* text =
        SceneUi::AddLabel(SceneUi::MakeRect("Loading Text", bar, {0.5f, 0.5f}, {0, -30}, {800, 50}), "", 36);

    loading->panel = panel->gameObject();
    loading->loadingOverlay = overlay;
    loading->loadingBar = bar->gameObject();
    loading->loadingProgress = progress;
    loading->loadingText = text;
    // The bar has its own switch besides the panel's. Activating the panel alone gives a bare
    // overlay; the bar has to be activated as well to be seen.
    bar->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(false);
}

void BuildNotif() {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Notif", kNotifSortingOrder);
    auto* notif = canvas->gameObject()->AddComponent<Notif>();
    auto* animator = canvas->gameObject()->AddComponent<engine::Animator>();
    animator->SetController("notif");

    // Hung from the top edge, so that it hides above it on a screen of any height until
    // "visible" slides it in.
    engine::RectTransform* top =
        SceneUi::MakeRect("Toast Anchor", canvas->transform(), {0.5f, 1.0f}, {0, 0}, {0, 0});
    // The anchor has no size, so the offset counts from the screen's top edge. With a centred
    // pivot, a toast 140 high at 140 has its lower edge 70 above the screen.
    engine::RectTransform* toast = SceneUi::MakeRect("Toast", top, {0.5f, 0.5f}, {0, 140}, {900, 140});
    SceneUi::AddImage(toast, {0.1f, 0.1f, 0.12f, 0.9f}, false);
    engine::Text* text = SceneUi::AddLabel(SceneUi::MakeStretched("Notif Text", toast), "", 40);

    notif->notifAnimator = animator;
    notif->notifText = text;
}

}  // namespace

// Both ad components share one object, so they live and are destroyed together.
void BuildAdverts() {
    auto* ads = engine::GameObject::Create("Ads Manager");
    ads->AddComponent<AdMobManager>();
    ads->AddComponent<IronSourceInitializer>()->appKey = platform::Platform::Settings().adsAppKey;
}

void BuildInitialization(engine::Scene) {
    const SceneData& data = SceneData::Main();
    // Missing data is logged but does not stop the build: the managers are still created, with
    // whatever lists the data object holds.
    if (!data.loaded())
        engine::Log::Error("Initialization: the design data is not loaded; the scenes will be empty");

    auto* loaderObject = engine::GameObject::Create("Scene Loader");
    // Fields are assigned after AddComponent returns, here and for the managers below, so whatever
    // a component does while it is being added sees the defaults.
    auto* loader = loaderObject->AddComponent<SceneLoaderMain>();
    loader->containerSceneName = CONTAINER_SCENE_NAME;
    // The one event system, kept and dropped together with the loader.
    loaderObject->AddComponent<engine::EventSystem>();

    engine::GameObject::Create("Game Manager")->AddComponent<GameManager>();

    BuildLoadingScreen();
    BuildNotif();
    BuildAdverts();

    auto* inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
    inventory->itemsList = data.items.ItemsList();
    inventory->energyItem = data.items.EnergyItem();

    auto* roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
    // The roster receives the pointers that SceneData holds, not copies, in the order of the data.
    for (const auto& klonder : data.klonders) roster->characters.push_back(klonder.get());
    roster->levelCap = data.klonderLevelCap;
    roster->costCurves = data.klonderCostCurves;
    engine::GameObject::Create("Energy Manager")->AddComponent<EnergyManager>();
    engine::GameObject::Create("Skip Ticket System")->AddComponent<SkipTicketSystem>();
    engine::GameObject::Create("Remote Config Manager")->AddComponent<RemoteConfigManager>();
    engine::GameObject::Create("UI Manager")->AddComponent<UIManager>()->rewardPreviewScreen =
        engine::Template(REWARD_PREVIEW_TEMPLATE);

    engine::GameObject::Create("Global Settings")->AddComponent<GlobalSettings>();

    // The campaign's progress, derived from the store at its start and on every hub load.
    data.campaign.Fill(*engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>());
    BuildSideProgression(data);

    // Every fighter's death is announced here (analytics, achievements, the stage's listeners).
    engine::GameObject::Create("Game Event Manager")->AddComponent<GameEventManager>();
    auto* triangle = engine::GameObject::Create("Weakness Triangle")->AddComponent<WeaknessTriangle>();
    triangle->TakeLooks(engine::DataRegistry::Main());

    // Created last, so the managers and screens above already exist when this component is added.
    auto* initializer = engine::GameObject::Create("Initializer")->AddComponent<Initializer>();
    initializer->ftuxStageInfo = data.ftuxStage;
}

}  // namespace Scenes

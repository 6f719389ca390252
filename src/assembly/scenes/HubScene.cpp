/*
 * Builds the hub scene in code: the world map with its camera, the main canvas with its panels,
 * bar and header, and a blocker on a canvas of its own. Controllers such as OverworldMenu,
 * PlayMenu and MainMenuHeader get their widgets through fields, and many buttons call them by
 * method name, so renaming such a method means changing the string here too. Children of the
 * canvas are made in drawing order, later ones over earlier ones. Some steps also need objects
 * made by earlier ones, so moving a call can change both looks and behaviour.
 */
#include <string>
#include <utility>

#include "assembly/scenes/AchievementScreens.h"
#include "assembly/scenes/DispatchScreens.h"
#include "assembly/scenes/HubAdverts.h"
#include "assembly/scenes/KlonderScreens.h"
#include "assembly/scenes/PetScreens.h"
#include "assembly/scenes/QuestScreens.h"
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "assembly/scenes/SideProgression.h"
#include "core/settings/GlobalConstants.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/EnergySystemMenu.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/FeatureGate.h"
#include "hub/HeaderController.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverWorldBlocker.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "hub/PlayModeButton.h"
#include "hub/ScrollableOverworld.h"
#include "hub/StarsOverworldDisplay.h"
#include "menus/RatingScreen.h"
#include "progression/DispatchMenu.h"
#include "ui/screens/Back.h"
#include "ui/screens/BackButtonHandler.h"
#include "ui/screens/PanelsManager.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

const Color kBarColor{0.1f, 0.18f, 0.14f, 1};
const Color kPressedColor{0.35f, 0.6f, 0.4f, 1};
const Color kLockedColor{0.22f, 0.22f, 0.25f, 1};
const Color kDotColor{0.9f, 0.15f, 0.15f, 1};
const Color kPanelColor{0.05f, 0.08f, 0.12f, 0.9f};

// The map: regions stacked upwards from y = -5 to 15 world units, seen 10 units high.
constexpr float kMapMinY = -5, kMapMaxY = 15;
// An orthographic size is half the height of the view, so 5 shows 10 units.
constexpr float kCameraSize = 5;

// Makes the camera and the map as world objects outside the canvas, then hands both to `scroll`
// with the map's lower and upper edges.
void BuildMap(ScrollableOverworld* scroll) {
    GameObject* cameraObject = GameObject::Create("Overworld Camera");
    // Centred on y = 0 with 5 units each way, the view starts at -5 to 5: the bottom of the map,
    // showing the first two regions.
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    GameObject* map = GameObject::Create("Overworld Map");
    const Color regions[] = {
        {0.2f, 0.42f, 0.25f, 1}, {0.3f, 0.36f, 0.2f, 1}, {0.22f, 0.3f, 0.4f, 1}, {0.36f, 0.3f, 0.36f, 1}};
    for (int i = 0; i < 4; ++i) {
        GameObject* region = GameObject::Create("Map Region " + std::to_string(i + 1));
        region->transform()->SetParent(map->transform(), false);
        // Each region is 5 high and placed by its centre: -2.5, 2.5, 7.5 and 12.5. The last one
        // ends at 15, which is kMapMaxY, so a change in the number of regions needs a new limit as
        // well as a new loop bound.
        region->transform()->SetLocalPosition({0, kMapMinY + 2.5f + 5.0f * i, 0});
        auto* sprite = region->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("white_square");
        sprite->drawMode = engine::SpriteDrawMode::Tiled;
        sprite->SetSize({12, 5});
        sprite->color = regions[i];
    }
    scroll->overworldCamera = camera;
    scroll->overworld = map->transform();
    scroll->minY = kMapMinY;
    scroll->maxY = kMapMaxY;
}

// Adds one look of a bar button, a picture with a label stretched over the button. The look is
// returned active, so the caller or a controller has to hide the ones that should not show.
GameObject* AddLook(engine::RectTransform* button, const std::string& name, Color color,
                    const std::string& term, bool locked = false) {
    engine::RectTransform* rect = SceneUi::MakeStretched(name, button);
    SceneUi::AddImage(rect, color, false);
    SceneUi::AddTermLabel(SceneUi::MakeStretched(name + " Label", rect), term, 34,
                          locked ? Color{0.6f, 0.6f, 0.6f, 1} : Color::white());
    if (locked) {
        engine::RectTransform* lock = SceneUi::MakeRect(name + " Lock", rect, {0.5f, 0}, {0, 26}, {150, 36});
        SceneUi::AddTermLabel(lock, LocalizationTermConstants::LOCKED, 26, {0.9f, 0.5f, 0.4f, 1});
    }
    return rect->gameObject();
}

// Adds the notification dot in the button's top right corner, 6 to 42 units in from both edges. It
// stays hidden until a controller that was given the dot turns it on.
GameObject* AddDot(engine::RectTransform* button, const std::string& name) {
    engine::RectTransform* dot = SceneUi::MakeRect(name, button, {1, 1}, {-24, -24}, {36, 36});
    SceneUi::AddImage(dot, kDotColor, false);
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

// A bar button: its click area, its normal and pressed looks, a locked look when gated, and a dot.
struct BarButton {
    // `locked` stays null for a button that is not gated, so test it before use.
    engine::Button* button = nullptr;
    GameObject *normal = nullptr, *pressed = nullptr, *locked = nullptr, *dot = nullptr;
};

// The looks are stacked in the order normal, pressed, locked, and the dot comes last so that it
// shows over whichever look is active. All the looks are left on here.
BarButton AddBarButton(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size, const std::string& term, bool gated) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, parent, anchor, position, size);
    // Fully transparent: it is there to take taps over the whole rectangle, so the button works
    // the same whichever look is showing.
    engine::Image* area = SceneUi::AddImage(rect, {0, 0, 0, 0}, true);
    BarButton b;
    b.button = rect->gameObject()->AddComponent<engine::Button>();
    b.button->targetGraphic = area;
    b.normal = AddLook(rect, name + " Normal", kBarColor, term);
    b.pressed = AddLook(rect, name + " Pressed", kPressedColor, term);
    if (gated) b.locked = AddLook(rect, name + " Locked", kLockedColor, term, true);
    b.dot = AddDot(rect, name + " Notif");
    return b;
}

// `method` is looked up on the menu by its name, so the compiler does not catch a misspelt one.
// The lock mark is made active, and PlayModeButton gets it to switch.
PlayModeButton* AddModeButton(PlayMenu* menu, engine::Transform* parent, const std::string& name, float y,
                              const std::string& caption, const char* method) {
    engine::Button* button = AddButton(parent, name, {0.5f, 0.5f}, {0, y}, {620, 170}, caption, true);
    button->onClick.AddPersistentCall(menu, method);
    auto* mode = button->gameObject()->AddComponent<PlayModeButton>();
    engine::RectTransform* lock =
        SceneUi::MakeRect(name + " Lock", button->transform(), {1, 0.5f}, {-60, 0}, {90, 90});
    SceneUi::AddImage(lock, kLockedColor, false);
    SceneUi::AddLabel(SceneUi::MakeStretched(name + " Lock Label", lock), "X", 44);
    mode->_lockObject = lock->gameObject();
    return mode;
}

// The rating screen over the hub: five stars, then the store or the feedback mail. Submit takes
// taps once a star is picked.
GameObject* MakeRatingScreen(engine::Transform* parent) {
    // Runs each time the menu's ratingPrefab is called and builds a new screen, which Submit or
    // Later destroys again.
    engine::RectTransform* root = SceneUi::MakeStretched("Rating Screen", parent);
    SceneUi::AddImage(root, kPanelColor, true);
    auto* rating = root->gameObject()->AddComponent<RatingScreen>();
    SceneUi::AddTermLabel(SceneUi::MakeRect("Rating Title", root, {0.5f, 0.68f}, {0, 0}, {1000, 260}),
                          "RATE_US", 64);
    Ref<RatingScreen> ratingRef = rating;
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "Rating Star " + std::to_string(i);
        // The offsets run -340, -170, 0, 170 and 340, so star 3 stands in the middle.
        engine::Button* star =
            AddButton(root, name, {0.5f, 0.55f}, {(i - 3) * 170.0f, 0}, {140, 140}, std::to_string(i), false);
        engine::RectTransform* lit =
            SceneUi::MakeRect(name + " Lit", star->transform(), {0.5f, 0}, {0, 16}, {100, 16});
        SceneUi::AddImage(lit, {1, 0.85f, 0.3f, 1}, false);
        // Pushed in star order, so the marker of star i is at index i - 1.
        rating->enabledStars.push_back(lit->gameObject());
        star->onClick.AddListener([ratingRef, i] {
            if (ratingRef) ratingRef->Rate(i);
        });
    }
    Ref<GameObject> rootRef = root->gameObject();
    rating->submitButton =
        AddButton(root, "Rating Submit Button", {0.5f, 0.4f}, {0, 0}, {460, 140}, "SUBMIT", true);
    rating->submitButton->onClick.AddListener([ratingRef, rootRef] {
        // A rate below 1 means that no star is picked yet, and the tap is ignored with the screen
        // left open.
        if (!ratingRef || ratingRef->rate < 1) return;
        // Must come before the Destroy below, because the rating component sits on the very object
        // being destroyed.
        ratingRef->DetermineRate();
        if (rootRef) engine::Object::Destroy(rootRef.get());
    });
    // Later closes the screen without calling DetermineRate, so a star picked before it has no
    // effect through this button.
    AddButton(root, "Rating Later Button", {0.5f, 0.3f}, {0, 0}, {460, 140}, "LATER", true)
        ->onClick.AddListener([rootRef] {
            if (rootRef) engine::Object::Destroy(rootRef.get());
        });
    // The five markers were made active, so the starting rate is applied once they are all in the
    // list. Otherwise the screen would open with every star lit.
    rating->Rate(rating->rate);
    return root->gameObject();
}

// The energy widget at the header's right: the count, and the time to the next point while
// refilling. Made after the header, so it shows over it as well as over the mode menu.
void BuildEnergyDisplay(engine::Transform* root) {
    engine::RectTransform* rect = SceneUi::MakeRect("Energy Display", root, {1, 1}, {-160, -90}, {280, 150});
    SceneUi::KeepInSafeArea(rect, SceneUi::SafeEdge::Top);
    // The component sits on the outer object and not on the panel it controls, so hiding the panel
    // does not switch the component off with it.
    auto* widget = rect->gameObject()->AddComponent<EnergySystemMenu>();
    engine::RectTransform* panel = SceneUi::MakeStretched("Energy Panel", rect);
    SceneUi::AddImage(panel, {0.05f, 0.1f, 0.08f, 0.85f}, false);
    SceneUi::AddTermLabel(SceneUi::MakeRect("Energy Caption", panel, {0.5f, 1}, {0, -26}, {260, 40}),
                          "ENERGY", 28, {0.8f, 0.8f, 0.8f, 1});
    widget->energyText =
        SceneUi::AddLabel(SceneUi::MakeRect("Energy Text", panel, {0.5f, 0.5f}, {0, 0}, {260, 60}), "", 46,
                          {0.55f, 0.95f, 0.55f, 1});
    // A child of the energy panel, so it disappears with it. It starts hidden and is meant to show
    // just while energy is refilling.
    engine::RectTransform* countdown =
        SceneUi::MakeRect("Energy Countdown Panel", panel, {0.5f, 0}, {0, 24}, {260, 40});
    widget->regenCountdownText =
        SceneUi::AddLabel(SceneUi::MakeStretched("Energy Countdown Text", countdown), "", 30);
    widget->countdownPanel = countdown->gameObject();
    widget->energyPanel = panel->gameObject();
    countdown->gameObject()->SetActive(false);
}

// Kept across scenes: a copy made by a later hub goes at once.
void BuildBlocker() {
    // Order 90 puts it over the hub's canvas at 0 and under the draw opening's at 95.
    engine::Canvas* canvas = SceneUi::MakeCanvas("Over World Blocker", 90);
    auto* blocker = canvas->gameObject()->AddComponent<OverWorldBlocker>();
    // The transparent panel swallows taps while active and lets them through while hidden. The
    // component is on the canvas, so it keeps working in both states.
    engine::RectTransform* panel = SceneUi::MakeStretched("Blocker Panel", canvas->transform());
    SceneUi::AddImage(panel, {0, 0, 0, 0}, true);
    blocker->blockerPanel = panel->gameObject();
    panel->gameObject()->SetActive(false);
}

// Joins the two conditions of a feature: the stage that must be complete and a screen that must
// exist.
FeatureGate Gate(const std::string& stageId, PanelsManager::Menu screen) {
    FeatureGate gate;
    gate.requiredCompleteStage = SceneData::Main().FindStage(stageId);
    // Tested when the gate is asked, not when it is made. The gates are set at the top of
    // BuildHub, before their screens are built, so a value taken at that time would be too early.
    gate.screenPresent = [screen] { return PanelsManager::IsRegistered(screen); };
    return gate;
}

}  // namespace

// Builds everything in one pass. The order of the calls decides what covers what on the canvas,
// and several calls use objects from the ones before.
void BuildHub(engine::Scene) {
    const HubGatesData& gates = HubGatesData::Current();
    BuildMap(GameObject::Create("Scrollable Overworld")->AddComponent<ScrollableOverworld>());

    engine::Canvas* canvas = SceneUi::MakeCanvas("Over World", 0);
    SceneUi::FitReference(canvas);
    engine::Transform* root = canvas->transform();
    auto* menu = canvas->gameObject()->AddComponent<OverworldMenu>();
    menu->tokenShopGate = Gate(gates.tokenShop, PanelsManager::Menu::TOKEN_SHOP);
    menu->premiumShopGate = Gate(gates.premiumShop, PanelsManager::Menu::PREMIUM_SHOP);
    menu->petsGate = Gate(gates.pets, PanelsManager::Menu::PET);
    menu->dailyQuestGate = Gate(gates.dailyQuests, PanelsManager::Menu::DAILY_QUEST);
    menu->ratingStageRequired = SceneData::Main().FindStage(gates.ratingStageRequired);
    // A function instead of a ready object: nothing of the rating screen exists until the menu
    // asks for it.
    menu->ratingPrefab = [](engine::Transform* parent) { return MakeRatingScreen(parent); };

    // The play panel: the mode menu, and the panel the chosen mode's list stands on.
    engine::RectTransform* playPanel = SceneUi::MakeStretched("Play Panel", root);
    // The mode menu comes before the story panel, so the chosen mode's list lies over it when both
    // are active.
    engine::RectTransform* modes = SceneUi::MakeStretched("Mode Menu", playPanel);
    engine::RectTransform* storyPanel = SceneUi::MakeStretched("Story Mode Panel", playPanel);

    // The counters and the side buttons at the top of the mode menu.
    engine::RectTransform* counters = SceneUi::MakeRect("Counters", modes, {0.5f, 1}, {0, -250}, {1080, 100});
    SceneUi::KeepInSafeArea(counters, SceneUi::SafeEdge::Top);
    menu->gemText =
        SceneUi::AddLabel(SceneUi::MakeRect("Gem Text", counters, {0.5f, 0.5f}, {-340, 0}, {300, 90}), "0",
                          48, {0.6f, 0.85f, 1, 1});
    menu->coinText =
        SceneUi::AddLabel(SceneUi::MakeRect("Coin Text", counters, {0.5f, 0.5f}, {0, 0}, {300, 90}), "0", 48,
                          {1, 0.85f, 0.3f, 1});
    // The caption is both part of the object's name and the term of its label. Its x has to match
    // the number it heads: -340 for gems, 0 for coins and 340 for stars.
    for (auto [caption, x] :
         {std::pair{"GEMS", -340.0f}, std::pair{"COINS", 0.0f}, std::pair{"STARS", 340.0f}})
        SceneUi::AddTermLabel(
            SceneUi::MakeRect(std::string(caption) + " Caption", counters, {0.5f, 1}, {x, 10}, {300, 40}),
            caption, 28, {0.8f, 0.8f, 0.8f, 1});
    auto* stars = counters->gameObject()->AddComponent<StarsOverworldDisplay>();
    stars->textStarsCount =
        SceneUi::AddLabel(SceneUi::MakeRect("Stars Text", counters, {0.5f, 0.5f}, {340, 0}, {300, 90}), "0",
                          48, {1, 1, 0.6f, 1});

    engine::RectTransform* side = SceneUi::MakeRect("Side Buttons", modes, {0.5f, 1}, {0, -380}, {1080, 130});
    SceneUi::KeepInSafeArea(side, SceneUi::SafeEdge::Top);
    // In the 1080 wide row, quests spans 20 to 280, dispatch 300 to 560 and settings 770 to 1050.
    BarButton quests = AddBarButton(side, "Quests Button", {0, 0.5f}, {150, 0}, {260, 110}, "QUESTS", true);
    quests.button->onClick.AddPersistentCall(menu, "ShowDailyQuest");
    menu->dailyQuestButton = quests.normal;
    menu->dailyQuestButton_Pressed = quests.pressed;
    menu->dailyQuestButton_Locked = quests.locked;
    menu->dailyQuestButtonNotif = quests.dot;
    // The quests button's look is not part of the bar's selection: the quest screen sets it.
    quests.pressed->SetActive(false);
    // Not gated, so there is no locked look. Only the dot is handed to the menu, and the normal
    // look simply stays on.
    BarButton dispatch =
        AddBarButton(side, "Dispatch Button", {0, 0.5f}, {430, 0}, {260, 110}, "DISPATCH", false);
    dispatch.button->onClick.AddPersistentCall(menu, "DispatchButtonClick");
    dispatch.pressed->SetActive(false);
    menu->dispatchNotif = dispatch.dot;
    engine::Button* settings = AddButton(side, "Settings Button", {1, 0.5f}, {-170, 0}, {280, 110},
                                         LocalizationTermConstants::SETTINGS, true);
    settings->onClick.AddPersistentCall(menu, "ShowSettingsScreen");
    // These three stand on the mode menu, not on the root, so they disappear with it when a mode's
    // list takes its place.
    BuildSkipTicketWidget(modes);
    BuildAdvertChain(modes);
    BuildBannerCarousel(modes);

    // Under the header, which names it and carries its back button.
    BuildSettingsPanel(root, SettingsPanelKind::Hub);
    BuildPremiumShop(root);
    BuildTokenShop(root);
    // Takes the normal look of the quests button, so the side buttons must be built first.
    BuildDailyQuestScreen(root, quests.normal);
    // Finds the quest panel by its object name, so this has to follow BuildDailyQuestScreen, and a
    // new name for that panel must be changed here too.
    BuildAchievementScreen(root, root->Find("Daily Quest Panel"));
    BuildPetScreen(root);
    BuildKlonderScreen(root);

    // The bottom bar.
    engine::RectTransform* bar = SceneUi::MakeRect("Bottom Bar", root, {0.5f, 0}, {0, 90}, {1080, 180});
    SceneUi::KeepInSafeArea(bar, SceneUi::SafeEdge::Bottom);
    SceneUi::AddImage(bar, kBarColor, true);
    // The last four members point at fields of the menu, so that one loop can fill them all.
    // `normal` and `pressed` are written without a test and must be set, while `locked` and `dot`
    // may be null.
    struct Slot {
        const char* name;
        const char* term;
        const char* click;
        bool gated;
        Ref<GameObject>*normal, *pressed, *locked, *dot;
    };
    // Left to right as on the bar. `gated` and a `locked` target belong together: a gated row
    // without one would get a locked look that the menu could not hide.
    const Slot slots[] = {
        {"Bar Play Button", "PLAY", "PlayButtonClick", false, &menu->playButton, &menu->playButton_Pressed,
         nullptr, nullptr},
        {"Klonders Button", "KLONDERS", "KlondersButtonClick", false, &menu->klondersButton,
         &menu->klondersButton_Pressed, nullptr, &menu->klonderButtonNotif},
        {"Token Shop Button", "VENDO_MACHINE", "TokenShopButtonClick", true, &menu->tokenShopButton,
         &menu->tokenShopButton_Pressed, &menu->tokenShopButton_Locked, &menu->tokenShopButtonNotif},
        {"Premium Shop Button", "PREMIUM_SHOP", "PremiumShopButtonClick", true, &menu->premiumShopButton,
         &menu->premiumShopButton_Pressed, &menu->premiumShopButton_Locked, &menu->premiumShopButtonNotif},
        {"Pets Button", "PETS", "PetsButtonClick", true, &menu->petsButton, &menu->petsButton_Pressed,
         &menu->petsButton_Locked, &menu->petsButtonNotif},
    };
    // Five buttons share the 1080 units, 216 each, with centres at 108, 324, 540, 756 and 972. The
    // width of 208 leaves a gap of 8. A sixth slot needs a new step and a new loop bound.
    for (int i = 0; i < 5; ++i) {
        const Slot& s = slots[i];
        BarButton b =
            AddBarButton(bar, s.name, {0, 0.5f}, {108.0f + 216.0f * i, 0}, {208, 170}, s.term, s.gated);
        b.button->onClick.AddPersistentCall(menu, s.click);
        *s.normal = b.normal;
        *s.pressed = b.pressed;
        if (s.locked) *s.locked = b.locked;
        // The play button gets a dot too, but with no field to hold it the dot stays hidden.
        if (s.dot) *s.dot = b.dot;
    }

    // The header over hub screens, with the on-screen back button (the back key presses it too).
    engine::RectTransform* header = SceneUi::MakeRect("Header", root, {0.5f, 1}, {0, -90}, {1080, 180});
    SceneUi::KeepInSafeArea(header, SceneUi::SafeEdge::Top);
    SceneUi::AddImage(header, kBarColor, true);
    engine::Text* title = SceneUi::AddLabel(
        SceneUi::MakeRect("Header Title", header, {0.5f, 0.5f}, {0, 0}, {600, 120}), "", 60);
    // Half transparent and 40 above the centre, for the title that HeaderController takes as the
    // past one.
    engine::Text* pastTitle =
        SceneUi::AddLabel(SceneUi::MakeRect("Header Past Title", header, {0.5f, 0.5f}, {0, 40}, {600, 60}),
                          "", 36, {1, 1, 1, 0.5f});
    engine::Button* backButton =
        AddButton(header, "Back Button", {0, 0.5f}, {140, 0}, {220, 110}, "BACK", true);
    // The button reaches the Back component by method name, and Back decides which screen is left.
    auto* back = backButton->gameObject()->AddComponent<Back>();
    backButton->onClick.AddPersistentCall(back, "InvokeTop");
    backButton->gameObject()->AddComponent<BackButtonHandler>();
    // On the canvas, which stays active while the header's own object is hidden.
    auto* controller = canvas->gameObject()->AddComponent<HeaderController>();
    controller->headerText = title;
    controller->pastHeaderText = pastTitle;
    controller->backButton = backButton;
    controller->rootPanel = header->gameObject();
    // Shares the header panel and the back button with HeaderController and also gets the bottom
    // bar and the settings button, so both components act on the same objects.
    auto* mainHeader = canvas->gameObject()->AddComponent<MainMenuHeader>();
    mainHeader->backButton = backButton;
    mainHeader->settingButton = settings;
    mainHeader->navigationHeaderRoot = header->gameObject();
    mainHeader->menu = bar->gameObject();
    mainHeader->headerController = controller;
    // The hub opens with the bottom bar and without the header. Hiding it here does not stop the
    // two controllers, which hold it by reference.
    header->gameObject()->SetActive(false);
    BuildEnergyDisplay(root);

    // The stage screens on the story mode panel; made first, so that their lists are filled when
    // the play menu reopens the last mode.
    BuildHubMenus(canvas, storyPanel);
    // Like the compact pet panel after it, made after the bar and the header so that it lies over
    // them.
    BuildQuickPicker(root);
    BuildCompactPetPanel(root);
    // Sits on the panel that it also holds as its root, and the registration below reads that
    // panel's active state as whether the menu is open.
    auto* play = playPanel->gameObject()->AddComponent<PlayMenu>();
    play->_playMenuPanelRoot = playPanel->gameObject();
    play->_menuPanelRoot = modes->gameObject();
    play->_storyModePanelRoot = storyPanel->gameObject();
    // The four mode buttons stand 220 apart, at 330, 110, -110 and -330. Being 170 high, they
    // leave gaps of 50.
    play->_storyButton = AddModeButton(play, modes, "Story Mode Button", 330, "STORY", "StoryModeClicked");
    play->_eventButton = AddModeButton(play, modes, "Event Mode Button", 110, "EVENT", "EventModeClicked");
    play->_dispatchButton =
        AddModeButton(play, modes, "Dispatch Mode Button", -110, "DISPATCH", "DispatchModeClicked");
    play->_endlessButton =
        AddModeButton(play, modes, "Endless Mode Button", -330, "ENDLESS", "EndlessModeClicked");
    // Filled by hand instead of through Gate, because the dispatch list is not asked for in
    // PanelsManager: its presence is told by DispatchButtonMenu::instance.
    play->dispatchGate.requiredCompleteStage = SceneData::Main().FindStage(gates.dispatch);
    BuildDispatchScreens(root, storyPanel);
    // Read at each call, so the gate follows the instance if it appears or goes later.
    play->dispatchGate.screenPresent = [] { return static_cast<bool>(DispatchButtonMenu::instance); };
    play->showDispatchList = [] { DispatchMenu::ShowDispathButtonMenu(); };
    play->hideDispatchList = [] { DispatchMenu::HideDispatchButtonMenu(); };
    // PanelsManager is reached through static calls and may hold these functions longer than this
    // hub lives. With the menu gone, the test below gives false instead of using a dead pointer.
    Ref<PlayMenu> playRef = play;
    // The three functions show the menu, hide it and tell whether it is open.
    PanelsManager::RegisterMenu(PanelsManager::Menu::PLAY, play,
                                {[] { PlayMenu::Show(); }, [] { PlayMenu::Hide(); },
                                 [playRef] {
                                     return playRef && playRef->_playMenuPanelRoot &&
                                            playRef->_playMenuPanelRoot->activeSelf();
                                 }});
    BuildBlocker();
    // Comes last, when the widgets of the hub that a tutorial step may point at exist.
    BuildSceneTutorial(GlobalConstants::SCENE_NAME_OVERWORLD);
}

}  // namespace Scenes

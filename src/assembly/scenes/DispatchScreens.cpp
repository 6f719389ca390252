/*
 * Builds the dispatch screens: the mission list inside the story panel and, under the root, the
 * mission panel, the klonder picker, the speed-up panel and the failed-mission panel. Each of the
 * five builders makes its panel switched off and puts the menu that controls it on a shared holder
 * object, which stays on, so a menu is reachable while its panel is hidden. Buttons reach their
 * menus or displays by method name. The list has one row template, with a display that switches
 * between a mission's states and gets functions for making the fight and its puppets on demand.
 */
#include "assembly/scenes/DispatchScreens.h"

#include <string>

#include "assembly/scenes/KlonderScreens.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/CharacterGridListMenu.h"
#include "hub/CharacterSelectData.h"
#include "progression/DispatchAreaDisplay.h"
#include "progression/DispatchMenu.h"
#include "progression/DispatchSimulationController.h"
#include "progression/DispatchSystem.h"
#include "ui/widgets/RecyclingScrollView.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

const Color kListColor{0.07f, 0.1f, 0.13f, 1};
const Color kRowColor{0.16f, 0.22f, 0.3f, 1};
const Color kPanelColor{0.08f, 0.1f, 0.14f, 0.97f};
const Color kBarBack{0.1f, 0.1f, 0.12f, 1};
const Color kBarFill{0.35f, 0.75f, 1, 1};
constexpr float kListTop = 250;
// The height is used up closely: the chapter name covers the top 10 to 80 and the mission display
// the bottom 10 to 200, which leaves 20 between them. A taller display needs a taller row.
constexpr Vector2 kRowSize{940, 300};

RectTransform* Panel(const std::string& name, Transform* parent, Color color) {
    RectTransform* rect = SceneUi::MakeStretched(name, parent);
    SceneUi::AddImage(rect, color, true);
    return rect;
}

// Every button here calls a component through this helper. `method` is a string, so a method
// renamed on the target must be renamed in the call as well; the compiler won't notice.
engine::Button* Button(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size, const std::string& term, engine::Component* target, const char* method) {
    engine::Button* button = AddButton(parent, name, anchor, position, size, term, true);
    button->onClick.AddPersistentCall(target, method);
    return button;
}

// A puppet: the figure its design data names, on the puppets' shared state machine, walking in
// canvas units. A figure the sprites lack leaves a plain tinted one.
SimulationCharacter* MakePuppet(Transform* parent, const std::string& name, const std::string& sprite,
                                Color fallback) {
    RectTransform* rect = SceneUi::MakeRect(name, parent, {0.5f, 0.5f}, {0, 0}, {70, 120});
    // An empty name skips the lookup, and a name the registry doesn't know gives null. Both end
    // the same way: no sprite is set and the image takes the fallback tint instead of white.
    const engine::Sprite* figure = sprite.empty() ? nullptr : engine::SpriteRegistry::Find(sprite);
    engine::Image* image = SceneUi::AddImage(rect, figure ? Color::white() : fallback, false);
    if (figure) image->SetSprite(figure);
    auto* puppet = rect->gameObject()->AddComponent<SimulationCharacter>();
    puppet->ms = 300;
    auto* animator = rect->gameObject()->AddComponent<engine::Animator>();
    // The animator is linked only when the controller could be set. Otherwise the puppet's field
    // keeps its default, so code using it can't assume there is an animator.
    if (animator->SetController("dispatch_puppet")) puppet->animator = animator;
    return puppet;
}

// Accepts null, which stands for no particular klonder: the name is then empty and MakePuppet
// draws the plain bluish figure.
SimulationCharacter* MakeKlonderPuppet(Transform* parent, const CharacterSelectData* klonder) {
    return MakePuppet(parent, "Simulation Klonder", klonder ? klonder->simulationCharacter : "",
                      {0.35f, 0.6f, 1, 0.45f});
}

// The fight behind a running mission, between the panels' texts and their button: the klonder
// on the left, enemies walking in from under the button. Its frozen closing picture stays there,
// clear of the "Mission failed" and "Mission complete" labels.
DispatchSimulationController* MakeSimulation(Transform* parent) {
    RectTransform* rect = SceneUi::MakeStretched("Dispatch Simulation", parent);
    auto* simulation = rect->gameObject()->AddComponent<DispatchSimulationController>();
    simulation->simulationParent = rect;
    // The three points are 1 by 1 markers measured from the centre. An enemy walks from 300 to
    // 110, which is 190 units to the left. Puppets are 70 wide, so it stops with its left edge at
    // 75, exactly where the right edge of the klonder at 40 is.
    simulation->playerStartPoint =
        SceneUi::MakeRect("Simulation Player Start", rect, {0.5f, 0.5f}, {40, 0}, {1, 1});
    simulation->enemyStartPoint =
        SceneUi::MakeRect("Simulation Enemy Start", rect, {0.5f, 0.5f}, {300, 0}, {1, 1});
    simulation->enemyTargetPoint =
        SceneUi::MakeRect("Simulation Enemy Target", rect, {0.5f, 0.5f}, {110, 0}, {1, 1});
    // Without a setup the enemy's name stays empty, and MakePuppet falls back to the reddish
    // figure.
    const DispatchSetup* setup = DispatchSetup::Find(engine::DataRegistry::Main());
    const std::string enemy = setup ? setup->enemyPuppet : "";
    // The controller keeps these functions for later, so the enemy's name is captured by copy; a
    // reference would dangle once this function returns.
    simulation->SetCharacters([](Transform* p) { return MakeKlonderPuppet(p, nullptr); },
                              [enemy](Transform* p) {
                                  return MakePuppet(p, "Simulation Enemy", enemy, {0.9f, 0.35f, 0.3f, 0.45f});
                              });
    return simulation;
}

// A mission display's four panels inside a row.
DispatchAreaDisplay* BuildDisplay(RectTransform* row) {
    RectTransform* rect = SceneUi::MakeRect("Dispatch Display", row, {0.5f, 0}, {0, 105}, {900, 190});
    auto* display = rect->gameObject()->AddComponent<DispatchAreaDisplay>();
    // Both fields take functions, not finished objects. No fight or puppet is built along with the
    // row; the display makes them when it calls these.
    display->simulationControllerPrefab = MakeSimulation;
    display->puppetPrefab = MakeKlonderPuppet;

    // This panel, the running one and the two outcome panels all stretch over the same rect. Which
    // one shows is up to the display, so each panel's object is stored in it.
    RectTransform* free = SceneUi::MakeStretched("Dispatch Free Panel", rect);
    SceneUi::AddTermLabel(SceneUi::MakeRect("Dispatch Free Label", free, {0, 0.5f}, {250, 0}, {460, 80}),
                          "DISPATCH_FREE", 34);
    // Stored as an object, not as a button, so that the display can switch it on and off apart
    // from its panel. The speed-up button below is stored the same way.
    display->sendButton =
        Button(free, "Dispatch Send Button", {1, 0.5f}, {-160, 0}, {280, 120}, "SEND", display, "Send")
            ->gameObject();
    display->panelNoDispatch = free->gameObject();

    RectTransform* running = SceneUi::MakeStretched("Dispatch Running Panel", rect);
    display->timer = SceneUi::MakeLabel("Dispatch Timer", running, {0, 1}, {250, -45}, {460, 70}, "", 44,
                                        {1, 0.85f, 0.3f, 1});
    RectTransform* bar = SceneUi::MakeRect("Dispatch Progress Bar", running, {0, 0}, {270, 50}, {500, 34});
    SceneUi::AddImage(bar, kBarBack, false);
    engine::Image* fill =
        SceneUi::AddImage(SceneUi::MakeStretched("Dispatch Progress Fill", bar), kBarFill, false);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    display->progressFillImage = fill;
    display->speedUpButton = Button(running, "Dispatch Speed Up Button", {1, 0.5f}, {-160, 0}, {280, 120},
                                    "SPEED_UP", display, "SpeedUp")
                                 ->gameObject();
    display->panelHasDispatch = running->gameObject();

    for (auto [name, term, slot] :
         {std::tuple{"Dispatch Success", "DISPATCH_SUCCESS", &display->panelSuccess},
          std::tuple{"Dispatch Failed", "DISPATCH_FAILED", &display->panelFailed}}) {
        // The success and failed panels differ only in name, caption and the display field they
        // fill. The third tuple entry is that field's address, and the loop writes the finished
        // panel through it.
        RectTransform* panel = SceneUi::MakeStretched(std::string(name) + " Panel", rect);
        SceneUi::AddTermLabel(
            SceneUi::MakeRect(std::string(name) + " Label", panel, {0, 0.5f}, {230, 0}, {400, 80}), term, 40);
        // Both outcomes call the same method without an argument, so the display has to tell from
        // its own state whether the mission succeeded.
        Button(panel, std::string(name) + " Collect Button", {1, 0.5f}, {-160, 0}, {280, 120}, "COLLECT",
               display, "CollectRewards");
        *slot = panel->gameObject();
    }
    return display;
}

void BuildList(Transform* storyPanel, engine::GameObject* holder) {
    RectTransform* rect = Panel("Dispatch List", storyPanel, kListColor);
    rect->gameObject()->SetActive(false);  // set up before it wakes
    // MakeVerticalList fills both pointers. The content rect goes to the recycling view below,
    // which also needs the returned view as its viewport.
    RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* view = MakeVerticalList("Dispatch List View", rect, kListTop, &content, &scroll);

    RectTransform* row = SceneUi::MakeRect("Dispatch Row", rect, {0.5f, 1}, {0, 0}, kRowSize);
    // With the pivot on the top edge, a row's position is that of its top, so its height doesn't
    // enter into where it starts.
    row->SetPivot({0.5f, 1});
    SceneUi::AddImage(row, kRowColor, true);
    // The click handler and the button are on the row itself, so the whole row can be pressed; the
    // buttons of the mission display lie on top as its children.
    auto* button = row->gameObject()->AddComponent<DispatchButton>();
    row->gameObject()->AddComponent<engine::Button>()->onClick.AddPersistentCall(button, "OnClick");
    button->chapterName =
        SceneUi::MakeLabel("Dispatch Chapter Name", row, {0.5f, 1}, {0, -45}, {900, 70}, "", 44);
    // Same place and size as the mission display built below, so only one of the two should show
    // at a time. The DispatchButton holds both for that reason.
    RectTransform* locked = SceneUi::MakeRect("Dispatch Locked", row, {0.5f, 0}, {0, 105}, {900, 190});
    SceneUi::AddTermLabel(locked, "LOCKED", 40, {0.7f, 0.7f, 0.7f, 1});
    button->lockedObject = locked->gameObject();
    RectTransform* notice = SceneUi::MakeRect("Dispatch Locked Notice", row, {0.5f, 0}, {0, 40}, {900, 60});
    button->notifText = SceneUi::AddLabel(notice, "", 30, {1, 0.6f, 0.5f, 1});
    button->notifObject = notice->gameObject();
    notice->gameObject()->SetActive(false);
    button->dispatchAreaDisplay = BuildDisplay(row);
    // The template is switched off once complete. It is a child of the panel and not of the
    // scrolled content, so it never takes up a place in the list.
    row->gameObject()->SetActive(false);

    auto* recycling = view->gameObject()->AddComponent<RecyclingScrollView>();
    recycling->contentRect = content;
    recycling->viewPort = view;
    recycling->rowTemplate = row;
    // Rows are 300 tall, so with this gap their tops lie 340 apart.
    recycling->itemSpacing = 40;
    recycling->botBorder = 40;
    // This component sits on the panel and so is active only while the list is open, whereas the
    // DispatchButtonMenu goes on the holder.
    rect->gameObject()->AddComponent<DispatchListScreen>();
    auto* list = holder->AddComponent<DispatchButtonMenu>();
    list->_recyclingScrollView = recycling;
    list->panel = rect->gameObject();
}

// Unlike the other panels this one is not stretched: it is a box of 1080 by 1600 a little below
// the centre, so the root stays visible around it on larger screens.
void BuildMissionPanel(Transform* root, engine::GameObject* holder) {
    RectTransform* rect = SceneUi::MakeRect("Dispatch Panel", root, {0.5f, 0.5f}, {0, -60}, {1080, 1600});
    SceneUi::AddImage(rect, kPanelColor, true);
    rect->gameObject()->SetActive(false);
    rect->gameObject()->AddComponent<DispatchScreen>();
    auto* menu = holder->AddComponent<DispatchMenu>();
    menu->panel = rect->gameObject();
    menu->focusText = SceneUi::MakeLabel("Dispatch Focus", rect, {0.5f, 1}, {0, -150}, {960, 90}, "", 40);
    menu->rewardsText = SceneUi::MakeLabel("Dispatch Rewards", rect, {0.5f, 1}, {0, -260}, {960, 90}, "", 36,
                                           {1, 0.85f, 0.3f, 1});
    Button(rect, "Choose Klonder Button", {0.5f, 1}, {0, -420}, {520, 130}, "CHOOSE_KLONDER", menu,
           "ChangeSelectedCharacter");
    // The tile is linked twice, as a component to fill with a klonder and as an object to show or
    // hide. It starts hidden because nobody has been chosen yet.
    CharacterButton* tile = BuildCharacterTile("Dispatch Chosen Klonder", rect, {0.5f, 0.5f}, {0, 0},
                                               CharacterButton::CharacterButtonType::DISPATCH);
    menu->characterButton = tile;
    menu->characterButtonObject = tile->gameObject();
    tile->gameObject()->SetActive(false);
    menu->chanceText = SceneUi::MakeLabel("Dispatch Chance", rect, {0.5f, 0}, {0, 420}, {600, 80}, "", 44);
    menu->dispatchButton =
        Button(rect, "Dispatch Confirm Button", {0.5f, 0}, {0, 260}, {520, 150}, "DISPATCH", menu, "Dispatch")
            ->gameObject();
}

// The picker's grid uses the same DISPATCH tile type as the tile on the mission panel. Being built
// after that panel, it covers it when opened from there.
void BuildPicker(Transform* root, engine::GameObject* holder) {
    RectTransform* rect = Panel("Dispatch Klonder Picker", root, kPanelColor);
    rect->gameObject()->SetActive(false);
    auto* picker = holder->AddComponent<DispatchCharacterMenu>();
    picker->panel = rect->gameObject();
    SceneUi::AddTermLabel(SceneUi::MakeRect("Picker Title", rect, {0.5f, 1}, {0, -230}, {900, 90}),
                          "CHOOSE_KLONDER", 48);
    Button(rect, "Picker Close Button", {0.5f, 0}, {0, 120}, {360, 120}, "CLOSE", picker, "Close");
    picker->gridListMenu = BuildCharacterGrid("Dispatch Klonder Grid", rect, 300, "Dispatch Klonder Tile ",
                                              CharacterButton::CharacterButtonType::DISPATCH, nullptr);
}

// The dark sheet fills the root, and the box on it offers two ways to finish sooner. The buttons
// are 340 wide at -200 and 200, which leaves 60 between them and 60 to each side of the 860 box.
void BuildSpeedUpPanel(Transform* root, engine::GameObject* holder) {
    RectTransform* rect = Panel("Speed Up Panel", root, {0, 0, 0, 0.8f});
    rect->gameObject()->SetActive(false);
    auto* menu = holder->AddComponent<DispatchSpeedUpMenu>();
    menu->panel = rect->gameObject();
    RectTransform* box = SceneUi::MakeRect("Speed Up Box", rect, {0.5f, 0.5f}, {0, 0}, {860, 700});
    SceneUi::AddImage(box, kRowColor, true);
    SceneUi::AddTermLabel(SceneUi::MakeRect("Speed Up Title", box, {0.5f, 1}, {0, -70}, {800, 90}),
                          "SPEED_UP", 48);
    menu->gemSpeedUpCostText = SceneUi::MakeLabel("Speed Up Gem Cost", box, {0.5f, 1}, {0, -190}, {800, 80},
                                                  "", 44, {0.6f, 0.85f, 1, 1});
    Button(box, "Gem Speed Up Button", {0.5f, 0.5f}, {-200, -40}, {340, 130}, "GEMS", menu, "InstantClick");
    Button(box, "Ad Speed Up Button", {0.5f, 0.5f}, {200, -40}, {340, 130}, "WATCH_AD", menu, "WatchAdClick");
    Button(box, "Speed Up Close Button", {0.5f, 0}, {0, 90}, {340, 110}, "CLOSE", menu, "Close");
}

// Measured from the foot of the 760 box, the buttons take 380 to 500, 230 to 350 and 35 to 145.
// Discard is set apart by a gap of 85, against 30 between the two collect buttons.
void BuildFailedPanel(Transform* root, engine::GameObject* holder) {
    RectTransform* rect = Panel("Dispatch Failed Menu", root, {0, 0, 0, 0.8f});
    rect->gameObject()->SetActive(false);
    auto* menu = holder->AddComponent<DispatchFailedMenu>();
    menu->panel = rect->gameObject();
    RectTransform* box = SceneUi::MakeRect("Failed Box", rect, {0.5f, 0.5f}, {0, 0}, {860, 760});
    SceneUi::AddImage(box, kRowColor, true);
    SceneUi::AddTermLabel(SceneUi::MakeRect("Failed Title", box, {0.5f, 1}, {0, -70}, {800, 90}),
                          "DISPATCH_FAILED", 48);
    menu->retreiveCostText = SceneUi::MakeLabel("Failed Gem Cost", box, {0.5f, 1}, {0, -180}, {800, 80}, "",
                                                44, {0.6f, 0.85f, 1, 1});
    Button(box, "Failed Collect All Button", {0.5f, 0.5f}, {0, 60}, {560, 120}, "COLLECT_ALL", menu,
           "CollectAll");
    Button(box, "Failed Collect Half Button", {0.5f, 0.5f}, {0, -90}, {560, 120}, "COLLECT_HALF", menu,
           "CollectHalf");
    Button(box, "Failed Discard Button", {0.5f, 0}, {0, 90}, {560, 110}, "DISCARD", menu, "DiscardRewards");
}

}  // namespace

// The holder must exist first, since every builder adds its menu to it. The four panels under the
// root are drawn in the order of these calls, so the speed-up and failed panels lie over the
// mission panel and the picker.
void BuildDispatchScreens(Transform* root, Transform* storyPanel) {
    engine::GameObject* holder = SceneUi::MakeStretched("Dispatch Menus", root)->gameObject();
    BuildList(storyPanel, holder);
    BuildMissionPanel(root, holder);
    BuildPicker(root, holder);
    BuildSpeedUpPanel(root, holder);
    BuildFailedPanel(root, holder);
}

}  // namespace Scenes

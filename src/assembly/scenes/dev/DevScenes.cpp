/*
 * Builds the cheat overlay and most of the developer scenes in code, and registers every scene
 * under its name. RegisterAll pairs each name with a builder; a builder makes a panel, adds tester
 * components to the panel's object, and links buttons to them by method name. The overlay is built
 * from data: AddPanel turns cheat records into a grid of buttons, and BuildCheatOverlay puts two
 * such grids in a scrolling list, then hands their objects to CheatScreen and CheatMenu.
 * CheatMenu::instance guards against a second overlay, and the links between components are filled
 * in after the objects exist.
 */
#include "assembly/scenes/dev/DevScenes.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "assembly/scenes/SceneUi.h"
#include "devtools/CheatMenu.h"
#include "devtools/CheatScreen.h"
#include "devtools/CheatsData.h"
#include "devtools/DirectoryDebugger.h"
#include "devtools/Formulator.h"
#include "devtools/JsonTester.h"
#include "devtools/LocalizationKeyTest.h"
#include "devtools/NotificationTester.h"
#include "devtools/PluginTester.h"
#include "devtools/TextOverflowDetectionTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace DevScenes {

namespace {

// Marks what runs a cheat or shows and hides the list; kHeaderColor marks the fold buttons and
// their toggles instead.
const engine::Color kCheatColor{0.55f, 0.2f, 0.45f, 1};
const engine::Color kCheatPanelColor{0.06f, 0.06f, 0.1f, 0.92f};
const engine::Color kHeaderColor{0.3f, 0.3f, 0.38f, 1};
constexpr float kListWidth = 1000;
// The visible cell is kCellHeight - kCellSpacing, 88 high. Change the two together, as the grid,
// the headers and the list height are all worked out from them.
constexpr float kCellHeight = 96;  // a row with the spacing under it
constexpr float kCellSpacing = 8;
constexpr float kListSpacing = 12;
constexpr float kMaxListHeight = 1500;

// Makes the rect, puts a Button and its image on the same object, and stretches the caption over
// it. The click is bound by name, so the compiler does not check that `method` exists on `target`:
// a renamed method must be renamed here or in the cheat data too.
engine::Button* AddCheatButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, const std::string& caption,
                               engine::Color color, engine::Component* target, const char* method) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, parent, anchor, position, size);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = SceneUi::AddImage(rect, color, true);
    SceneUi::AddLabel(SceneUi::MakeStretched(name + " Label", rect), caption, 40);
    button->onClick.AddPersistentCall(target, method);
    return button;
}

// A fixed-height row of the list (the layout takes its rect's size).
engine::RectTransform* AddRow(engine::Transform* content, const std::string& name, float height) {
    engine::RectTransform* row = SceneUi::MakeRect(name, content, {0.5f, 1}, {0, 0}, {kListWidth, height});
    return row;
}

// One panel: its header button, the toggle that keeps the header shown, and the grid of its
// cheats. Returns the grid's object (the panel's list).
struct Panel {
    float height = 0;  // of the list
    // Borrowed pointers that carry the made objects back to BuildCheatOverlay, which copies them
    // into CheatScreen's fields.
    engine::GameObject* list = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* toggle = nullptr;
};

// Adds two children to `content`, first the header row and then the grid. They are siblings, so
// hiding the grid leaves its header in place. Header clicks go to `screen`, which folds the panel,
// while cheat clicks go to `menu`, which runs them.
Panel AddPanel(engine::Transform* content, const std::string& title, CheatButtonData::Panel which,
               CheatScreen* screen, const char* foldMethod, CheatMenu* menu) {
    Panel panel;
    engine::RectTransform* header = AddRow(content, title + " Header", kCellHeight);
    // The button's 780 and the toggle's 180 make 960, which fits the row's width of 1000.
    panel.button = AddCheatButton(header, title + " Button", {0.5f, 0.5f}, {-90, 0},
                                  {780, kCellHeight - kCellSpacing}, title, kHeaderColor, screen, foldMethod)
                       ->gameObject();
    engine::RectTransform* toggleRect =
        SceneUi::MakeRect(title + " Toggle", header, {1, 0.5f}, {-100, 0}, {180, kCellHeight - kCellSpacing});
    auto* toggle = toggleRect->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = SceneUi::AddImage(toggleRect, kHeaderColor, true);
    // On: the header stays, to unfold the panel again.
    SceneUi::AddLabel(SceneUi::MakeRect(title + " Toggle Label", toggleRect, {0, 0.5f}, {60, 0}, {110, 80}),
                      "Keep", 34);
    // The mark is the toggle's `graphic`, the part that shows its on state, while the background
    // set above is the part that reacts to touch.
    toggle->graphic = SceneUi::AddImage(
        SceneUi::MakeRect(title + " Toggle Mark", toggleRect, {1, 0.5f}, {-40, 0}, {50, 50}),
        engine::Color::white(), false);
    // Set without notifying, so that starting in the on state does not count as a change made by
    // the player.
    toggle->SetIsOnWithoutNotify(true);
    panel.toggle = toggleRect->gameObject();
    // The toggle is set up in full before it is hidden. CheatScreen gets the object through
    // ingameToggle or mainMenuToggle.
    panel.toggle->SetActive(false);

    // Picks out this panel's records and keeps the order CheatsData gives them. They are gathered
    // first because the row count is needed before the grid can be made.
    std::vector<const CheatButtonData*> buttons;
    for (const CheatButtonData* b : CheatsData::Buttons(engine::DataRegistry::Main()))
        if (b->panel == which) buttons.push_back(b);
    // Sized here for its rows, so the list's layout never waits on the grid's.
    const int rows = (static_cast<int>(buttons.size()) + 1) / 2;
    // Each row counts its spacing, and the last one gives it back. Five cheats make (5 + 1) / 2 =
    // 3 rows, so 3 * 96 - 8 = 280. With no cheats the height is 0, where the plain formula would
    // give -8.
    panel.height = rows > 0 ? rows * kCellHeight - kCellSpacing : 0;
    engine::RectTransform* grid =
        SceneUi::MakeRect(title, content, {0.5f, 1}, {0, 0}, {kListWidth, panel.height});
    // With the pivot on the top edge, the grid hangs down from its position.
    grid->SetPivot({0.5f, 1});
    auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({490, kCellHeight - kCellSpacing});
    layout->SetSpacing({20, kCellSpacing});
    // Two columns fill the width exactly: 490 + 20 + 490 = 1000, which is kListWidth. The row
    // count above divides by the same two, so a change of columns must be made in both places.
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(2);
    // The anchor and position given here do not matter, since the grid layout places its own
    // children. Each record's `action` has to name a method that can be called on CheatMenu.
    for (const CheatButtonData* b : buttons)
        AddCheatButton(grid, b->label, {0.5f, 0.5f}, {0, 0}, {490, kCellHeight - kCellSpacing}, b->label,
                       kCheatColor, menu, b->action.c_str());
    panel.list = grid->gameObject();
    return panel;
}

}  // namespace

// Callers must check the result: it is null when an overlay is already up, and that overlay is
// left as it was.
CheatMenu* BuildCheatOverlay() {
    if (CheatMenu::instance) return nullptr;
    engine::Canvas* canvas = SceneUi::MakeCanvas(CHEATS_CANVAS, 900);
    SceneUi::FitReference(canvas);
    // Both components sit on the canvas object, together with everything they control, so the
    // pointers between them stay within one hierarchy.
    auto* menu = canvas->gameObject()->AddComponent<CheatMenu>();
    auto* screen = canvas->gameObject()->AddComponent<CheatScreen>();
    engine::Transform* root = canvas->transform();

    // Top left of centre, clear of the hub's back button and the battle's stage name.
    const engine::Vector2 corner{360, -50};
    // The two buttons share one corner and one size, so each takes the other's place. The overlay
    // starts closed, with the show button visible and the hide button off.
    auto* show = AddCheatButton(root, "Show Cheats Button", {0, 1}, corner, {170, 70}, "Cheats", kCheatColor,
                                menu, "OnShowButtonClick");
    auto* hide = AddCheatButton(root, "Hide Cheats Button", {0, 1}, corner, {170, 70}, "Hide", kCheatColor,
                                menu, "OnHideButtonClick");
    // The cast holds because AddCheatButton puts the button on an object made by MakeRect, whose
    // transform is a RectTransform.
    SceneUi::KeepInSafeArea(static_cast<engine::RectTransform*>(show->transform()), SceneUi::SafeEdge::Top);
    SceneUi::KeepInSafeArea(static_cast<engine::RectTransform*>(hide->transform()), SceneUi::SafeEdge::Top);
    hide->gameObject()->SetActive(false);

    // The list: a clipped view that scrolls its panels up and down.
    engine::RectTransform* view =
        SceneUi::MakeRect("Cheat List", root, {0.5f, 1}, {0, -110}, {kListWidth + 40, kMaxListHeight});
    // The top pivot keeps the upper edge fixed when the height is cut down further on, so that
    // just the bottom edge moves.
    view->SetPivot({0.5f, 1});
    SceneUi::KeepInSafeArea(view, SceneUi::SafeEdge::Top);
    SceneUi::AddImage(view, kCheatPanelColor, true);
    engine::RectTransform* content =
        SceneUi::AddScrollingColumn(view, "Cheat List Content", kListWidth, 20, kListSpacing);

    // The order of these two calls is the order on screen, as each adds its header and grid at the
    // end of the column.
    const Panel ingame = AddPanel(content, "In-game Cheats", CheatButtonData::Panel::INGAME, screen,
                                  "OnIngameCheatButtonClick", menu);
    const Panel main = AddPanel(content, "Main Menu Cheats", CheatButtonData::Panel::MAIN_MENU, screen,
                                "MainMenuCheatButtonClick", menu);
    // As tall as both panels unfolded, up to the most the screen takes; beyond, it scrolls.
    const float listHeight = 40 + 2 * kCellHeight + ingame.height + main.height + 3 * kListSpacing;
    // The view has to exist before its panels, so it starts at the greatest height and is fitted
    // here. The 3 counts the gaps between two headers and two grids. Grids of 280 and 184 give 40
    // + 192 + 280 + 184 + 36 = 732, well under 1500, so the view shrinks to 732.
    view->SetSizeDelta({kListWidth + 40, std::min(kMaxListHeight, listHeight)});
    screen->ingameScrollview = ingame.list;
    screen->ingameButton = ingame.button;
    screen->ingameToggle = ingame.toggle;
    screen->mainMenuScrollview = main.list;
    screen->mainMenuButton = main.button;
    screen->mainMenuToggle = main.toggle;
    // The listeners are added after AddPanel has switched the toggles on, and after `screen` has
    // its objects, so a callback finds the fields filled.
    ingame.toggle->GetComponent<engine::Toggle>()->onValueChanged.AddListener(
        [screen](bool on) { screen->OnIngameHideToggle(on); });
    main.toggle->GetComponent<engine::Toggle>()->onValueChanged.AddListener(
        [screen](bool on) { screen->OnMainMenuHideToggle(on); });

    menu->scrollview = view->gameObject();
    menu->showButton = show->gameObject();
    menu->hideButton = hide->gameObject();
    // Hidden last, once the panels are built and the view is sized, to match the visible show
    // button.
    view->gameObject()->SetActive(false);

    // Each chord becomes one hot key action holding its keys and one call per listed name, in the
    // data's order. A chord with two action names therefore makes two calls on the menu. The names
    // follow the same rule as the buttons' actions.
    for (const CheatChordData* chord : CheatsData::Chords(engine::DataRegistry::Main())) {
        CheatMenu::HotKeyAction action;
        action.keyCodes = chord->keys;
        for (const std::string& name : chord->actions) action.actionEvent.AddPersistentCall(menu, name);
        menu->hotKeyActions.push_back(std::move(action));
    }
    // The menu is returned closed, and a caller that wants the list open calls OnShowButtonClick,
    // as BuildCheats does.
    return menu;
}

namespace {

// Opened on its own, the overlay's save cheats need an inventory.
void BuildCheats(engine::Scene) {
    MakeStandaloneBasics();
    // The list is opened just when this call made the overlay. If one was already up, the result
    // is null and its list stays as it was.
    if (CheatMenu* menu = BuildCheatOverlay()) menu->OnShowButtonClick();
}

// Needs no log text, since the tester is given nothing to write to.
void BuildNotificationTester(engine::Scene) {
    engine::RectTransform* panel = MakeTesterPanel("Notification Tester", "NOTIFICATION TESTER");
    auto* tester = panel->gameObject()->AddComponent<NotificationTester>();
    AddTesterButton(panel, "Show Normal", 0.8f, tester, "ShowNormal");
    AddTesterButton(panel, "Show Repeat", 0.71f, tester, "ShowRepeat");
}

// The two components point at each other, so both are added before either link is set.
void BuildPluginTester(engine::Scene) {
    engine::RectTransform* panel = MakeTesterPanel("Plugin Tester", "PLUGIN TESTER");
    auto* manager = panel->gameObject()->AddComponent<PluginManager>();
    auto* tester = panel->gameObject()->AddComponent<PluginTester>();
    manager->pluginTester = tester;
    tester->pluginManager = manager;
    AddTesterButton(panel, "Show Notif", 0.8f, tester, "ShowNotif");
    AddTesterButton(panel, "Test Watch Ad", 0.71f, tester, "TestWatchAd");
    AddTesterButton(panel, "Clear", 0.62f, tester, "Clear");
    tester->testResultText = AddTesterLog(panel, 0.3f, 800);
}

// Has no buttons: the component gets its text and nothing here has to be pressed.
void BuildDirectoryDebugger(engine::Scene) {
    engine::RectTransform* panel = MakeTesterPanel("Directory Debugger", "DATA FOLDERS");
    auto* lister = panel->gameObject()->AddComponent<DirectoryDebugger>();
    lister->directoriesInfoText = AddTesterLog(panel, 0.45f, 1400);
}

void BuildJsonTester(engine::Scene) {
    engine::RectTransform* panel = MakeTesterPanel("Json Tester", "JSON TESTER");
    // Two components of the same type share the panel. Setting isToJson makes this one the writer,
    // and the other keeps the default.
    auto* writer = panel->gameObject()->AddComponent<JsonTester>();
    writer->isToJson = true;
    panel->gameObject()->AddComponent<JsonTester>();  // reads its sample
    AddTesterLog(panel, 0.5f, 600)->SetText("The write and the read are in the log.");
}

void BuildLocalizationKeyTest(engine::Scene) {
    engine::RectTransform* panel = MakeTesterPanel("Localization Key Test", "LOCALISATION TERMS");
    auto* test = panel->gameObject()->AddComponent<LocalizationKeyTest>();
    // A term the game has and one it has not.
    AddTesterButton(panel, "Look Up GET", 0.8f, test, "GetLocalized", std::string("GET"));
    AddTesterButton(panel, "Look Up NO_SUCH_TERM", 0.71f, test, "GetLocalized", std::string("NO_SUCH_TERM"));
}

// Shows two lines of a longer text in a clipped box, beside a hidden sampler with the same width
// and font size. Keep the 900 and the 52 equal in both, or the two texts would wrap at different
// words.
void BuildTextOverflowTest(engine::Scene) {
    engine::RectTransform* panel = MakeTesterPanel("Text Overflow Test", "TWO-LINE PAGING");
    auto* test = panel->gameObject()->AddComponent<TextOverflowDetectionTest>();
    engine::RectTransform* box = SceneUi::MakeRect("Text Box", panel, {0.5f, 0.55f}, {0, 0}, {900, 150});
    // Clips the text to the 150-high box, so lines above or below it are not drawn.
    box->gameObject()->AddComponent<engine::RectMask2D>();
    test->textComponent = SceneUi::AddLabel(SceneUi::MakeStretched("Shown Text", box), "", 52);
    test->textComponent->SetAlignment(engine::TextAnchor::UpperLeft);
    engine::Text* sampler =
        SceneUi::AddLabel(SceneUi::MakeRect("Sampler", panel, {0.5f, 0.3f}, {0, 0}, {900, 600}), "", 52);
    sampler->SetAlignment(engine::TextAnchor::UpperLeft);
    // The sampler stays off the screen, and its 600 height gives room for more lines than the box
    // shows.
    sampler->gameObject()->SetActive(false);
    test->textComponentSampler = sampler;
    test->words =
        "The klonders walk into town two lines at a time, and each press of the button brings the next line "
        "up from below, so a long speech reads like a dialogue box.";
    // Called after both texts and the words are set, so the reset works on the full setup.
    test->ResetTester();
    AddTesterButton(panel, "Next Line", 0.8f, test, "DisplayCurrentLine");
}

// The display is given the formulator and its text by hand. Its font size of 40 replaces the 44
// that AddTesterLog sets.
void BuildFormulator(engine::Scene) {
    engine::RectTransform* panel = MakeTesterPanel("Formulator", "CURVE TOOL");
    auto* formulator = panel->gameObject()->AddComponent<Formulator>();
    auto* display = panel->gameObject()->AddComponent<FormulatorDisplay>();
    display->formulator = formulator;
    display->txtValues = AddTesterLog(panel, 0.45f, 1500);
    display->txtValues->SetFontSize(40);
}

}  // namespace

// Scene indices run on without gaps from firstIndex. With 10, "RewardCheck" gets 10, "Cheats" gets
// 12 and "Formulator" gets 19.
void RegisterAll(int firstIndex) {
    using engine::SceneManager;
    // Must follow the order of kSceneNames, as the two are matched by position.
    const engine::SceneManager::Builder builders[] = {
        &BuildRewardCheck,      &BuildAdsTester,         &BuildCheats,     &BuildNotificationTester,
        &BuildPluginTester,     &BuildDirectoryDebugger, &BuildJsonTester, &BuildLocalizationKeyTest,
        &BuildTextOverflowTest, &BuildFormulator};
    // Catches a name or a builder added without its partner. It compares just the counts, so two
    // swapped entries would still compile and open each other's scene.
    static_assert(std::size(builders) == std::size(kSceneNames));
    for (std::size_t i = 0; i < std::size(kSceneNames); ++i)
        SceneManager::RegisterScene(kSceneNames[i], firstIndex + static_cast<int>(i), builders[i]);
}

}  // namespace DevScenes

// The cheat menu: its chords, its bindings' design data, the save cheats and the two panels.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "devtools/CheatMenu.h"
#include "devtools/CheatScreen.h"
#include "devtools/CheatsData.h"
#include "economy/EnergyManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/input/InputSource.h"
#include "engine/ui/UiSystem.h"
#include "support/FoundFixture.h"

using engine::KeyCode;

namespace {

// Adds the UI system to the found fixture, along with helpers that build the menu and an inventory
// and push key changes.
class CheatMenuTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        engine::UiSystem::Install();  // reads the keys each frame
    }
    CheatMenu* MakeMenu() { return engine::GameObject::Create("Cheats")->AddComponent<CheatMenu>(); }
    Inventory* MakeInventory() {
        // The item list is set before the step, so it is already in place when the component runs
        // its first frame.
        auto* inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = items.List();
        Step();
        return inventory;
    }
    // Queues a key change that the menu sees at the next Step, so several calls before one Step
    // count as the same frame.
    static void Key(KeyCode key, bool down) { engine::InputSource::PushKey(key, down); }

    FoundCatalogue items;
};

TEST_F(CheatMenuTest, AChordFiresOncePerPressOfItsLastKeyWhileTheOthersAreHeld) {
    CheatMenu* menu = MakeMenu();
    int fired = 0;
    CheatMenu::HotKeyAction chord;
    // Order matters: the last key listed, C, is the one whose press fires the chord, and LeftShift
    // need only be held.
    chord.keyCodes = {KeyCode::LeftShift, KeyCode::C};
    chord.actionEvent.AddListener([&] { ++fired; });
    menu->hotKeyActions.push_back(std::move(chord));
    CheatMenu::HotKeyAction empty;  // only a chord made in code can be empty
    // Adds 100 rather than 1 so that a firing empty chord cannot be mistaken for a real press in
    // the exact counts below.
    empty.actionEvent.AddListener([&] { fired += 100; });
    menu->hotKeyActions.push_back(std::move(empty));
    Step();

    Key(KeyCode::C, true);  // C alone
    Step();
    Key(KeyCode::C, false);
    Step();
    EXPECT_EQ(fired, 0);

    Key(KeyCode::LeftShift, true);
    Step();
    Key(KeyCode::C, true);
    // Five frames with C held must add 1, not 5, so the chord reacts to the key going down and not
    // to its being down.
    Step(5);  // C held down: one press
    EXPECT_EQ(fired, 1);
    Key(KeyCode::C, false);
    Step();
    Key(KeyCode::C, true);
    Step();
    EXPECT_EQ(fired, 2) << "a second press";

    Key(KeyCode::C, false);
    Key(KeyCode::LeftShift, false);
    Step();
    // Both presses are pushed before a single step, which takes the count from 2 to 3. A chord
    // that wanted Shift held since an earlier frame would stay at 2.
    Key(KeyCode::LeftShift, true);
    Key(KeyCode::C, true);
    Step();
    Key(KeyCode::C, false);
    Key(KeyCode::LeftShift, false);
    Step();
    EXPECT_EQ(fired, 3) << "both down in one frame is a press of C with Shift held";
}

TEST_F(CheatMenuTest, TheBindingsRefuseEmptyChordsUnknownKeysAndUnknownActions) {
    // One faulty chord and part of the message it must produce. The second case pairs a valid key
    // with a bad one, so the complaint has to name the bad one.
    struct Case {
        const char* chord;
        const char* complaint;
    } cases[] = {
        {R"({"id": "a", "keys": [], "actions": ["AddCoins"]})", "fire on every frame"},
        {R"({"id": "a", "keys": ["LeftShift", "Shift"], "actions": ["AddCoins"]})",
         "\"Shift\" is not a key name"},
        {R"({"id": "a", "keys": ["C"], "actions": ["WinEverything"]})",
         "\"WinEverything\" is not a cheat action"},
    };
    for (const Case& c : cases) {
        engine::DataRegistry data;
        CheatsData::Register(data);
        // Wraps the chord in an otherwise valid file with no buttons, so the chord is the sole
        // source of errors.
        const auto errors = data.LoadFromTexts(
            {{"devtools/cheats.json", std::string(R"({"chords": [)") + c.chord + R"(], "buttons": []})"}});
        // Asserted because front() below needs an element; exactly one error also shows that a
        // single fault is not reported twice.
        ASSERT_EQ(errors.Count(), 1u) << c.chord;
        const engine::DataError& error = errors.All().front();
        EXPECT_EQ(error.record, "a");
        EXPECT_NE(error.message.find(c.complaint), std::string::npos) << error.ToString();
    }
    engine::DataRegistry shipped;
    CheatsData::Register(shipped);
    EXPECT_TRUE(shipped.Load().Empty()) << "data/devtools/cheats.json";
    // An empty file could load without errors too, so the chord list is checked as well.
    EXPECT_FALSE(CheatsData::Chords(shipped).empty());
}

TEST_F(CheatMenuTest, TheCurrencyCheatsSaveAtOnceAndCoinsMayGoBelowZero) {
    Inventory* inventory = MakeInventory();
    inventory->AddCoins(5000, false);
    CheatMenu* menu = MakeMenu();
    menu->RemoveCoins();
    EXPECT_EQ(inventory->coinsX, -95000);
    // Read from the store with no step in between, which is what shows that the cheat saves within
    // the call. INVENTORY1 holds the coins and INVENTORY0 the gems.
    EXPECT_NE(Store().GetString("INVENTORY1").find("\"count\":-95000"), std::string::npos);
    menu->AddCoins();
    menu->AddGems();
    menu->RemoveGems();
    // One AddCoins is worth 1000: -95000 + 1000 = -94000. The gems likewise end below zero.
    EXPECT_EQ(inventory->coinsX, -94000);
    EXPECT_EQ(inventory->gemsX, -99000);
    EXPECT_NE(Store().GetString("INVENTORY0").find("\"count\":-99000"), std::string::npos);
}

TEST_F(CheatMenuTest, DeletingEnergyDataShowsOnlyAtTheNextStart) {
    // Saved before the manager exists, because it loads its energy when it starts.
    DataManager::SaveEnergy(12);
    auto* energy = engine::GameObject::Create("Energy")->AddComponent<EnergyManager>();
    Step();
    ASSERT_EQ(energy->energy, 12);
    MakeMenu()->DeleteEnergyData();
    Step(3);
    EXPECT_EQ(energy->energy, 12) << "the manager keeps what it loaded";
    EXPECT_FALSE(Store().HasKey("ENERGY"));
    EXPECT_FALSE(Store().HasKey("ENERGYLAST_REGEN"));

    // The old manager is removed at once so that the new one starts alone; with no saved value
    // left it begins at 20, not 12.
    engine::Object::DestroyImmediate(energy->gameObject());
    energy = engine::GameObject::Create("Energy")->AddComponent<EnergyManager>();
    Step();
    EXPECT_EQ(energy->energy, 20);
}

TEST_F(CheatMenuTest, TheSaveCheatsDeleteTheirKeysAndMoveTheQuestDayBack) {
    // Writes the data first, so that the missing keys further down prove deletion and not that
    // they were never there.
    DataManager::SaveAreaAdWatchStart(Noon());
    DataManager::SaveDailyQuestStart(Noon());
    DataManager::SaveDailyQuestIndexes({3, 4, 5});
    DataManager::SaveDailyQuestProgress(1, {});
    DataManager::UnlockDQFeature();
    CheatMenu* menu = MakeMenu();
    // Runs before DeleteDailyQuestData, which removes the very start time this cheat moves. Noon
    // becomes noon of the previous day.
    menu->MoveDailyQuestStart();
    EXPECT_EQ(DataManager::GetDailyQuestStart(), Noon().AddDays(-1));
    menu->ResetAds();
    menu->DeleteDailyQuestFeature();
    menu->DeleteDailyQuestData();
    for (const char* key :
         {"ADSSTART", "QUESTDAILY_UNLOCK", "QUESTDAILY_INDEXES", "QUESTDAILY1", "QUESTDAILY_START"})
        EXPECT_FALSE(Store().HasKey(key)) << key;

    // A key that the narrower cheats above have no part in, written anew so that ResetGame has
    // something to remove.
    DataManager::SaveEnergy(3);
    menu->ResetGame();
    EXPECT_FALSE(Store().HasKey("ENERGY")) << "every key goes";
}

TEST_F(CheatMenuTest, TheShowAndHideButtonsSwapAndThePanelsFoldBehindTheirToggles) {
    CheatMenu* menu = MakeMenu();
    // Bare objects are enough here, as the checks look at nothing but their active flags.
    menu->scrollview = engine::GameObject::Create("List");
    menu->showButton = engine::GameObject::Create("Show");
    menu->hideButton = engine::GameObject::Create("Hide");
    menu->OnShowButtonClick();
    EXPECT_TRUE(menu->scrollview->activeSelf());
    EXPECT_FALSE(menu->showButton->activeSelf());
    EXPECT_TRUE(menu->hideButton->activeSelf());
    menu->OnHideButtonClick();
    EXPECT_FALSE(menu->scrollview->activeSelf());
    EXPECT_TRUE(menu->showButton->activeSelf());
    EXPECT_FALSE(menu->hideButton->activeSelf());

    auto* screen = engine::GameObject::Create("Screen")->AddComponent<CheatScreen>();
    screen->ingameScrollview = engine::GameObject::Create("Ingame");
    screen->ingameButton = engine::GameObject::Create("Ingame Button");
    screen->ingameToggle = engine::GameObject::Create("Ingame Toggle");
    // Starts in the unfolded state, with the list shown and its toggle hidden, so the first click
    // must fold: list off, toggle on.
    screen->ingameToggle->SetActive(false);
    screen->OnIngameCheatButtonClick();
    EXPECT_FALSE(screen->ingameScrollview->activeSelf());
    EXPECT_TRUE(screen->ingameToggle->activeSelf());
    // The toggle's value decides whether the button shows. It is switched back on before the
    // second click, which unfolds the list and hides the toggle again.
    screen->OnIngameHideToggle(false);
    EXPECT_FALSE(screen->ingameButton->activeSelf());
    screen->OnIngameHideToggle(true);
    screen->OnIngameCheatButtonClick();
    EXPECT_TRUE(screen->ingameScrollview->activeSelf());
    EXPECT_FALSE(screen->ingameToggle->activeSelf());
    EXPECT_TRUE(screen->ingameButton->activeSelf());
}

}  // namespace

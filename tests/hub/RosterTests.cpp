// The roster grid and its tiles: row layout, the staged entrance, the three tile types' clicks,
// the away panel and the dispatch chance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterButton.h"
#include "hub/CharacterGridListMenu.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterScreenMenu.h"
#include "hub/CharacterScreenNew.h"
#include "hub/DispatchPicker.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageScreenMenu.h"
#include "support/FoundFixture.h"
#include "ui/widgets/LoopingScrollViewController.h"

namespace {

using Type = CharacterButton::CharacterButtonType;

// The object is made with a RectTransform from the start, because the grid's content and its rows
// are later passed through RectTransform::From. Without a parent it stays at the root, which the
// single tiles in the click tests use.
engine::GameObject* UiObject(const std::string& name, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

// Builds a tile with only the parts a test needs. Without awayPanel the dispatch panel, rate panel
// and rate text stay unset, as for the tiles in MakeGrid, so SetData and OnClick have to work
// without them.
CharacterButton* MakeTile(const std::string& name, engine::Transform* parent, Type type, bool awayPanel) {
    auto* tile = UiObject(name, parent)->AddComponent<CharacterButton>();
    tile->buttonType = type;
    tile->levelText = UiObject(name + " Level", tile->transform())->AddComponent<engine::Text>();
    if (awayPanel) {
        tile->dispatchPanel = UiObject(name + " Away", tile->transform());
        tile->successRatePanel = UiObject(name + " Rate Panel", tile->transform());
        tile->successRateText = UiObject(name + " Rate", tile->transform())->AddComponent<engine::Text>();
    }
    return tile;
}

// A roster of eight klonders (the first unlocked) and a grid of four row rects of three tiles,
// each tile with its entrance clip on a child.
class RosterTest : public FoundFixture {
protected:
    // Only klonder 0 is unlocked, and all are at level 1. The array index is also the id, which is
    // why later checks can compare a saved id with a place in klonders. The tests that need
    // another one unlocked change its data themselves.
    void SetUp() override {
        FoundFixture::SetUp();
        roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
        for (int i = 0; i < 8; ++i) {
            klonders[i].data = {i, "KLONDER", i == 0, 1, 10};
            roster->characters.push_back(&klonders[i]);
        }
        clip.name = "pop";
        clip.length = 0.2f;
    }

    // Wires the grid, the looping scroller and the entrance to the same content, then adds the
    // rows. Nothing starts until the test calls Step(), so the rows are all in place when the grid
    // first deals out the roster.
    CharacterGridListMenu* MakeGrid(Type type) {
        engine::GameObject* view = UiObject("Grid");
        auto* content = UiObject("Grid Content", view->transform());
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = engine::RectTransform::From(content->transform());
        entrance = UiObject("Grid Panel")->AddComponent<CharacterScreenNew>();
        entrance->scrollviewContent = content->transform();
        entrance->timeDelay = 0.01f;
        auto* grid = view->AddComponent<CharacterGridListMenu>();
        auto* looping = view->AddComponent<LoopingScrollViewController>();
        looping->scrollRect = scroll;
        grid->loopingScrollViewController = looping;
        grid->characterScreenNew = entrance;
        for (int r = 0; r < 4; ++r) {
            engine::GameObject* row = UiObject("Row " + std::to_string(r), content->transform());
            auto* slot = row->AddComponent<CharacterScreenSlotItem>();
            for (int j = 0; j < 3; ++j) {
                CharacterButton* tile =
                    MakeTile("Tile " + std::to_string(r) + std::to_string(j), row->transform(), type, false);
                // The clip does not play by itself, so the entrance decides when a tile pops in.
                // Buttons and animations are pushed in pairs: index j in both lists must mean the
                // same tile, or the entrance would play the wrong one.
                auto* pop = UiObject("Pop", tile->transform())->AddComponent<engine::ClipPlayer>();
                pop->playAutomatically = false;
                pop->AddClip(&clip);
                slot->characterButtons.push_back(tile);
                slot->animations.push_back(pop);
            }
            // The row is listed twice: the scroller gets its rect to place, and the test keeps the
            // slot item to look into its tiles.
            looping->slots.push_back(engine::RectTransform::From(row->transform()));
            rows.push_back(slot);
        }
        return grid;
    }

    CharacterManager* roster = nullptr;
    CharacterSelectData klonders[8];
    engine::AnimationClip clip;
    CharacterScreenNew* entrance = nullptr;
    std::vector<CharacterScreenSlotItem*> rows;
};

// Eight klonders at three a row need three rows, 8 / 3 rounded up, so one of the four rects is
// spare. The third row begins at index 2 * 3 = 6 and holds klonders 6 and 7, which leaves its last
// tile empty.
TEST_F(RosterTest, EightKlondersFillThreeRowsAndTheEntranceSkipsTheEmptyTile) {
    CharacterGridListMenu* grid = MakeGrid(Type::FIGHTER_SCREEN);
    Step();
    EXPECT_EQ(grid->usedSlotsCount, 3);
    EXPECT_EQ(grid->loopingScrollViewController->itemCount, 3);
    EXPECT_EQ(entrance->animatedSlotsCount, 3);
    EXPECT_EQ(entrance->usedSlots, 3);
    CharacterScreenSlotItem* third = rows[2];
    EXPECT_EQ(third->characterButtons[0]->characterSelectData, &klonders[6]);
    EXPECT_EQ(third->characterButtons[1]->characterSelectData, &klonders[7]);
    EXPECT_FALSE(third->characterButtons[2]->gameObject()->activeSelf());
    // The empty tile's animation entry is cleared as well as its object hidden. The entrance goes
    // by these entries, so the tile does not come back when the row is brought in.
    EXPECT_FALSE(third->animations[2]);
    EXPECT_EQ(rows[0]->characterButtons[1]->levelText->text(), "Locked");

    // The entrance hides everything, then brings the three rows in with their filled tiles.
    entrance->PlayAnimation();
    // Checked before any frame has passed: PlayAnimation hides the tiles at once, so the old grid
    // is not seen before the entrance. The 120 frames that follow leave ample time for the staged
    // rows and the 0.2 s clips.
    EXPECT_FALSE(third->characterButtons[0]->gameObject()->activeSelf());
    Step(120);
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(rows[r]->gameObject()->activeSelf()) << r;
        EXPECT_TRUE(rows[r]->characterButtons[0]->gameObject()->activeSelf()) << r;
    }
    EXPECT_TRUE(third->characterButtons[1]->gameObject()->activeSelf());
    EXPECT_FALSE(third->characterButtons[2]->gameObject()->activeSelf());
    EXPECT_FALSE(rows[3]->gameObject()->activeSelf());  // the spare rect

    // Disabled half-way, the rows are hidden again.
    entrance->PlayAnimation();
    // No frame runs between the start and the disabling, so the entrance is cut off at its very
    // beginning. Hiding the rows here means the panel does not open half filled the next time.
    entrance->gameObject()->SetActive(false);
    EXPECT_FALSE(rows[0]->gameObject()->activeSelf());
}

// The same locked klonder goes through two tile types. The grid tile opens its profile, while the
// stage tile must neither save it as the loadout nor close the picker. Tiles are not handed the
// screens they act on, so the screens are made before the clicks.
TEST_F(RosterTest, ALockedKlonderOpensItsProfileButTheQuickPickerIgnoresIt) {
    auto* screenObject = engine::GameObject::Create("Klonder Screen");
    auto* screen = screenObject->AddComponent<CharacterScreenMenu>();
    screen->gridListPanel = engine::GameObject::Create("Grid Panel");
    screen->profilePanel = engine::GameObject::Create("Profile Panel");
    screen->profilePanel->SetActive(false);
    CharacterButton* gridTile = MakeTile("Grid Tile", nullptr, Type::FIGHTER_SCREEN, false);
    gridTile->SetData(&klonders[3]);
    gridTile->OnClick();
    EXPECT_TRUE(screen->profilePanel->activeSelf());
    EXPECT_FALSE(screen->gridListPanel->activeSelf());

    auto* picker = engine::GameObject::Create("Quick Picker")->AddComponent<CharacterQuickSelectMenu>();
    picker->panel = engine::GameObject::Create("Quick Picker Panel");
    auto* stageScreen = engine::GameObject::Create("Stage Screen")->AddComponent<StageScreenMenu>();
    auto* menu =
        engine::GameObject::Create("Difficulty Menu")->AddComponent<StageScreen::StageDifficultyMenu>();
    menu->characterButton = MakeTile("Difficulty Tile", nullptr, Type::STAGE_SCREEN, true);
    stageScreen->stageDifficultyMenu = menu;
    Step();
    CharacterButton* pickTile = MakeTile("Pick Tile", nullptr, Type::STAGE_SCREEN, true);
    pickTile->SetData(&klonders[3]);
    pickTile->OnClick();
    EXPECT_FALSE(Store().HasKey("STAGEGLOBAL_CHARACTER"));
    EXPECT_TRUE(picker->panel->activeSelf());
    // The handler is also called directly, without going through OnClick. It refuses the locked
    // klonder by itself, with a log message, and nothing is saved.
    pickTile->OnClickStageScreen();
    EXPECT_TRUE(engine::Log::Contains("Character locked!"));
    EXPECT_FALSE(Store().HasKey("STAGEGLOBAL_CHARACTER"));

    // Unlocked, it becomes the loadout, the difficulty tile shows it and the picker closes.
    klonders[3].data.unlocked = true;
    // The data is set again after the unlock, so that the tile takes in the changed state before
    // it is clicked. The pick then reaches three places: the saved loadout, the difficulty menu's
    // klonder and tile, and the picker, which closes.
    pickTile->SetData(&klonders[3]);
    pickTile->OnClick();
    EXPECT_EQ(DataManager::GetGlobalCharacterLoadOut(), 3);
    EXPECT_EQ(menu->character, &klonders[3]);
    EXPECT_EQ(menu->characterButton->levelText->text(), "LVL 1");
    EXPECT_FALSE(picker->panel->activeSelf());
}

// Klonder 2 is unlocked, so only its dispatch record can stop a pick. The same klonder is tried on
// all three tile types while away, and on a dispatch tile again once the record is deleted.
TEST_F(RosterTest, AnAwayKlonderSwallowsPicksButOpensItsProfileFromTheGrid) {
    ChapterInfo chapter;
    engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>()->storyChapters = {&chapter};
    klonders[2].data.unlocked = true;
    DataManager::SaveDispatchInfo({0, 2, 0, false});
    int picks = 0;
    // The first function gives the chance through its reference and returns true, and the second
    // counts the picks. With a chance on offer even while the klonder is away, a hidden rate panel
    // shows that being away comes first.
    DispatchPicker::Set(
        [](const CharacterSelectData&, float& percent) {
            percent = 80;
            return true;
        },
        [&picks](CharacterSelectData*) { ++picks; });
    auto* picker = engine::GameObject::Create("Quick Picker")->AddComponent<CharacterQuickSelectMenu>();
    picker->panel = engine::GameObject::Create("Quick Picker Panel");
    for (Type type : {Type::STAGE_SCREEN, Type::DISPATCH}) {
        CharacterButton* tile = MakeTile("Away Tile", nullptr, type, true);
        tile->SetData(&klonders[2]);
        EXPECT_TRUE(tile->dispatchPanel->activeSelf());
        EXPECT_FALSE(tile->successRatePanel->activeSelf());
        tile->OnClick();
    }
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(picker->panel->activeSelf());
    EXPECT_FALSE(Store().HasKey("STAGEGLOBAL_CHARACTER"));

    auto* screen = engine::GameObject::Create("Klonder Screen")->AddComponent<CharacterScreenMenu>();
    screen->profilePanel = engine::GameObject::Create("Profile Panel");
    screen->profilePanel->SetActive(false);
    CharacterButton* gridTile = MakeTile("Grid Tile", nullptr, Type::FIGHTER_SCREEN, true);
    gridTile->SetData(&klonders[2]);
    // A fighter-screen tile leaves the away panel off although it has one, because being away does
    // not stop the player from looking at the profile.
    EXPECT_FALSE(gridTile->dispatchPanel->activeSelf());
    gridTile->OnClick();
    EXPECT_TRUE(screen->profilePanel->activeSelf());

    // Back home, the dispatch tile shows the chance and takes the pick.
    DataManager::DeleteDispatchData(0);
    // A new tile is made after the record is gone, so its SetData works from the klonder's present
    // state. It now shows the chance of 80 and passes the click on to the counter.
    CharacterButton* tile = MakeTile("Home Tile", nullptr, Type::DISPATCH, true);
    tile->SetData(&klonders[2]);
    EXPECT_TRUE(tile->successRatePanel->activeSelf());
    tile->OnClick();
    EXPECT_EQ(picks, 1);
    // The picker's functions are shared by the whole program, and the pick function holds a
    // reference to the local picks. They are emptied here so that a later test cannot call into a
    // variable that no longer exists.
    DispatchPicker::Set({}, {});
}

// The cases sit at the edges of the colour bands. 49.6 is shown as "50%" but keeps the low colour,
// while exactly 50 has the same text in the middle colour, and exactly 70 already has the high
// one.
TEST_F(RosterTest, TheChanceIsRoundedButColouredByItsUnroundedValue) {
    klonders[0].data.unlocked = true;
    struct Case {
        float percent;
        const char* text;
        engine::Color color;
    };
    for (const Case& c : {Case{49.6f, "50%", CharacterButton::kLowRateColor},
                          Case{50.0f, "50%", CharacterButton::kMidRateColor},
                          Case{70.0f, "70%", CharacterButton::kHighRateColor}}) {
        const float percent = c.percent;
        // The chance function is replaced before the tile gets its data, since SetData reads the
        // chance. It holds its own copy of the percentage, so it does not depend on the loop's
        // variables after the round ends.
        DispatchPicker::Set(
            [percent](const CharacterSelectData&, float& out) {
                out = percent;
                return true;
            },
            {});
        CharacterButton* tile = MakeTile("Dispatch Tile", nullptr, Type::DISPATCH, true);
        tile->SetData(&klonders[0]);
        EXPECT_TRUE(tile->successRatePanel->activeSelf()) << c.percent;
        EXPECT_EQ(tile->successRateText->text(), c.text) << c.percent;
        EXPECT_EQ(tile->successRateText->color(), c.color) << c.percent;
    }
    DispatchPicker::Set({}, {});
}

}  // namespace

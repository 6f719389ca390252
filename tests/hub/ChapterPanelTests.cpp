// The chapter panel with its stage list and tiles: the tiles' display, the quick loot from a
// tile, and the back key folding the difficulty menu before the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalSettings.h"
#include "economy/EnergyManager.h"
#include "economy/RewardMenuItem.h"
#include "economy/RewardPreviewScreen.h"
#include "economy/SkipTicketSystem.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/Chapter.h"
#include "hub/ChapterButtonsMenu.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/StageButton.h"
#include "hub/StageButtonAnimation.h"
#include "hub/StageButtonsMenu.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "progression/AutoLootManager.h"
#include "support/FoundFixture.h"
#include "ui/screens/Back.h"
#include "ui/widgets/RectContentLayout.h"

namespace {

using StageScreen::Chapter;
using StageScreen::StageButton;
using StageScreen::StageButtonsMenu;

// The object is created with a RectTransform from the start. Passing false to SetParent keeps the
// local values instead of the world position, and without a parent the object stays a root.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* rect = engine::RectTransform::From(go->transform());
    if (parent) rect->SetParent(parent, false);
    rect->SetSizeDelta({100, 100});
    return rect;
}
engine::Text* MakeText(const std::string& name, engine::Transform* parent) {
    return MakeRect(name, parent)->gameObject()->AddComponent<engine::Text>();
}
engine::Image* MakeImage(const std::string& name, engine::Transform* parent) {
    return MakeRect(name, parent)->gameObject()->AddComponent<engine::Image>();
}

// A tile with every part it may show.
engine::RectTransform* MakeTile(engine::Transform* parent) {
    // The cooldown image, its text and both price displays are children of the loot button, so
    // hiding that button hides them as well. The tile's own button sits on the root and opens the
    // stage.
    engine::RectTransform* rect = MakeRect("Tile", parent);
    auto* tile = rect->gameObject()->AddComponent<StageButton>();
    tile->button = rect->gameObject()->AddComponent<engine::Button>();
    tile->nameText = MakeText("Name", rect);
    tile->newLabel = MakeRect("New", rect)->gameObject();
    tile->lockedLabel = MakeRect("Locked", rect)->gameObject();
    tile->normalStarCountText = MakeText("Easy Stars", rect);
    tile->hardStarCountText = MakeText("Hard Stars", rect);
    tile->rewardItemIcon = MakeImage("Reward", rect);
    engine::RectTransform* loot = MakeRect("Loot", rect);
    tile->autoLootButton = loot->gameObject()->AddComponent<engine::Button>();
    tile->cooldownImage = MakeImage("Cooldown", loot);
    tile->cooldownText = MakeText("Cooldown Text", loot);
    tile->autoLootEnergyDisplay = MakeRect("Energy Price", loot)->gameObject();
    tile->autoLootSkipTicketDisplay = MakeRect("Ticket Price", loot)->gameObject();
    return rect;
}

// Chapter 1 of `stageCount` stages (1-1 the hard-mode gate), the play counters, an inventory of
// the small catalogue with a sprite per item, the picker offering the token and the orb, a
// preview screen with a line template, the back button, and a stage screen whose chapter panels
// and difficulty menus are built here.
class ChapterPanelTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        LoadSprites();
        chapter.chapterNumber = 1;
        // The vector is sized before any address is taken, because the chapter and the manager
        // keep raw pointers to its elements and growing it could move them.
        stages.resize(3);
        for (std::size_t i = 0; i < stages.size(); ++i) {
            StageInfo& stage = stages[i];
            stage.chapterNumber = 1;
            stage.stageNumber = static_cast<int>(i) + 1;
            stage.easyLevel.reward = ItemAmountPair::Make(items.gems, 5);
            stage.hardLevel.reward = ItemAmountPair::Make(items.energy, 1);
            stage.autolootTypes = {InventoryItem::CurrencyType::TANSAN, InventoryItem::CurrencyType::ORB};
            chapter.stages.push_back(&stage);
        }
        auto* managers = engine::GameObject::Create("Managers");
        chapterManager = managers->AddComponent<ChapterManager>();
        chapterManager->storyChapters = {&chapter};
        // With 1-1 as its own gate, one EASY star on it is what HARD play waits for, so the tests
        // need not play through a chapter first.
        chapterManager->hardModeRequiredStage = &stages[0];
        energy = managers->AddComponent<EnergyManager>();
        managers->AddComponent<SkipTicketSystem>();
        inventory = managers->AddComponent<Inventory>();
        inventory->itemsList = items.List();
        picker = managers->AddComponent<AutoLootManager>();
        // The picker can draw only the token or the orb. Coins are therefore never a drawn item,
        // and a coin icon on a tile shows that the stage has none.
        picker->lootableItems = {items.token, items.orb};

        auto* previewObject = engine::GameObject::Create("Preview");
        preview = previewObject->AddComponent<RewardPreviewScreen>();
        auto* line = engine::GameObject::Create("Preview Line");
        line->transform()->SetParent(previewObject->transform());
        preview->rewardPreviewItem = line->AddComponent<RewardMenuItem>();
        // The line is only a template for the preview's entries, so it is inactive, and the screen
        // itself starts hidden. A test can then read from activeSelf whether a press opened the
        // preview.
        line->SetActive(false);
        previewObject->SetActive(false);

        back = engine::GameObject::Create("Back")->AddComponent<Back>();
        screen = engine::GameObject::Create("Stage Screen")->AddComponent<StageScreenMenu>();
        // The screen calls these two templates whenever it opens a panel or a difficulty menu, so
        // each opening builds fresh objects. The first captures the fixture, which must outlive
        // the screen's use of it.
        screen->storyChapterTemplate = [this](engine::Transform* parent, ChapterInfo*) {
            return MakePanel(parent);
        };
        screen->stageDifficultyMenuTemplate = [](engine::Transform* parent) {
            engine::RectTransform* rect = MakeRect("Difficulty Menu", parent);
            auto* menu = rect->gameObject()->AddComponent<StageScreen::StageDifficultyMenu>();
            rect->gameObject()->AddComponent<StageButtonAnimation>()->difficultyPanelMask =
                MakeRect("Mask", rect);
            return menu;
        };
        chapterButton =
            engine::GameObject::Create("Chapter Tile")->AddComponent<StageScreen::ChapterButton>();
        chapterButton->chapterInfo = &chapter;
        Step();  // the managers start: energy reads its full count, the chapters their stars
    }
    void TearDown() override {
        // The registry is shared by the whole process, so the sprites loaded for this test are
        // dropped before the base fixture is torn down.
        engine::DataRegistry::Main().Reset();
        FoundFixture::TearDown();
    }

    // A sprite per item, so that an icon tells its item.
    void LoadSprites() {
        engine::DataRegistry& data = engine::DataRegistry::Main();
        data.Reset();
        engine::SpriteRegistry::Register(data);
        std::string sprites;
        // Each item gets an icon name made from its id, for example icon_7 for id 7, and an entry
        // of that name in the JSON text. The separator is added only once the text is no longer
        // empty, since JSON allows no leading comma.
        for (InventoryItem* item : items.List()) {
            item->icon = "icon_" + std::to_string(item->id);
            sprites += std::string(sprites.empty() ? "" : ",") + R"({ "id": ")" + item->icon + R"(" })";
        }
        // Loading returns the problems it met, so an empty result means that the sprites were
        // registered.
        ASSERT_TRUE(data.LoadFromTexts({{"sprites.json", R"({ "sprites": [)" + sprites + "] }"}}).Empty());
    }
    static const engine::Sprite* Icon(const InventoryItem* item) {
        return engine::SpriteRegistry::Find(item->icon);
    }

    engine::Transform* MakePanel(engine::Transform* parent) {
        engine::RectTransform* rect = MakeRect("Chapter Panel", parent);
        auto* panel = rect->gameObject()->AddComponent<Chapter>();
        panel->chapterBorder = MakeImage("Border", rect);
        engine::RectTransform* listRoot = MakeRect("Stage List", rect);
        auto* list = listRoot->gameObject()->AddComponent<StageButtonsMenu>();
        engine::RectTransform* content = MakeRect("Content", listRoot);
        auto* layout = content->gameObject()->AddComponent<RectContentLayout>();
        layout->rectT = content;
        // The template tile is placed beside the content, not in it, and is inactive, so it is
        // neither laid out nor shown as a stage.
        engine::RectTransform* tile = MakeTile(listRoot);
        tile->gameObject()->SetActive(false);
        layout->elementTemplate = tile;
        list->rectContentLayout = layout;
        list->panel = listRoot->gameObject();
        panel->stageMenu = list;
        return rect;
    }

    // Stores stars and re-derives the flags as the hub does.
    void Clear(int stage, std::vector<int> normal, std::vector<int> hard = {}) {
        // Writes the whole record, so leaving out the HARD list removes HARD stars stored earlier.
        // The reload that follows also drops the quick-loot items, which is why tests store their
        // stars before the panel opens.
        DataManager::SaveStage(1, stage, false, {1, stage, std::move(normal), std::move(hard)});
        chapterManager->LoadStagesData();
    }
    // Opens chapter 1's panel and waits until it has settled with its tiles shown.
    Chapter* OpenPanel() {
        // The chapter has to be selected before the button is pressed, as the panel is built for
        // the selected chapter. The steps carry it past its opening animation, during which tiles
        // are hidden and the back key is ignored.
        screen->selectedChapterInfo = &chapter;
        screen->SelectChapterButton(chapterButton);
        Step(70);
        return PanelOpen();
    }
    // Gives null when the panel has folded closed, so a test can use it both to reach the panel
    // and to check that it is gone.
    Chapter* PanelOpen() const {
        return screen->chapterMenu ? screen->chapterMenu->gameObject()->GetComponent<Chapter>() : nullptr;
    }
    // Takes the 1-based stage number. It gives null while there is no stage list, and at() throws
    // for a number beyond the tiles.
    StageButton* Tile(int stage) const {
        return screen->stageButtonsMenu ? screen->stageButtonsMenu->StageButtons().at(stage - 1) : nullptr;
    }
    // Spends the difference between the present balance and the wanted one through the manager.
    // From 20 to 5, for instance, it consumes 15.
    void SetEnergy(int count) const { energy->ConsumeEnergy(energy->energy - count); }
    // Past the frame's worth of a second, as a real clock would be when the tile next updates.
    static void NextFrameAfter(double seconds) {
        // The clock is moved before the step because a tile works out its remaining time when it
        // updates; the override alone would leave the old text on it.
        platform::Clock::SetOverride(platform::Clock::Now() + platform::TimeSpan::FromSeconds(seconds));
        Step();
    }

    FoundCatalogue items;
    std::vector<StageInfo> stages;
    ChapterInfo chapter;
    ChapterManager* chapterManager = nullptr;
    EnergyManager* energy = nullptr;
    Inventory* inventory = nullptr;
    AutoLootManager* picker = nullptr;
    RewardPreviewScreen* preview = nullptr;
    Back* back = nullptr;
    StageScreenMenu* screen = nullptr;
    StageScreen::ChapterButton* chapterButton = nullptr;
};

TEST_F(ChapterPanelTest, TheListFillsOneTileAFrame) {
    // Adds stages 4 to 10. The vector may move its elements while growing, so the chapter's list
    // of pointers is emptied and filled again once the last stage is in.
    for (int i = 3; i < 10; ++i) {
        StageInfo& stage = stages.emplace_back();
        stage.chapterNumber = 1;
        stage.stageNumber = i + 1;
    }
    chapter.stages.clear();
    for (StageInfo& stage : stages) chapter.stages.push_back(&stage);
    screen->selectedChapterInfo = &chapter;
    screen->SelectChapterButton(chapterButton);
    ASSERT_EQ(screen->stageButtonsMenu->StageButtons().size(), 10u);
    EXPECT_EQ(Tile(1)->stageInfo, &stages[0]) << "the first tile at once";
    EXPECT_EQ(Tile(2)->stageInfo, nullptr);
    // The first tile was filled within the call that opened the panel, so 8 frames reach tile 9
    // and the ninth frame reaches tile 10. Until its turn a tile exists but has no stage.
    Step(8);
    EXPECT_EQ(Tile(9)->stageInfo, &stages[8]);
    EXPECT_EQ(Tile(10)->stageInfo, nullptr);
    Step();
    EXPECT_EQ(Tile(10)->stageInfo, &stages[9]) << "the tenth 9 frames after the first";
    EXPECT_EQ(Tile(10)->nameText->text(), "1-10");
}

// The star arrays are the input; the rest is what the tile should show. For icon, QuickLootItem
// means whichever item was drawn, as the draw is not fixed in advance.
struct TileCase {
    const char* name;
    bool unlocked;
    std::vector<int> easy, hard;
    bool event;
    const char* easyCount;
    const char* hardCount;
    bool interactable, newLabel, lockedLabel, quickLoot;
    enum { EasyReward, HardReward, QuickLootItem, Coins } icon;
};

class TileCaseTest : public ChapterPanelTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileCaseTest, ShowsItsStarsLockRewardAndQuickLoot) {
    const TileCase& c = GetParam();
    // The flags are put on stage 1-2 directly, without storage or a reload, so a case can combine
    // them freely. Completion is then set by the usual rule that one star is enough.
    StageInfo& stage = stages[1];
    stage.isEvent = c.event;
    stage.eventName = "Fiesta";
    stage.unlocked = c.unlocked;
    stage.easyLevel.completionData.InitData(c.easy);
    stage.hardLevel.completionData.InitData(c.hard);
    stage.easyLevel.completed = stage.easyLevel.completionData.CountStar() > 0;
    stage.hardLevel.completed = stage.hardLevel.completionData.CountStar() > 0;
    // The tile stands alone, with no list or panel around it. InitializeDisplay must therefore be
    // able to fill it, and draw its quick-loot item, from the stage and the managers.
    auto* tile = MakeTile(nullptr)->gameObject()->GetComponent<StageButton>();
    tile->stageInfo = &stage;
    tile->InitializeDisplay();

    EXPECT_EQ(tile->nameText->text(), c.event ? "Fiesta" : "1-2");
    EXPECT_EQ(tile->normalStarCountText->text(), c.easyCount);
    EXPECT_EQ(tile->hardStarCountText->text(), c.hardCount);
    EXPECT_EQ(tile->button->interactable(), c.interactable);
    EXPECT_EQ(tile->newLabel->activeSelf(), c.newLabel);
    EXPECT_EQ(tile->lockedLabel->activeSelf(), c.lockedLabel);
    EXPECT_EQ(tile->autoLootButton->gameObject()->activeSelf(), c.quickLoot);
    // The icon shows what the next clear has to offer: the EASY reward until EASY has a star, then
    // the HARD reward, then the quick-loot item. The coins take its place when there is none. For
    // the drawn item the stage is read only now, after the display has drawn it.
    const InventoryItem* icon = c.icon == TileCase::EasyReward   ? items.gems
                                : c.icon == TileCase::HardReward ? items.energy
                                : c.icon == TileCase::Coins      ? items.coins
                                                                 : stage.autoLootReward->inventoryItem;
    EXPECT_EQ(tile->rewardItemIcon->sprite(), Icon(icon));
    if (c.icon == TileCase::QuickLootItem) {
        EXPECT_NE(icon, items.coins) << "the day's token or orb";
    }
}

// The case names become part of the test names, and GoogleTest accepts only letters, digits and
// underscores there, so they have no spaces. Each name must also be unique.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TileCaseTest,
    ::testing::Values(
        TileCase{"locked", false, {}, {}, false, "0", "0", false, false, true, false, TileCase::EasyReward},
        TileCase{"new", true, {}, {}, false, "0", "0", true, true, false, false, TileCase::EasyReward},
        TileCase{"easy_two_stars",
                 true,
                 {1, 1, 0},
                 {},
                 false,
                 "2",
                 "0",
                 true,
                 false,
                 false,
                 false,
                 TileCase::HardReward},
        TileCase{"hard_cleared",
                 true,
                 {1, 1, 1},
                 {1, 0, 0},
                 false,
                 "3",
                 "1",
                 true,
                 false,
                 false,
                 true,
                 TileCase::QuickLootItem},
        // No quick loot for an event stage: the coins stand in for its item.
        TileCase{"hard_cleared_event",
                 true,
                 {1, 1, 1},
                 {1, 0, 0},
                 true,
                 "3",
                 "1",
                 true,
                 false,
                 false,
                 false,
                 TileCase::Coins}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChapterPanelTest, TheQuickLootFeatureLockHidesTheButton) {
    Clear(1, {1, 0, 0}, {1, 0, 0});
    // A stage without stars, set as the requirement, keeps the feature locked even though 1-1 has
    // its HARD star. Completing its EASY level opens the feature, and the tile notices when its
    // display is initialized again.
    StageInfo gate;
    picker->completeStageRequirement = &gate;
    auto* tile = MakeTile(nullptr)->gameObject()->GetComponent<StageButton>();
    tile->stageInfo = &stages[0];
    tile->InitializeDisplay();
    EXPECT_FALSE(tile->autoLootButton->gameObject()->activeSelf());
    gate.easyLevel.completed = true;
    tile->InitializeDisplay();
    EXPECT_TRUE(tile->autoLootButton->gameObject()->activeSelf());
}

// 1-1 cleared on HARD, with 4 story stars: its tile offers quick loot.
class QuickLootTileTest : public ChapterPanelTest {
protected:
    void SetUp() override {
        ChapterPanelTest::SetUp();
        // Both stages hold 2 + 2 stars, which makes 8 story stars and 40 coins a loot. They are
        // stored before the panel opens because a reload afterwards would drop the items the tiles
        // had drawn.
        Clear(1, {1, 1, 0}, {1, 1, 0});
        Clear(2, {1, 1, 0}, {1, 1, 0});
        OpenPanel();
        tile = Tile(1);
    }
    // The tile's button, then the preview's confirmation.
    void Loot(bool free = false, StageButton* on = nullptr) {
        // Without a tile given, the one for stage 1-1 is used. The press only opens the preview;
        // paying and looting happen in the confirm action that the tile hands to it.
        StageButton* t = on ? on : tile;
        free ? t->FreeAutoLoot() : t->AutoLoot();
        preview->OnConfirm();
    }
    StageButton* tile = nullptr;
};

TEST_F(QuickLootTileTest, APreviewThenTheLootAndAClockFromSevenFiftyNineFiftyNine) {
    ASSERT_TRUE(tile->autoLootButton->gameObject()->activeSelf());
    EXPECT_TRUE(tile->autoLootEnergyDisplay->activeSelf());
    EXPECT_FALSE(tile->autoLootSkipTicketDisplay->activeSelf());
    // Remembered before the loot, because a new item is drawn for the stage afterwards and the
    // stage no longer tells what was paid out.
    const InventoryItem* offered = stages[0].autoLootReward->inventoryItem;
    SetEnergy(5);

    tile->AutoLoot();
    ASSERT_TRUE(preview->gameObject()->activeSelf());
    ASSERT_EQ(preview->items.size(), 2u);
    EXPECT_EQ(preview->items[0]->item, offered);
    EXPECT_EQ(preview->items[1]->item, items.coins);
    EXPECT_EQ(preview->items[1]->amount, 8 * 5) << "5 coins a story star";
    EXPECT_EQ(energy->energy, 5) << "nothing paid before the confirmation";

    preview->OnConfirm();
    EXPECT_EQ(energy->energy, 3);
    EXPECT_EQ(inventory->GetItemCount(const_cast<InventoryItem*>(offered)), 1);
    EXPECT_EQ(inventory->GetItemCount(items.coins), 40);
    EXPECT_TRUE(tile->isAutoLootOnCD);
    EXPECT_TRUE(tile->cooldownImage->gameObject()->activeSelf());
    // A sixtieth of a second after the loot, 7:59:59.98 remain, and the clock drops the fraction.
    // One second later the same cut turns 7:59:58.98 into 7:59:58.
    NextFrameAfter(1.0 / 60.0);
    EXPECT_EQ(tile->cooldownText->text(), "7:59:59") << "the fraction of a second is dropped";
    NextFrameAfter(1.0);
    EXPECT_EQ(tile->cooldownText->text(), "7:59:58");
    EXPECT_EQ(tile->rewardItemIcon->sprite(), Icon(stages[0].autoLootReward->inventoryItem))
        << "the newly drawn item";

    tile->AutoLoot();
    EXPECT_FALSE(preview->gameObject()->activeSelf()) << "pressed on cooldown: nothing";
    // Together with the time already passed this is beyond the 8 hours, so the tile ends its
    // cooldown by its own update, without being initialized again.
    NextFrameAfter(8 * 3600.0);
    EXPECT_FALSE(tile->isAutoLootOnCD);
    EXPECT_FALSE(tile->cooldownImage->gameObject()->activeSelf());
}

// In the cooldown's last second the clock shows no whole second left: the tile is ready, and the
// loot it confirms is taken.
TEST_F(QuickLootTileTest, ATileShownReadyInTheCooldownsLastSecondLoots) {
    SetEnergy(5);
    Loot();
    ASSERT_TRUE(tile->isAutoLootOnCD);
    // Half a second is left, which is 0 whole seconds, so the tile shows itself ready while the
    // stored end is still ahead of the clock. The loot has to go by what the tile shows, or the
    // player would confirm a preview and get nothing.
    NextFrameAfter(8 * 3600.0 - 0.5);
    ASSERT_FALSE(tile->isAutoLootOnCD);
    ASSERT_FALSE(tile->cooldownImage->gameObject()->activeSelf());
    // Read only now because hours have passed and energy may have come back meanwhile. The check
    // then covers just the 2 that the second loot costs.
    const int energyBefore = energy->energy;
    Loot();
    EXPECT_EQ(energy->energy, energyBefore - 2) << "the second loot was paid";
    EXPECT_EQ(inventory->GetItemCount(items.coins), 2 * 40) << "and taken";
    EXPECT_TRUE(tile->isAutoLootOnCD);
}

TEST_F(QuickLootTileTest, AFreeLootWithThreeEnergyLeavesThreeAndTheNextOrdinaryOneCostsTwo) {
    SetEnergy(3);
    Loot(true);
    EXPECT_EQ(energy->energy, 3);
    EXPECT_EQ(inventory->GetItemCount(items.coins), 40);

    // A second tile is used because the first is now cooling down, and each stage keeps its own
    // cooldown. The balance goes 3 - 2 = 1, so the free loot left neither a credit nor a debt
    // behind.
    StageButton* other = Tile(2);
    ASSERT_TRUE(other->autoLootButton->gameObject()->activeSelf());
    Loot(false, other);
    EXPECT_EQ(energy->energy, 1);
    EXPECT_EQ(inventory->GetItemCount(items.coins), 80);
}

TEST_F(QuickLootTileTest, RefusedForLackOfEnergyItLeavesTileAndStageAsTheyWere) {
    SetEnergy(1);
    // The pair is compared as a pointer afterwards, so a refused loot must not draw again, even if
    // the draw would give the same item.
    const ItemAmountPair::Ptr offered = stages[0].autoLootReward;
    Loot();
    EXPECT_EQ(energy->energy, 1);
    EXPECT_FALSE(tile->isAutoLootOnCD);
    EXPECT_TRUE(stages[0].GetQuickLootCD().IsZero());
    EXPECT_EQ(stages[0].autoLootReward, offered);
    EXPECT_EQ(inventory->GetItemCount(items.coins), 0);
}

TEST_F(QuickLootTileTest, ASecondConfirmationOfOnePreviewPaysNothingMore) {
    SetEnergy(10);
    tile->AutoLoot();
    tile->AutoLoot();  // two presses before the preview answers: two confirm actions
    // Runs both waiting actions. The first pays, 10 - 2 = 8, and starts the cooldown; the second
    // must find the stage no longer ready and leave energy and coins alone.
    preview->OnConfirm();
    EXPECT_EQ(energy->energy, 8);
    EXPECT_EQ(inventory->GetItemCount(items.coins), 40);
}

TEST_F(QuickLootTileTest, EnergyOffTheCooldownShowsTheTicketPriceAndTheCoins) {
    SetEnergyOn(false);
    ASSERT_FALSE(GlobalSettings::energyOn());
    // The setting is switched after the tiles were filled, so the tile has to be initialized again
    // before it shows the ticket price. After the loot no new item is drawn with energy off: the
    // reward stays null and the coins appear instead.
    tile->InitializeDisplay();
    EXPECT_TRUE(tile->autoLootSkipTicketDisplay->activeSelf());
    EXPECT_FALSE(tile->autoLootEnergyDisplay->activeSelf());
    Loot();
    EXPECT_TRUE(tile->isAutoLootOnCD);
    EXPECT_EQ(stages[0].autoLootReward, nullptr);
    EXPECT_EQ(tile->rewardItemIcon->sprite(), Icon(items.coins));
}

TEST_F(QuickLootTileTest, AReloadDropsTheQuickLootItemForTheStageListToDrawAgain) {
    ASSERT_NE(stages[0].autoLootReward, nullptr);
    // The item lives only on the stage object and not in storage, so loading the stage data leaves
    // it null until a refresh of the list draws one.
    chapterManager->LoadStagesData();
    EXPECT_EQ(stages[0].autoLootReward, nullptr);
    screen->stageButtonsMenu->Refresh();
    EXPECT_NE(stages[0].autoLootReward, nullptr);
}

TEST_F(ChapterPanelTest, TheBackKeyFoldsTheDifficultyMenuBeforeThePanel) {
    // One EASY star on 1-1 is what opens 1-2, whose tile is clicked below.
    Clear(1, {1, 0, 0});
    Chapter* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_TRUE(screen->stageButtonsMenu->rectContentLayout->gameObject()->activeSelf());

    Tile(2)->OnClick();
    ASSERT_TRUE(screen->stageDifficultyMenu);
    // The panel and the screen refer to the same menu. Both references must be empty again once it
    // folds, or the next back press would be meant for a menu that is gone.
    EXPECT_EQ(panel->difficultyMenu.get(), screen->stageDifficultyMenu.get());
    EXPECT_EQ(screen->selectedStageinfo, &stages[1]);
    Step(30);
    auto* group = Tile(1)->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "the list faded out in 0.4 s";

    // Each press goes to whatever handler is on top at the time. Here that is the difficulty menu,
    // so the panel must survive; only when the menu has closed does the later press reach the
    // panel.
    back->InvokeTop();
    Step(30);
    EXPECT_FALSE(screen->stageDifficultyMenu) << "the menu folded closed";
    EXPECT_EQ(PanelOpen(), panel) << "the panel stays";
    EXPECT_FALSE(panel->difficultyMenu);
    Step(40);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the list faded back in";

    back->InvokeTop();
    // The panel closes with an animation as well. Its tiles are hidden at once, and the panel
    // itself is gone only after the fold, which the steps below wait for.
    EXPECT_TRUE(panel->isAnimating());
    EXPECT_FALSE(screen->stageButtonsMenu->rectContentLayout->gameObject()->activeSelf());
    Step(30);
    EXPECT_EQ(PanelOpen(), nullptr) << "folded closed, back to the chapter list";
    // Counts exact matches among the log entries held, so the test fixes how many times the line
    // is written and not just that it appears.
    int lines = 0;
    for (const engine::LogEntry& entry : engine::Log::Entries())
        lines += entry.message == "From Stages to Story";
    EXPECT_EQ(lines, 2);
}

TEST_F(ChapterPanelTest, WhileThePanelOpensTheBackKeyAndItsHiddenTilesDoNothing) {
    screen->selectedChapterInfo = &chapter;
    screen->SelectChapterButton(chapterButton);
    // This stops midway through the opening. The back press that follows is ignored and not saved
    // up: after 60 more steps the same panel is still there and has finished its animation.
    Step(20);  // the bounce has begun; the tiles wait for 0.8 s
    Chapter* panel = PanelOpen();
    ASSERT_TRUE(panel && panel->isAnimating());
    EXPECT_FALSE(screen->stageButtonsMenu->rectContentLayout->gameObject()->activeSelf());
    back->InvokeTop();
    Step(60);
    EXPECT_EQ(PanelOpen(), panel);
    EXPECT_FALSE(panel->isAnimating());
}

TEST_F(ChapterPanelTest, ALockedTileOpensNothing) {
    OpenPanel();
    ASSERT_FALSE(stages[1].unlocked);
    EXPECT_FALSE(Tile(2)->button->interactable());
    // OnClick is called directly, past the button that is not interactable, so the handler itself
    // has to refuse a locked stage.
    Tile(2)->OnClick();
    EXPECT_FALSE(screen->stageDifficultyMenu);
}

}  // namespace

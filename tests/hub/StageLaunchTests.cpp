// The difficulty menu and the play request: the cost, the level-gap warning, the HARD lock and
// the launch through the stage's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "core/settings/GlobalSettings.h"
#include "economy/EnergyManager.h"
#include "economy/SkipTicketSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/SceneLoaderMain.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "platform/Platform.h"
#include "support/FoundFixture.h"
#include "ui/overlays/Notif.h"

namespace {

using StageScreen::StageDifficultyButton;
using StageScreen::StageDifficultyMenu;
// The enum values are cast to int once here because the menu's selectedDifficulty and the buttons'
// difficulty are compared and assigned as plain ints.
constexpr int kEasy = static_cast<int>(StageInfo::Difficulty::EASY);
constexpr int kMedium = static_cast<int>(StageInfo::Difficulty::MEDIUM);
constexpr int kHard = static_cast<int>(StageInfo::Difficulty::HARD);

// Chapter 1 of three stages (1-2 the hard-mode gate) and chapter 2 of one, one level-10 klonder,
// energy, a scene loader whose stage scenes are empty, and a difficulty menu template with its
// three buttons. The toast's text is read back from its label.
class StageLaunchTest : public FoundFixture {
protected:
    // Order matters here: the chapter data exists before the chapter manager is pointed at it,
    // every component is wired before the one Step that starts them, and the klonder's record is
    // filled last.
    void SetUp() override {
        FoundFixture::SetUp();
        platform::Platform::Localization().SetLanguage("English");
        for (int c = 1; c <= 2; ++c) {
            auto& chapter = chapters.emplace_back(std::make_unique<ChapterInfo>());
            chapter->chapterNumber = c;
            for (int s = 1; s <= (c == 1 ? 3 : 1); ++s) {
                // The fixture's vector owns the stage while the chapter keeps only its raw
                // pointer. That pointer survives later emplace_back calls, since growing the
                // vector moves the unique_ptr and not the stage behind it.
                auto& stage = stages.emplace_back(std::make_unique<StageInfo>());
                stage->chapterNumber = c;
                stage->stageNumber = s;
                // EASY at 5 is below the klonder's level 10, so a test that leaves the level alone
                // never meets the level-gap warning.
                stage->easyLevel.level = 5;
                stage->hardLevel.level = 20;
                stage->easyLevel.stageSceneName = stage->hardLevel.stageSceneName = "Stage 1-1";
                chapter->stages.push_back(stage.get());
            }
        }
        auto* managers = engine::GameObject::Create("Managers");
        chapterManager = managers->AddComponent<ChapterManager>();
        for (auto& c : chapters) chapterManager->storyChapters.push_back(c.get());
        // HARD on any stage asks for this stage's EASY clear as well as its own. With 1-2 as the
        // gate, the tests can miss either condition separately, on 1-1 or on 1-3.
        chapterManager->hardModeRequiredStage = Stage(1, 2);
        energy = managers->AddComponent<EnergyManager>();
        tickets = managers->AddComponent<SkipTicketSystem>();
        roster = managers->AddComponent<CharacterManager>();
        roster->characters = {&klonder};
        engine::GameObject::Create("Scene Loader")->AddComponent<SceneLoaderMain>();
        int index = 0;
        for (const char* scene :
             {"Loader Container", "Stage 1-1", "Battle Screen", "Victory Screen", "Game Over Screen"})
            engine::SceneManager::RegisterScene(scene, index++, [](engine::Scene) {});
        // The toast component writes into a label the fixture keeps, so a refusal can be checked
        // by its exact words.
        auto* toast = engine::GameObject::Create("Notif");
        toastText = toast->AddComponent<engine::Text>();
        toast->AddComponent<Notif>()->notifText = toastText;

        stageScreen = engine::GameObject::Create("Stage Screen")->AddComponent<StageScreenMenu>();
        warning = engine::GameObject::Create("Level Gap Warning");
        warning->SetActive(false);
        stageScreen->levelGapWarningPanel = warning;
        // The screen gets a builder instead of a finished menu. Each run creates a new menu under
        // the given parent and points playButton at that menu's button, so playButton is null
        // until a stage has been opened.
        stageScreen->stageDifficultyMenuTemplate = [this](engine::Transform* parent) {
            auto* object = engine::GameObject::Create("Difficulty Menu");
            object->transform()->SetParent(parent);
            auto* menu = object->AddComponent<StageDifficultyMenu>();
            menu->selectedDifficultyImage = &selected;
            menu->unselectedDifficultyImage = &unselected;
            menu->disabledDifficultyImage = &disabled;
            // A slot holds the addresses of one difficulty's fields in the menu, so the single
            // loop below can fill EASY, MEDIUM and HARD alike.
            struct Slot {
                engine::Ref<StageDifficultyButton>* button;
                engine::Ref<engine::Text>*label, *level;
                int difficulty;
            };
            for (const Slot& slot :
                 {Slot{&menu->easyButton, &menu->easyLabelText, &menu->easyLevelText, kEasy},
                  Slot{&menu->mediumButton, &menu->mediumLabelText, &menu->mediumLevelText, kMedium},
                  Slot{&menu->hardButton, &menu->hardLabelText, &menu->hardLevelText, kHard}}) {
                auto* button =
                    engine::GameObject::Create("Difficulty")->AddComponent<StageDifficultyButton>();
                button->difficulty = slot.difficulty;
                button->button = button->gameObject()->AddComponent<engine::Button>();
                *slot.label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
                *slot.level = engine::GameObject::Create("Level")->AddComponent<engine::Text>();
                button->stageDifficultyMenu = menu;
                button->image = button->gameObject()->AddComponent<engine::Image>();
                // Three stars match the three entries of a stored star list: {1, 0, 0} lights
                // index 0 and leaves 1 and 2 off.
                for (int i = 0; i < 3; ++i) button->stars.push_back(engine::GameObject::Create("Star"));
                *slot.button = button;
            }
            playButton = object->AddComponent<PlayButton>();
            playButton->menu = menu;
            return menu;
        };
        Step();  // the managers start, energy reading its stored count and the roster its records
        // Filled after the step because the roster has read its stored records by then. Set
        // earlier, the level 10 that the gap tests count from could be replaced by what was
        // loaded.
        klonder.data = {1, "MAYOR", true, 10, 20};
    }

    // With 10 energy, plays 1-1's EASY set to that level against the level-10 klonder.
    void PlayEasyOfLevel(int level) {
        // Starting at 10 makes the cost easy to read: one paid play leaves 8, two would leave 6.
        // The level is written before the menu opens, so the menu is built from it.
        SetEnergy(10);
        Stage(1, 1)->easyLevel.level = level;
        Open(Stage(1, 1));
        playButton->OnClick();
    }
    // Spent down from the full start, so the regeneration clock runs from now.
    void SetEnergy(int count) const { energy->ConsumeEnergy(energy->energy - count); }
    // Turns the numbers players see into vector positions: Stage(1, 2) is chapters[0]->stages[1].
    // There is no range check, so only chapter 1 stages 1 to 3 and chapter 2 stage 1 are valid.
    StageInfo* Stage(int chapter, int stage) const { return chapters[chapter - 1]->stages[stage - 1]; }
    // Stores stars and re-derives the flags as the hub does.
    void Clear(int chapter, int stage, std::vector<int> normal, std::vector<int> hard = {}) {
        DataManager::SaveStage(chapter, stage, false, {chapter, stage, std::move(normal), std::move(hard)});
        // Saving alone changes only the store. Without this reload the next menu would open on the
        // flags of the earlier clears.
        chapterManager->LoadStagesData();
    }
    // Goes through the screen's own selection, so the menu returned is the one the screen holds
    // and whose play button the tests click.
    StageDifficultyMenu* Open(StageInfo* stage) {
        stageScreen->SelectStageButton(stage);
        return stageScreen->stageDifficultyMenu.get();
    }
    // Delayed calls run and the launch is asked of the loader.
    static bool Launched() {
        // Asking advances the game by two frames, so checks placed after it see the state once the
        // delayed calls have run. A callback waiting in OnLoadingDone is the sign that the launch
        // reached the loader.
        Step(2);
        return !SceneLoaderMain::OnLoadingDone.empty();
    }
    // Reads the label directly, so an earlier toast's words still count until something overwrites
    // them.
    std::string Toast() const { return toastText->text(); }

    // These vectors own the stages and chapters. The chapter manager, the gate and the screen work
    // on raw pointers into them.
    std::vector<std::unique_ptr<StageInfo>> stages;
    std::vector<std::unique_ptr<ChapterInfo>> chapters;
    ChapterManager* chapterManager = nullptr;
    EnergyManager* energy = nullptr;
    SkipTicketSystem* tickets = nullptr;
    CharacterManager* roster = nullptr;
    CharacterSelectData klonder;
    StageScreenMenu* stageScreen = nullptr;
    engine::GameObject* warning = nullptr;
    PlayButton* playButton = nullptr;
    engine::Text* toastText = nullptr;
    // The tests compare these by address: which of the three an image points at tells how its
    // button looks. Their contents don't matter.
    engine::Sprite selected, unselected, disabled;
};

// One row gives the starting energy and the kind of click, then what must follow: whether the
// stage launches, the energy left and whether the shortage toast appears.
struct EnergyCase {
    int energy;
    bool free;
    bool launches;
    int left;
    bool toast;
};

class EnergyCaseTest : public StageLaunchTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyCaseTest, APlayCostsTwoEnergyAndAFreePlayGoesOnWithout) {
    const EnergyCase c = GetParam();
    SetEnergy(c.energy);
    Open(Stage(1, 1));
    if (c.free)
        playButton->OnClickFree();
    else
        playButton->OnClick();
    EXPECT_EQ(Launched(), c.launches);
    EXPECT_EQ(energy->energy, c.left);
    // Both sides are bools, so a row without the toast also passes if some other text is shown.
    // The streamed text tells which one it was on a failure.
    EXPECT_EQ(Toast() == "Not enough energy", c.toast) << Toast();
    if (c.launches) {
        // The team always has two slots. Only one klonder is picked in this flow, so the second
        // stays null.
        EXPECT_EQ(GameManager::instance->selectedCharactersData,
                  (std::vector<CharacterSelectData*>{&klonder, nullptr}));
        // An ordinary stage stores 1 as the last game mode; the event stage in the last test of
        // this fixture stores 2.
        EXPECT_EQ(DataManager::Store().GetInt(StageScreenMenu::LAST_GAME_MODE_KEY, 0), 1);
    }
}

// With 2 energy the paid play leaves 0. With 1 it is refused, and the 1 is kept instead of being
// partly spent. With 0 the free play shows the toast yet still launches and leaves 0, not -2.
INSTANTIATE_TEST_SUITE_P(Energy, EnergyCaseTest,
                         ::testing::Values(EnergyCase{2, false, true, 0, false},
                                           EnergyCase{1, false, false, 1, true},
                                           EnergyCase{0, true, true, 0, true}),
                         [](const ::testing::TestParamInfo<EnergyCase>& info) {
                             // Gives readable case names, 2Paid, 1Paid and 0Free. GoogleTest needs
                             // them unique and made of letters, digits or underscores.
                             return std::to_string(info.param.energy) + (info.param.free ? "Free" : "Paid");
                         });

TEST_F(StageLaunchTest, EnergyOffPlaysOnNoTicketsAndShowsTheTicketCost) {
    SetEnergyOn(false);
    ASSERT_FALSE(GlobalSettings::energyOn());
    // Tickets and energy are both emptied, so a launch proves that neither count blocks a play
    // while energy is off.
    tickets->ConsumeTicket(tickets->ticket);
    SetEnergy(0);
    Open(Stage(1, 1));
    auto* energyDisplay = engine::GameObject::Create("Energy Cost");
    auto* ticketDisplay = engine::GameObject::Create("Ticket Cost");
    playButton->energyDisplay = energyDisplay;
    playButton->ticketDisplay = ticketDisplay;
    // Called by hand because the two displays were attached after the menu had opened.
    playButton->SetDisplay();
    EXPECT_FALSE(energyDisplay->activeSelf());
    EXPECT_TRUE(ticketDisplay->activeSelf());
    playButton->OnClick();
    EXPECT_TRUE(Launched());
    // The play must not push the ticket count below zero.
    EXPECT_EQ(tickets->ticket, 0);
}

// The last gap that passes without a warning: 13 - 10 = 3. The paid play leaves 10 - 2 = 8.
TEST_F(StageLaunchTest, ThreeLevelsAboveTheKlonderLaunchesAtOnce) {
    PlayEasyOfLevel(13);
    EXPECT_FALSE(warning->activeSelf()) << "13 against level 10 launches at once";
    EXPECT_TRUE(Launched());
    EXPECT_EQ(energy->energy, 8);
}

// The first gap that warns: 14 - 10 = 4. The click only raises the panel, and payment and launch
// move to ConfirmPlay.
TEST_F(StageLaunchTest, AStageFourLevelsAboveWaitsForTheWarningAndADoubleConfirmPaysOnce) {
    PlayEasyOfLevel(14);
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_FALSE(Launched());
    EXPECT_EQ(energy->energy, 10) << "nothing is spent before the confirmation";
    // The warning stays up while the launch waits: a second confirm must not pay again.
    stageScreen->ConfirmPlay();
    // Two confirmations and another click on play must count as one: 10 - 2 = 8 energy, and a
    // single callback at the loader. A second payment would leave 6.
    stageScreen->ConfirmPlay();
    playButton->OnClick();
    EXPECT_EQ(energy->energy, 8);
    EXPECT_TRUE(Launched());
    EXPECT_EQ(SceneLoaderMain::OnLoadingDone.size(), 1u);
}

TEST_F(StageLaunchTest, HardOpensWithBothEasyClearsAndItsLockSaysWhatIsMissing) {
    // 1-1's EASY done, the gate 1-2's not.
    Clear(1, 1, {1, 0, 0});
    StageDifficultyMenu* menu = Open(Stage(1, 1));
    EXPECT_EQ(menu->selectedDifficulty, kEasy);
    EXPECT_EQ(menu->hardButton->image->sprite(), &disabled);
    EXPECT_EQ(menu->easyButton->image->sprite(), &selected);
    EXPECT_TRUE(menu->easyButton->stars[0]->activeSelf());
    EXPECT_FALSE(menu->easyButton->stars[1]->activeSelf());
    // Only the gate is missing here, so the message names stage 1-2. Further down the gate is done
    // and the stage's own EASY is not, which gives the other message.
    menu->hardButton->OnClick();
    EXPECT_EQ(Toast(), "Clear Stage 1-2 to unlock Hard mode");
    EXPECT_EQ(menu->selectedDifficulty, kEasy);
    menu->mediumButton->OnClick();
    EXPECT_EQ(menu->selectedDifficulty, kEasy) << "MEDIUM is never chosen";

    // The gate done, 1-3's own EASY not.
    Clear(1, 2, {1, 1, 0});
    menu = Open(Stage(1, 3));
    EXPECT_EQ(menu->selectedDifficulty, kEasy);
    menu->hardButton->OnClick();
    EXPECT_EQ(Toast(), "Clear this stage on Easy to unlock Hard mode");

    // Both: HARD preselected and playable.
    menu = Open(Stage(1, 1));
    EXPECT_EQ(menu->selectedDifficulty, kHard);
    EXPECT_EQ(menu->hardButton->image->sprite(), &selected);
    // HARD is already preselected, so EASY is chosen first. Otherwise the click on HARD would
    // prove nothing.
    menu->easyButton->OnClick();
    menu->hardButton->OnClick();
    EXPECT_EQ(menu->selectedDifficulty, kHard);
}

// Only the selected difficulty is highlighted; MEDIUM always looks locked, shows no level and takes
// no taps; a closed HARD looks locked and alone explains its lock.
TEST_F(StageLaunchTest, OnlyTheSelectedDifficultyIsHighlightedAndMediumLooksLocked) {
    struct Case {
        const char* name;
        std::vector<int> stage11, gate12;
        int selected;
        bool hardOpen;
    };
    // The expected choice follows the lock: EASY while HARD is closed, HARD once both stages have
    // a star. Every turn stores both stages again, so no stars carry over from the previous row.
    const Case cases[] = {
        {"first visit", {}, {}, kEasy, false},
        {"easy done, gate not", {1, 0, 0}, {}, kEasy, false},
        {"both done", {1, 0, 0}, {1, 0, 0}, kHard, true},
    };
    for (const Case& c : cases) {
        Clear(1, 1, c.stage11);
        Clear(1, 2, c.gate12);
        StageDifficultyMenu* menu = Open(Stage(1, 1));
        ASSERT_EQ(menu->selectedDifficulty, c.selected) << c.name;
        // Being locked outranks being chosen, for the sprite and for the label colour alike, so a
        // closed button expects the disabled look whatever the last argument says.
        const auto looks = [&](const engine::Ref<StageDifficultyButton>& b,
                               const engine::Ref<engine::Text>& label, bool open, bool chosen) {
            EXPECT_EQ(b->image->sprite(), !open ? &disabled : chosen ? &selected : &unselected) << c.name;
            const engine::Color want = !open    ? menu->disabledTextColor
                                       : chosen ? menu->selectedTextColor
                                                : menu->defaultTextColor;
            EXPECT_EQ(label->color(), want) << c.name;
        };
        looks(menu->easyButton, menu->easyLabelText, true, c.selected == kEasy);
        looks(menu->mediumButton, menu->mediumLabelText, false, false);
        looks(menu->hardButton, menu->hardLabelText, c.hardOpen, c.selected == kHard);
        EXPECT_EQ(menu->mediumLevelText->text(), "Locked") << c.name;
        EXPECT_EQ(menu->easyLevelText->text(), "LV 5") << c.name;
        EXPECT_FALSE(menu->mediumButton->button->IsInteractable()) << c.name;

        // Emptied so that text from the opening or an earlier turn can't be taken for MEDIUM's.
        // The HARD check below relies on it too: the label stays empty only if HARD is open.
        toastText->SetText("");
        menu->mediumButton->OnClick();
        EXPECT_EQ(Toast(), "") << "MEDIUM explains no lock: " << c.name;
        EXPECT_EQ(menu->selectedDifficulty, c.selected) << c.name;
        menu->hardButton->OnClick();
        EXPECT_EQ(Toast().empty(), c.hardOpen) << c.name;
        // Leaves the stage's menu before the next row changes the stored stars and opens it again.
        stageScreen->BackToStagesPanel();
    }
}

// Both refusals come before any payment, so the energy is still 10 after the two failed clicks.
TEST_F(StageLaunchTest, TheKlonderMustBeChosenAndHomeAndAnEventStageStoresItsMode) {
    SetEnergy(10);
    roster->characters.clear();
    Open(Stage(1, 1));
    playButton->OnClick();
    EXPECT_EQ(Toast(), "Please select a character.");

    roster->characters = {&klonder};
    DataManager::SaveDispatchInfo(DispatchData{0, 0, 0, false});
    Open(Stage(1, 1));
    playButton->OnClick();
    EXPECT_EQ(Toast(), "This klonder is away on a dispatch mission");
    EXPECT_FALSE(Launched());
    EXPECT_EQ(energy->energy, 10);

    // The menu isn't reopened after this, so the play button has to notice the klonder's return
    // and the stage's event flag at the click itself.
    DataManager::DeleteDispatchData(0);
    Stage(1, 1)->isEvent = true;
    playButton->OnClick();
    EXPECT_TRUE(Launched());
    EXPECT_EQ(DataManager::Store().GetInt(StageScreenMenu::LAST_GAME_MODE_KEY, 0), 2);
}

}  // namespace

// The hub shell: the bar's looks and gated clicks, the header's title transition, the play
// panel's modes, the map's drag, the rating prompt and the scene-change blocker.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "hub/ChapterButtonsMenu.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/HeaderController.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverWorldBlocker.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "hub/PlayModeButton.h"
#include "hub/ScrollableOverworld.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "platform/Platform.h"
#include "stage/StageFlagControl.h"
#include "support/FoundFixture.h"
#include "tutorial/DialogueBox.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/Back.h"
#include "ui/screens/PanelsManager.h"

namespace {

using Screen = OverworldMenu::OverworldScreen;
using Menu = PanelsManager::Menu;

// Makes a bare named object for the tests to hang components on. Several objects share a name
// here, such as "Look" and "Lock", so the tests keep the returned pointer and do not look an
// object up by its name.
engine::GameObject* Object(const std::string& name) {
    return engine::GameObject::Create(name);
}

// A hub menu with every bar object, a toast whose text is read back, gate stage 2-3 for every
// gated feature, and menus registered as the scene would: a flag each for shown.
class HubShellTest : public FoundFixture {
protected:
    // The language is fixed to English because the tests compare whole toast and title texts. The
    // hub menu is made here but starts only at the first Step(), so a derived fixture or a test
    // can still set its fields before its start-up work runs.
    void SetUp() override {
        FoundFixture::SetUp();
        platform::Platform::Localization().SetLanguage("English");
        gate.chapterNumber = 2;
        gate.stageNumber = 3;
        auto* toast = Object("Notif");
        toastText = toast->AddComponent<engine::Text>();
        toast->AddComponent<Notif>()->notifText = toastText;

        menu = Object("Overworld Menu")->AddComponent<OverworldMenu>();
        // Each look gets an object of its own. With one shared object, showing the pressed look
        // would also show the normal one, and Look() could not tell the states apart.
        for (engine::Ref<engine::GameObject>* slot :
             {&menu->playButton, &menu->playButton_Pressed, &menu->klondersButton,
              &menu->klondersButton_Pressed, &menu->tokenShopButton_Locked, &menu->tokenShopButton,
              &menu->tokenShopButton_Pressed, &menu->premiumShopButton_Locked, &menu->premiumShopButton,
              &menu->premiumShopButton_Pressed, &menu->petsButton_Locked, &menu->petsButton,
              &menu->petsButton_Pressed, &menu->dailyQuestButton_Locked, &menu->dailyQuestButton,
              &menu->dailyQuestButton_Pressed})
            *slot = Object("Look");
        // All four features share one gate stage and one screen flag. The lambda reads
        // screensBuilt when it is called, so a test can change the flag after SetUp and the next
        // check sees the new value.
        for (FeatureGate* g :
             {&menu->tokenShopGate, &menu->premiumShopGate, &menu->petsGate, &menu->dailyQuestGate}) {
            g->requiredCompleteStage = &gate;
            g->screenPresent = [this] { return screensBuilt; };
        }
        // The three callbacks stand for show, hide and "is it shown", and all work on one slot of
        // the shown array, indexed by the enum value. No real panels are needed: what the hub
        // opens or closes is read back from these flags. The array has Menu::COUNT slots, so each
        // listed menu has its own.
        for (Menu m : {Menu::PLAY, Menu::TOKEN_SHOP, Menu::PREMIUM_SHOP, Menu::PET, Menu::DAILY_QUEST,
                       Menu::CHARACTER_SCREEN, Menu::SETTINGS})
            PanelsManager::RegisterMenu(m, menu,
                                        {[this, m] { shown[static_cast<int>(m)] = true; },
                                         [this, m] { shown[static_cast<int>(m)] = false; },
                                         [this, m] { return shown[static_cast<int>(m)]; }});
        // The play panel begins as the open one. The tests of locked buttons rely on this: a flag
        // that is still true afterwards proves that the click closed nothing.
        shown[static_cast<int>(Menu::PLAY)] = true;
    }

    bool Shown(Menu m) const { return shown[static_cast<int>(m)]; }
    // The toast shows at the end of the frame.
    std::string Toast() {
        // Reading the text without this step would give the toast from before the click. Each call
        // therefore also moves the game on by one frame, which counts in tests that measure time.
        Step();
        return toastText->text();
    }
    // Which of locked, normal and pressed are up.
    static std::string Look(const engine::Ref<engine::GameObject>& locked,
                            const engine::Ref<engine::GameObject>& normal,
                            const engine::Ref<engine::GameObject>& pressed) {
        // The letters come in a fixed order, so "NP" would mean that two looks are up at once and
        // would fail against "N" or "P". Only the locked look may be null, for buttons such as
        // play that have none; the other two are read without a check and must be set.
        return std::string(locked && locked->activeSelf() ? "L" : "") + (normal->activeSelf() ? "N" : "") +
               (pressed->activeSelf() ? "P" : "");
    }
    std::string TokenShopLook() const {
        return Look(menu->tokenShopButton_Locked, menu->tokenShopButton, menu->tokenShopButton_Pressed);
    }

    StageInfo gate;
    engine::Text* toastText = nullptr;
    OverworldMenu* menu = nullptr;
    bool screensBuilt = true;
    bool shown[static_cast<int>(Menu::COUNT)] = {};
};

// Runs the bar through the gate's two conditions and several selections. A feature counts as open
// only when its stage is cleared and its screen is present; otherwise its locked look stays up
// alone, even while it is the selected button.
TEST_F(HubShellTest, TheBarShowsOnlyTheLockedLookOfALockedFeatureInEverySelection) {
    struct Case {
        bool cleared, built;
        Screen selected;
        std::string tokenShop, play;
    };
    // The second and third cases each fail one condition with the token shop selected. Both expect
    // "L" for the shop and "N" for play: the selection does leave the play button, but the locked
    // feature does not take the pressed look. Only the fourth case, with both conditions met,
    // gives "P".
    for (const Case& c :
         {Case{false, true, Screen::PLAY_PANEL, "L", "P"}, Case{false, true, Screen::TOKEN_SHOP, "L", "N"},
          Case{true, false, Screen::TOKEN_SHOP, "L", "N"}, Case{true, true, Screen::TOKEN_SHOP, "P", "N"},
          Case{true, true, Screen::KLONDERS, "N", "N"}}) {
        // The gate is changed before SelectButton because that call brings the looks up to date.
        // The cases run on the same menu, so each one also checks that the looks left by the case
        // before it are cleared away.
        gate.easyLevel.completed = c.cleared;
        screensBuilt = c.built;
        menu->SelectButton(c.selected);
        EXPECT_EQ(TokenShopLook(), c.tokenShop) << c.cleared << c.built << static_cast<int>(c.selected);
        EXPECT_EQ(Look(nullptr, menu->playButton, menu->playButton_Pressed), c.play);
        EXPECT_EQ(Look(nullptr, menu->klondersButton, menu->klondersButton_Pressed),
                  c.selected == Screen::KLONDERS ? "P" : "N");
    }
    // The daily-quest button has its own operation, outside the selection.
    menu->SetDailyQuestButton(Screen::DAILY_QUEST);
    // The last case of the loop left the stage cleared and the screens present, so the daily-quest
    // gate is open here and the pressed look can be expected.
    EXPECT_EQ(Look(menu->dailyQuestButton_Locked, menu->dailyQuestButton, menu->dailyQuestButton_Pressed),
              "P");
}

// Goes through the two reasons for a refusal in turn, an uncleared stage and then an absent
// screen, and ends with both conditions met to show that the same click then opens the shop.
TEST_F(HubShellTest, LockedBarButtonsOpenNothingAndSayWhatIsMissing) {
    OverworldMenu* hub = menu;
    const std::function<void()> clicks[] = {[hub] { hub->TokenShopButtonClick(); },
                                            [hub] { hub->PremiumShopButtonClick(); },
                                            [hub] { hub->PetsButtonClick(); }};
    for (const auto& click : clicks) {
        // The three buttons give the same message, so the text is emptied before each click.
        // Otherwise the second and third rounds would pass on the toast left by the first.
        toastText->SetText("");
        click();
        EXPECT_EQ(Toast(), "Clear Stage 2-3 to unlock");
        EXPECT_TRUE(Shown(Menu::PLAY)) << "nothing closed";
    }
    // Cleared, but the screen is not there to open.
    gate.easyLevel.completed = true;
    // With the stage cleared, only the missing screen still holds the feature back. The message
    // changes from the stage to clear to "Coming soon", so the player is not sent to a stage
    // already won.
    screensBuilt = false;
    menu->TokenShopButtonClick();
    EXPECT_EQ(Toast(), "Coming soon");
    EXPECT_TRUE(Shown(Menu::PLAY));
    // The daily quests stay closed without a word.
    toastText->SetText("");
    // The toast was emptied just before, so an empty text here shows that this call is refused
    // silently, unlike the bar buttons, which give a reason.
    menu->ShowDailyQuest();
    EXPECT_EQ(Toast(), "");
    EXPECT_FALSE(Shown(Menu::DAILY_QUEST));

    screensBuilt = true;
    menu->TokenShopButtonClick();
    EXPECT_TRUE(Shown(Menu::TOKEN_SHOP));
    EXPECT_FALSE(Shown(Menu::PLAY));
    EXPECT_EQ(TokenShopLook(), "P");
    menu->ShowDailyQuest();
    EXPECT_TRUE(Shown(Menu::DAILY_QUEST));
    EXPECT_TRUE(Shown(Menu::TOKEN_SHOP)) << "the daily quests hide the play panel only";
}

// Follows a dispatch visit from entry to return. The header and its controller sit on one object,
// and the play menu's root is a separate object from the PLAY flag that the fixture registered, so
// the two are checked separately.
TEST_F(HubShellTest, DispatchTitlesTheHeaderAndTheBackButtonClickReturnsToThePlayPanel) {
    auto* header = Object("Header")->AddComponent<MainMenuHeader>();
    header->headerController = header->gameObject()->AddComponent<HeaderController>();
    header->navigationHeaderRoot = Object("Header Root");
    header->menu = Object("Bar");
    auto* play = Object("Play Menu")->AddComponent<PlayMenu>();
    play->_playMenuPanelRoot = Object("Play Panel");
    menu->DispatchButtonClick();
    EXPECT_FALSE(Shown(Menu::PLAY));
    EXPECT_EQ(header->headerController->currentTerm, "DISPATCH");
    EXPECT_EQ(header->currentScreen(), Screen::NONE);
    EXPECT_FALSE(header->menu->activeSelf());
    EXPECT_EQ(Back::EventCount(), 1u);
    // A second click without going back in between must not add the handler again. With two
    // entries, one press of Back would run the return twice.
    menu->DispatchButtonClick();
    EXPECT_EQ(Back::EventCount(), 1u) << "joined once";

    // The root is switched off by hand, so finding it active after BackButtonClick proves that the
    // click itself turned it on.
    play->_playMenuPanelRoot->SetActive(false);
    menu->BackButtonClick();
    EXPECT_TRUE(play->_playMenuPanelRoot->activeSelf());
    EXPECT_EQ(menu->selectedButton, Screen::PLAY_PANEL);
    menu->PlayButtonClick();
    // The count is read after both the back click and the play click. It shows that the handler is
    // gone by then, not which of the two removed it.
    EXPECT_EQ(Back::EventCount(), 0u);
}

// The rating stage cleared and a stage won: the prompt comes 0.5 s after the hub starts, once.
class RatingTest : public HubShellTest {
protected:
    // The prefab is a function that makes the screen, so counting its calls counts the prompts.
    // Both fields are set before the first Step(), in time for the check the hub makes when it
    // starts.
    void SetUp() override {
        HubShellTest::SetUp();
        menu->ratingStageRequired = &gate;
        menu->ratingPrefab = [this](engine::Transform*) {
            ++made;
            return Object("Rating Screen");
        };
    }
    int made = 0;
};

// The win flag has to be raised before the first Step(), because the hub looks at it on starting.
// The flag is used up in that frame, while the prompt waits: it is absent after 25 more frames and
// present after another 10, which puts the half second between the two checks.
TEST_F(RatingTest, ThePromptIsShownOnceAfterAWinWithTheRatingStageCleared) {
    gate.easyLevel.completed = true;
    StageFlagControl::SetStageCompletedFlag();
    Step();  // the hub starts
    EXPECT_FALSE(StageFlagControl::HasStageCompletedFlag()) << "taken at once";
    Step(25);
    EXPECT_EQ(made, 0);
    Step(10);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(DataManager::Store().GetInt(OverworldMenu::RATE_KEY, 0), 1);

    // The next win and hub start: never again.
    StageFlagControl::SetStageCompletedFlag();
    // Both ways to the prompt are called by hand, since the hub does not start a second time in
    // this test. The saved RATE_KEY stops them, and the 40 frames outlast the delay, so a late
    // prompt would be caught too.
    menu->CheckRating();
    menu->DelayedRateCanvas();
    Step(40);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(StageFlagControl::HasStageCompletedFlag()) << "left for nobody";
}

// The two halves treat the win flag differently. With the rating stage uncleared the flag is left
// up, and the second half uses that same flag. With the stage cleared it is taken, but the open
// dialogue stops the prompt and RATE_KEY is not written, so a later win can still bring the
// prompt.
TEST_F(RatingTest, NoPromptBeforeTheRatingStageOrOverADialogue) {
    StageFlagControl::SetStageCompletedFlag();
    Step(40);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(StageFlagControl::HasStageCompletedFlag());

    gate.easyLevel.completed = true;
    auto* dialogue = Object("Dialogue Box")->AddComponent<DialogueSystem::DialogueBox>();
    dialogue->dialogueObject = Object("Dialogue");
    menu->CheckRating();
    Step(40);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(DataManager::Store().HasKey(OverworldMenu::RATE_KEY));
    EXPECT_FALSE(StageFlagControl::HasStageCompletedFlag()) << "the next win asks again";
}

class HeaderTest : public FoundFixture {};

// Shows two titles in a row, so that the second has an old one to push out. The back button and
// the root panel are each shared by the header and its controller: the controller handles the
// transition, while ShowHeader decides whether the button is there at all.
TEST_F(HeaderTest, ANewTitleKeepsTheBackButtonOffUntilItsTransitionEnds) {
    platform::Platform::Localization().SetLanguage("English");
    auto* header = Object("Header")->AddComponent<MainMenuHeader>();
    auto* controller = header->gameObject()->AddComponent<HeaderController>();
    controller->headerText = Object("Title")->AddComponent<engine::Text>();
    controller->pastHeaderText = Object("Past Title")->AddComponent<engine::Text>();
    auto* back = Object("Back Button")->AddComponent<engine::Button>();
    controller->backButton = back;
    header->backButton = back;
    header->headerController = controller;
    header->navigationHeaderRoot = controller->rootPanel = Object("Header Root");
    header->menu = Object("Bar");

    header->ShowHeader("STAGES", true, Screen::STAGES);
    // The arguments are localization terms and the labels show their translation, so "DIFFICULTY"
    // becomes "Difficulty". The title that was current, "Stages", moves to the past label for the
    // length of the transition.
    header->ShowHeader("DIFFICULTY", true, Screen::DIFFICULTIES);
    EXPECT_EQ(controller->headerText->text(), "Difficulty");
    EXPECT_EQ(controller->pastHeaderText->text(), "Stages");
    EXPECT_FALSE(back->interactable());
    EXPECT_FALSE(header->menu->activeSelf());
    Step(10);
    EXPECT_FALSE(back->interactable());
    Step(10);
    EXPECT_TRUE(back->interactable()) << "0.3 s later";
    EXPECT_FALSE(controller->pastHeaderText->gameObject()->activeSelf());

    platform::Platform::Localization().SetLanguage("Filipino");
    // Only a difference from the English text is checked, so the test does not depend on the
    // wording of the translation. No ShowHeader call is made in between: the controller renders
    // its current term again when the language changes.
    EXPECT_NE(controller->headerText->text(), "Difficulty") << "re-rendered in the new language";

    // With false as the second argument the button's object is hidden, which is different from the
    // transition's lock, where it stays visible but cannot be pressed.
    header->ShowHeader("SETTINGS", false, Screen::SETTINGS);
    EXPECT_FALSE(back->gameObject()->activeSelf());
    header->HideHeader();
    EXPECT_FALSE(header->navigationHeaderRoot->activeSelf());
    EXPECT_TRUE(header->menu->activeSelf());
    EXPECT_EQ(controller->headerText->text(), "");
}

// The play panel over a stage screen with a story list and an event list; chapter 1-3 is the
// event gate, 1-2 the hard-mode gate.
class PlayMenuTest : public HubShellTest {
protected:
    // Builds one story chapter of three stages. The chapter and the two gates keep plain pointers
    // to the stages, so each stage is held by a unique_ptr: the vector may move its pointers as it
    // grows, but the stages stay where they are.
    void SetUp() override {
        HubShellTest::SetUp();
        chapterManager = Object("Chapter Manager")->AddComponent<ChapterManager>();
        chapter.chapterNumber = 1;
        for (int s = 1; s <= 3; ++s) {
            auto& stage = stages.emplace_back(std::make_unique<StageInfo>());
            stage->chapterNumber = 1;
            stage->stageNumber = s;
            chapter.stages.push_back(stage.get());
        }
        chapterManager->storyChapters = {&chapter};
        chapterManager->hardModeRequiredStage = stages[1].get();
        chapterManager->eventRequiredStage = stages[2].get();
        stageScreen = Object("Stage Screen")->AddComponent<StageScreenMenu>();
        // Both lists start hidden, so a list found active later was opened by the play menu. The
        // event chapter is not registered here; a test that wants event mode to have content adds
        // it to availableEventChapters itself.
        for (auto* list : {&stageScreen->storyChapterMenu, &stageScreen->eventChapterMenu}) {
            auto* o = Object("List");
            o->SetActive(false);
            *list = o->AddComponent<StageScreen::ChapterButtonsMenu>();
        }
        play = Object("Play Menu")->AddComponent<PlayMenu>();
        play->_playMenuPanelRoot = Object("Play Panel");
        play->_menuPanelRoot = Object("Mode Menu");
        play->_storyModePanelRoot = Object("Story Mode Panel");
        for (auto* button :
             {&play->_storyButton, &play->_eventButton, &play->_dispatchButton, &play->_endlessButton}) {
            *button = Object("Mode")->AddComponent<PlayModeButton>();
            (*button)->_lockObject = Object("Lock");
        }
    }
    // Saving alone changes only the stored progress. The chapter manager then loads it into the
    // StageInfo objects that the gates point to, so a test can clear a stage in the middle of a
    // run.
    void Clear(int stage) {
        DataManager::SaveStage(1, stage, false, {1, stage, {1, 0, 0}, {}});
        chapterManager->LoadStagesData();
    }
    bool StoryListShown() const { return stageScreen->storyChapterMenu->gameObject()->activeSelf(); }
    bool EventListShown() const { return stageScreen->eventChapterMenu->gameObject()->activeSelf(); }

    ChapterManager* chapterManager = nullptr;
    ChapterInfo chapter;
    EventChapterInfo eventChapter;
    std::vector<std::unique_ptr<StageInfo>> stages;
    StageScreenMenu* stageScreen = nullptr;
    PlayMenu* play = nullptr;
};

// The last mode is stored before the first Step(), because the play menu reads it on starting.
// Event mode is remembered but has no chapters, so the mode menu stays up with a toast in place of
// an empty list.
TEST_F(PlayMenuTest, TheLastModeIsReopenedAndAnEventModeWithoutChaptersSaysComingSoon) {
    DataManager::Store().SetInt(StageScreenMenu::LAST_GAME_MODE_KEY, StageScreenMenu::EVENT_GAME_MODE);
    Step();
    EXPECT_TRUE(play->_menuPanelRoot->activeSelf());
    EXPECT_FALSE(play->IsListShown());
    EXPECT_EQ(Toast(), "Coming soon");
    EXPECT_TRUE(play->_eventButton->_lockObject->activeSelf());
    EXPECT_FALSE(play->_storyButton->_lockObject->activeSelf());
    EXPECT_TRUE(play->_endlessButton->_lockObject->activeSelf());
    EXPECT_TRUE(play->_dispatchButton->_lockObject->activeSelf());
}

// Hide and Show keep the open list, while BackToMenu closes it and brings the mode menu back. Show
// is therefore called first, while there is still an open list to return to.
TEST_F(PlayMenuTest, TheStoryModeOpensItsListAndBackToMenuFoldsIt) {
    DataManager::Store().SetInt(StageScreenMenu::LAST_GAME_MODE_KEY, StageScreenMenu::STORY_GAME_MODE);
    Step();
    EXPECT_TRUE(play->IsListShown());
    EXPECT_FALSE(play->_menuPanelRoot->activeSelf());
    EXPECT_TRUE(StoryListShown());

    PlayMenu::Hide();
    EXPECT_FALSE(play->_playMenuPanelRoot->activeSelf());
    PlayMenu::Show();
    EXPECT_TRUE(play->IsListShown()) << "back to the state last shown";
    PlayMenu::BackToMenu();
    EXPECT_FALSE(StoryListShown());
    EXPECT_FALSE(play->IsListShown());
    EXPECT_TRUE(play->_menuPanelRoot->activeSelf());

    play->EndlessModeClicked();
    EXPECT_EQ(Toast(), "Coming soon");
    play->DispatchModeClicked();
    EXPECT_EQ(Toast(), "Coming soon") << "no dispatch gate stage: not built";
}

// The lock overlay follows the hard-mode gate, the click the event gate.
TEST_F(PlayMenuTest, TheEventButtonsOverlayAndClickFollowDifferentGates) {
    Step();  // the chapter manager and the play menu start
    eventChapter.isEvent = true;
    chapterManager->availableEventChapters = {&eventChapter};
    // Stages 1-1 and 1-2 are cleared, which meets the hard-mode gate at 1-2 but not the event gate
    // at 1-3. The button thus looks unlocked while its click still refuses and names Stage 1-3.
    Clear(1);
    Clear(2);  // the hard-mode gate, not the event gate
    play->UpdatePlayModeButtons();
    EXPECT_FALSE(play->_eventButton->_lockObject->activeSelf());
    play->EventModeClicked();
    EXPECT_EQ(Toast(), "Clear Stage 1-3 to unlock");
    EXPECT_FALSE(EventListShown());

    // UpdatePlayModeButtons is not called again after this clear. The click checks the event gate
    // at the moment it is made, so it opens the list without a refresh.
    Clear(3);
    play->EventModeClicked();
    EXPECT_TRUE(EventListShown());
    EXPECT_TRUE(play->IsListShown());
}

// A 10-unit-high view on a 1920-pixel screen: 192 pixels a unit; the map spans -5..15.
class MapScrollTest : public HubShellTest {
protected:
    // An orthographic size of 5 is half the view's height, so 1920 pixels cover 10 units. The last
    // Step() starts the components before a test sends its first touch.
    void SetUp() override {
        HubShellTest::SetUp();
        engine::UiSystem::Install();  // the input phase
        engine::Camera::SetScreenSize(1080, 1920);
        auto* camera = Object("Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        scroll = Object("Scroll")->AddComponent<ScrollableOverworld>();
        scroll->overworldCamera = camera;
        scroll->overworld = Object("Map")->transform();
        scroll->minY = -5;
        scroll->maxY = 15;
        Step();
    }
    // Each phase gets a frame of its own, so the scroller sees the touch begin before it sees it
    // move. All fingers share one path and differ only in their id, and lifting them at the end
    // leaves nothing held for the next drag.
    void Drag(float fromY, float toY, int fingers = 1) {
        for (int f = 1; f <= fingers; ++f)
            engine::InputSource::PushTouch(f, {540, fromY}, engine::TouchPhase::Began);
        Step();
        for (int f = 1; f <= fingers; ++f)
            engine::InputSource::PushTouch(f, {540, toY}, engine::TouchPhase::Moved);
        Step();
        for (int f = 1; f <= fingers; ++f)
            engine::InputSource::PushTouch(f, {540, toY}, engine::TouchPhase::Ended);
        Step();
    }
    float MapY() const { return scroll->overworld->localPosition().y; }
    ScrollableOverworld* scroll = nullptr;
};

TEST_F(MapScrollTest, OneFingerDragsTheMapWithinItsEnds) {
    // The drag covers 1000 - 616 = 384 pixels, and 384 / 192 = 2 units. The map follows the finger
    // towards smaller y, from 0 to -2.
    Drag(1000, 616);  // two units down
    EXPECT_NEAR(MapY(), -2.0f, 1e-3f);
    // This asks for 30 units down from -2, which would be -32. The map stops at size - maxY = 5 -
    // 15 = -10, where the view's upper edge meets the map's upper end.
    Drag(960, 960 - 192 * 30);  // far beyond the end
    EXPECT_NEAR(MapY(), -10.0f, 1e-3f);
    Drag(0, 1920);
    EXPECT_NEAR(MapY(), 0.0f, 1e-3f) << "the upper bound: -(size + minY)";

    // The same drag with one finger would move the map by two units, so a position still at 0
    // shows that the gesture was ignored. The map is at its upper bound here, and downwards is the
    // direction in which it is free to move.
    Drag(1000, 616, 2);
    EXPECT_NEAR(MapY(), 0.0f, 1e-3f) << "two fingers";
    // The flag is set directly, without opening the menu, because the registered callback reports
    // it as shown and that is what blocks the drag.
    shown[static_cast<int>(Menu::DAILY_QUEST)] = true;
    Drag(1000, 616);
    EXPECT_NEAR(MapY(), 0.0f, 1e-3f) << "a hub panel over the map";
}

// Two blockers are made, and the first stays the instance. The panel is a child of that first
// blocker, so it goes with it when the blocker is kept through a scene load.
TEST_F(HubShellTest, TheBlockerGoesHalfASecondAfterASceneLoadAndIsKeptAcrossScenes) {
    auto* blocker = Object("Blocker")->AddComponent<OverWorldBlocker>();
    blocker->blockerPanel = Object("Blocker Panel");
    blocker->blockerPanel->transform()->SetParent(blocker->transform());
    auto* copy = Object("Blocker Copy")->AddComponent<OverWorldBlocker>();
    (void)copy;
    EXPECT_EQ(OverWorldBlocker::instance.get(), blocker);
    Step();
    // The start of the load is announced by hand before LoadScene, and the target scene has an
    // empty builder. Two frames later the panel is still up; 30 frames after that the half second
    // has run out and it is hidden.
    blocker->OnSceneLoadStart();
    engine::SceneManager::RegisterScene("Next", 0, [](engine::Scene) {});
    engine::SceneManager::LoadScene("Next", engine::LoadSceneMode::Single);
    Step(2);
    ASSERT_TRUE(blocker->blockerPanel) << "kept across the load";
    EXPECT_TRUE(blocker->blockerPanel->activeSelf());
    Step(30);
    EXPECT_FALSE(blocker->blockerPanel->activeSelf());
}

}  // namespace

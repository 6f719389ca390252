// The victory and game-over screens on a chosen stage, with an inventory, the advert manager
// over the scripted SDK, the loading overlay, the toast and the reward screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "economy/EnergyManager.h"
#include "economy/RewardMenu.h"
#include "economy/RewardMenuItem.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/SceneLoaderMain.h"
#include "hub/StageInfo.h"
#include "platform/FakeRewardedAds.h"
#include "platform/Platform.h"
#include "services/AdMobManager.h"
#include "services/IronSourceInitializer.h"
#include "stage/GameOverMenu.h"
#include "stage/RatingBar.h"
#include "stage/ScreenPositionEffector.h"
#include "stage/Stage.h"
#include "stage/VictoryMenu.h"
#include "stage/VictoryScreen.h"
#include "support/FoundFixture.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/EventSystemController.h"
#include "ui/widgets/TextCountingEffect.h"

using engine::GameObject;
using platform::Clock;
using Steps = std::vector<platform::RewardedAds::Step>;
using Kind = platform::RewardedAds::StepKind;

namespace {

// Steps in one simulated second: the countdown test below expects 30 steps to take 0.5 s off the
// timer.
constexpr int kSecond = 60;

// Each text gets an object of its own, reachable through the returned component's gameObject().
engine::Text* MakeText(const std::string& name) {
    return GameObject::Create(name)->AddComponent<engine::Text>();
}

class StageScreensTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        // The clock is fixed so that saved times can be compared for equality with Noon() and a
        // test can move to the next day by setting it again.
        Clock::SetOverride(Noon());
        stage.chapterNumber = stage.stageNumber = 1;
        stage.easyLevel.level = 4;  // gold 4 x 50 + 100 = 300
        // Difficulty 0 selects the easy level, which is why most tests change easyLevel; the
        // header test uses 2 for the hard one.
        GameManager::SetSelectedStageInfo(&stage, 0);

        inventory = GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        inventory->energyItem = catalogue.energy;
        auto* loading = GameObject::Create("Loading Screen")->AddComponent<LoadingScreen>();
        loading->panel = GameObject::Create("Loading Panel");
        loading->panel->SetActive(false);
        auto* toast = GameObject::Create("Notif");
        toastText = toast->AddComponent<engine::Text>();
        toast->AddComponent<Notif>()->notifText = toastText;
        rewards = GameObject::Create("Reward Screen")->AddComponent<RewardMenu>();

        // The cast is to a reference, so a platform without the scripted adverts throws here
        // instead of leaving a null pointer for a later test. The object belongs to the platform,
        // not to the fixture.
        ads = &dynamic_cast<platform::FakeRewardedAds&>(platform::Platform::Ads());
        auto* adverts = GameObject::Create("Ads Manager");
        adverts->AddComponent<AdMobManager>();
        adverts->AddComponent<IronSourceInitializer>()->appKey = "0a1b2c3d";
        Step(2);  // the SDK starts and its first video loads
    }

    // The coins item's line on the reward screen; 0 when it lists none.
    static int RewardLine(const InventoryItem* item) {
        // Works for whichever item is passed, energy included. Several lines of the same item are
        // added together, so lines left from an earlier reward would show up as too large a sum.
        int amount = 0;
        for (const auto& line : RewardMenu::items)
            if (line && line->inventoryItem == item) amount += line->amount;
        return amount;
    }

    FoundCatalogue catalogue;
    // GameManager is given the address of this object, so tests can edit it after SetUp and the
    // screens they then open use the new level, flags and stars. It has to outlive those screens.
    StageInfo stage;
    Inventory* inventory = nullptr;
    engine::Text* toastText = nullptr;
    RewardMenu* rewards = nullptr;
    platform::FakeRewardedAds* ads = nullptr;
};

// --- The victory screen ---------------------------------------------------------------------

class VictoryMenuTest : public StageScreensTest {
protected:
    // Builds a menu with the parts these tests read. Texts that only one test needs, such as the
    // header's, are added by that test.
    VictoryMenu* MakeMenu() {
        auto* menu = GameObject::Create("Victory Screen")->AddComponent<VictoryMenu>();
        menu->panel = GameObject::Create("Victory Panel");
        for (int i = 0; i < 3; ++i) menu->stars.push_back(GameObject::Create("Star"));
        // The list holds pointers to the menu's reference fields, so one loop can fill all three.
        // The animator sits on the bar's own object, and its enabled state is what the star test
        // watches.
        for (engine::Ref<RatingBar>* bar :
             {&menu->clearStageRate, &menu->under3MinsRate, &menu->noReviveRate}) {
            auto* object = GameObject::Create("Bar");
            *bar = object->AddComponent<RatingBar>();
            (*bar)->animator = object->AddComponent<engine::ClipPlayer>();
        }
        for (int i = 0; i < 2; ++i)
            menu->rewardItemSlots.push_back(GameObject::Create("Slot")->AddComponent<RewardItemSlot>());
        menu->coinsText = MakeText("Coins Text");
        menu->countingEffect = menu->coinsText->gameObject()->AddComponent<TextCountingEffect>();
        menu->countingEffect->startDelay = 0.5f;  // as the scene has it: both buttons 4.5 s in
        menu->adsPreviewCoinText = MakeText("Ads Preview");
        menu->multiplierText = MakeText("Multiplier");
        menu->confirmButton = GameObject::Create("Continue Button");
        menu->adsButton = GameObject::Create("Double Gold Button");
        // Both buttons start inactive, so finding one active later shows that the victory sequence
        // got as far as offering it.
        menu->confirmButton->SetActive(false);
        menu->adsButton->SetActive(false);
        return menu;
    }
    // A won run: cleared at `seconds`, revived or not, over the stars held before.
    Stage* Win(float seconds, bool revived) {
        // A revive is recorded on the game-over menu and not on the stage, so a menu is made just
        // to carry the flag. A caller that wins more than once has to destroy it, or the next run
        // would count as revived too.
        if (revived) GameObject::Create("Game Over")->AddComponent<GameOverMenu>()->hasRevived = true;
        Stage* run = GameObject::Create("Stage")->AddComponent<Stage>();
        run->SetStageTime(seconds);
        run->isComplete = true;
        Step();
        return run;
    }
};

// Steps through the sequence frame by frame and notes when each bar's animator is first seen
// enabled and how many stars are showing then.
TEST_F(VictoryMenuTest, NewStarsAnimateInTheOrderClearedUnder3MinutesNoRevive) {
    using Star = StageCompletionData::StarNaming;
    struct Case {
        const char* name;
        std::vector<int> held;  // saved order: cleared, under 3 minutes, no revive
        float seconds;
        bool revived;
        std::vector<std::string> animated;  // bars, in order
        std::vector<int> counts;            // stars shown as each animates
    };
    // Three minutes are 180 s. In the second row, 200 s and a revive earn just the cleared star,
    // which was already held, so nothing animates. In the third, 100 s earns the time star, the
    // revive rules out the last one, and the count is 2 because the held star is showing as well.
    const Case cases[] = {
        {"first clear, all three", {}, 100, false, {"cleared", "under 3", "no revive"}, {1, 2, 3}},
        {"a replay that wins nothing new", {1, 1, 0}, 200, true, {}, {}},
        {"only the under-3-minutes star on a cleared stage", {1, 0, 0}, 100, true, {"under 3"}, {2}},
    };
    for (const Case& c : cases) {
        // The stage is shared by the cases, so the saved stars are set again before each run. An
        // empty list means that none are held.
        stage.easyLevel.completionData.InitData(c.held);
        VictoryMenu* menu = MakeMenu();
        Stage* run = Win(c.seconds, c.revived);
        // Listed in the expected order. Two bars starting in the same frame would be noted in this
        // order as well, so the spacing check further down is what tells them apart.
        const std::pair<Star, const char*> bars[] = {
            {Star::STAGE_COMPLETE, "cleared"}, {Star::UNDER_3_MIN, "under 3"}, {Star::NO_DEATH, "no revive"}};
        auto barOf = [&](Star star) -> RatingBar* {
            return star == Star::STAGE_COMPLETE ? menu->clearStageRate.get()
                   : star == Star::UNDER_3_MIN  ? menu->under3MinsRate.get()
                                                : menu->noReviveRate.get();
        };
        menu->DisplayVictory();
        // The earlier stars show at once, their bars still.
        const int held = stage.easyLevel.completionData.CountStar();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->stars[i]->activeSelf(), i < held) << c.name;
        std::vector<std::string> animated;
        std::vector<int> counts, frames;
        // Five seconds are 300 frames, enough to pass the 4.5 s at which the buttons appear, so
        // they can be checked right after the loop.
        for (int frame = 0; frame < 5 * kSecond; ++frame) {
            Step();
            // An animator may stay enabled for many frames; the search in the list makes sure that
            // just the first of them is recorded.
            for (auto [star, name] : bars)
                if (barOf(star)->animator->enabled() &&
                    std::find(animated.begin(), animated.end(), name) == animated.end()) {
                    animated.push_back(name);
                    frames.push_back(frame);
                    int shown = 0;
                    // Counted in the frame in which the bar starts, so the star that goes with it
                    // must be on by then.
                    for (const auto& s : menu->stars) shown += s->activeSelf() ? 1 : 0;
                    counts.push_back(shown);
                }
        }
        EXPECT_EQ(animated, c.animated) << c.name;
        EXPECT_EQ(counts, c.counts) << c.name;
        // New stars come half a second apart, 30 frames, with one frame allowed for rounding. With
        // fewer than two new stars there is no gap to check.
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_NEAR(frames[i] - frames[i - 1], 30, 1) << c.name;
        // Holds for the replay without new stars too: having nothing to animate must not keep the
        // sequence from reaching its end.
        EXPECT_TRUE(menu->adsButton->activeSelf()) << c.name;
        EXPECT_TRUE(EventSystemController::isEnabled) << c.name;
        // The next case builds its own menu and run. A game-over menu left behind would carry its
        // revive into that case, and the step lets the destruction take effect first.
        GameObject::Destroy(menu->gameObject());
        GameObject::Destroy(run->gameObject());
        if (GameOverMenu::instance) GameObject::Destroy(GameOverMenu::instance->gameObject());
        Step();
    }
}

TEST_F(VictoryMenuTest, GoldAndCollectedCoinsCountUpAndAnAdvertDoublesThemOnce) {
    VictoryMenu* menu = MakeMenu();
    Win(100, false);
    // 40 collected coins and 300 gold make 340, and the advert preview shows twice that, 680. The
    // texts hold these totals before the display starts counting up.
    menu->AddPickedUpCoins(40);
    menu->AddGoldReward(300);
    EXPECT_EQ(menu->coinsText->text(), "340");
    EXPECT_EQ(menu->adsPreviewCoinText->text(), "680");
    EXPECT_EQ(menu->multiplierText->text(), "x2");
    menu->DisplayVictory();
    // The slots and the delay end at 2 + 0.5 = 2.5 s, so at 3 s the count is half a second old and
    // must lie strictly between 0 and 340.
    Step(kSecond * 3);  // the slots (2 s), the counting's delay, then counting under way
    const int midway = std::stoi(menu->coinsText->text());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 340);
    // Now 5 s in, past the end of the counting and the 4.5 s at which the buttons come.
    Step(2 * kSecond);
    EXPECT_EQ(menu->coinsText->text(), "340");
    ASSERT_TRUE(menu->adsButton->activeSelf());

    menu->PlayRewardedAds();
    EXPECT_TRUE(LoadingScreen::IsVisible());
    Step(10);
    // The inventory started this test without coins and receives just the advert's extra 340. The
    // reward line below lists the doubled total, 680.
    EXPECT_EQ(inventory->coinsX, 340) << "gold and coins once more";
    EXPECT_EQ(RewardLine(catalogue.coins), 680);
    EXPECT_FALSE(LoadingScreen::IsVisible());
    EXPECT_FALSE(menu->adsButton->activeSelf());
}

TEST_F(VictoryMenuTest, TheHeaderNamesTheStageAndHardModeWearsItsColour) {
    stage.easyLevel.stageSceneName = "Stage 1-1";
    stage.hardLevel.stageSceneName = "Stage 1-1 Hard";
    // The loop goes through the easy and the hard level; each pass selects its level before the
    // menu is made.
    for (int difficulty : {0, 2}) {
        GameManager::SetSelectedStageInfo(&stage, difficulty);
        VictoryMenu* menu = MakeMenu();
        menu->stageNumText = MakeText("Stage");
        menu->difficultyText = MakeText("Difficulty");
        menu->clearTimeText = MakeText("Clear Time");
        // Taken before the display, because hard mode overwrites the colour while easy mode has to
        // leave it as it was.
        const engine::Color sceneColour = menu->difficultyText->color();
        // 75 s is one minute and 15 seconds, shown as 1:15.
        Stage* run = Win(75, false);
        menu->DisplayVictory();
        EXPECT_EQ(menu->stageNumText->text(), difficulty ? "Stage 1-1 Hard Clear!" : "Stage 1-1 Clear!");
        EXPECT_EQ(menu->difficultyText->text(), difficulty ? "Hard Mode" : "Easy Mode");
        EXPECT_EQ(menu->clearTimeText->text(), "1:15");
        const engine::Color want = difficulty ? menu->hardMode_difficultyColor : sceneColour;
        EXPECT_FLOAT_EQ(menu->difficultyText->color().r, want.r) << difficulty;
        EXPECT_FLOAT_EQ(menu->difficultyText->color().g, want.g) << difficulty;
        GameObject::Destroy(menu->gameObject());
        GameObject::Destroy(run->gameObject());
        Step();
    }
}

// However the SDK orders its answers, a finished advert doubles once and the others pay nothing.
TEST_F(VictoryMenuTest, EachAdvertOutcomePaysAtMostOnce) {
    struct Case {
        const char* name;
        Steps script;
        int paid;
    };
    // The paid amount is what the first advert adds. A reward that arrives after the close still
    // counts, and a second reward for the same advert adds nothing to the first 300.
    const Case cases[] = {
        {"closed before its reward", platform::FakeRewardedAds::ClosedBeforeRewarded(), 300},
        {"answered twice", {{Kind::Opened}, {Kind::Rewarded}, {Kind::Rewarded}, {Kind::Closed}}, 300},
        {"closed without a reward", platform::FakeRewardedAds::ClosedWithoutReward(), 0},
        {"failed", platform::FakeRewardedAds::ShowFailed(), 0},
    };
    for (const Case& c : cases) {
        VictoryMenu* menu = MakeMenu();
        menu->AddGoldReward(300);
        // The inventory is kept from case to case, so payments are measured as a difference from
        // here.
        const int before = inventory->coinsX;
        // The script applies to the next advert shown, so it has to be queued before the request.
        ads->QueueShow(c.script);
        menu->PlayRewardedAds();
        Step(10);
        EXPECT_EQ(inventory->coinsX - before, c.paid) << c.name;
        EXPECT_FALSE(LoadingScreen::IsVisible()) << c.name;
        // A handler left registered would answer the next advert as well and could pay for a
        // screen that is already gone.
        EXPECT_TRUE(AdMobManager::OnAdFinished.Empty()) << c.name;
        // A second advert on the same screen pays only when the first paid nothing.
        menu->PlayRewardedAds();
        Step(10);
        // No script is queued for the second advert, so it takes the fake's usual course and earns
        // its reward. The total is 300 in every row: 300 + 0 where the first one paid, 0 + 300
        // where it did not.
        EXPECT_EQ(inventory->coinsX - before, 300) << c.name;
        GameObject::Destroy(menu->gameObject());
        Step();
    }
}

// --- The game-over screen -------------------------------------------------------------------

class GameOverMenuTest : public StageScreensTest {
protected:
    // The revive panel starts inactive, so an active one later means that the offer was made. The
    // step at the end gives the new component a frame before a test calls it.
    GameOverMenu* MakeMenu() {
        auto* menu = GameObject::Create("Game Over Screen")->AddComponent<GameOverMenu>();
        menu->revivePanel = GameObject::Create("Revive Panel");
        menu->revivePanel->SetActive(false);
        menu->gameOverPanel = GameObject::Create("Game Over Panel");
        menu->countdownTimerText = MakeText("Countdown");
        menu->reviveCountText = MakeText("Revive Count");
        menu->reviveGemCostText = MakeText("Gem Cost");
        for (engine::Ref<GameObject>* button : {&menu->refundButton, &menu->homeButton, &menu->retryButton})
            *button = GameObject::Create("Button");
        Step();
        return menu;
    }
    // A new run's screen (the revive is once a run), offering its revive.
    GameOverMenu* Defeat() {
        // Destroyed at once, so the old menu is gone before MakeMenu creates and steps the new
        // one. Pointers returned by an earlier Defeat are invalid from here on.
        if (GameOverMenu::instance) GameObject::DestroyImmediate(GameOverMenu::instance->gameObject());
        GameOverMenu* menu = MakeMenu();
        GameOverMenu::Show();
        return menu;
    }
};

TEST_F(GameOverMenuTest, ARevivePricedAtTheStageLevelNeedsThatManyGems) {
    // Set before Defeat, because the price is written when the offer is shown.
    stage.easyLevel.level = 12;
    GameOverMenu* menu = Defeat();
    EXPECT_EQ(menu->reviveGemCostText->text(), "12");
    // One gem short of the price of 12: the request is refused and none of the 11 are taken. One
    // more gem makes exactly 12, which is enough and leaves 0.
    inventory->AddGem(11, false);
    menu->ReviveGems();
    EXPECT_EQ(toastText->text(), "Not enough gems");
    EXPECT_EQ(inventory->gemsX, 11);
    EXPECT_FALSE(menu->hasRevived);
    EXPECT_TRUE(menu->isCounting && !menu->isPaused) << "the countdown goes on";

    inventory->AddGem(1, false);
    menu->ReviveGems();
    EXPECT_EQ(inventory->gemsX, 0);
    EXPECT_TRUE(menu->hasRevived);
    EXPECT_FALSE(menu->isCounting);
    EXPECT_FALSE(menu->revivePanel->activeSelf());
    // The next defeat of the run goes straight to the game-over panel.
    GameOverMenu::Show();
    EXPECT_FALSE(menu->revivePanel->activeSelf());
    EXPECT_TRUE(menu->gameOverPanel->activeSelf());
}

TEST_F(GameOverMenuTest, TwoReviveAdvertsADayTheThirdRefusedAndTwoAgainTheNextDay) {
    for (int revive = 0; revive < 2; ++revive) {
        GameOverMenu* menu = Defeat();
        // The text gives the adverts left before this one: 2/2 in the first pass and 1/2 in the
        // second. The used count is kept by DataManager, so it survives the new menu that each
        // Defeat makes.
        EXPECT_EQ(menu->reviveCountText->text(), std::to_string(2 - revive) + "/2");
        menu->ReviveWatchAd();
        Step(10);
        EXPECT_TRUE(menu->hasRevived);
    }
    EXPECT_EQ(DataManager::GetReviveCount(), 2);
    GameOverMenu* third = Defeat();
    EXPECT_EQ(third->reviveCountText->text(), "0/2");
    // The fake remembers the adverts it has shown. An unchanged number proves that the third
    // request was stopped before reaching the SDK, not just left unrewarded.
    const std::size_t shows = ads->Shows().size();
    third->ReviveWatchAd();
    Step(10);
    EXPECT_EQ(ads->Shows().size(), shows) << "no advert asked for";
    EXPECT_FALSE(third->hasRevived);

    Clock::SetOverride(Noon().AddHours(13));  // one in the morning of the next day
    // With the date changed the count starts again, although nothing in the test resets it.
    EXPECT_EQ(Defeat()->reviveCountText->text(), "2/2");
}

TEST_F(GameOverMenuTest, AReviveAdvertSkippedOrFailedGivesTheCountdownBack) {
    const struct {
        const char* name;
        Steps script;
    } cases[] = {
        {"closed without a reward", platform::FakeRewardedAds::ClosedWithoutReward()},
        {"failed", platform::FakeRewardedAds::ShowFailed()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameOverMenu* menu = Defeat();
        ads->QueueShow(c.script);
        menu->ReviveWatchAd();
        // Checked before any step, so the pause has to be set by the request itself and not by a
        // later answer from the SDK.
        EXPECT_TRUE(menu->isPaused) << "held while the advert plays";
        Step(10);
        EXPECT_FALSE(menu->hasRevived);
        EXPECT_FALSE(LoadingScreen::IsVisible());
        EXPECT_TRUE(menu->isCounting);
        EXPECT_FALSE(menu->isPaused);
        // 30 steps are half a second, and the tolerance of 0.02 s is a little more than one frame.
        // A countdown that was still held, or had been started over, would miss this value.
        const float left = menu->countdownTimer;
        Step(30);
        EXPECT_NEAR(menu->countdownTimer, left - 0.5f, 0.02f) << "the countdown runs on";
    }
}

TEST_F(GameOverMenuTest, TheCountdownShowsEachSecondAndEndsOnTheTimerEvenOnALongFrame) {
    GameOverMenu* menu = Defeat();
    std::vector<std::string> shown;
    // Samples the text after every frame and keeps it only when it changes, which leaves the list
    // of numbers a player would see.
    while (menu->isCounting) {
        Step();
        if (shown.empty() || shown.back() != menu->countdownTimerText->text())
            shown.push_back(menu->countdownTimerText->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(menu->revivePanel->activeSelf());
    EXPECT_TRUE(menu->gameOverPanel->activeSelf());

    // A stalled frame of more than a second steps from 1.1 s left to -1.5: the whole second
    // shown never reads 0 on the way.
    engine::Time::SetMaximumDeltaTime(5.0f);
    menu = Defeat();
    // 5 - 3.9 leaves 1.1 s, shown rounded up as 2. The next frame takes 2.6 s and ends at -1.5, so
    // the end has to follow from the timer and not from the text reaching 0. The raised maximum
    // frame time lets steps this long through uncut.
    Step(1, 3.9f);
    ASSERT_EQ(menu->countdownTimerText->text(), "2");
    Step(1, 2.6f);
    EXPECT_FALSE(menu->isCounting);
    EXPECT_TRUE(menu->gameOverPanel->activeSelf());
}

TEST_F(GameOverMenuTest, TheRefundAdvertGrantsTwoEnergyUpToTwentyWithoutLoweringMore) {
    auto* energy = GameObject::Create("Energy Manager")->AddComponent<EnergyManager>();
    Step();
    // Energy held and energy expected after the advert: 10 + 2 = 12, 19 + 2 is cut to 20, 20
    // stays, and 25 stays because the limit must not take away what is already above it.
    const std::pair<int, int> cases[] = {{10, 12}, {19, 20}, {20, 20}, {25, 25}};
    for (auto [held, after] : cases) {
        // The manager is shared by the cases, so each starts from the maximum and then goes down
        // or up to the wanted amount.
        energy->UpdateEnergy(EnergyManager::MAX_ENERGY);
        if (held < EnergyManager::MAX_ENERGY)
            energy->ConsumeEnergy(EnergyManager::MAX_ENERGY - held);  // the clock restarts now
        else
            energy->RecoverEnergy(held - EnergyManager::MAX_ENERGY, false);
        GameOverMenu* menu = Defeat();
        // Goes past the revive offer to the game-over panel, where the refund button is.
        menu->ShowGameOver();
        ASSERT_TRUE(menu->refundButton->activeSelf());
        menu->ShowAdWatch();
        Step(10);
        EXPECT_EQ(energy->energy, after) << held;
        // The saved value is checked beside the live one, since a grant that was not saved would
        // be lost at the next start.
        EXPECT_EQ(DataManager::GetEnergy(), after) << held;
        // The line lists the grant of 2 even when the limit let in 1 or nothing. As RewardLine
        // adds lines up, it also shows that those of the previous case are gone.
        EXPECT_EQ(RewardLine(catalogue.energy), 2) << held;
        EXPECT_EQ(DataManager::GetGameOverAdWatchStart(), Noon()) << held;
    }
}

TEST_F(GameOverMenuTest, ADefeatBeforeTheScreenHasLoadedShowsTheOfferOnceItHas) {
    engine::GameObject::Create("Scene Loader")->AddComponent<SceneLoaderMain>();
    // The scene's load callback builds the menu, so no instance exists until the loader has run
    // it.
    engine::SceneManager::RegisterScene("Game Over Screen", 30, [this](engine::Scene) { MakeMenu(); });
    GameOverMenu::Show();
    // Still empty right after the call, so the request to show has to be remembered until the
    // scene is there.
    EXPECT_FALSE(GameOverMenu::instance);
    Step(3);
    ASSERT_TRUE(GameOverMenu::instance);
    // Show is not called a second time; the offer comes from the earlier request alone.
    EXPECT_TRUE(GameOverMenu::instance->revivePanel->activeSelf());
    EXPECT_TRUE(GameOverMenu::instance->isCounting);
    EXPECT_FALSE(GameOverMenu::instance->gameOverPanel->activeSelf());
}

TEST_F(GameOverMenuTest, TheTutorialStageOffersNoReviveAndOnlyARetry) {
    // Set before Defeat, since showing the screen is what decides between the revive offer and the
    // game-over panel.
    stage.isTutorial = true;
    GameOverMenu* menu = Defeat();
    EXPECT_FALSE(menu->revivePanel->activeSelf());
    EXPECT_TRUE(menu->gameOverPanel->activeSelf());
    EXPECT_FALSE(menu->refundButton->activeSelf());
    EXPECT_FALSE(menu->homeButton->activeSelf());
    EXPECT_TRUE(menu->retryButton->activeSelf());
}

// --- Leaving ---------------------------------------------------------------------------------

TEST_F(StageScreensTest, LeavingGoesHomeOrBackToTheStartAfterTheTutorialStage) {
    GameObject::Create("Scene Loader")->AddComponent<SceneLoaderMain>();
    int index = 30;
    // The callbacks are empty because the test looks only at which scene is active; the indices
    // just have to differ.
    for (const char* scene : {"Loader Container", "Title Screen", "Over World", "Initialization"})
        engine::SceneManager::RegisterScene(scene, index++, [](engine::Scene) {});
    // The leave action is a plain function pointer, so its lambdas can capture nothing and reach
    // the menus through the static instances.
    struct Case {
        const char* name;
        bool tutorial;
        void (*leave)();
        const char* scene;
    };
    // The order matters for the row where retry does nothing: it expects Over World because the
    // row before it went there. Moved behind another row, it would have to expect a different
    // scene.
    const Case cases[] = {
        {"victory, a story stage", false, [] { VictoryMenu::instance->BackToOverworld(); }, "Over World"},
        {"victory, the tutorial", true, [] { VictoryMenu::instance->BackToOverworld(); }, "Title Screen"},
        {"game over, home", false, [] { GameOverMenu::instance->Home(); }, "Over World"},
        {"game over, retry outside the tutorial: nothing", false, [] { GameOverMenu::instance->Retry(); },
         "Over World"},
        {"game over, retry in the tutorial", true, [] { GameOverMenu::instance->Retry(); }, "Initialization"},
    };
    for (const Case& c : cases) {
        stage.isTutorial = c.tutorial;
        // Both menus are made before the action runs, because it goes through their static
        // instances.
        GameObject::Create("Victory Screen")->AddComponent<VictoryMenu>();
        GameObject::Create("Game Over Screen")->AddComponent<GameOverMenu>();
        c.leave();
        Step(10);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene) << c.name;
    }
}

// The older victory component's star events: only a listed star that is itself active.
TEST_F(StageScreensTest, StarDustBurstsOnAnActiveStarOnly) {
    auto* screen = GameObject::Create("Victory Screen")->AddComponent<VictoryScreen>();
    // Star 0 ends up active and star 1 inactive.
    for (bool active : {true, false}) {
        auto* star = GameObject::CreateWith<engine::RectTransform>("Star");
        star->SetActive(active);
        screen->stars.push_back(star);
    }
    auto* effects = GameObject::Create("Effects");
    auto* dust = GameObject::Create("Star Dust");
    // The effect gets a parent of its own, so the number of children tells how many copies were
    // made: 1 is the effect alone.
    dust->transform()->SetParent(effects->transform(), false);
    screen->starDustEffect = dust->AddComponent<ScreenPositionEffector>();
    screen->starDustEffect->isCameraSpace = true;
    // The ready effect is inactive, so a copy has to be switched on separately before it can be
    // seen.
    dust->SetActive(false);
    auto* events = GameObject::Create("Victory Animation")->AddComponent<VictoryScreenAnimationController>();
    // Star 1 is listed but inactive, 2 is one past the end of the list and -1 lies before its
    // start. None of them may add a copy or read outside the list.
    for (int star : {1, 2, -1}) events->CreateDust(star);
    EXPECT_EQ(effects->transform()->childCount(), 1) << "nothing for an inactive or unlisted star";
    events->CreateDust(0);
    ASSERT_EQ(effects->transform()->childCount(), 2);
    // Child 0 is the ready effect and child 1 the new copy.
    GameObject* copy = effects->transform()->GetChild(1)->gameObject();
    EXPECT_TRUE(copy->activeSelf());
    const auto& points = copy->GetComponent<ScreenPositionEffector>()->pointsArray;
    ASSERT_EQ(points.size(), 1u);
    // The path has two points and both are the star itself, so the burst begins and ends in the
    // same place and does not travel.
    EXPECT_EQ(points[0].points.size(), 2u);
    EXPECT_EQ(points[0].points[0].get(), screen->stars[0]->transform());
    EXPECT_EQ(points[0].points[1].get(), screen->stars[0]->transform());
    EXPECT_FALSE(dust->activeSelf()) << "the ready effect stays as it was";
}

// --- The curve mover ------------------------------------------------------------------------

TEST_F(StageScreensTest, ACurveMoverEndsAfterItsDurationAndThenDestroysItself) {
    // The cast holds because CreateWith gives the object a RectTransform as its transform.
    auto point = [](const char* name, engine::Vector2 at) {
        auto* rect = static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>(name)->transform());
        rect->SetPosition({at.x, at.y, 0.0f});
        return engine::Ref<engine::RectTransform>(rect);
    };
    const ReferenceScreenPoints set{{point("From", {0, 0}), point("Via", {2, 4}), point("To", {4, 0})}};
    for (bool eased : {false, true}) {
        auto* mover = GameObject::Create("Dust")->AddComponent<ScreenPositionEffector>();
        // This reference turns false once the object is destroyed, which the raw pointer beside it
        // cannot show.
        engine::Ref<ScreenPositionEffector> alive = mover;
        mover->pointsArray = {set};
        mover->isCameraSpace = true;
        mover->isLerp = eased;
        Step(kSecond / 2);
        EXPECT_TRUE(alive) << eased;
        // Half way through the time, x runs from 0 towards 4. The eased mover has to be past the
        // middle, 2, already, while the plain one just has to be beyond 1.
        EXPECT_GT(mover->transform()->position().x, eased ? 2.0f : 1.0f) << eased;
        Step(kSecond / 2);
        if (!eased) {
            EXPECT_NEAR(mover->transform()->position().x, 4.0f, 1e-4f);
        }
        // After the full second the mover gets two more frames to remove itself, and the raw
        // pointer must not be used from here on.
        Step(2);
        EXPECT_FALSE(alive) << eased;
    }
}

}  // namespace

// The real "Over World": the back key folds the hub's screens one at a time, innermost first, and
// the hub's start asks for the rating once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSource.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/SceneLoaderMain.h"
#include "hub/ChapterButtonsMenu.h"
#include "hub/HeaderController.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "hub/StageScreenMenu.h"
#include "platform/DateTime.h"
#include "platform/DeviceProfile.h"
#include "platform/Platform.h"
#include "stage/StageFlagControl.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/safearea/SafeAreaUtility.h"
#include "ui/screens/EventSystemController.h"

namespace {

class HubSceneTest : public SceneFlowFixture {
protected:
    // A returning player with 1-1 cleared on EASY.
    void BootWith11Cleared() {
        DataManager::SaveStage(1, 1, false, {1, 1, {1, 1, 1}, {}});
        ASSERT_TRUE(BootIntoHub());
        ASSERT_TRUE(PlayMenu::instance && StageScreenMenu::instance && OverworldMenu::instance);
    }
    static void Press(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_TRUE(object) << name;
        object->GetComponent<engine::Button>()->Press();
    }
    static void BackKey() {
        engine::InputSource::PushKey(engine::KeyCode::Escape, true);
        Step();
        engine::InputSource::PushKey(engine::KeyCode::Escape, false);
        StepSeconds(1.0f);  // the fold and the next title's transition
    }
    // The hub loaded again, as a stage's result screen leaves.
    static void ReloadHub() {
        SceneLoaderMain::instance->LoadSceneAsync("Over World", engine::LoadSceneMode::Single, true);
        Step();
        ASSERT_TRUE(RunUntil([] { return IsLoaded("Over World") && !LoadingScreen::IsVisible(); }, 3000));
    }
    // A stage won, then the hub again.
    static void WinAndReturn() {
        StageFlagControl::SetStageCompletedFlag();
        ReloadHub();
    }
    static bool Active(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    // From the mode menu: the story list, chapter 1's panel, then 1-2's difficulty menu, each settled.
    static void OpenStage12() {
        Press("Story Mode Button");
        StepSeconds(0.5f);
        Press("Chapter Button 1");
        StepSeconds(1.2f);
        Press("Stage Button 1-2");
        StepSeconds(1.0f);
    }
    static std::string LabelOf(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

TEST_F(HubSceneTest, TheBackKeyFoldsTheDifficultyMenuThenThePanelThenTheList) {
    BootWith11Cleared();
    EXPECT_TRUE(Active("Story Mode Button")) << "no mode played yet: the mode menu";
    EXPECT_FALSE(MainMenuHeader::instance->IsShown());
    OpenStage12();
    ASSERT_TRUE(StageScreenMenu::instance->stageDifficultyMenu);
    EXPECT_EQ(MainMenuHeader::instance->currentScreen(), OverworldMenu::OverworldScreen::DIFFICULTIES);

    BackKey();
    EXPECT_FALSE(StageScreenMenu::instance->stageDifficultyMenu) << "the menu first";
    EXPECT_TRUE(StageScreenMenu::instance->chapterMenu) << "the panel stays";
    EXPECT_EQ(MainMenuHeader::instance->currentScreen(), OverworldMenu::OverworldScreen::STAGES);

    BackKey();
    EXPECT_FALSE(StageScreenMenu::instance->chapterMenu);
    EXPECT_TRUE(Active("Chapter Button 1")) << "the chapter list again";
    EXPECT_EQ(MainMenuHeader::instance->currentScreen(), OverworldMenu::OverworldScreen::AREAS);
    EXPECT_EQ(MainMenuHeader::instance->headerController->currentTerm, "STORY")
        << "the story list is titled by its mode, not as a stage list";

    BackKey();
    EXPECT_FALSE(Active("Chapter Button 1"));
    EXPECT_TRUE(Active("Story Mode Button"));
    EXPECT_FALSE(MainMenuHeader::instance->IsShown());
    EXPECT_TRUE(Active("Bar Play Button")) << "the bottom bar is back";

    BackKey();
    EXPECT_TRUE(Active("Story Mode Button")) << "nothing left to fold";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(HubSceneTest, TheRatingScreenComesOnceAfterAWinWithItsStageCleared) {
    for (int s = 2; s <= 3; ++s) DataManager::SaveStage(1, s, false, {1, s, {1, 0, 0}, {}});
    BootWith11Cleared();
    StepSeconds(1.0f);
    EXPECT_FALSE(Active("Rating Screen")) << "no win since the title";

    WinAndReturn();
    StepSeconds(0.4f);
    EXPECT_FALSE(Active("Rating Screen"));
    StepSeconds(0.2f);
    EXPECT_TRUE(Active("Rating Screen"));
    EXPECT_EQ(Store().GetInt(OverworldMenu::RATE_KEY, 0), 1);
    EXPECT_FALSE(StageFlagControl::HasStageCompletedFlag());
    Press("Rating Later Button");
    Step();
    EXPECT_FALSE(Active("Rating Screen"));

    // Another win and another hub start: no prompt.
    WinAndReturn();
    StepSeconds(1.0f);
    EXPECT_FALSE(Active("Rating Screen"));
}

// Chapter 1 (1-1 to 1-5) cleared on EASY with a HARD star: 16 story stars, chapter 2 (which asks 10)
// may open.
void SaveChapter1Cleared() {
    DataManager::SaveStage(1, 1, false, {1, 1, {1, 1, 1}, {1, 0, 0}});
    for (int s = 2; s <= 5; ++s) DataManager::SaveStage(1, s, false, {1, s, {1, 1, 1}, {}});
}

// Back from a story stage, the hub reopens the story list at its start, while the play panel
// that holds the stage screen is still hidden: the ceremony must run all the same, store the
// unlock, give input back, and not come again at the next start.
TEST_F(HubSceneTest, TheChapterUnlockRunsWhenTheHubReopensTheStoryListAndIsNotAskedAgain) {
    SaveChapter1Cleared();
    ASSERT_TRUE(BootIntoHub());
    Store().SetInt(StageScreenMenu::LAST_GAME_MODE_KEY, StageScreenMenu::STORY_GAME_MODE);
    ReloadHub();
    ASSERT_TRUE(StageScreenMenu::instance);
    EXPECT_TRUE(StageScreenMenu::instance->isUnlocking);
    EXPECT_TRUE(Active("Chapter Unlock Panel"));
    EXPECT_TRUE(RunUntil([] { return DataManager::IsChapterUnlocked(2); }, 600)) << "stored in the ceremony";
    EXPECT_TRUE(RunUntil([] { return !StageScreenMenu::instance->isUnlocking; }, 300));
    EXPECT_TRUE(EventSystemController::isEnabled) << "input is back";
    EXPECT_FALSE(Active("Chapter Button 2 Lock")) << "the list shows chapter 2 open";
    EXPECT_FALSE(Active("Chapter Unlock Tile Lock")) << "and so does the ceremony's tile";
    EXPECT_TRUE(LogLines("couldn't be started").empty());

    Press("Chapter Unlock Close Button");
    Step();
    Press("Chapter Button 2");
    StepSeconds(1.2f);
    EXPECT_TRUE(Active("Stage Button 2-1")) << "chapter 2 opens";

    // The next hub start: no ceremony.
    ReloadHub();
    StepSeconds(0.5f);
    EXPECT_FALSE(StageScreenMenu::instance->isUnlocking);
    EXPECT_FALSE(Active("Chapter Unlock Panel"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// The header's energy widget: the count over the mode menu and over the lists, and the time to the
// next point while refilling.
TEST_F(HubSceneTest, TheHeaderShowsTheEnergyAndItsCountdown) {
    DataManager::SaveEnergy(16);
    DataManager::SaveEnergyLastRegen(platform::Clock::Now().AddSeconds(-60));
    BootWith11Cleared();
    Step(2);
    EXPECT_EQ(LabelOf("Energy Text"), "16/20");
    EXPECT_TRUE(Active("Energy Countdown Panel"));
    EXPECT_EQ(LabelOf("Energy Countdown Text"), "14:00");
    Press("Story Mode Button");
    StepSeconds(0.5f);
    EXPECT_TRUE(Active("Energy Text")) << "also over a list, beside the header's title";
    platform::Clock::SetOverride(platform::Clock::Now().AddSeconds(841));
    Step(2);
    EXPECT_EQ(LabelOf("Energy Text"), "17/20") << "a point regenerated";
    EXPECT_EQ(LabelOf("Energy Countdown Text"), "14:59");
}

// A language switched in play reaches every hub label: those shown at once, the others as they
// show again (counters, bar, chapter names and locks, stage tiles, the difficulty menu).
TEST_F(HubSceneTest, EveryHubLabelFollowsALanguageSwitch) {
    BootWith11Cleared();
    OpenStage12();
    ASSERT_EQ(LabelOf("Medium Difficulty Button Level"), "Locked");
    ASSERT_TRUE(platform::Platform::Localization().SetLanguage("Filipino"));
    Step();
    const auto expect = [](std::initializer_list<std::pair<const char*, const char*>> labels) {
        for (const auto& [object, text] : labels) EXPECT_EQ(LabelOf(object), text) << object;
    };
    expect({{"Easy Star Label", "Madali"},
            {"New Label", "Bago"},
            {"Easy Difficulty Button Label", "Madali"},
            {"Medium Difficulty Button Level", "Nakakandado"},
            {"Difficulty Play Label", "Laro"}});

    BackKey();
    BackKey();  // the chapter list again
    engine::GameObject* downtown = engine::GameObject::Find("Chapter Button 2");
    ASSERT_TRUE(downtown);
    const auto* tile = downtown->GetComponent<StageScreen::ChapterButton>();
    EXPECT_EQ(tile->chapterName->text(), "Kabayanan");
    EXPECT_EQ(tile->lockedObject->GetComponentInChildren<engine::Text>()->text(), "Nakakandado");
    BackKey();  // the mode menu
    expect({{"GEMS Caption", "Hiyas"},
            {"Bar Play Button Pressed Label", "Laro"},
            {"Klonders Button Normal Label", "Mga Klonder"}});
}

// The scene-change blocker covers the hub from the play confirmation until 0.5 s after the stage
// has loaded.
TEST_F(HubSceneTest, TheBlockerCoversTheHubWhileAStageLaunches) {
    BootWith11Cleared();
    ASSERT_FALSE(Active("Blocker Panel"));
    OpenStage12();
    Press("Difficulty Play Button");
    EXPECT_TRUE(Active("Blocker Panel"));
    ASSERT_TRUE(RunUntil([] { return IsLoaded("Stage 1-2"); }, 600));
    EXPECT_TRUE(Active("Blocker Panel"));
    StepSeconds(0.6f);
    EXPECT_FALSE(Active("Blocker Panel"));
}

// Back from clearing 1-3 (the rating stage) with chapter 2 to unlock: the prompt waits for the
// ceremony and its panel, then comes with its captions and no star picked; Submit sends nothing
// until a star is picked.
TEST_F(HubSceneTest, TheRatingPromptWaitsForTheUnlockAndSendsNothingBeforeAStarIsPicked) {
    SaveChapter1Cleared();
    ASSERT_TRUE(BootIntoHub());
    Store().SetInt(StageScreenMenu::LAST_GAME_MODE_KEY, StageScreenMenu::STORY_GAME_MODE);
    WinAndReturn();
    ASSERT_TRUE(StageScreenMenu::instance->isUnlocking);
    ASSERT_TRUE(RunUntil([] { return !StageScreenMenu::instance->isUnlocking; }, 600));
    StepSeconds(1.0f);
    EXPECT_FALSE(Active("Rating Screen")) << "the unlock panel is still up";
    EXPECT_FALSE(Store().HasKey(OverworldMenu::RATE_KEY));
    Press("Chapter Unlock Close Button");
    StepSeconds(0.6f);
    ASSERT_TRUE(Active("Rating Screen"));
    EXPECT_EQ(LabelOf("Rating Title"), "Enjoying the game? Rate us!");
    EXPECT_EQ(LabelOf("Rating Submit Button Label"), "Submit");
    EXPECT_EQ(LabelOf("Rating Later Button Label"), "Later");
    EXPECT_FALSE(Active("Rating Star 1 Lit")) << "no star picked";

    const auto& opened = platform::Platform::Device().OpenedUrls();
    Press("Rating Submit Button");
    Step();
    EXPECT_TRUE(opened.empty()) << "nothing sent before a star is picked";
    EXPECT_TRUE(Active("Rating Screen"));
    Press("Rating Star 2");
    Press("Rating Submit Button");
    Step();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u);
    EXPECT_FALSE(Active("Rating Screen"));
}

}  // namespace

namespace {

// On every device profile, every button the hub shows (its mode menu, then a chapter list) lies
// wholly inside the screen's safe area.
class HubSafeAreaTest : public SceneFlowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        UseDeviceProfile(GetParam());
    }
    void TearDown() override {
        SafeAreaUtility::ResetStatics();
        SceneFlowFixture::TearDown();
    }
    // Buttons sticking out of the safe area, with their screen rects.
    static std::vector<std::string> ButtonsOutside(std::vector<const engine::Transform*> more = {}) {
        const engine::Rect safe = platform::Platform::Device().SafeArea();
        std::vector<std::string> out;
        std::vector<const engine::Transform*> rects = std::move(more);
        for (const engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>())
            rects.push_back(button->transform());
        for (const engine::Transform* t : rects) {
            const auto* rect = engine::RectTransform::From(const_cast<engine::Transform*>(t));
            std::array<engine::Vector3, 4> c;
            rect->GetWorldCorners(c);
            float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
            float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
            // Only the part a mask leaves shows and takes taps (the carousel's side pages).
            for (const engine::Transform* up = t->parent(); up; up = up->parent()) {
                if (!up->gameObject()->GetComponent<engine::RectMask2D>()) continue;
                engine::RectTransform::From(const_cast<engine::Transform*>(up))->GetWorldCorners(c);
                x0 = std::max(x0, std::min(c[0].x, c[2].x));
                x1 = std::min(x1, std::max(c[0].x, c[2].x));
                y0 = std::max(y0, std::min(c[0].y, c[2].y));
                y1 = std::min(y1, std::max(c[0].y, c[2].y));
            }
            if (x0 >= x1 || y0 >= y1) continue;
            constexpr float kSlack = 0.5f;
            if (x0 < safe.xMin() - kSlack || x1 > safe.xMax() + kSlack || y0 < safe.yMin() - kSlack ||
                y1 > safe.yMax() + kSlack)
                out.push_back(t->gameObject()->name() + " [" + std::to_string(x0) + ", " +
                              std::to_string(y0) + " .. " + std::to_string(x1) + ", " + std::to_string(y1) +
                              "]");
        }
        return out;
    }
};

TEST_P(HubSafeAreaTest, NoButtonLeavesTheSafeArea) {
    DataManager::SaveStage(1, 1, false, {1, 1, {1, 1, 1}, {}});
    ASSERT_TRUE(BootIntoHub());
    StepSeconds(0.5f);
    EXPECT_EQ(ButtonsOutside(), std::vector<std::string>{}) << "the mode menu";
    engine::GameObject::Find("Story Mode Button")->GetComponent<engine::Button>()->Press();
    StepSeconds(0.5f);
    EXPECT_EQ(ButtonsOutside(), std::vector<std::string>{}) << "the story list";

    // The battle screen's buttons, and its stage number and clock, keep inside too.
    for (const char* name : {"Chapter Button 1", "Stage Button 1-1", "Difficulty Play Button"}) {
        engine::GameObject::Find(name)->GetComponent<engine::Button>()->Press();
        StepSeconds(1.2f);
    }
    ASSERT_TRUE(RunUntil([] { return IsLoaded("Stage 1-1") && !LoadingScreen::IsVisible(); }, 900));
    StepSeconds(1.0f);
    std::vector<const engine::Transform*> hud;
    for (const char* name : {"Stage Name Text", "Stage Timer Text"}) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_TRUE(object) << name;
        hud.push_back(object->transform());
    }
    EXPECT_EQ(ButtonsOutside(hud), std::vector<std::string>{}) << "the battle screen";
}

INSTANTIATE_TEST_SUITE_P(Profiles, HubSafeAreaTest,
                         ::testing::Values("phone", "notched", "punchhole", "tablet"));

}  // namespace

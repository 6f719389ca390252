// The chapter lists: a tile's stars and lock message, and the unlock ceremony that showing the
// story list starts for at most one chapter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/ChapterButtonsMenu.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "platform/Platform.h"
#include "support/FoundFixture.h"
#include "ui/screens/EventSystemController.h"

namespace {

using StageScreen::ChapterButton;
using StageScreen::ChapterButtonsMenu;

// Three story chapters of two stages each (12 stars each), every chapter asking 10 stars, and a
// story list with a tile for each.
class ChapterListTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        platform::Platform::Localization().SetLanguage("English");
        manager = engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>();
        const char* names[] = {"HIDEOUT", "DOWNTOWN", "HIDEOUT"};
        for (int c = 1; c <= 3; ++c) {
            auto& chapter = chapters.emplace_back(std::make_unique<ChapterInfo>());
            chapter->chapterNumber = c;
            chapter->chapterName = names[c - 1];
            for (int s = 1; s <= 2; ++s) {
                auto& stage = stages.emplace_back(std::make_unique<StageInfo>());
                stage->chapterNumber = c;
                stage->stageNumber = s;
                chapter->stages.push_back(stage.get());
            }
            manager->storyChapters.push_back(chapter.get());
        }
        screen = engine::GameObject::Create("Stage Screen")->AddComponent<StageScreenMenu>();
        list = engine::GameObject::Create("Story List")->AddComponent<ChapterButtonsMenu>();
        for (int c = 0; c < 3; ++c) {
            auto* tile = engine::GameObject::Create("Chapter Tile")->AddComponent<ChapterButton>();
            tile->chapterStarsInfo = tile->gameObject()->AddComponent<engine::Text>();
            tile->chapterStarFillImage = tile->gameObject()->AddComponent<engine::Image>();
            auto* bubble = engine::GameObject::Create("Bubble");
            tile->notifObject = bubble;
            tile->notifText = bubble->AddComponent<engine::Text>();
            list->tiles.push_back(tile);
        }
        screen->storyChapterMenu = list;
    }
    // Stores EASY stars on stages of a chapter and reloads as the hub does.
    void Stars(int chapter, std::vector<int> normal, std::vector<int> hard = {}) {
        for (int s = 1; s <= 2; ++s) DataManager::SaveStage(chapter, s, false, {chapter, s, normal, hard});
        manager->LoadStagesData();
    }
    ChapterButton* Tile(int chapter) const { return list->tiles[chapter - 1].get(); }

    std::vector<std::unique_ptr<StageInfo>> stages;
    std::vector<std::unique_ptr<ChapterInfo>> chapters;
    ChapterManager* manager = nullptr;
    StageScreenMenu* screen = nullptr;
    ChapterButtonsMenu* list = nullptr;
};

TEST_F(ChapterListTest, ALockedTileSaysWhetherTheStarsOrTheChapterBeforeAreMissing) {
    // 8 stars: chapter 1's first stage on EASY and HARD, its second on EASY (1 + 1 stars).
    DataManager::SaveStage(1, 1, false, {1, 1, {1, 1, 1}, {1, 1, 1}});
    DataManager::SaveStage(1, 2, false, {1, 2, {1, 1, 0}, {}});
    manager->LoadStagesData();
    ASSERT_EQ(manager->GetStoryStars(), 8);
    screen->Start();
    Tile(3)->OnClick();
    EXPECT_EQ(Tile(3)->notifText->text(), "10 stars required");
    EXPECT_TRUE(Tile(3)->notifObject->activeSelf());

    // Exactly the 10 stars asked, chapter 2's last stage not done: the chapter before is named.
    DataManager::SaveStage(1, 2, false, {1, 2, {1, 1, 1}, {1, 0, 0}});
    manager->LoadStagesData();
    ASSERT_EQ(manager->GetStoryStars(), 10);
    Tile(3)->OnClick();
    EXPECT_EQ(Tile(3)->notifText->text(), "Finish " + chapters[1]->GetLocalChapterName() + " to unlock.");

    // 12 stars: the same.
    Stars(1, {1, 1, 1}, {1, 1, 1});
    ASSERT_EQ(manager->GetStoryStars(), 12);
    screen->Start();
    EXPECT_FALSE(Tile(3)->notifObject->activeSelf()) << "a refill hides the bubble";
    Tile(3)->OnClick();
    EXPECT_EQ(Tile(3)->notifText->text(), "Finish " + chapters[1]->GetLocalChapterName() + " to unlock.");
}

TEST_F(ChapterListTest, AnUnlockedTileShowsItsStarShare) {
    DataManager::SaveStage(1, 1, false, {1, 1, {1, 1, 1}, {1, 1, 1}});
    manager->LoadStagesData();
    chapters[0]->currentStars = 14;
    chapters[0]->maxStars = 30;
    list->InitializeDisplay(manager->storyChapters);
    EXPECT_EQ(Tile(1)->chapterStarsInfo->text(), "14/30");
    EXPECT_NEAR(Tile(1)->chapterStarFillImage->fillAmount(), 0.467f, 0.001f);
    EXPECT_EQ(Tile(2)->chapterStarsInfo->text(), "") << "a locked chapter shows no share";
}

TEST_F(ChapterListTest, EachShowingUnlocksOnlyTheFirstAvailableChapterWithInputOff) {
    Stars(1, {1, 1, 1});
    Stars(2, {1, 1, 1});
    ASSERT_TRUE(chapters[1]->IsAvailableForUnlock());
    ASSERT_TRUE(chapters[2]->IsAvailableForUnlock());
    screen->Start();
    screen->ShowStoryChapterMenu();
    EXPECT_TRUE(screen->isUnlocking);
    EXPECT_FALSE(EventSystemController::isEnabled);
    Step(50, 1.0f / 60.0f);  // within the 1 s delay
    EXPECT_FALSE(chapters[1]->unlocked);
    Step(80, 1.0f / 60.0f);  // past the delay and the second after the unlock
    EXPECT_TRUE(chapters[1]->unlocked);
    EXPECT_TRUE(DataManager::IsChapterUnlocked(2));
    EXPECT_FALSE(chapters[2]->unlocked) << "one chapter a showing";
    EXPECT_FALSE(screen->isUnlocking);
    EXPECT_TRUE(EventSystemController::isEnabled);

    screen->ShowStoryChapterMenu();
    Step(150, 1.0f / 60.0f);
    EXPECT_TRUE(chapters[2]->unlocked);
}

// The ceremony's tile plays its clip (the unlock waits for its length) and the particles restart
// 0.1 s after the delay. A ceremony asked while the screen is hidden starts when it shows; one
// hidden while it runs still stores the unlock and gives input back.
TEST_F(ChapterListTest, TheCeremonyWaitsForTheShowAndItsClipAndHidingItEndsItWhole) {
    engine::AnimationClip clip;
    clip.name = "chapter_unlock";
    clip.length = 0.5f;
    auto* tile = engine::GameObject::Create("Ceremony Tile")->AddComponent<ChapterButton>();
    tile->unlockAnimation = tile->gameObject()->AddComponent<engine::ClipPlayer>();
    tile->unlockAnimation->playAutomatically = false;
    tile->unlockAnimation->AddClip(&clip);
    tile->unlockAnimation->clip = &clip;
    screen->unlockChapterButton = tile;
    auto* particles =
        engine::GameObject::Create("Ceremony Particles")->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    screen->unlockParticles = particles;
    Stars(1, {1, 1, 1}, {1, 1, 1});
    screen->Start();

    screen->gameObject()->SetActive(false);
    screen->ShowStoryChapterMenu();
    Step(200, 1.0f / 60.0f);
    EXPECT_TRUE(screen->isUnlocking) << "asked, waiting for the screen";
    EXPECT_FALSE(chapters[1]->unlocked);
    EXPECT_TRUE(EventSystemController::isEnabled) << "input stays on until it runs";

    screen->gameObject()->SetActive(true);
    EXPECT_FALSE(EventSystemController::isEnabled);
    Step(63, 1.0f / 60.0f);  // 1.05 s: the delay is over, the particles not yet restarted
    EXPECT_TRUE(tile->unlockAnimation->isPlaying());
    EXPECT_FALSE(particles->isPlaying());
    Step(6, 1.0f / 60.0f);  // 1.15 s
    EXPECT_TRUE(particles->isPlaying());
    Step(18, 1.0f / 60.0f);  // 1.45 s: within the clip
    EXPECT_FALSE(chapters[1]->unlocked);
    Step(9, 1.0f / 60.0f);  // 1.6 s: the clip is over
    EXPECT_TRUE(chapters[1]->unlocked);
    EXPECT_FALSE(EventSystemController::isEnabled) << "a second more before input returns";
    Step(48, 1.0f / 60.0f);  // 2.4 s
    EXPECT_FALSE(EventSystemController::isEnabled);
    Step(15, 1.0f / 60.0f);  // 2.65 s
    EXPECT_TRUE(EventSystemController::isEnabled);
    EXPECT_FALSE(screen->isUnlocking);

    // Chapter 3, hidden halfway through its delay.
    Stars(2, {1, 1, 1});
    screen->ShowStoryChapterMenu();
    Step(30, 1.0f / 60.0f);
    ASSERT_FALSE(EventSystemController::isEnabled);
    screen->gameObject()->SetActive(false);
    EXPECT_TRUE(chapters[2]->unlocked);
    EXPECT_TRUE(DataManager::IsChapterUnlocked(3));
    EXPECT_TRUE(EventSystemController::isEnabled);
    EXPECT_FALSE(screen->isUnlocking);
}

}  // namespace

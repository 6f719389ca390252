/*
 * Checks where a star rating leads: up to three stars open a prepared feedback mail, more open the
 * store page and count towards the rating achievement. Rate only lights the stars and keeps the
 * choice; DetermineRate then acts on it. The addresses come from link data loaded into the main
 * registry, and the device records what was opened.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "menus/RatingScreen.h"
#include "platform/Platform.h"
#include "progression/AchievementManager.h"
#include "support/FoundFixture.h"

namespace {

class RatingScreenTest : public FoundFixture {};

}  // namespace

TEST_F(RatingScreenTest, ThreeStarsOrFewerOpenTheFeedbackMailMoreOpenTheStorePage) {
    engine::DataRegistry& data = engine::DataRegistry::Main();
    RatingLinks::Register(data);
    ASSERT_TRUE(data.LoadFromTexts({{"links.json", R"({"storePage": "https://store.example/klonders",
                                                       "supportEmail": "help@klonders.example",
                                                       "socialPage": "https://social.example/k",
                                                       "forumPage": "https://forum.example/k"})"}})
                    .Empty());
    auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    // The goal is far above the single step made here, so the progress can be read as a plain 0 or
    // 1.
    achievements->achievements = {
        AchievementManager::Achievement(AchievementEvent::RATE_STORE, {{.id = 44, .count = 1000000}})};
    auto* screen = engine::GameObject::Create("Rating")->AddComponent<RatingScreen>();
    for (int i = 0; i < 5; ++i) screen->enabledStars.emplace_back(engine::GameObject::Create("Star"));

    screen->Rate(3);
    EXPECT_TRUE(screen->enabledStars[2]->activeSelf());
    EXPECT_FALSE(screen->enabledStars[3]->activeSelf());
    screen->DetermineRate();
    // Held by reference, so the second rating's address shows up in it without asking the device
    // again.
    const auto& opened = platform::Platform::Device().OpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(
        opened[0],
        "mailto:help@klonders.example?subject=Vornak%20Rating&body=I%20hate%20your%20game%20because...");
    // A low rating must not advance the achievement.
    EXPECT_EQ(achievements->achievements[0].progressData[0].progressData.currentValue, 0);

    screen->Rate(4);
    screen->DetermineRate();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "https://store.example/klonders");
    EXPECT_EQ(achievements->achievements[0].progressData[0].progressData.currentValue, 1);
    // The main registry is shared, so these links are dropped before other tests use it.
    data.Reset();
}

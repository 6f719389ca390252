// The hub's advert chain: the reward tiers by story stars, three adverts in a row with the
// continue panel, the rest and its countdown, and an advert whose close comes before its reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "economy/RewardMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/AreaMenuAd.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/StageInfo.h"
#include "platform/Platform.h"
#include "support/AdsFixture.h"

namespace {

// A chain over the small catalogue: tiers at 0, 20 and 40 stars (gems, coins, gems), a story of
// stages whose EASY stars make `stars`, the reward screen and the chain's panels.
class AdvertChainTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        LoadFirstVideo();
        inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        auto* reward = engine::GameObject::Create("Reward Menu")->AddComponent<RewardMenu>();
        reward->panel = engine::GameObject::Create("Reward Panel");
        rewardMenu = reward;
        chapters = engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>();
        chapters->storyChapters = {&chapter};
        chain = engine::GameObject::Create("Watch Ads Button")->AddComponent<AreaMenuAd>();
        chain->watchAdButton = chain->gameObject()->AddComponent<engine::Button>();
        chain->cooldownPanel = engine::GameObject::Create("Countdown Panel");
        chain->cdText = engine::GameObject::Create("Countdown")->AddComponent<engine::Text>();
        chain->continuePanel = engine::GameObject::Create("Continue Panel");
        chain->continuePanel->SetActive(false);
        gate.easyLevel.completed = true;  // the button shows, and runs
        // The gate stage is completed on EASY and belongs to no chapter, so it adds no stars to
        // the ones SetStars makes.
        chain->requiredCompleteStage = &gate;
        for (int stars : {0, 20, 40}) chain->starBasedRewards.push_back(Tier(stars));
    }

    // The amounts tell the tier and the place in it: tier 20 holds 21 gems, 22 coins and 23 gems.
    // A test can therefore tell from one amount which reward was chosen.
    ConsecutiveAdRewards Tier(int stars) {
        return {stars,
                {ItemAmountPair::Make(catalogue.gems, stars + 1),
                 ItemAmountPair::Make(catalogue.coins, stars + 2),
                 ItemAmountPair::Make(catalogue.gems, stars + 3)}};
    }
    // Stages with all three EASY stars, and one with the rest.
    void SetStars(int stars) {
        chapters->storyChapters = {&chapter};
        // One stage for each full three stars and one more for the remainder: 25 stars make 25 / 3
        // + 1 = 9 stages, eight with three stars and the last with one. When the remainder is 0
        // the last stage has no star.
        stages.assign(static_cast<std::size_t>(stars / 3 + 1), StageInfo{});
        // The chapter holds plain pointers into `stages`, and the assign above may have moved the
        // elements, so the list is emptied and refilled on each call. Nothing may grow `stages`
        // after this without doing the same.
        chapter.stages.clear();
        for (std::size_t i = 0; i < stages.size(); ++i) {
            auto& c = stages[i].easyLevel.completionData;
            // All but the last stage get three stars; the last gets the remainder. The flags below
            // then fill in a fixed order, so a remainder of 2 sets stage complete and under 3
            // minutes, but not no death.
            const int n = i + 1 < stages.size() ? 3 : stars % 3;
            c.starStageComplete.completed = n >= 1;
            c.starUnder3mins.completed = n >= 2;
            c.starNoDeath.completed = n >= 3;
            chapter.stages.push_back(&stages[i]);
        }
    }
    // One advert shown and answered.
    void Watch(std::vector<platform::RewardedAds::Step> steps = platform::FakeRewardedAds::Rewarded()) {
        // The answer is queued before the chain asks for its advert, so that the show finds this
        // script waiting.
        ads->QueueShow(std::move(steps));
        chain->WatchAds();
        Step(10);  // shown, answered, and the next video loaded
    }
    // Closing the reward screen stands for the player's confirmation. The chain moves on from
    // here: the continue panel is checked only after this call.
    void Confirm() { rewardMenu->Close(); }

    FoundCatalogue catalogue;
    Inventory* inventory = nullptr;
    RewardMenu* rewardMenu = nullptr;
    ChapterManager* chapters = nullptr;
    ChapterInfo chapter;
    std::vector<StageInfo> stages;
    StageInfo gate;
    AreaMenuAd* chain = nullptr;
};

TEST_F(AdvertChainTest, TheLastTierTheStarsReachPaysInListOrder) {
    Step();
    // 25 stars reach the tiers at 0 and 20 but not the one at 40.
    SetStars(25);
    EXPECT_EQ(chain->GetAdsReward()->amount, 21);                       // the 20 tier's first reward
    // With the 40 tier now in the middle, the 20 tier behind it must still be found: a tier out of
    // reach is passed over and does not end the search.
    std::swap(chain->starBasedRewards[1], chain->starBasedRewards[2]);  // 0, 40, 20
    EXPECT_EQ(chain->GetAdsReward()->amount, 21);
    // Back to 3 stars, which reach only the 0 tier, whose first amount is 0 + 1.
    SetStars(3);
    EXPECT_EQ(chain->GetAdsReward()->amount, 1);
    // Resting: nothing to pay or show.
    chain->currentCount = 0;
    EXPECT_EQ(chain->GetAdsReward(), nullptr);
    // Without tiers there is no reward, even with all three adverts still to watch.
    chain->starBasedRewards.clear();
    chain->currentCount = 3;
    EXPECT_EQ(chain->GetAdsReward(), nullptr);
}

TEST_F(AdvertChainTest, ThreeAdvertsPayTheirRewardsInTurnThenTheChainRests) {
    // The first step starts the chain, so it must come before the first advert.
    Step();
    Watch();
    // SetStars was not called, so the chapter has no stages and the star count is 0. The 0 tier
    // applies, paying 1 gem, 2 coins and 3 gems in turn.
    EXPECT_EQ(inventory->gemsX, 1);
    EXPECT_EQ(chain->currentCount, 2);
    Confirm();
    EXPECT_TRUE(chain->continuePanel->activeSelf());
    // Hidden by hand in place of the player's answer, since the test calls WatchAds directly for
    // the next advert.
    chain->continuePanel->SetActive(false);
    Watch();
    EXPECT_EQ(inventory->coinsX, 2);
    Confirm();
    Watch();
    // The third reward is gems again, so it adds to the first: 1 + 3 = 4.
    EXPECT_EQ(inventory->gemsX, 1 + 3);
    Confirm();
    EXPECT_EQ(chain->currentCount, 0);
    // The rest is counted from the moment the last reward was confirmed, and the test clock has
    // not moved since.
    EXPECT_EQ(DataManager::GetAreaAdWatchStart(), platform::Clock::Now());
    // The countdown is drawn by the chain's frame update, so a step has to pass before the panel
    // and text are read.
    Step();
    EXPECT_TRUE(chain->cooldownPanel->activeSelf());
    EXPECT_EQ(chain->cdText->text(), "3:00:00");
    EXPECT_TRUE(chain->IsResting());

    // 180 minutes on, the chain is ready again.
    platform::Clock::Advance(platform::TimeSpan::FromMinutes(180));
    Step();
    EXPECT_EQ(chain->currentCount, 3);
    EXPECT_FALSE(chain->cooldownPanel->activeSelf());
    EXPECT_TRUE(chain->watchAdButton->interactable());
}

TEST_F(AdvertChainTest, ADeclineAfterTheFirstAdvertRestsFromTheDecline) {
    Step();
    Watch();
    Confirm();
    // These 30 seconds pass before the decline and must not count towards the rest. Counted from
    // the reward, the text below would read 2:59:29 instead of 2:59:59.
    platform::Clock::Advance(platform::TimeSpan::FromSeconds(30));
    chain->CancelContinuousWatchad();
    platform::Clock::Advance(platform::TimeSpan::FromSeconds(1));
    Step();
    EXPECT_EQ(chain->cdText->text(), "2:59:59");
    EXPECT_EQ(inventory->gemsX, 1);  // the first reward is kept
}

TEST_F(AdvertChainTest, ASkipEndsTheChainAndAFailureKeepsIt) {
    Step();
    Watch();
    Confirm();
    // A show that fails costs nothing: two adverts are still left, and the same reward can be
    // tried for again.
    Watch(platform::FakeRewardedAds::ShowFailed());
    EXPECT_EQ(chain->currentCount, 2);
    // Closing the advert without earning the reward drops the count straight from 2 to 0, so the
    // coins of the second advert are never paid.
    Watch(platform::FakeRewardedAds::ClosedWithoutReward());
    EXPECT_EQ(chain->currentCount, 0);
    EXPECT_EQ(inventory->gemsX, 1);
    EXPECT_EQ(inventory->coinsX, 0);
}

TEST_F(AdvertChainTest, ACloseBeforeTheRewardStillPaysOnceAndTheChainGoesOn) {
    Step();
    // The close arrives first here, so it cannot by itself be taken as a skip: the reward that
    // follows must still pay, once, and use up one advert of the three.
    Watch(platform::FakeRewardedAds::ClosedBeforeRewarded());
    EXPECT_EQ(inventory->gemsX, 1);
    EXPECT_EQ(chain->currentCount, 2);
    Confirm();
    EXPECT_TRUE(chain->continuePanel->activeSelf());
}

TEST_F(AdvertChainTest, AHubStartTenMinutesAfterAChainRestsAndPlansTheRestOfIt) {
    // Saved before the first step, because the chain reads the stored start time when it starts.
    // Of the 180 minutes 10 are gone, which leaves 170, shown as 2:50:00.
    DataManager::SaveAreaAdWatchStart(platform::Clock::Now().AddMinutes(-10));
    Step();
    EXPECT_EQ(chain->currentCount, 0);
    EXPECT_TRUE(chain->cooldownPanel->activeSelf());
    EXPECT_EQ(chain->cdText->text(), "2:50:00");
    EXPECT_FALSE(chain->watchAdButton->interactable());
    // The notification is looked up by its id, 5, and is due when the rest ends, not a full 180
    // minutes from now.
    const platform::Notifications::Plan* plan = platform::Platform::Notifications().Find(5);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->due, platform::Clock::Now().AddMinutes(170));
    chain->WatchAds();  // resting: nothing asked
    // The chain has not subscribed to the advert's end, which shows that WatchAds returned before
    // it asked for a show.
    EXPECT_FALSE(AdMobManager::OnAdFinished.Holds(*chain));
}

}  // namespace

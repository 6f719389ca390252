/*
 * Checks the daily loot box notification in two ways: the plan's time and texts when it is
 * requested directly, and the shop's decision to request it, which depends on a stage being
 * cleared. Both read the plan back from the platform's notification service under id 1.
 */
#include <gtest/gtest.h>

#include "hub/StageInfo.h"
#include "platform/Platform.h"
#include "services/NotificationManager.h"
#include "support/ShopFixture.h"

namespace {
using DailyLootBoxNotificationTest = ShopFixture;
}

TEST_F(DailyLootBoxNotificationTest, TheFreeDrawIsAnnouncedAtTheNextMidnightThenDaily) {
    // Thirty seconds before midnight, so a due time counted as a full day from now would be
    // clearly wrong.
    platform::Clock::SetOverride(platform::DateTime(2026, 3, 10, 23, 59, 30));
    NotificationManager::CreateDailyLootBoxRepeat();
    const platform::Notifications::Plan* plan = platform::Platform::Notifications().Find(1);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->due, platform::DateTime(2026, 3, 11, 0, 0, 0));
    ASSERT_TRUE(plan->repeatInterval);
    EXPECT_DOUBLE_EQ(plan->repeatInterval->TotalSeconds(), 86400);
    EXPECT_EQ(plan->title, "FREE Daily Lootbox");
    EXPECT_EQ(plan->text, "Your Daily lootbox has reset! Claim now!");
    EXPECT_EQ(plan->options.ticker, "This is repeated message ticker!");
    EXPECT_FALSE(plan->options.vibrate);
}

TEST_F(DailyLootBoxNotificationTest, TheShopPlansItOnlyOnceItsStageIsCleared) {
    StageInfo gate;
    MakeShop(false);
    // The gate has to be set before the shop's first frame, which Step runs.
    shop->requiredCompleteStage = &gate;
    Step();
    EXPECT_EQ(platform::Platform::Notifications().Find(1), nullptr);

    shop->gameObject()->SetActive(false);
    engine::Object::DestroyImmediate(shop->gameObject());
    gate.easyLevel.completed = true;
    // A new shop meets the cleared stage from its first frame. Whether a running shop would notice
    // the clearing is not tested here.
    MakeShop(false);
    shop->requiredCompleteStage = &gate;
    Step();
    EXPECT_NE(platform::Platform::Notifications().Find(1), nullptr);
}

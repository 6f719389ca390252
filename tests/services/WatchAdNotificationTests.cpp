/*
 * Checks the single notification planned under id 5: its due time, its texts and that it does not
 * repeat.
 */
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "services/NotificationManager.h"
#include "support/FoundFixture.h"

namespace {
using WatchAdNotificationTest = FoundFixture;
}

TEST_F(WatchAdNotificationTest, TheAdvertOfferIsAnnouncedOnceAfterTheGivenSeconds) {
    NotificationManager::CreateWatchAdReady(10200);
    const platform::Notifications::Plan* plan = platform::Platform::Notifications().Find(5);
    ASSERT_NE(plan, nullptr);
    // 10200 seconds are 2 hours 50 minutes, counted from the fixture's clock.
    EXPECT_EQ(plan->due, Noon().AddSeconds(10200));
    EXPECT_FALSE(plan->repeatInterval);
    EXPECT_EQ(plan->title, "FREE gems for ads");
    EXPECT_EQ(plan->text, "Get FREE gems! Watch video ads now!");
    EXPECT_EQ(plan->options.ticker, plan->text);
}

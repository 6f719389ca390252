/*
 * Drives the fake notifications and the fake device and checks what a game would see from them.
 * Notification plans fall due by the overridden Clock and are shown inside Pump, so a later
 * showing needs the clock moved first and a pump after it. The device tests cover which links may
 * leave the app, how a screen profile turns with the orientation, how quality levels are bounded
 * and which pause changes reach the listeners.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "engine/util/Log.h"
#include "platform/FakeDevice.h"
#include "platform/FakeNotifications.h"

using namespace platform;

TEST(Notifications, PlansReplaceByIdFallDueAndRepeat) {
    Clock::SetOverride(DateTime(2026, 3, 1, 23, 59, 30));
    FakeNotifications n;
    n.Schedule(4, TimeSpan::FromSeconds(600), "Energy Full", "old");
    n.Schedule(4, TimeSpan::FromSeconds(60), "Energy Full", "new");  // replaces the plan
    // Due 30 seconds on, at 2 March 00:00:00; once shown, it is due again 86,400 seconds later, on
    // 3 March.
    n.Schedule(1, TimeSpan::FromSeconds(30), "FREE Daily Lootbox", "reset", {}, TimeSpan::FromSeconds(86400));
    n.Schedule(9, TimeSpan::FromSeconds(-5), "Now", "due at once");
    ASSERT_EQ(n.Plans().size(), 3u);
    EXPECT_EQ(n.Find(4)->text, "new");

    n.Pump(0.016);
    ASSERT_EQ(n.Shown().size(), 1u);
    EXPECT_EQ(n.Shown()[0].id, 9);
    Clock::Advance(TimeSpan::FromSeconds(30));  // midnight
    n.Pump(0.016);
    EXPECT_EQ(n.Shown().back().id, 1);
    EXPECT_EQ(n.Find(1)->due, DateTime(2026, 3, 3));  // repeats a day later
    Clock::Advance(TimeSpan::FromSeconds(30));
    n.Pump(0.016);
    EXPECT_EQ(n.Shown().back().text, "new");
    // A plan without a repeat is gone once shown, while plan 1 stays with its next due time.
    EXPECT_EQ(n.Find(4), nullptr);

    // Three days away from the game: one showing, then the next time in the future.
    Clock::Advance(TimeSpan::FromDays(3));
    // The plan was due on 3 March and it is now 5 March 00:00:30: three missed times make one
    // showing, not three.
    n.ClearShown();
    n.Pump(0.016);
    EXPECT_EQ(n.Shown().size(), 1u);
    EXPECT_GT(n.Find(1)->due, Clock::Now());
    n.Cancel(1);
    EXPECT_TRUE(n.Plans().empty());
    n.Schedule(5, TimeSpan::FromSeconds(1), "a", "b");
    n.CancelAll();
    EXPECT_TRUE(n.Plans().empty());
    Clock::ClearOverride();
}

TEST(Device, LinksPassOnlyThroughTheAllowList) {
    TempFolder tmp;
    std::ofstream(tmp / "logs.txt") << "x";
    FakeDevice device(tmp.Path());
    struct Case {
        std::string url;
        bool allowed;
    };
    // A local path is judged by where it leads: "../etc" begins with the data folder's own text
    // yet ends outside it, so it is refused.
    const Case cases[] = {
        {"https://example.com/game", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com?subject=Rating&body=I%20hate%20your%20game%20because...", true},
        {tmp / "logs.txt", true},
        {"file://" + (tmp / "logs.txt"), true},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https://user@evil.example", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"/etc/passwd", false},
        {tmp / "../etc", false},
        {"file://" + (tmp / "../../etc/passwd"), false},
        {"file:///etc/passwd", false},
        {"-h", false},
        {"", false},
        {"$(reboot)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(device.OpenURL(c.url), c.allowed) << c.url;
    // One launch for each of the five allowed cases; a refused link starts nothing.
    EXPECT_EQ(device.Launches(), 5);
}

TEST(Device, ProfilesRotationQualityAndPause) {
    FakeDevice device("/nowhere");
    EXPECT_EQ(device.ScreenWidth(), 1080);
    EXPECT_EQ(device.ScreenHeight(), 1920);
    ASSERT_TRUE(device.SelectProfile("notched"));
    EXPECT_FALSE(device.SelectProfile("no such phone"));
    EXPECT_EQ(device.SafeArea(), engine::Rect(0, 0, 1080, 2250));
    ASSERT_EQ(device.Cutouts().size(), 1u);
    EXPECT_EQ(device.Cutouts()[0], engine::Rect(390, 2250, 300, 90));
    // y counts from the bottom, so the notch at 2250 with height 90 touches the top edge at 2340;
    // turned, it takes x 0 to 90 and the safe area starts at 90.
    device.SetOrientation(ScreenOrientation::LandscapeLeft);  // the notch goes to the left edge
    EXPECT_EQ(device.ScreenWidth(), 2340);
    EXPECT_EQ(device.SafeArea(), engine::Rect(90, 0, 2250, 1080));
    EXPECT_EQ(device.Cutouts()[0], engine::Rect(0, 390, 90, 300));

    EXPECT_EQ(device.QualityNames().size(), 5u);
    device.SetQualityLevel(1);
    EXPECT_EQ(device.TargetFrameRate(), 30);
    EXPECT_EQ(device.MasterTextureLimit(), 2);
    // Five levels are 0 to 4, so 9 is held at 4.
    device.SetQualityLevel(9);
    EXPECT_EQ(device.QualityLevel(), 4);
    EXPECT_EQ(device.TargetFrameRate(), 60);
    device.DecreaseLevel();
    EXPECT_EQ(device.QualityLevel(), 3);

    std::vector<bool> pauses;
    device.ApplicationPause.Add([&](bool p) { pauses.push_back(p); });
    device.RaiseApplicationPause(true);
    // Repeating the same state raises no second event.
    device.RaiseApplicationPause(true);
    device.RaiseApplicationPause(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    device.RequestQuit();
    EXPECT_TRUE(device.QuitRequested());
}

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "AppFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "platform/DateTime.h"
#include "shell/App.h"
#include "shell/AppOptions.h"
#include "shell/DeviceClock.h"

namespace {

using app::DeviceClock;
using platform::DateTime;
using platform::TimeSpan;

TEST(DeviceClockText, DatesAndTimesOfNow) {
    const struct {
        const char* text;
        bool ok;
        DateTime when;
    } cases[] = {
        {"2026-05-01 23:40", true, DateTime(2026, 5, 1, 23, 40)},
        {"2026-05-01 23:40:59", true, DateTime(2026, 5, 1, 23, 40, 59)},
        {"2026-05-01T00:05", true, DateTime(2026, 5, 1, 0, 5)},
        {"2028-02-29", true, DateTime(2028, 2, 29)},
        {"2026-02-29 10:00", false, {}},  // not a leap year
        {"2026-05-01 24:00", false, {}},
        {"2026-05-01 23:60", false, {}},
        {"2026-13-01", false, {}},
        {"2026-5-1 23:40", false, {}},
        {"2026-05-01 23:40:5", false, {}},
        {"2026-05-01 23:40 ", false, {}},
        {"tomorrow", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        DateTime got;
        EXPECT_EQ(DeviceClock::ParseDateTime(c.text, got), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(got, c.when) << c.text << " -> " << got.ToString();
        }
    }
}

TEST(DeviceClockText, SpansOfTheClockLine) {
    const struct {
        const char* text;
        bool ok;
        double seconds;
    } cases[] = {
        {"+8h", true, 8 * 3600}, {"+30m", true, 1800},   {"+90s", true, 90},    {"+2d", true, 2 * 86400},
        {"-1d", true, -86400},   {"+1h30m", true, 5400}, {"+1.5h", true, 5400}, {"+0.5s", true, 0.5},
        {"8h", false, 0},        {"+8", false, 0},       {"+h", false, 0},      {"+8x", false, 0},
        {"+8h30", false, 0},     {"+1e3s", false, 0},    {"+10001d", false, 0}, {"+", false, 0},
    };
    for (const auto& c : cases) {
        TimeSpan got;
        EXPECT_EQ(DeviceClock::ParseShift(c.text, got), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(got.TotalSeconds(), c.seconds) << c.text;
        }
    }
}

// What the game read of the device clock on one frame, and that frame's game time.
struct Reading {
    double gameSeconds;
    DateTime now;
};

// Reads the device clock as the game does, every frame.
class ClockReader : public engine::Component {
public:
    std::shared_ptr<std::vector<Reading>> seen;
    void Update() override { seen->push_back({engine::Time::unscaledTime(), platform::Clock::Now()}); }
};

constexpr double kHalfFrame = 0.5 / 60.0;  // the game time is a float sum of frame times

class DeviceClockRun : public AppFixture {
protected:
    // A headless run of a scene that reads the clock; what it read, one a frame.
    std::vector<Reading> Run(const std::string& script, std::optional<DateTime> now, double seconds) {
        auto seen = std::make_shared<std::vector<Reading>>();
        // An index far above the game's own scenes, which the app registers after this one.
        engine::SceneManager::RegisterScene("Clock Test", 1051, [seen](engine::Scene) {
            engine::GameObject::Create("Reader")->AddComponent<ClockReader>()->seen = seen;
        });
        app::AppOptions o;
        o.headless = true;
        o.scene = "Clock Test";
        o.dataDir = temp_ / "player";
        o.seconds = seconds;
        o.now = now;
        if (!script.empty()) {
            o.inputFile = temp_ / "clock.txt";
            std::ofstream(o.inputFile) << script;
        }
        app::App game(o);
        game.print = [this](const std::string& l) { printed_ += l + "\n"; };
        EXPECT_EQ(game.Run(), app::App::kOk) << printed_;
        return *seen;
    }
    std::string printed_;
};

// The clock starts at --now, runs on with the frames' game time and jumps where a clock line
// moves it; after the run the real clock is back.
TEST_F(DeviceClockRun, StartsAtNowRunsWithTheGameAndMovesOnAClockLine) {
    const DateTime start(2026, 5, 1, 23, 40);
    const auto seen = Run("1.0 clock +8h\n1.5 clock -30m\n", start, 2.0);
    ASSERT_GE(seen.size(), 100u) << printed_;
    // A frame's game time counts that frame, so a line at 1.0 s is seen from the frame after
    // the one that ends at 1.0 s.
    for (const Reading& r : seen) {
        // How far the clock is ahead of the game time it ran.
        const double ahead = (r.now - start).TotalSeconds() - r.gameSeconds;
        const double moved = r.gameSeconds < 1.0 + kHalfFrame   ? 0
                             : r.gameSeconds < 1.5 + kHalfFrame ? 8 * 3600
                                                                : 8 * 3600 - 1800;
        EXPECT_NEAR(ahead, moved, 1e-3) << r.gameSeconds << " s: " << r.now.ToString();
    }
    EXPECT_EQ(seen.back().now.Day(), 2);  // past midnight: the next day
    EXPECT_NE(printed_.find("device clock: 2026-05-01 23:40:00 (--now)"), std::string::npos) << printed_;
    EXPECT_NE(printed_.find("device clock: 2026-05-02 07:40:01 ("), std::string::npos) << printed_;
    EXPECT_FALSE(platform::Clock::HasOverride());
}

// Without --now the real clock is read until a clock line moves it.
TEST_F(DeviceClockRun, WithoutNowAClockLineMovesTheRealClock) {
    const DateTime before = platform::Clock::RealNow();
    const auto seen = Run("0.5 clock +2d\n", std::nullopt, 1.0);
    ASSERT_GE(seen.size(), 50u) << printed_;
    for (const Reading& r : seen) {
        const double hours = (r.now - before).TotalHours();
        if (r.gameSeconds < 0.5 + kHalfFrame) {
            EXPECT_LT(hours, 1.0) << r.gameSeconds;
        } else {
            EXPECT_GE(hours, 48.0) << r.gameSeconds;
            EXPECT_LT(hours, 49.0) << r.gameSeconds;
        }
    }
}

}  // namespace

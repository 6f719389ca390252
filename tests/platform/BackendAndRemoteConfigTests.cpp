#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "TempFolder.h"
#include "engine/util/Log.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/FakeBackend.h"
#include "platform/FakeRemoteConfig.h"
#include "platform/MainThreadQueue.h"

using namespace platform;
using Status = Backend::DependencyStatus;

namespace {

// Polls every 5 ms, so the default 2000 allows 400 tries. The last call after the loop catches a
// condition that came true during the final sleep, and still tests once when ms is below 5.
template <typename Pred>
bool WaitFor(Pred pred, int ms = 2000) {
    for (int i = 0; i < ms / 5; ++i) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

}  // namespace

TEST(MainThreadQueue, CallbacksWaitForALaterPumpAndTheirDelay) {
    MainThreadQueue q;
    std::vector<std::string> ran;
    q.Post([&] {
        ran.push_back("a");
        q.Post([&] { ran.push_back("posted during a pump"); });
    });
    q.Post([&] { ran.push_back("after 1s"); }, 1.0);
    EXPECT_TRUE(ran.empty());
    // Runs "a" alone. What "a" posts waits for the next pump even though it has no delay, so a
    // callback that reposts itself cannot keep a pump from ending.
    q.Pump(0.5);
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    // The two halves add up to the full second, so the delayed callback is now due. It was posted
    // before the nested one yet runs after it.
    q.Pump(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "posted during a pump", "after 1s"}));
}

// Runs the same check-then-fix flow for each script. The fix column matters only where the check
// is not Available, and for the script that never answers both status columns are unused fillers.
TEST(Backend, DependencyCheckAnswersOnAWorkerThreadAsScripted) {
    struct Case {
        FakeBackend::Script script;
        bool answers;
        Status check;
        Status fix;
    };
    const Case cases[] = {
        {FakeBackend::Script::Available, true, Status::Available, Status::Available},
        {FakeBackend::Script::UnavailableThenFixed, true, Status::UnavailablePermission, Status::Available},
        {FakeBackend::Script::UnavailableNotFixed, true, Status::UnavailablePermission,
         Status::UnavailablePermission},
        {FakeBackend::Script::Never, false, Status::Available, Status::Available},
    };
    for (const auto& c : cases) {
        FakeBackend backend(nullptr);
        backend.SetScript(c.script, Status::UnavailablePermission, std::chrono::milliseconds(10));
        // The callbacks set these from another thread while the test reads them, hence the
        // atomics. The starting -1 matches no status the test expects, so a callback that never
        // ran cannot pass.
        std::atomic<bool> done{false};
        std::atomic<int> checkStatus{-1}, fixStatus{-1};
        // A plain variable, written by the worker before done is set and read only after done has
        // been seen as true. That order is what makes reading it here well defined.
        std::thread::id worker;
        // The boot's flow: check; when anything is unavailable, fix; either way end with a flag.
        backend.CheckAndFixDependenciesAsync([&](Status s) {
            worker = std::this_thread::get_id();
            checkStatus = static_cast<int>(s);
            if (s == Status::Available) {
                done = true;
                return;
            }
            backend.FixDependenciesAsync([&](Status f) {
                fixStatus = static_cast<int>(f);
                done = true;
            });
        });
        if (!c.answers) {
            // Ten times the scripted 10 ms, so an answer that was merely slow would normally have
            // shown up by now.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_FALSE(done);
            continue;
        }
        // A fatal assertion, because the values below are not ready to be read until the flag is
        // set.
        ASSERT_TRUE(WaitFor([&] { return done.load(); }));
        EXPECT_NE(worker, std::this_thread::get_id());
        EXPECT_EQ(checkStatus, static_cast<int>(c.check));
        if (c.check != Status::Available) {
            EXPECT_EQ(fixStatus, static_cast<int>(c.fix));
        }
    }
}

TEST(RemoteConfig, DefaultsFetchActivateAndTypedValues) {
    FakeRemoteConfig rc;
    bool online = true;
    // The lambda refers to the local variable, so changing online later switches the connection
    // for the following fetches.
    rc.SetOnlineCheck([&] { return online; });
    rc.SetDefaults(
        {{"e01_stages", std::int64_t{0}}, {"e01_gacha_duration_text", std::string()}, {"rate", 0.5}});
    // Server values are all strings, unlike the typed defaults, so the reads further down also
    // test conversion. "rate" is left out to show that its default survives an activation.
    rc.SetServerValues({{"e01_stages", "1"}, {"e01_gacha_duration_text", "Ends Sunday"}, {"flag", "true"}});
    EXPECT_EQ(rc.GetValue("e01_stages").AsLong(), 0);
    EXPECT_EQ(rc.GetValue("e01_stages").source, RemoteValue::Source::Default);

    int completions = 0;
    bool lastOk = false;
    rc.FetchAsync(TimeSpan(), [&](bool ok) {
        ++completions;
        lastOk = ok;
    });
    EXPECT_EQ(completions, 0);  // never inside the call
    rc.Pump(0.016);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(rc.GetValue("e01_stages").AsLong(), 0);  // fetched, not yet active
    EXPECT_TRUE(rc.Activate());
    // The second call has nothing new to apply and reports false, so the result means that
    // something changed and not just that the call worked.
    EXPECT_FALSE(rc.Activate());
    EXPECT_EQ(rc.GetValue("e01_stages").AsLong(), 1);
    EXPECT_EQ(rc.GetValue("e01_gacha_duration_text").AsString(), "Ends Sunday");
    EXPECT_TRUE(rc.GetValue("flag").AsBool());
    EXPECT_DOUBLE_EQ(rc.GetValue("rate").AsDouble(), 0.5);
    EXPECT_EQ(rc.GetValue("missing").AsLong(), 0);
    EXPECT_EQ(rc.GetValue("missing").source, RemoteValue::Source::Static);
    // Text that is not wholly a number gives 0, not the 2 at its front.
    EXPECT_EQ(RemoteValue{"2x"}.AsLong(), 0);

    // Offline the fetch fails; what is active stays.
    online = false;
    rc.FetchAsync(TimeSpan(), [&](bool ok) {
        ++completions;
        lastOk = ok;
    });
    // Sixty pumps allow 0.96 seconds for the failure to arrive. The count must then be exactly 2,
    // so the callback was not called twice.
    for (int i = 0; i < 60; ++i) rc.Pump(0.016);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(lastOk);
    EXPECT_EQ(rc.LastFetchStatus(), RemoteConfig::FetchStatus::Failure);
    EXPECT_EQ(rc.GetValue("e01_stages").AsLong(), 1);

    // A fresh enough fetch is not asked again; a zero cache age always asks.
    online = true;
    rc.FetchAsync(TimeSpan(), nullptr);
    rc.Pump(0.016);
    int fetches = rc.Fetches();
    // The fetch just above is far younger than twelve hours, so the counter must not move. That
    // earlier fetch passes a null callback, which is allowed.
    rc.FetchAsync(TimeSpan::FromHours(12), nullptr);
    rc.Pump(0.016);
    EXPECT_EQ(rc.Fetches(), fetches);

    rc.ScriptFetchNever();
    bool answered = false;
    rc.FetchAsync(TimeSpan(), [&](bool) { answered = true; });
    // Ten seconds of pump time pass without an answer, so a caller needs its own time limit.
    for (int i = 0; i < 10; ++i) rc.Pump(1.0);
    EXPECT_FALSE(answered);
}

TEST(RemoteConfig, DesktopReadsTheDataFolderFile) {
    TempFolder tmp;
    DataFolder folder(tmp.Path());
    DesktopRemoteConfig rc(folder);
    // Written after the object was built, so the file must be read when a fetch is made and not in
    // the constructor. Its values are a JSON number, a string and a boolean.
    ASSERT_TRUE(folder.WriteAllText(
        DesktopRemoteConfig::kFileName,
        R"({"e01_daily_gacha": 1, "e01_gacha_duration_text": "Until 30 June", "on": true})"));
    bool ok = false;
    rc.FetchAsync(TimeSpan(), [&](bool r) { ok = r; });
    rc.Pump(1.0);
    ASSERT_TRUE(ok);
    rc.Activate();
    EXPECT_EQ(rc.GetValue("e01_daily_gacha").AsLong(), 1);
    EXPECT_EQ(rc.GetValue("e01_gacha_duration_text").AsString(), "Until 30 June");
    EXPECT_TRUE(rc.GetValue("on").AsBool());

    ASSERT_TRUE(folder.WriteAllText(DesktopRemoteConfig::kFileName, "{broken"));
    // ok is still true from the first fetch, so false can only come from this callback. The broken
    // file also leaves the active values as they were.
    rc.FetchAsync(TimeSpan(), [&](bool r) { ok = r; });
    rc.Pump(1.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(rc.GetValue("e01_daily_gacha").AsLong(), 1);
}

/*
 * Checks how remote values are read, reloaded and shown. SetUp() fills the double's server, then
 * creates the manager and lets two frames fetch and activate the values; the tests read them
 * through the manager's static methods. Reachability is set on the platform's device and affects
 * later reads without a new fetch.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/RichText.h"
#include "engine/ui/Text.h"
#include "platform/FakeRemoteConfig.h"
#include "platform/Platform.h"
#include "services/RemoteConfigManager.h"
#include "support/FoundFixture.h"

namespace {

// The manager over the remote configuration's double, whose server holds the values set here.
class RemoteConfigTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        // Set before the manager exists, because its first fetch takes place in the two frames
        // below.
        server().SetServerValues({{"e01_stages", "1"},
                                  {"e01_featured_gacha", "2"},
                                  {"e01_gacha_duration_text", "<color=red>Ends soon</color>"}});
        manager = engine::GameObject::Create("Remote Config")->AddComponent<RemoteConfigManager>();
        Step(2);  // defaults, the fetch and its activation
    }
    static platform::FakeRemoteConfig& server() {
        // A cast to a reference throws std::bad_cast if the platform holds another implementation,
        // so a wrong set-up stops at once.
        return dynamic_cast<platform::FakeRemoteConfig&>(platform::Platform::RemoteConfig());
    }
    static void SetOnline(bool online) {
        platform::Platform::Device().SetInternetReachability(
            online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                   : platform::NetworkReachability::NotReachable);
    }

    RemoteConfigManager* manager = nullptr;
};

}  // namespace

TEST_F(RemoteConfigTest, TheSwitchRuleOnlineAndOffline) {
    struct Case {
        const char* key;
        bool online, offline;
    };
    // Keys are trimmed before the lookup. A blank key means no switch at all and counts as on even
    // offline; a named one needs the value 1 and a connection. A key the server lacks, the last
    // case, is off.
    for (const Case& c :
         {Case{" e01_stages ", true, false}, Case{"e01_stages", true, false}, Case{"", true, true},
          Case{"   ", true, true}, Case{"e01_featured_gacha", false, false},  // 2 is not on
          Case{"e01_daily_gacha", false, false}}) {
        SCOPED_TRACE(std::string("\"") + c.key + "\"");
        SetOnline(true);
        EXPECT_EQ(RemoteConfigManager::IsActive(c.key), c.online);
        SetOnline(false);
        EXPECT_EQ(RemoteConfigManager::IsActive(c.key), c.offline);
    }
    // Starts with old text to show that an offline read overwrites the output with an empty string
    // instead of leaving it alone.
    std::string text = "stale";
    RemoteConfigManager::GetValue("e01_gacha_duration_text", text);
    EXPECT_EQ(text, "");
    SetOnline(true);
    RemoteConfigManager::GetValue(" e01_gacha_duration_text", text);
    EXPECT_EQ(text, "<color=red>Ends soon</color>");
}

TEST_F(RemoteConfigTest, TwoReloadsBeforeOneActivationEachCompleteOnce) {
    int first = 0, second = 0;
    // The script covers the next fetch, and its delay of one second leaves room for the second
    // Reload() to arrive first.
    server().ScriptFetch(false, 1.0);  // the first refetch fails, late
    RemoteConfigManager::Reload([&] { ++first; });
    RemoteConfigManager::Reload([&] { ++second; });
    EXPECT_EQ(first + second, 0);
    // 120 frames are two seconds, past the late failure. The first callback runs although its
    // fetch failed, so a caller waiting on it is not left hanging.
    Step(2 * 60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A further reload would run the earlier callbacks again if they were still stored.
    RemoteConfigManager::Reload([] {});
    Step(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(RemoteConfigTest, RemoteTextInARichTextLabelIsShownAsWritten) {
    auto* label = engine::GameObject::Create("Event End")->AddComponent<engine::Text>();
    std::string text;
    RemoteConfigManager::GetValue("e01_gacha_duration_text", text);
    RemoteConfigManager::ShowRemoteText(*label, text);
    EXPECT_FALSE(label->supportRichText());
    // Rebuilds the visible characters from the parsed glyphs. With rich text on, the tags would be
    // consumed and this would read "Ends soon".
    std::string shown;
    for (const engine::RichGlyph& g : engine::RichText::Parse(label->text(), label->supportRichText(), {}))
        engine::RichText::AppendUtf8(shown, g.codepoint);
    EXPECT_EQ(shown, "<color=red>Ends soon</color>");
}

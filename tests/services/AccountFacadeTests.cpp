#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "platform/FakeSocial.h"
#include "platform/Platform.h"
#include "progression/AchievementManager.h"
#include "services/LoginManager.h"
#include "services/PlayFabDataManager.h"
#include "services/RatingScreen.h"
#include "services/StoredLogin.h"
#include "support/FoundFixture.h"
#include "ui/overlays/Notif.h"

namespace {

class AccountFacadeTest : public FoundFixture {};

bool LoggedAnywhere(const std::string& fragment) {
    return engine::Log::Contains(fragment);
}

}  // namespace

TEST_F(AccountFacadeTest, ThreeStarsOrFewerOpenTheFeedbackMailMoreOpenTheStorePage) {
    engine::DataRegistry& data = engine::DataRegistry::Main();
    RatingLinks::Register(data);
    ASSERT_TRUE(data.LoadFromTexts({{"links.json", R"({"storePage": "https://store.example/klonders",
                                                       "supportEmail": "help@klonders.example"})"}})
                    .Empty());
    auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    achievements->achievements = {{AchievementEvent::RATE_STORE, {{44, 0, false}}}};
    auto* screen = engine::GameObject::Create("Rating")->AddComponent<RatingScreen>();
    for (int i = 0; i < 5; ++i) screen->enabledStars.emplace_back(engine::GameObject::Create("Star"));

    screen->Rate(3);
    EXPECT_TRUE(screen->enabledStars[2]->activeSelf());
    EXPECT_FALSE(screen->enabledStars[3]->activeSelf());
    screen->DetermineRate();
    const auto& opened = platform::Platform::Device().OpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(
        opened[0],
        "mailto:help@klonders.example?subject=Vornak%20Rating&body=I%20hate%20your%20game%20because...");
    EXPECT_EQ(achievements->achievements[0].progressData[0].currentValue, 0);

    screen->Rate(4);
    screen->DetermineRate();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "https://store.example/klonders");
    EXPECT_EQ(achievements->achievements[0].progressData[0].currentValue, 1);
    data.Reset();
}

TEST_F(AccountFacadeTest, TheStoredLoginKeepsTheAnonymousIdAndNeverLogsIt) {
    EXPECT_FALSE(StoredLogin::GetStoredLogin());
    StoredLogin::SaveStoredLogin(StoredLogin::LoginType::ANONYMOUS, "player-7f3a");
    auto login = StoredLogin::GetStoredLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->loginType, StoredLogin::LoginType::ANONYMOUS);
    EXPECT_EQ(login->id, "player-7f3a");
    EXPECT_TRUE(LoggedAnywhere("Saving stored login json: "));
    EXPECT_TRUE(LoggedAnywhere("Loading stored login json: "));
    EXPECT_FALSE(LoggedAnywhere("player-7f3a"));

    StoredLogin::SaveStoredLogin(StoredLogin::LoginType::GOOGLE, "google-id");
    EXPECT_EQ(StoredLogin::GetStoredLogin()->id, "") << "an id only for the anonymous login";

    Store().SetString(StoredLogin::STORED_LOGIN_KEY, "{not json");
    EXPECT_FALSE(StoredLogin::GetStoredLogin());
    EXPECT_TRUE(LoggedAnywhere("is not a login record"));
    StoredLogin::DeleteStoredLogin();
    EXPECT_FALSE(Store().HasKey(StoredLogin::STORED_LOGIN_KEY));
}

TEST_F(AccountFacadeTest, ImportsWriteOnlyWhatCountsAndReloadTheRoster) {
    auto* roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
    CharacterSelectData mayor;
    mayor.data = {1, "MAYOR", false, 1, 10};
    roster->characters = {&mayor};
    PlayFabDataManager::SaveCharactersDataToLocal({{{1, "MAYOR", true, 12, 15}, {2, "CRIZY", false, 3, 10}}});
    EXPECT_EQ(mayor.data, (CharacterData{1, "MAYOR", true, 12, 15}));
    EXPECT_FALSE(Store().HasKey("CHARACTERS2"));

    ChapterInfo first, second;
    first.chapterNumber = 1;
    second.chapterNumber = 2;
    engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>()->storyChapters = {&first,
                                                                                                    &second};
    PlayFabDataManager::SaveStageDataToLocal(
        {2, true, {{2, 1, {1, 0, 0}, {}}, {2, 2, {0, 0, 0}, {1, 1, 1}}}});
    EXPECT_TRUE(DataManager::IsChapterUnlocked(2));
    EXPECT_TRUE(second.unlocked);
    EXPECT_TRUE(Store().HasKey("STAGE2_1"));
    EXPECT_FALSE(Store().HasKey("STAGE2_2")) << "no normal star";

    PlayFabDataManager::SaveOtherDataToLocal(
        {std::vector<Variable>{{"rate", "1"}, {"SETTINGSQUALITY", "high"}}});
    EXPECT_EQ(Store().GetInt("rate", 0), 1);
    EXPECT_FALSE(Store().HasKey("SETTINGSQUALITY"));
    EXPECT_TRUE(LoggedAnywhere("\"SETTINGSQUALITY\" = \"high\" is not a whole number"));
}

TEST_F(AccountFacadeTest, TheSocialLoginReportsOnceAndAnErrorAlsoAsAToast) {
    auto& social = dynamic_cast<platform::FakeSocial&>(platform::Platform::Social());
    auto* toast = engine::GameObject::Create("Notif");
    auto* toastText = toast->AddComponent<engine::Text>();
    toast->AddComponent<Notif>()->notifText = toastText;
    auto* login = engine::GameObject::Create("Social Login")->AddComponent<FBPlayfabLogin>();
    std::vector<bool> reported;
    auto listen = [&] { FBPlayfabLogin::onLogin = [&](bool ok) { reported.push_back(ok); }; };

    struct Case {
        const char* what;
        platform::Social::LoginResult result;
        bool reportedOk;
        const char* toast;
    };
    for (const Case& c :
         {Case{"success", {true, false, ""}, true, ""}, Case{"cancelled", {false, true, ""}, false, ""},
          Case{"error", {false, false, "no network"}, false, "Social login failed: no network"}}) {
        SCOPED_TRACE(c.what);
        reported.clear();
        toastText->SetText("");
        social.ScriptLogin(c.result);
        listen();
        login->Login();  // the first initialises the SDK, then logs in
        Step(2 * 60);
        EXPECT_EQ(reported, std::vector<bool>{c.reportedOk});
        EXPECT_EQ(toastText->text(), c.toast);
        EXPECT_FALSE(FBPlayfabLogin::onLogin) << "cleared once it ran";
    }
}

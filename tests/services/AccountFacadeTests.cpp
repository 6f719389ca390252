/*
 * Exercises the account services against the local store: the remembered login, the import of
 * account data, and the social login. An import writes records to the store and then raises an
 * event, on which the hub's managers reload their characters and chapters from those records. The
 * tests therefore check both the stored keys and the objects the managers point to. The import
 * events and the login callback are static and outlive a single case, so listeners that capture
 * locals have to be gone before those locals are.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "platform/FakeSocial.h"
#include "platform/Platform.h"
#include "services/LoginManager.h"
#include "services/PlayFabDataManager.h"
#include "services/StoredLogin.h"
#include "support/FoundFixture.h"
#include "ui/overlays/Notif.h"

namespace {

class AccountFacadeTest : public FoundFixture {};

bool LoggedAnywhere(const std::string& fragment) {
    return engine::Log::Contains(fragment);
}

}  // namespace

TEST_F(AccountFacadeTest, TheStoredLoginKeepsTheAnonymousIdAndNeverLogsIt) {
    EXPECT_FALSE(StoredLogin::GetStoredLogin());
    StoredLogin::SaveStoredLogin(StoredLogin::LoginType::ANONYMOUS, "player-7f3a");
    auto login = StoredLogin::GetStoredLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->loginType, StoredLogin::LoginType::ANONYMOUS);
    EXPECT_EQ(login->id, "player-7f3a");
    // These two lines prove that both the save and the load did log. Without them the next check,
    // that the id is absent from the log, would also pass if nothing had been logged.
    EXPECT_TRUE(LoggedAnywhere("Saving stored login json: "));
    EXPECT_TRUE(LoggedAnywhere("Loading stored login json: "));
    EXPECT_FALSE(LoggedAnywhere("player-7f3a"));

    // Saving replaces the anonymous record. The Google login is kept with its type, but the id
    // handed in is dropped and reads back as an empty string.
    StoredLogin::SaveStoredLogin(StoredLogin::LoginType::GOOGLE, "google-id");
    EXPECT_EQ(StoredLogin::GetStoredLogin()->id, "") << "an id only for the anonymous login";

    // Text that does not parse must read as no login at all and leave a log line, without an
    // exception reaching the caller.
    Store().SetString(StoredLogin::STORED_LOGIN_KEY, "{not json");
    EXPECT_FALSE(StoredLogin::GetStoredLogin());
    EXPECT_TRUE(LoggedAnywhere("is not a login record"));
    StoredLogin::DeleteStoredLogin();
    EXPECT_FALSE(Store().HasKey(StoredLogin::STORED_LOGIN_KEY));
}

TEST_F(AccountFacadeTest, ImportsWriteOnlyWhatCountsAndReloadTheRoster) {
    auto* roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
    // The roster holds a pointer to this local object, so the import's reload can be seen directly
    // in mayor.data.
    CharacterSelectData mayor;
    mayor.data = {1, "MAYOR", false, 1, 10};
    roster->characters = {&mayor};
    // MAYOR arrives with its flag true and replaces level 1 with 12. CRIZY arrives with the flag
    // false and is not in the roster, and no CHARACTERS2 record may appear for it.
    PlayFabDataManager::SaveCharactersDataToLocal({{{1, "MAYOR", true, 12, 15}, {2, "CRIZY", false, 3, 10}}});
    EXPECT_EQ(mayor.data, (CharacterData{1, "MAYOR", true, 12, 15}));
    EXPECT_FALSE(Store().HasKey("CHARACTERS2"));

    ChapterInfo first, second;
    first.chapterNumber = 1;
    second.chapterNumber = 2;
    engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>()->storyChapters = {&first,
                                                                                                    &second};
    // Stage 2-1 has one star in its first list, the normal one, and is written. Stage 2-2 has
    // three stars in the second list but none in the first, so it gets no record.
    PlayFabDataManager::SaveStageDataToLocal(
        {2, true, {{2, 1, {1, 0, 0}, {}}, {2, 2, {0, 0, 0}, {1, 1, 1}}}});
    // The unlock has to show in two places: in the store, and in the ChapterInfo that the chapter
    // manager holds.
    EXPECT_TRUE(DataManager::IsChapterUnlocked(2));
    EXPECT_TRUE(second.unlocked);
    EXPECT_TRUE(Store().HasKey("STAGE2_1"));
    EXPECT_FALSE(Store().HasKey("STAGE2_2")) << "no normal star";

    // Only the game's own whole-number keys: a record's key, or one the game never stores, is
    // skipped, as is text that is not a number.
    Store().SetString("STAGE1_1", "{\"chapterNum\":1}");
    // Of the seven entries only rate and MOVEATTACK_5TH are written. A matching beginning is not
    // enough for a key to be accepted: MOVE alone is refused although MOVEATTACK_5TH passes.
    // SETTINGSQUALITY fails on its value, "high", and is logged with that reason instead of the
    // one for an unknown key.
    PlayFabDataManager::SaveOtherDataToLocal({std::vector<Variable>{{"rate", "1"},
                                                                    {"MOVEATTACK_5TH", "1"},
                                                                    {"SETTINGSQUALITY", "high"},
                                                                    {"STAGE1_1", "3"},
                                                                    {"CHARACTERS0", "1"},
                                                                    {"MOVE", "1"},
                                                                    {"anything", "7"}}});
    EXPECT_EQ(Store().GetInt("rate", 0), 1);
    EXPECT_EQ(Store().GetInt("MOVEATTACK_5TH", 0), 1);
    EXPECT_FALSE(Store().HasKey("SETTINGSQUALITY"));
    EXPECT_TRUE(LoggedAnywhere("\"SETTINGSQUALITY\" = \"high\" is not a whole number"));
    EXPECT_EQ(Store().GetString("STAGE1_1", ""), "{\"chapterNum\":1}") << "a record is not overwritten";
    for (const char* key : {"CHARACTERS0", "MOVE", "anything"}) EXPECT_FALSE(Store().HasKey(key)) << key;
    EXPECT_TRUE(LoggedAnywhere("\"anything\" is not a key the game stores; not imported"));
}

// The imports tell the hub through their events once their records are written. The hub's
// managers joined when their code loaded, so they reload before a later listener; a listener that
// leaves during a raise, or whose owner an earlier listener destroys, is safe.
TEST_F(AccountFacadeTest, ImportEventsReachTheHubFirstAndSurviveListenersLeaving) {
    auto* roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
    CharacterSelectData mayor;
    mayor.data = {1, "MAYOR", false, 1, 10};
    roster->characters = {&mayor};
    ChapterInfo first, second;
    first.chapterNumber = 1;
    second.chapterNumber = 2;
    engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>()->storyChapters = {&first,
                                                                                                    &second};
    struct Case {
        const char* what;
        // A reference, so the listeners below are added to the facade's own event and not to a
        // copy that no import would raise.
        engine::Event<>& imported;
        std::function<void()> import;
        // Looks at the stored record and at the object in memory together, so a listener reports
        // "after the hub" only if the import was both written and reloaded before it was called.
        std::function<bool()> hubReloaded;  // from the records just written
    };
    const Case cases[] = {
        {"klonders", PlayFabDataManager::CharactersImported(),
         [] {
             PlayFabDataManager::SaveCharactersDataToLocal({{{1, "MAYOR", true, 12, 15}}});
         },
         [&] { return Store().HasKey("CHARACTERS1") && mayor.data.currentLevel == 12; }},
        {"stages", PlayFabDataManager::StagesImported(),
         [] {
             PlayFabDataManager::SaveStageDataToLocal({2, true, {{2, 1, {1, 0, 0}, {}}}});
         },
         [&] { return Store().HasKey("STAGE2_1") && second.unlocked && first.maxStars == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> heard;
        // The Ref turns empty once the object is destroyed, which is why the first listener can
        // test it and does not destroy the owner again on the second import.
        engine::Ref<engine::GameObject> owner = engine::GameObject::Create("Listener");
        c.imported.Add(
            [&] {
                heard.push_back(c.hubReloaded() ? "after the hub" : "before the hub");
                if (owner) engine::Object::DestroyImmediate(owner);
            },
            &heard);
        engine::Event<>::Id once = 0;
        // The id is captured by reference because it is known only when Add returns. That is early
        // enough, since the listener first runs when the import below raises the event.
        once = c.imported.Add(
            [&] {
                heard.push_back("once");
                c.imported.Remove(once);
            },
            &heard);
        // Bound to the owner's life token. The first listener destroys the owner earlier in the
        // same raise, so this one must be skipped even though it was still registered when the
        // raise began.
        c.imported.Add([&] { heard.push_back("owner destroyed"); }, &heard, owner->LifeToken());
        c.import();
        c.import();
        // The remaining listeners capture locals of this loop pass, while the event lives on. They
        // must leave before the pass ends, or a later import would call into dead variables.
        c.imported.RemoveTag(&heard);
        // The first import yields "after the hub" and "once", and skips the listener whose owner
        // is gone. By the second import "once" has removed itself, so only the first listener adds
        // another entry.
        EXPECT_EQ(heard, (std::vector<std::string>{"after the hub", "once", "after the hub"}));
    }
}

TEST_F(AccountFacadeTest, TheSocialLoginReportsOnceAndAnErrorAlsoAsAToast) {
    // A cast to a reference throws std::bad_cast if the platform holds another implementation, so
    // the test cannot go on without the scripted double.
    auto& social = dynamic_cast<platform::FakeSocial&>(platform::Platform::Social());
    auto* toast = engine::GameObject::Create("Notif");
    auto* toastText = toast->AddComponent<engine::Text>();
    toast->AddComponent<Notif>()->notifText = toastText;
    auto* login = engine::GameObject::Create("Social Login")->AddComponent<FBPlayfabLogin>();
    std::vector<bool> reported;
    // The callback is cleared after it has run, so it has to be set again before each login.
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
        // Emptied for each case, so an empty text afterwards means that this login raised no
        // toast, whatever an earlier one showed.
        toastText->SetText("");
        // The result is scripted before Login is called, so that the answer is ready when the
        // login asks for it.
        social.ScriptLogin(c.result);
        listen();
        login->Login();  // the first initialises the SDK, then logs in
        Step(2 * 60);
        // Compares the whole list, so a second report fails the test just as a wrong or absent one
        // does.
        EXPECT_EQ(reported, std::vector<bool>{c.reportedOk});
        EXPECT_EQ(toastText->text(), c.toast);
        EXPECT_FALSE(FBPlayfabLogin::onLogin) << "cleared once it ran";
    }
}

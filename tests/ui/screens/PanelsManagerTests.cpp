/*
 * Records which hub menus each PanelsManager call closes and opens, and in what order. The manager
 * is static, so the fixture registers a logging fake for every menu before each test and clears
 * the registrations afterwards. Calls on the manager run the fakes' callbacks, which append to one
 * log and keep a shown flag that the manager reads back through the third callback. All the fakes
 * share one owner object, and destroying it makes every menu disappear at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/StageInfo.h"
#include "progression/DailyQuestManager.h"
#include "support/engine/EngineFixture.h"
#include "ui/screens/PanelsManager.h"

namespace {

using Menu = PanelsManager::Menu;

// Indexed by the numeric value of Menu, so the order must match the enum and there must be a name
// for every value below COUNT.
const char* const kNames[] = {"PLAY",        "CHAPTERS",    "PREMIUM_SHOP", "TOKEN_SHOP", "CHARACTER_SCREEN",
                              "DAILY_QUEST", "ACHIEVEMENT", "PET",          "SETTINGS",   "STAGE_INFO",
                              "TEAM_SELECT", "CATS"};

// Every hub menu registered as a fake that logs "show X" / "close X" and tracks being shown.
class PanelsManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        owner_ = engine::GameObject::Create("Hub")->AddComponent<engine::Component>();
        for (int i = 0; i < static_cast<int>(Menu::COUNT); ++i) {
            std::string name = kNames[i];
            // The callbacks are show, close and is-shown, in that order. They capture the fixture
            // itself, and the name and index by value, because both loop variables are gone by the
            // time the callbacks run.
            PanelsManager::RegisterMenu(static_cast<Menu>(i), owner_,
                                        {[this, name, i] {
                                             log_.push_back("show " + name);
                                             shown_[i] = true;
                                         },
                                         [this, name, i] {
                                             log_.push_back("close " + name);
                                             shown_[i] = false;
                                         },
                                         [this, i] { return shown_[i]; }});
        }
    }
    void TearDown() override {
        // The registered callbacks point into this fixture, so they must be dropped before it is
        // destroyed; otherwise the next user of the manager could call into a dead object.
        PanelsManager::ResetStatics();
        DailyQuestManager::instance = nullptr;
        EngineFixture::TearDown();
    }

    engine::Component* owner_ = nullptr;
    std::vector<std::string> log_;
    bool shown_[static_cast<int>(Menu::COUNT)] = {};
};

// The closing sequence shared by seven of the calls below. The order counts, because logs are
// compared element by element. CHAPTERS, STAGE_INFO, TEAM_SELECT and CATS are not in it.
const std::vector<std::string> kCloseAll = {
    "close PLAY",        "close PREMIUM_SHOP", "close TOKEN_SHOP", "close CHARACTER_SCREEN",
    "close DAILY_QUEST", "close ACHIEVEMENT",  "close PET",        "close SETTINGS"};

// Both lists are taken by value, so appending to the first leaves shared constants such as
// kCloseAll untouched.
std::vector<std::string> With(std::vector<std::string> first, std::vector<std::string> then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST_F(PanelsManagerTest, EachShowClosesItsSetThenOpensItsMenu) {
    const std::vector<std::string> stageSet = {"close CHARACTER_SCREEN", "close PREMIUM_SHOP",
                                               "close TOKEN_SHOP",       "close DAILY_QUEST",
                                               "close ACHIEVEMENT",      "close PET"};
    struct Case {
        const char* what;
        void (*show)();
        std::vector<std::string> expected;
    };
    // Two rows end without a "show" line: dispatch only closes the common set, and team select
    // only closes its own set plus SETTINGS and CATS. Daily quests close nothing but PLAY.
    const Case cases[] = {
        {"settings", &PanelsManager::ShowSettingsScreen, With(kCloseAll, {"show SETTINGS"})},
        {"play panel", &PanelsManager::ShowCurrentStageScreen, With(kCloseAll, {"show PLAY"})},
        {"klonders", &PanelsManager::ShowCharacterScreen, With(kCloseAll, {"show CHARACTER_SCREEN"})},
        {"token shop", &PanelsManager::ShowTokenShop, With(kCloseAll, {"show TOKEN_SHOP"})},
        {"premium shop", &PanelsManager::ShowPremiumShop, With(kCloseAll, {"show PREMIUM_SHOP"})},
        {"pets", &PanelsManager::ShowPetScreen, With(kCloseAll, {"show PET"})},
        {"dispatch", &PanelsManager::ShowDispatchMenu, kCloseAll},
        {"daily quests", &PanelsManager::ShowDailyQuest, {"close PLAY", "show DAILY_QUEST"}},
        {"stage info", &PanelsManager::ShowStageScreen, With(stageSet, {"show STAGE_INFO"})},
        {"team select", &PanelsManager::ShowTeamSelectScreen,
         With(stageSet, {"close SETTINGS", "close CATS"})},
        {"hide play panel", &PanelsManager::HideCurrentStageScreen, {"close PLAY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the log is cleared between rows; the shown flags carry over. Closing does not
        // depend on them: in the first row nothing has been shown yet and all eight closes are
        // still logged.
        log_.clear();
        c.show();
        EXPECT_EQ(log_, c.expected);
    }
}

TEST_F(PanelsManagerTest, DailyQuestsReportTheirVisitOncePerCall) {
    StageInfo gate;
    // The quest manager's required stage is marked complete before the visits are made.
    gate.easyLevel.completed = true;
    auto* quests = engine::GameObject::Create("Quests")->AddComponent<DailyQuestManager>();
    quests->requiredCompleteStage = &gate;
    std::vector<DailyQuestManager::QuestEvent> events;
    quests->OnEvent.Add([&](DailyQuestManager::QuestEvent e, int value, bool replacement) {
        EXPECT_EQ(value, 1);
        EXPECT_FALSE(replacement);
        events.push_back(e);
    });
    // The second call comes while the menu is already shown and must still report a visit.
    PanelsManager::ShowDailyQuest();
    PanelsManager::ShowDailyQuest();
    // Parentheses select the count-and-value constructor: two copies of the same event.
    EXPECT_EQ(events, (std::vector<DailyQuestManager::QuestEvent>(
                          2, DailyQuestManager::QuestEvent::ACCESS_DAILY_QUEST)));
}

TEST_F(PanelsManagerTest, VisibleMenusAndMenusThatAreGone) {
    EXPECT_FALSE(PanelsManager::HasVisibleMenu());
    PanelsManager::Show(Menu::SETTINGS);  // not one that holds the hub's map
    EXPECT_FALSE(PanelsManager::HasVisibleMenu());
    // Each menu is closed before the next is shown, so each has to make the answer true by itself.
    // SETTINGS stays shown throughout and adds nothing.
    for (Menu m : {Menu::PREMIUM_SHOP, Menu::TOKEN_SHOP, Menu::TEAM_SELECT, Menu::STAGE_INFO,
                   Menu::DAILY_QUEST, Menu::CATS}) {
        PanelsManager::Show(m);
        EXPECT_TRUE(PanelsManager::HasVisibleMenu()) << kNames[static_cast<int>(m)];
        PanelsManager::Close(m);
    }

    // A menu whose owner is destroyed is skipped, as a feature that is not there.
    engine::Object::DestroyImmediate(owner_->gameObject());
    log_.clear();
    PanelsManager::ShowSettingsScreen();
    // Neither the closes nor the show are logged, since every fake had the destroyed owner. Nobody
    // unregistered SETTINGS, yet the last check finds it gone: registration ends with the owner's
    // life.
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(PanelsManager::IsRegistered(Menu::SETTINGS));
}

}  // namespace

// The game headless from "Initialization" through "Title Screen" to its route.
#include <cmath>

#include "assembly/scenes/SceneData.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/settings/GlobalConstants.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "flow/Initializer.h"
#include "flow/SceneLoaderMain.h"
#include "platform/FakeBackend.h"
#include "platform/FakeDevice.h"
#include "stage/BattleScreenUI.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/audio/AudioFadeOther.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/Notif.h"

namespace {

using Script = platform::FakeBackend::Script;

// Gives -1 when the object is not there, a value outside the tolerance of both volume checks
// below, so missing music fails them instead of passing as silence. An object of that name must
// carry an AudioSource, since the component is used without a null check.
float TitleMusicVolume() {
    engine::GameObject* music = engine::GameObject::Find("Title Music");
    return music ? music->GetComponent<engine::AudioSource>()->volume : -1.0f;
}

// One saved state and the route it leads to. The two flags decide which keys are stored before the
// boot; the other fields are what the test expects, apart from the difficulty, which it puts into
// GameManager once the title is up.
struct RouteCase {
    const char* name;
    bool ftux;
    bool firstPlay;
    // Compared whole and in order. A stage route keeps "Loader Container" at index 0 and the scene
    // that becomes active at index 1; "Over World" stands alone.
    std::vector<std::string> scenes;  // loaded once the route's request is done
    bool stage;                       // the route starts a stage (GameManager is filled)
    // Any value but 0 also makes the test expect one fallback line in the log and a difficulty of
    // 0 after the route.
    int difficulty;                   // GameManager's before the route
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside RouteCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class BootRouteTest : public SceneFlowFixture, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(BootRouteTest, TitleRoutesByTheStoredFlagsTwoSecondsAfterItsAnimationWhileTheMusicFades) {
    const RouteCase& c = GetParam();
    // A false flag leaves its key out of the store instead of writing 0, so the fresh save also
    // covers reading an absent key, which must still log "FTUX val: 0".
    if (c.ftux) Store().SetInt(GlobalConstants::PLAYER_PREFS_FTUX, 1);
    if (c.firstPlay) Store().SetInt(GlobalConstants::PLAYER_PREFS_1ST_PLAY, 1);

    // Both keys are leftovers planted before the boot; by the time the title shows they must be
    // gone, which the HasKey checks below confirm.
    Store().SetInt(GlobalConstants::STAGE_COMPLETED_FLAG_KEY, 1);
    Store().SetInt("LAST_GAME_MODE", 2);
    doubles_.device->SetApplicationVersion("2.3.4");

    Boot();
    ASSERT_TRUE(WaitForBackend());
    // Both halves are needed: the title scene can be active while the overlay still covers it, and
    // the checks that follow describe the uncovered title.
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Title Screen" && !LoadingScreen::IsVisible(); }, 60));
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Title Screen"}));
    EXPECT_EQ(engine::GameObject::Find("Title Screen/Version Text")->GetComponent<engine::Text>()->text(),
              "ver 2.3.4");
    EXPECT_TRUE(engine::GameObject::Find("Title Screen/Continue Panel"));
    EXPECT_FALSE(engine::GameObject::Find("Title Screen/Login Panel"));
    EXPECT_FALSE(Store().HasKey(GlobalConstants::STAGE_COMPLETED_FLAG_KEY));
    EXPECT_FALSE(Store().HasKey("LAST_GAME_MODE"));
    // Set after the boot and before the route runs, so the value is what the route finds. With 1,
    // a stage route has to bring it back to 0.
    GameManager::instance->stageDifficulty = c.difficulty;

    // The log line marks the end of the title animation. The frame number is read straight after
    // it and is the zero point for the delay measured below.
    ASSERT_TRUE(RunUntil([] { return engine::Log::Contains("FTUX val: "); }, 200));
    EXPECT_EQ(LogLines("FTUX val: ").front(), std::string("FTUX val: ") + (c.ftux ? "1" : "0"));
    int animationEnd = engine::Time::frameCount();
    ASSERT_TRUE(AudioFadeOther::instance);
    // The fade has to be under way in this same frame with a length equal to the route's delay, so
    // that the music runs out just as the overlay comes up.
    EXPECT_TRUE(AudioFadeOther::instance->isFadeOut);
    EXPECT_FLOAT_EQ(AudioFadeOther::instance->fadeDuration, 2.0f);

    // One second into a two-second fade from full volume gives 1 - 1/2 = 0.5; the tolerance of
    // 0.05 allows for a few frames of offset.
    StepSeconds(1.0f);
    EXPECT_NEAR(TitleMusicVolume(), 0.5f, 0.05f);
    EXPECT_FALSE(LoadingScreen::IsVisible()) << "the route waits for the delay";

    // The route's request raises the overlay at once.
    ASSERT_TRUE(RunUntil([] { return LoadingScreen::IsVisible(); }, 120));
    // Two seconds are 120 frames here, 60 a second. The count starts at the log line, so the
    // second already stepped above is part of it, and two frames either way are accepted.
    EXPECT_NEAR(engine::Time::frameCount() - animationEnd, 120, 2);
    // Read in the frame the overlay appears. A fade longer than the delay would leave the music
    // audible here.
    EXPECT_NEAR(TitleMusicVolume(), 0.0f, 0.02f);

    // The scene list is complete only when the overlay has gone; read earlier, it could miss
    // scenes that are still to be loaded.
    ASSERT_TRUE(RunUntil([] { return !LoadingScreen::IsVisible(); }, 120));
    EXPECT_EQ(LoadedScenes(), c.scenes);
    // For "Tutorial Stage" the list has five entries, so index 1 is taken, past the loader's
    // container; for "Over World" it has one, so index 0 is.
    EXPECT_EQ(ActiveScene(), c.scenes[c.scenes.size() > 1 ? 1 : 0]) << "the first scene asked for is active";

    const SceneData& data = SceneData::Main();
    ASSERT_TRUE(GameManager::instance);
    if (c.stage) {
        // The stage reads these when it starts; the tutorial gets them as the first stage does.
        EXPECT_EQ(GameManager::instance->selectedStageInfo, c.ftux ? data.firstLevelStage : data.ftuxStage);
        // Holds for every stage row: the Medium row went in with 1 and must come out with 0.
        EXPECT_EQ(GameManager::instance->stageDifficulty, 0);
        // The fallback line is expected once for a difficulty of 1 and not at all for 0, so an
        // ordinary EASY start has to stay quiet about it.
        EXPECT_EQ(LogLines("has no level; EASY is played").size(), c.difficulty == 0 ? 0u : 1u);
        // Two slots, with the second one null: the starting klonder goes in without a partner.
        EXPECT_EQ(GameManager::instance->selectedCharactersData,
                  (std::vector<CharacterSelectData*>{data.startingKlonder, nullptr}));
        ASSERT_TRUE(BattleScreenUI::instance);
        EXPECT_TRUE(BattleScreenUI::instance->initialized);
        // Exactly one line, so a loading-done callback that ran twice would be caught.
        EXPECT_EQ(LogLines("ON Loading Done!").size(), 1u);
    } else {
        EXPECT_EQ(GameManager::instance->selectedStageInfo, nullptr);
    }
    // Checked on every route: callbacks left here would still be waiting when the next load
    // finishes.
    EXPECT_TRUE(SceneLoaderMain::OnLoadingDone.empty());

    // Every scene it went through is logged, in order; each request empties the screen through
    // the loader's container.
    std::vector<std::string> expected;
    // These four come first on every route. The last "Loader Container" belongs to the route's own
    // request, which is why the loop below skips that name. FreshSave thus expects 4 + 4 lines and
    // Returning 4 + 1.
    for (const char* s : {"Initialization", "Loader Container", "Title Screen", "Loader Container"})
        expected.push_back(std::string("Game: scene \"") + s + "\" loaded");
    for (const auto& s : c.scenes)
        if (s != "Loader Container") expected.push_back("Game: scene \"" + s + "\" loaded");
    std::vector<std::string> logged;
    // Lines about "Reward Screen" are left out of the comparison. The others are cut after "
    // loaded", whose seven characters are the 7 added to the position, so text behind it does not
    // matter.
    for (const auto& line : LogLines("Game: scene \""))
        if (line.find("Reward Screen") == std::string::npos)
            logged.push_back(line.substr(0, line.find(" loaded") + 7));
    EXPECT_EQ(logged, expected);
    // Counts the whole run from boot to route. The fallback line of the Medium row must therefore
    // be logged below Error level.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. Only the Returning row stores both flags, and it is the one that starts no stage.
INSTANTIATE_TEST_SUITE_P(Routes, BootRouteTest,
                         ::testing::Values(RouteCase{"FreshSave",
                                                     false,
                                                     false,
                                                     {"Loader Container", "Tutorial Stage", "Battle Screen",
                                                      "Victory Screen", "Game Over Screen"},
                                                     true,
                                                     0},
                                           RouteCase{"TutorialDone",
                                                     true,
                                                     false,
                                                     {"Loader Container", "Stage 1-1", "Battle Screen",
                                                      "Victory Screen", "Game Over Screen"},
                                                     true,
                                                     0},
                                           // A difficulty with no level of its own plays EASY.
                                           RouteCase{"TutorialDoneOnMedium",
                                                     true,
                                                     false,
                                                     {"Loader Container", "Stage 1-1", "Battle Screen",
                                                      "Victory Screen", "Game Over Screen"},
                                                     true,
                                                     1},
                                           RouteCase{"Returning", true, true, {"Over World"}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way the backend can behave at start-up, with the moment the title may be asked for and the
// error the log must hold.
struct BackendCase {
    const char* name;
    Script script;
    bool early;             // the title is asked for as soon as the check (and fix) has answered
    const char* errorLine;  // nullptr: no error line
};

void PrintTo(const BackendCase& c, std::ostream* os) {
    *os << c.name;
}

class BootBackendTest : public SceneFlowFixture, public ::testing::WithParamInterface<BackendCase> {};

TEST_P(BootBackendTest, BootWaitsForTheBackendCheckAtMostFifteenSecondsOfFrameTime) {
    const BackendCase& c = GetParam();
    // The script has to be in place before Boot, because it decides what the check started by the
    // boot gets back.
    Backend().SetScript(c.script);
    Boot();
    if (c.early) {
        ASSERT_TRUE(WaitForBackend());
        // Time is taken once the answer is in, so the limit of 0.1 s measures only the boot's
        // reaction to it and not the wait itself.
        float before = engine::Time::time();
        ASSERT_TRUE(RunUntil([] { return LoadingScreen::IsVisible(); }, 5));
        EXPECT_LT(engine::Time::time() - before, 0.1f);
    } else {
        // No answer comes on this path, so the test steps the clock instead of waiting for one.
        // 14.9 s and then 0.2 s more make 15.1 s, which puts the 15 s limit between the two
        // checks.
        StepSeconds(14.9f);
        EXPECT_FALSE(LoadingScreen::IsVisible()) << "asked for the title before the time-out";
        // The overlay alone would not tell enough: the loader's container must not have been
        // brought in early either.
        EXPECT_FALSE(IsLoaded("Loader Container"));
        StepSeconds(0.2f);
        EXPECT_TRUE(LoadingScreen::IsVisible());
    }
    // Reached under every script: a backend that fails or stays silent delays the title but does
    // not block it.
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Title Screen" && !LoadingScreen::IsVisible(); }, 60));
    // A fix that works still leaves the error of the failed first check in the log, so only the
    // Available row demands a log without errors.
    if (c.errorLine) {
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.errorLine));
    } else {
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backend, BootBackendTest,
                         ::testing::Values(BackendCase{"Available", Script::Available, true, nullptr},
                                           BackendCase{"FixedAfterAFailedCheck", Script::UnavailableThenFixed,
                                                       true, "UnavailableMissing"},
                                           BackendCase{"NotFixed", Script::UnavailableNotFixed, true,
                                                       "still unavailable after the fix"},
                                           BackendCase{"NeverAnswers", Script::Never, false,
                                                       "backend still loading after 15 s"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stages' kills reach analytics and achievements through the hub, and every element shows its
// own look, only when the real first scene builds both.
TEST_F(SceneFlowFixture, TheFirstSceneKeepsTheDeathHubAndTheElementTriangleWithItsLooks) {
    Boot();
    ASSERT_TRUE(WaitForBackend());
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Title Screen" && !LoadingScreen::IsVisible(); }, 60));
    ASSERT_TRUE(GameEventManager::instance);
    EXPECT_EQ(GameEventManager::ListenerCount(), 1u) << "the hub's own listener has joined";
    ASSERT_TRUE(WeaknessTriangle::instance);

    using Element = WeaknessTriangle::Element;
    // What one element must show. The name is the middle part of its sprite ids and differs from
    // the element's own: ROCK uses "power", giving "element_power_icon".
    struct Look {
        Element element;
        const char* name;  // of its sprites
        engine::Color color;
    };
    for (const Look& l :
         {Look{Element::ROCK, "power", engine::Color(0xe0 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 1)},
          Look{Element::PAPER, "speed", engine::Color(0x40 / 255.0f, 0xc0 / 255.0f, 0x60 / 255.0f, 1)},
          Look{Element::SCISSORS, "tech", engine::Color(0x40 / 255.0f, 0x80 / 255.0f, 0xe0 / 255.0f, 1)}}) {
        const std::string prefix = std::string("element_") + l.name;
        // All three sprites are tested for null first, since the lines below read their ids
        // through the pointers. The assertion ends the test there and names the element.
        ASSERT_TRUE(WeaknessTriangle::GetIcon(l.element) && WeaknessTriangle::GetBorder(l.element) &&
                    WeaknessTriangle::GetProfileBG(l.element))
            << l.name;
        EXPECT_EQ(WeaknessTriangle::GetIcon(l.element)->id, prefix + "_icon");
        EXPECT_EQ(WeaknessTriangle::GetBorder(l.element)->id, prefix + "_border");
        EXPECT_EQ(WeaknessTriangle::GetProfileBG(l.element)->id, prefix + "_profile_bg");
        EXPECT_EQ(WeaknessTriangle::ElementToColor(l.element), l.color) << l.name;
    }
}

// The tutorial's retry loads "Initialization" again: the kept managers stay one of each.
TEST_F(SceneFlowFixture, LoadingInitializationAgainKeepsOneOfEachManager) {
    Boot();
    ASSERT_TRUE(WaitForBackend());
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Title Screen" && !LoadingScreen::IsVisible(); }, 60));
    // Plain pointers kept only for comparing identity. The counts below cannot tell the kept
    // manager from a new one that has replaced it.
    SceneLoaderMain* loader = SceneLoaderMain::instance.get();
    Notif* toast = Notif::instance.get();

    SceneLoaderMain::instance->LoadScene(GlobalConstants::SCENE_NAME_INITIALIZATION,
                                         engine::LoadSceneMode::Single);
    // The reload gets two steps before anything is counted, so that duplicates which the scene
    // brings along have had their chance to go.
    Step(2);
    EXPECT_EQ(SceneLoaderMain::instance.get(), loader);
    EXPECT_EQ(Notif::instance.get(), toast);
    EXPECT_EQ(engine::Object::FindObjectsOfType<SceneLoaderMain>().size(), 1u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<GameEventManager>().size(), 1u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<WeaknessTriangle>().size(), 1u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<LoadingScreen>(true).size(), 1u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u);
    // and it boots again
    ASSERT_TRUE(WaitForBackend());
    // Keeping the managers is not enough: the second start must also run through to the uncovered
    // title with them.
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == "Title Screen" && !LoadingScreen::IsVisible(); }, 60));
}

}  // namespace

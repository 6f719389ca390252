/*
 * Checks where a setting's value comes from: a fallback while no settings object exists, the kept
 * object's values once there is one, and the settings record that a registry loads from JSON. The
 * later tests follow the object's lifetime, from creation through its first frame, when the screen
 * width is applied and Started is raised, to its destruction. Current(), the main registry, the
 * log and the platform are shared by the whole process, so the tests reset or clear the ones they
 * depend on.
 */
#include <gtest/gtest.h>

#include "engine/data/EngineData.h"

#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "core/settings/GlobalSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/util/Log.h"
#include "menus/SettingsScreen.h"
#include "platform/Platform.h"
#include "support/FoundFixture.h"

// Without a settings object every property with a fallback answers it; those without one
// answer the new-object default and warn (once), never crash.
TEST(GlobalSettings, FallbacksWithoutSettingsObject) {
    // An assertion, not an expectation: with an object left over, the reads below would answer
    // from it and say nothing about fallbacks.
    ASSERT_EQ(GlobalSettings::Current(), nullptr);
    EXPECT_FLOAT_EQ(GlobalSettings::facingLag(), 0.05f);
    EXPECT_FLOAT_EQ(GlobalSettings::pressThreshold(), 0.25f);
    EXPECT_FLOAT_EQ(GlobalSettings::maxDoubleClickSpeed(), 0.25f);
    EXPECT_FLOAT_EQ(GlobalSettings::pressError(), 50.0f);
    EXPECT_FLOAT_EQ(GlobalSettings::minSwipeDistance(), 50.0f);  // not the new-object 0.25
    EXPECT_FLOAT_EQ(GlobalSettings::maxAnchorClamp(), 300.0f);
    EXPECT_FLOAT_EQ(GlobalSettings::walkToRunRate(), 0.5f);
    EXPECT_FLOAT_EQ(GlobalSettings::anticipatedClickTime(), 0.5f);  // not the new-object 0.2
    EXPECT_EQ(GlobalSettings::controllerAnchorType(), ControllerAnchorType::CLAMP_ORIGIN);
    EXPECT_FLOAT_EQ(GlobalSettings::comboMaxTime(), 1.0f);
    EXPECT_FLOAT_EQ(GlobalSettings::sortingScale(), 0.5f);
    EXPECT_FLOAT_EQ(GlobalSettings::playerFlinchingTime(), 0.5f);
    EXPECT_FLOAT_EQ(GlobalSettings::enemyFlinchingTime(), 0.75f);
    EXPECT_EQ(GlobalSettings::gravity(), engine::Vector2(0, 1));
    EXPECT_TRUE(GlobalSettings::energyOn());

    // Both resets come before the counted reads, so warnings from earlier tests neither add to the
    // count nor use up a property's single warning. Five reads of four properties follow; the
    // repeated weaknessEffectivenessValue adds nothing, which gives 4.
    GlobalSettings::ResetStatics();
    engine::Log::ClearEntries();
    EXPECT_FLOAT_EQ(GlobalSettings::weaknessEffectivenessValue(), 0.15f);
    EXPECT_FLOAT_EQ(GlobalSettings::weaknessEffectivenessValue(), 0.15f);
    EXPECT_FLOAT_EQ(GlobalSettings::transitionSpeed(), 0.5f);
    EXPECT_EQ(GlobalSettings::autoAimPadding(), engine::Vector2(0.2f, 0.2f));
    EXPECT_EQ(GlobalSettings::sturdy1StatusIcon(), nullptr);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 4);  // once per property
}

TEST(GlobalSettings, ScreenScaledValuesFollowTheWidth) {
    GlobalSettings s;
    // The expected results are fixed shares of the width: 1080 * 0.04 = 43.2, 1080 * 0.12 = 129.6
    // and 1080 * 0.25 = 270. No registry or game object is needed, since the method works on the
    // values of a plain instance.
    s.ApplyScreenWidth(1080.0f);
    EXPECT_FLOAT_EQ(s.values.pressError, 43.2f);
    EXPECT_FLOAT_EQ(s.values.minSwipeDistance, 129.6f);
    EXPECT_FLOAT_EQ(s.values.maxAnchorClamp, 270.0f);
}

namespace {

// The settings record read from `text` as settings.json.
const GlobalSettingsValues* ReadSettings(engine::DataRegistry& data, const std::string& text) {
    // Registration comes before the load. The load's errors are not returned here, so callers look
    // for them in the log, and the result must be checked for null before use. Callers keep their
    // registry alive for as long as they read the record.
    GlobalSettings::Register(data);
    data.LoadFromTexts({{"settings.json", text}});
    return data.Find<GlobalSettingsValues>(GlobalSettings::kType, GlobalSettings::kRecordId);
}

}  // namespace

TEST(GlobalSettings, ShippedSettingsFileLoads) {
    engine::DataRegistry data;
    engine::EngineData::Register(data);  // the icons are sprites
    GlobalSettings::Register(data);
    // Load() reads the real design data and hands back the errors it met, so an empty list means
    // that both the sprites and the settings were accepted.
    EXPECT_TRUE(data.Load().Empty());
    ASSERT_NE(data.Find<GlobalSettingsValues>(GlobalSettings::kType, GlobalSettings::kRecordId), nullptr);
}

// A bad file names the file, the record and the field, and nothing of it is taken.
TEST(GlobalSettings, BadSettingsFileKeepsBuiltInValues) {
    // One bad file and a piece of the error it must log. A fragment that starts with "field" marks
    // an error inside a record that could be parsed; the other kind is a file that is not valid
    // JSON.
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The texts all open with a valid comboMaxTime of 2. If a loader applied fields one by one
    // until it met the bad one, that 2 would survive, and the check for 1.0 below would catch it.
    const Case cases[] = {
        {R"({"comboMaxTime": 2, "enemyFlinchingTime": "slow"})", "field \"enemyFlinchingTime\""},
        {R"({"comboMaxTime": 2, "weaknessEffectivenessValue": 1.5})", "field \"weaknessEffectivenessValue\""},
        {R"({"comboMaxTime": 2, "controllerAnchorType": "CLAMP_SIDEWAYS"})",
         "field \"controllerAnchorType\""},
        {R"({"comboMaxTime": 2, "comboMaxTme": 3})", "field \"comboMaxTme\": unknown field"},
        {R"({"comboMaxTime": 2, "gravity": [0]})", "field \"gravity\""},
        {R"({"comboMaxTime": 2,)", "settings.json"},
    };
    for (const auto& c : cases) {
        // Cleared per case, because every case expects the "settings.json: " prefix and an earlier
        // case's message would otherwise satisfy it.
        engine::Log::ClearEntries();
        engine::DataRegistry data;
        const GlobalSettingsValues* v = ReadSettings(data, c.text);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.fragment)) << c.text;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "settings.json: ")) << c.text;
        // The cut-off JSON in the last case never yields a record, so neither a record name nor a
        // surviving value is asked of it.
        if (std::string(c.fragment).starts_with("field")) {
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "record \"GlobalSettings\""))
                << c.text;
            ASSERT_NE(v, nullptr) << c.text;
            EXPECT_FLOAT_EQ(v->comboMaxTime, 1.0f) << c.text;
        }
    }
}

TEST(GlobalSettings, SettingsFileOverridesOnlyWhatItStates) {
    engine::DataRegistry data;
    // Covers three value forms: a boolean, an enum given by its name, and a vector given as an
    // array, where [0.5, 0.25] becomes x = 0.5 and y = 0.25. The unstated comboMaxTime must stay
    // at 1.0.
    const GlobalSettingsValues* v =
        ReadSettings(data, R"({"energyOn": false, "controllerAnchorType": "CLAMP_DELTA",
                                                           "autoAimPadding": [0.5, 0.25]})");
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->energyOn);
    EXPECT_EQ(v->controllerAnchorType, ControllerAnchorType::CLAMP_DELTA);
    EXPECT_EQ(v->autoAimPadding, engine::Vector2(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(v->comboMaxTime, 1.0f);
}

namespace {

// Resets the engine and the platform on both sides of a test, so it neither inherits objects or
// device state from earlier tests nor leaves its own behind for later ones.
class SettingsObject : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        platform::Platform::Reset();
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        platform::Platform::Reset();
    }
};

}  // namespace

// The kept object's values are what the properties read; later copies vanish; the three
// screen-scaled values follow the device's width once it starts.
TEST_F(SettingsObject, PropertiesReadTheKeptObject) {
    auto* first = engine::GameObject::Create("Global Settings")->AddComponent<GlobalSettings>();
    first->values.comboMaxTime = 0.8f;
    first->values.energyOn = false;
    auto* copyObject = engine::GameObject::Create("Global Settings (copy)");
    auto* copy = copyObject->AddComponent<GlobalSettings>();
    // The copy's object is expected to be destroyed, so its raw pointer must not be followed; the
    // Ref can still be asked whether the object is alive.
    engine::Ref<engine::GameObject> copyRef(copyObject);
    (void)copy;

    EXPECT_EQ(GlobalSettings::Current(), first);
    EXPECT_FALSE(copyRef);
    EXPECT_FLOAT_EQ(GlobalSettings::comboMaxTime(), 0.8f);
    EXPECT_FALSE(GlobalSettings::energyOn());
    EXPECT_FLOAT_EQ(GlobalSettings::anticipatedClickTime(), 0.2f);  // the object's, not the fallback

    // The source is installed before the first frame because the width is taken when the object
    // starts. Stepping first would start the object without this 1080.
    GlobalSettings::SetScreenWidthSource([] { return 1080.0f; });
    engine::Engine::StepFrames(1);
    EXPECT_FLOAT_EQ(GlobalSettings::pressError(), 43.2f);
    EXPECT_FLOAT_EQ(GlobalSettings::minSwipeDistance(), 129.6f);
    EXPECT_FLOAT_EQ(GlobalSettings::maxAnchorClamp(), 270.0f);

    // Immediate destruction takes effect within the call, so the very next read finds no object
    // and goes from 0.8 back to 1.0.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_FLOAT_EQ(GlobalSettings::comboMaxTime(), 1.0f);  // back to the fallback
}

// The status icons named in the settings file are sprites of the design data.
TEST_F(SettingsObject, StatusIconsResolveToDesignDataSprites) {
    engine::DataRegistry& data = engine::DataRegistry::Main();
    // The main registry is shared across the process, hence the reset here and again at the end.
    // It has to be loaded before the component is added, because the icons are read through that
    // component.
    data.Reset();
    engine::EngineData::Register(data);
    GlobalSettings::Register(data);
    ASSERT_TRUE(data.Load().Empty());
    engine::Log::ClearEntries();
    engine::GameObject::Create("Global Settings")->AddComponent<GlobalSettings>();
    // Asserted so that a missing sprite ends the test here and the next line does not dereference
    // null.
    ASSERT_NE(GlobalSettings::fragmentArmorStatusIcon(), nullptr);
    EXPECT_EQ(GlobalSettings::fragmentArmorStatusIcon()->id, "status_fragment_armor");
    EXPECT_NE(GlobalSettings::sturdy2StatusIcon(), nullptr);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
    data.Reset();
}

namespace {
// Adds nothing to the fixture; TEST_F takes the suite name from the class, so this gives these
// tests a name of their own.
class GlobalSettingsStart : public FoundFixture {};
}  // namespace

// The kept settings object's start raises Started: the settings screen (ui), joined at load,
// puts the saved quality level back before a listener that joined later runs; a later copy
// raises nothing, and a listener may leave during the raise.
TEST_F(GlobalSettingsStart, StartedRestoresTheSavedChoicesBeforeLaterListeners) {
    EXPECT_FALSE(SettingsScreen::instance) << "the restore needs no screen";
    // Saved before the settings object starts, since the restore reads the saved level during the
    // raise.
    DataManager::SaveQualityLevel(1);
    std::vector<int> levels;
    engine::Event<>::Id leaver = 0;
    // Records the device's quality level as it stands when this listener runs, so a 1 shows that
    // the restore had already happened. The address of levels doubles as the tag for removal.
    GlobalSettings::Started().Add([&] { levels.push_back(platform::Platform::Device().QualityLevel()); },
                                  &levels);
    // The id is known only after Add returns, so the lambda captures leaver by reference and reads
    // it during the raise.
    leaver = GlobalSettings::Started().Add([&] { GlobalSettings::Started().Remove(leaver); });
    SetEnergyOn(true);
    SetEnergyOn(true);  // a later copy
    // The raise happens in this frame. One entry in levels, not two, shows that the second object
    // stayed silent, and three listeners less the one that left gives a count of 2.
    Step();
    EXPECT_EQ(levels, (std::vector<int>{1}));
    EXPECT_EQ(GlobalSettings::Started().Count(), 2u) << "the screen's and this test's";
    // Started outlives the test, so the listener that refers to the local levels must be taken off
    // before that vector goes away.
    GlobalSettings::Started().RemoveTag(&levels);
}

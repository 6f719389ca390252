/*
 * Loads languages and their terms from a design-data folder and checks lookup, switching and the
 * fallbacks. The language list comes from localisation/languages.json and the terms from a file
 * per language beside it; Get, Find and HasTerm then answer for the current language. Platform
 * keeps one Localization for the whole process and follows the folder set in DataRegistry, so the
 * test that changes these statics resets them at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/TextFormat.h"

using namespace platform;

namespace {
std::string Fixtures() {
    return (std::filesystem::path(KLONDERS_TESTS_DIR) / "platform" / "fixtures").string();
}
}  // namespace

TEST(Localization, LanguagesTermsAndSwitching) {
    engine::Log::ClearEntries();
    Localization loc(Fixtures());
    EXPECT_EQ(loc.LanguageNames(),
              (std::vector<std::string>{"English", "Testish"}));  // disabled and unsafe left out
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.CurrentLanguageIndex(), 0);
    EXPECT_EQ(loc.Get("NOT ENOUGH GEMS"), "Not enough gems");
    EXPECT_EQ(Format(loc.Get("STAGE_CLEAR_FORMAT"), "2-3", 49.555), "Stage 2-3 cleared in 49.56s");
    EXPECT_FALSE(loc.Find("NO SUCH TERM").has_value());
    EXPECT_FALSE(loc.HasTerm("BROKEN"));  // not text
    // Find tells a missing term apart from an empty one; Get gives an empty text and leaves a
    // warning that names the term.
    EXPECT_EQ(loc.Get("NO SUCH TERM"), "");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "NO SUCH TERM"));

    std::vector<std::string> changes;
    loc.LanguageChanged.Add([&](const std::string& name) { changes.push_back(name); });
    // A language can be chosen by "tt" as well as by its name, while the event carries the name.
    EXPECT_TRUE(loc.SetLanguage("tt"));
    EXPECT_TRUE(loc.SetLanguage("Testish"));  // same language: no second event
    EXPECT_EQ(loc.Get("NOT ENOUGH GEMS"), "Gems low");
    // English has this term and Testish does not: there is no fall back to another language.
    EXPECT_FALSE(loc.HasTerm("STAGE_CLEAR_FORMAT"));
    EXPECT_FALSE(loc.SetLanguage("Hidden"));
    EXPECT_FALSE(loc.SetLanguage("../escape"));
    EXPECT_EQ(loc.CurrentLanguage(), "Testish");
    EXPECT_EQ(changes, std::vector<std::string>{"Testish"});
}

TEST(Localization, BrokenFilesFallBackWithErrorLines) {
    TempFolder tmp;
    std::filesystem::create_directories(tmp / "localisation");
    std::ofstream(tmp / "localisation/languages.json") << "[{\"name\": \"English\"";
    std::ofstream(tmp / "localisation/English.json") << "{\"A\": ";
    engine::Log::ClearEntries();
    Localization loc(tmp.Path());
    EXPECT_EQ(loc.LanguageNames(), std::vector<std::string>{"English"});
    EXPECT_FALSE(loc.HasTerm("A"));
    // At least one line for each of the two cut-off files.
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Error), 2);
}

// The platform's texts come from the engine's design-data folder, read again when it changes;
// an installed localisation is kept.
TEST(Localization, PlatformFollowsTheEnginesDesignDataFolder) {
    platform::Platform::Reset();
    engine::DataRegistry::SetDesignDataDir(Fixtures());
    EXPECT_EQ(platform::Platform::Localization().DesignDataDir(), Fixtures());
    EXPECT_EQ(platform::Platform::Localization().Get("NOT ENOUGH GEMS"), "Not enough gems");

    TempFolder tmp;
    engine::DataRegistry::SetDesignDataDir(tmp.Path());
    EXPECT_EQ(platform::Platform::Localization().DesignDataDir(), tmp.Path());

    // Installed by hand, it wins although the registry still points at the temporary folder.
    platform::Platform::SetLocalization(std::make_unique<platform::Localization>(Fixtures()));
    EXPECT_EQ(platform::Platform::Localization().DesignDataDir(), Fixtures());

    engine::DataRegistry::SetDesignDataDir("");
    platform::Platform::Reset();
}

// A list far too long keeps its first languages only, and says so.
TEST(Localization, ALanguageListPastTheLimitKeepsItsFirstLanguages) {
    TempFolder tmp;
    std::filesystem::create_directories(tmp / "localisation");
    std::string list = "[";
    // Makes L0 to L73, 74 names with a limit of 64, with a comma before each but the first.
    for (std::size_t i = 0; i < Localization::kMaxLanguages + 10; ++i)
        list += std::string(i ? "," : "") + R"({"name": "L)" + std::to_string(i) + "\"}";
    std::ofstream(tmp / "localisation/languages.json") << list << "]";
    engine::Log::ClearEntries();
    Localization l(tmp.Path());
    EXPECT_EQ(l.Languages().size(), Localization::kMaxLanguages);
    EXPECT_EQ(l.Languages().front().name, "L0");
    // The text holds both numbers, so a changed kMaxLanguages needs a changed text here.
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "lists 74 languages; only the first 64 are read"));
}

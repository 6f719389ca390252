/*
 * Compares the English text file with the terms the code declares, then checks lookup at run time.
 * The first test reads the JSON directly, without the lookup code, so a gap in the data shows up
 * by term name. The second resets the platform before and after, because the current language is
 * shared state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/settings/LocalizationTermConstants.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

// The shipped English file is a flat object term -> text, with text for every term code uses.
TEST(LocalizationTermConstants, EnglishHasTextForEveryTerm) {
    std::ifstream in(engine::DataRegistry::DesignDataDir() + "/localisation/English.json");
    ASSERT_TRUE(in) << "English.json missing";
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
    // the next assertion fails instead of a throw ending the test.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(json.is_object());
    for (auto it = json.begin(); it != json.end(); ++it)
        EXPECT_TRUE(it->is_string() && !it->get<std::string>().empty()) << "term " << it.key();
    for (const auto& term : LocalizationTermConstants::AllTerms())
        EXPECT_TRUE(json.contains(term)) << "no English text for " << term;
}

TEST(LocalizationTermConstants, LooksTermsUpInTheCurrentLanguage) {
    platform::Platform::Reset();
    EXPECT_EQ(LocalizationTermConstants::GetCurrentLanguage(), "English");
    EXPECT_EQ(LocalizationTermConstants::GetCurrentLanguageIndex(), 0);
    EXPECT_EQ(LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_GEMS),
              "Not enough gems");
    EXPECT_EQ(LocalizationTermConstants::GetLocalized(LocalizationTermConstants::CANNOT_USE_CHAR_ON_QUEST),
              "This klonder is away on a dispatch mission");

    // A term without text shows itself, with one warning.
    engine::Log::ClearEntries();
    // The same unknown term is looked up twice, so a count of 1 shows that the warning is not
    // repeated.
    EXPECT_EQ(LocalizationTermConstants::GetLocalized("NO_SUCH_TERM"), "NO_SUCH_TERM");
    LocalizationTermConstants::GetLocalized("NO_SUCH_TERM");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
    platform::Platform::Reset();
}

/*
 * Holds a table of five quality levels, built in or read from JSON, and answers the frame rate and
 * texture reduction of a level. A file is checked in full before TakeTable replaces anything. The
 * lookups read two public lists that repeat columns of the table, and TakeTable refills both so
 * that they agree with it.
 */
#include "core/QualitySettingsScreen.h"

#include "core/CSVHelper.h"
#include "core/DataFieldReader.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace {

// A file must list exactly this many levels, and the built-in table has to match.
constexpr int kLevelCount = 5;
constexpr int kBuiltInDefaultLevel = 3;

// The numbers are repeated in the initial values of the two public lists below, so change them
// together.
std::vector<QualityLevel> BuiltInLevels() {
    return {{"Very Low", 30, 3}, {"Low", 30, 2}, {"Medium", 30, 1}, {"High", 60, 0}, {"Very High", 60, 0}};
}

std::vector<QualityLevel>& LevelTable() {
    // Built at first use, so the table is ready even for a static initialiser elsewhere.
    static std::vector<QualityLevel> levels = BuiltInLevels();
    return levels;
}

int& DefaultLevelValue() {
    static int level = kBuiltInDefaultLevel;
    return level;
}

// Leaves qualityIndex alone: a new default does not move the level already chosen.
void TakeTable(const std::vector<QualityLevel>& levels, int defaultLevel) {
    LevelTable() = levels;
    DefaultLevelValue() = defaultLevel;
    // Without the clearing, a second load would add five more entries to each list.
    QualitySettingsScreen::targetFrameRates.clear();
    QualitySettingsScreen::qualityValue.clear();
    for (auto& l : levels) {
        QualitySettingsScreen::targetFrameRates.push_back(l.targetFrameRate);
        QualitySettingsScreen::qualityValue.push_back(l.textureReduction);
    }
}

bool Rejected(const std::vector<std::string>& errors, const std::string& fileName) {
    DataFieldReader::Report(errors);
    engine::Log::Error(fileName + ": not taken; the built-in quality levels stay");
    return false;
}

bool TakeJson(const nlohmann::json& json, const std::string& fileName) {
    std::vector<std::string> errors;
    DataFieldReader root(json, fileName, "quality", errors);
    root.OnlyFields({"levels", "defaultLevel"});
    std::vector<QualityLevel> levels;
    // The order matters: indexing a const JSON object by a key it lacks is undefined, so contains
    // comes first.
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array()) {
        root.Error("levels", "expected a list of " + std::to_string(kLevelCount) + " levels");
    } else if (json["levels"].size() != kLevelCount) {
        root.Error("levels", "expected " + std::to_string(kLevelCount) + " levels, found " +
                                 std::to_string(json["levels"].size()));
    } else {
        for (std::size_t i = 0; i < kLevelCount; ++i) {
            QualityLevel l;
            DataFieldReader r(json["levels"][i], fileName, "levels[" + std::to_string(i) + "]", errors);
            r.OnlyFields({"name", "targetFrameRate", "textureReduction"});
            r.String("name", l.name, true, false);
            r.Int("targetFrameRate", l.targetFrameRate, 1, 1000, true);
            r.Int("textureReduction", l.textureReduction, 0, 3, true);
            // A level with errors is added too; the check after the loop keeps such a list from
            // being used.
            levels.push_back(l);
        }
    }
    int defaultLevel = kBuiltInDefaultLevel;
    // Accepts 0 to 4, the valid indexes of the table.
    root.Int("defaultLevel", defaultLevel, 0, kLevelCount - 1);
    if (!errors.empty()) return Rejected(errors, fileName);
    TakeTable(levels, defaultLevel);
    return true;
}

}  // namespace

int QualitySettingsScreen::qualityIndex = kBuiltInDefaultLevel;
std::vector<int> QualitySettingsScreen::targetFrameRates = {30, 30, 30, 60, 60};
std::vector<int> QualitySettingsScreen::qualityValue = {3, 2, 1, 0, 0};

const std::vector<QualityLevel>& QualitySettingsScreen::Levels() { return LevelTable(); }
int QualitySettingsScreen::LevelCount() { return static_cast<int>(LevelTable().size()); }
int QualitySettingsScreen::DefaultLevel() { return DefaultLevelValue(); }
std::string QualitySettingsScreen::DefaultPath() { return CSVHelper::DataPath() + "/quality.json"; }

bool QualitySettingsScreen::LoadLevels(const std::string& path) {
    std::vector<std::string> errors;
    auto json = DataFieldReader::ReadFile(path, errors);
    if (!json) return Rejected(errors, DataFieldReader::FileName(path));
    return TakeJson(*json, DataFieldReader::FileName(path));
}

bool QualitySettingsScreen::LoadLevelsFromText(const std::string& text, const std::string& fileName) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return Rejected({fileName + ": not valid JSON"}, fileName);
    return TakeJson(json, fileName);
}

void QualitySettingsScreen::ResetStatics() {
    // Goes through TakeTable so that the public lists return to the built-in numbers along with
    // the table.
    TakeTable(BuiltInLevels(), kBuiltInDefaultLevel);
    qualityIndex = kBuiltInDefaultLevel;
}

int QualitySettingsScreen::TargetFrameRateOf(int level) {
    // An empty list would give the clamp an upper end of -1.
    if (targetFrameRates.empty()) return 30;
    // With five levels, 7 is read as level 4 and -1 as level 0.
    return targetFrameRates[static_cast<std::size_t>(
        engine::Mathf::Clamp(level, 0, static_cast<int>(targetFrameRates.size()) - 1))];
}

int QualitySettingsScreen::TextureReductionOf(int level) {
    // An empty list means no reduction; otherwise the level is clamped as for the frame rates.
    if (qualityValue.empty()) return 0;
    return qualityValue[static_cast<std::size_t>(
        engine::Mathf::Clamp(level, 0, static_cast<int>(qualityValue.size()) - 1))];
}

/*
 * Keeps one static table of quality levels and applies the device's current level to its texture
 * limit and frame rate. The table starts as the built-in one and is replaced by quality.json on
 * first need, or by a direct load, but only if the whole document is accepted. The device holds
 * the real level: the selector asks it to change, then Init reads the result back into
 * qualityIndex, selectedNameIndex and the label. The frame rate and texture lists are copies of
 * the table's columns, so TakeTable must be what changes them.
 */
#include "ui/screens/QualitySettingsScreen.h"

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/StaticState.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "engine/util/Math.h"
#include "platform/Platform.h"

namespace {

constexpr int kLevelCount = 5;
constexpr int kBuiltInDefaultLevel = 3;

std::vector<QualityLevel> BuiltInLevels() {
    return {{"Very Low", 30, 3}, {"Low", 30, 2}, {"Medium", 30, 1}, {"High", 60, 0}, {"Very High", 60, 0}};
}

bool& LevelsRead() {
    static bool read = false;
    return read;
}

// Makes at most one attempt until ResetStatics clears the flag, so a failed read is not repeated
// on each access.
void EnsureLevelsRead() {
    if (LevelsRead()) return;
    LevelsRead() = true;
    QualitySettingsScreen::LoadLevels(QualitySettingsScreen::DefaultPath());
}

std::vector<QualityLevel>& LevelTable() {
    static std::vector<QualityLevel> levels = BuiltInLevels();
    return levels;
}

int& DefaultLevelValue() {
    static int level = kBuiltInDefaultLevel;
    return level;
}

// Replaces the table and both lists together, so index i means the same level in all three. The
// built-in table gives rates 30, 30, 30, 60, 60 and reductions 3, 2, 1, 0, 0.
void TakeTable(const std::vector<QualityLevel>& levels, int defaultLevel) {
    LevelTable() = levels;
    DefaultLevelValue() = defaultLevel;
    QualitySettingsScreen::targetFrameRates.clear();
    QualitySettingsScreen::qualityValue.clear();
    for (auto& l : levels) {
        QualitySettingsScreen::targetFrameRates.push_back(l.targetFrameRate);
        QualitySettingsScreen::qualityValue.push_back(l.textureReduction);
    }
}

// Leaves the table untouched and returns false, so a loader can log and fail in one statement.
bool Rejected(const engine::DataErrors& errors, const std::string& fileName) {
    for (auto& e : errors.All()) engine::Log::Error(e.ToString());
    engine::Log::Error(fileName + ": not taken; the built-in quality levels stay");
    return false;
}

// All or nothing: rows gather in a local vector, and the shared table changes only if no error was
// recorded by the end.
bool TakeJson(const engine::Json& json, const std::string& fileName) {
    engine::DataErrors errors;
    engine::DataReader root(json, fileName, "quality", errors);
    std::vector<QualityLevel> levels;
    if (!root.IsObject()) {
        root.Error("", "expected an object with \"levels\"");
        return Rejected(errors, fileName);
    }
    for (auto& r : root.List("levels", kLevelCount, kLevelCount)) {
        QualityLevel l;
        l.name = r.String("name");
        l.targetFrameRate = r.Int("targetFrameRate", 1, 1000);
        l.textureReduction = r.Int("textureReduction", 0, 3);
        levels.push_back(l);
    }
    // Without this key the default level is 3; the accepted range is 0 to 4, the indices of five
    // levels.
    int defaultLevel = root.OptInt("defaultLevel", kBuiltInDefaultLevel, 0, kLevelCount - 1);
    if (!errors.Empty()) return Rejected(errors, fileName);
    TakeTable(levels, defaultLevel);
    return true;
}

}  // namespace

int QualitySettingsScreen::qualityIndex = kBuiltInDefaultLevel;
// These two lists repeat the figures of BuiltInLevels for code that reads them before any load;
// change them together.
std::vector<int> QualitySettingsScreen::targetFrameRates = {30, 30, 30, 60, 60};
std::vector<int> QualitySettingsScreen::qualityValue = {3, 2, 1, 0, 0};

const std::vector<QualityLevel>& QualitySettingsScreen::Levels() {
    EnsureLevelsRead();
    return LevelTable();
}
int QualitySettingsScreen::LevelCount() {
    return static_cast<int>(Levels().size());
}
int QualitySettingsScreen::DefaultLevel() {
    EnsureLevelsRead();
    return DefaultLevelValue();
}
std::string QualitySettingsScreen::DefaultPath() {
    return engine::DataRegistry::DesignDataDir() + "/quality.json";
}

// Sets the flag before reading, so a later Levels() call does not load the default file over what
// was loaded here.
bool QualitySettingsScreen::LoadLevels(const std::string& path) {
    LevelsRead() = true;
    engine::DataErrors errors;
    std::string name = "quality.json";
    auto json = engine::JsonData::ReadFile(path, name, errors);
    if (!json) return Rejected(errors, name);
    return TakeJson(*json, name);
}

// Takes the same route as LoadLevels, but from text in memory; fileName only labels the messages.
bool QualitySettingsScreen::LoadLevelsFromText(const std::string& text, const std::string& fileName) {
    LevelsRead() = true;
    engine::DataErrors errors;
    auto json = engine::JsonData::Parse(text, fileName, errors);
    if (!json) return Rejected(errors, fileName);
    return TakeJson(*json, fileName);
}

namespace {
// The table comes from design data and the level from the device: the data wipe keeps both.
const bool kResetRegistered = engine::StaticState::Register(
    "QualitySettingsScreen", &QualitySettingsScreen::ResetStatics, engine::StaticScope::SetUp);
}  // namespace

// Clearing the flag after restoring the built-in table makes the next access read the design file
// again.
void QualitySettingsScreen::ResetStatics() {
    TakeTable(BuiltInLevels(), kBuiltInDefaultLevel);
    LevelsRead() = false;
    qualityIndex = kBuiltInDefaultLevel;
}

// Copies the level only; the texture limit and frame rate wait for Init.
void QualitySettingsScreen::SyncFromDevice() {
    qualityIndex = platform::Platform::Device().QualityLevel();
}

// --- The selector ---

void QualitySettingsScreen::Start() {
    // The names must be there before Init, which leaves the label alone when the level has no
    // name.
    qualityNames = platform::Platform::Device().QualityNames();
    Init();
    engine::Log::Info("Current Quality set to: " + std::to_string(qualityIndex));
}

// Reads the table first because the two lookups below use the static lists directly and would not
// trigger a load. With the built-in table, level 2 sets texture limit 1 and 30 frames per second.
void QualitySettingsScreen::Init() {
    EnsureLevelsRead();
    auto& device = platform::Platform::Device();
    int level = device.QualityLevel();
    previousQuality = selectedNameIndex = qualityIndex = level;
    device.SetMasterTextureLimit(TextureReductionOf(level));
    device.SetTargetFrameRate(TargetFrameRateOf(level));
    // The names come from the device and the table from design data, so their lengths may differ.
    if (level >= 0 && level < static_cast<int>(qualityNames.size())) {
        qualityTextTerm = qualityNames[static_cast<std::size_t>(level)];
        OnLocalize();
    }
}

// The device decides the resulting level, so Init reads it back instead of counting here.
void QualitySettingsScreen::SelectNext() {
    platform::Platform::Device().IncreaseLevel(true);
    Init();
}

void QualitySettingsScreen::SelectPrev() {
    platform::Platform::Device().DecreaseLevel(true);
    Init();
}

// Does nothing when the selection already is the device's level; otherwise Init afterwards
// refreshes the copies from the device.
void QualitySettingsScreen::ApplyQualityChanges() {
    auto& device = platform::Platform::Device();
    if (selectedNameIndex == device.QualityLevel()) return;
    device.SetQualityLevel(selectedNameIndex, true);
    Init();
}

void QualitySettingsScreen::OnLocalize() {
    if (selectedNameIndex < 0 || selectedNameIndex >= static_cast<int>(qualityNames.size())) return;
    qualityText =
        LocalizationTermConstants::GetLocalized(qualityNames[static_cast<std::size_t>(selectedNameIndex)]);
    OnQualityTextChanged.Invoke(qualityText);
}

// Levels outside the list use its nearest end: with the built-in five, level 7 gives entry 4 (60)
// and level -1 gives entry 0 (30). The empty check comes first because the upper bound would
// otherwise be -1.
int QualitySettingsScreen::TargetFrameRateOf(int level) {
    if (targetFrameRates.empty()) return 30;
    return targetFrameRates[static_cast<std::size_t>(
        engine::Mathf::Clamp(level, 0, static_cast<int>(targetFrameRates.size()) - 1))];
}

// Clamps as TargetFrameRateOf does: with the built-in table, level 7 gives 0 and level -1 gives 3.
int QualitySettingsScreen::TextureReductionOf(int level) {
    if (qualityValue.empty()) return 0;
    return qualityValue[static_cast<std::size_t>(
        engine::Mathf::Clamp(level, 0, static_cast<int>(qualityValue.size()) - 1))];
}

/*
 * Keeps a table of quality levels and applies the device's current level to frame rate, texture
 * detail and label. The table starts built in and is replaced from the data registry on first use
 * or by TakeLevels. TakeTable also copies it into two static lists, which the per-level lookups
 * read. The buttons change the device's level and then run Init, which reads it back, so the
 * device decides and the indexes here follow.
 */
#include "menus/QualitySettingsScreen.h"

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/StaticState.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "engine/util/Math.h"
#include "platform/Platform.h"

namespace {

constexpr int kLevelCount = 5;
constexpr int kBuiltInDefaultLevel = EffectQuality::kBuiltInLevel;

QualityTable BuiltInTable() {
    return {{{"Very Low", 30, 3}, {"Low", 30, 2}, {"Medium", 30, 1}, {"High", 60, 0}, {"Very High", 60, 0}},
            kBuiltInDefaultLevel};
}

// Function-local statics are built on first call, so the flag and the table are ready even when
// used during static initialisation.
bool& LevelsRead() {
    static bool read = false;
    return read;
}

QualityTable& Table() {
    static QualityTable table = BuiltInTable();
    return table;
}

// The one place that replaces the table: both lists are rebuilt with it, so index i means the same
// level in all three.
void TakeTable(const QualityTable& table) {
    Table() = table;
    QualitySettingsScreen::targetFrameRates.clear();
    QualitySettingsScreen::qualityValue.clear();
    for (auto& l : table.levels) {
        QualitySettingsScreen::targetFrameRates.push_back(l.targetFrameRate);
        QualitySettingsScreen::qualityValue.push_back(l.textureReduction);
    }
}

void EnsureLevelsRead() {
    if (LevelsRead()) return;
    // Set before the lookup, so a registry without a table is asked once and not on every call.
    LevelsRead() = true;
    QualitySettingsScreen::TakeLevels(engine::DataRegistry::Main());
}

QualityTable ParseTable(engine::DataReader& r) {
    // Errors are counted from here, so faults reported earlier by the same reader do not reject
    // this table. One new fault, such as a texture reduction of 4, drops the whole file rather
    // than a single level.
    const std::size_t before = r.Errors().Count();
    QualityTable table;
    for (auto& l : r.List("levels", kLevelCount, kLevelCount)) {
        QualityLevel level;
        level.name = l.String("name");
        level.targetFrameRate = l.Int("targetFrameRate", 1, 1000);
        level.textureReduction = l.Int("textureReduction", 0, 3);
        table.levels.push_back(level);
    }
    table.defaultLevel = r.OptInt("defaultLevel", kBuiltInDefaultLevel, 0, kLevelCount - 1);
    if (r.Errors().Count() == before) return table;
    engine::Log::Warning(r.File() + ": not taken; the built-in quality levels stay");
    return BuiltInTable();
}

}  // namespace

// The same numbers as the built-in table, so the lookups work before any table has been taken.
std::vector<int> QualitySettingsScreen::targetFrameRates = {30, 30, 30, 60, 60};
std::vector<int> QualitySettingsScreen::qualityValue = {3, 2, 1, 0, 0};

void QualitySettingsScreen::Register(engine::DataRegistry& registry) {
    registry.RegisterFileType<QualityTable>(kType, "quality.json", kRecordId, ParseTable);
}

bool QualitySettingsScreen::TakeLevels(const engine::DataRegistry& registry) {
    // Marked even if the lookup below fails: an explicit call counts as the first read, and
    // EnsureLevelsRead will not repeat it.
    LevelsRead() = true;
    const auto* table = registry.Find<QualityTable>(kType, kRecordId);
    if (!table) return false;
    TakeTable(*table);
    return true;
}

const std::vector<QualityLevel>& QualitySettingsScreen::Levels() {
    EnsureLevelsRead();
    return Table().levels;
}
int QualitySettingsScreen::LevelCount() {
    return static_cast<int>(Levels().size());
}
int QualitySettingsScreen::DefaultLevel() {
    EnsureLevelsRead();
    return Table().defaultLevel;
}

namespace {
// The table comes from design data and the level from the device: the data wipe keeps both.
const bool kResetRegistered = engine::StaticState::Register(
    "QualitySettingsScreen", &QualitySettingsScreen::ResetStatics, engine::StaticScope::SetUp);
}  // namespace

void QualitySettingsScreen::ResetStatics() {
    TakeTable(BuiltInTable());
    // Cleared after the built-in table is back, so the next use asks the registry again.
    LevelsRead() = false;
    // A reference to EffectQuality::level, so effect code sees the reset at once; the device's own
    // level is not touched.
    qualityIndex = kBuiltInDefaultLevel;
}

void QualitySettingsScreen::SyncFromDevice() {
    qualityIndex = platform::Platform::Device().QualityLevel();
}

// --- The selector ---

void QualitySettingsScreen::Start() {
    // The names must be there before Init, which sets the label only for a level that has a name.
    qualityNames = platform::Platform::Device().QualityNames();
    Init();
    engine::Log::Info("Current Quality set to: " + std::to_string(qualityIndex));
}

void QualitySettingsScreen::Init() {
    EnsureLevelsRead();
    auto& device = platform::Platform::Device();
    int level = device.QualityLevel();
    // All three indexes take the device's level, so a selection not yet applied is dropped here.
    previousQuality = selectedNameIndex = qualityIndex = level;
    device.SetMasterTextureLimit(TextureReductionOf(level));
    device.SetTargetFrameRate(TargetFrameRateOf(level));
    if (level >= 0 && level < static_cast<int>(qualityNames.size())) {
        qualityTextTerm = qualityNames[static_cast<std::size_t>(level)];
        OnLocalize();
    }
}

void QualitySettingsScreen::SelectNext() {
    // Init reads the level back instead of counting, so a step the device refuses at the end of
    // the range leaves the selector right.
    platform::Platform::Device().IncreaseLevel(true);
    Init();
}

void QualitySettingsScreen::SelectPrev() {
    platform::Platform::Device().DecreaseLevel(true);
    Init();
}

void QualitySettingsScreen::ApplyQualityChanges() {
    auto& device = platform::Platform::Device();
    // After a button press both already agree; this acts when the selected index or the device's
    // level has changed some other way.
    if (selectedNameIndex == device.QualityLevel()) return;
    device.SetQualityLevel(selectedNameIndex, true);
    Init();
}

void QualitySettingsScreen::OnLocalize() {
    // Covers a language change before Start, while the name list is still empty.
    if (selectedNameIndex < 0 || selectedNameIndex >= static_cast<int>(qualityNames.size())) return;
    qualityText =
        LocalizationTermConstants::GetLocalized(qualityNames[static_cast<std::size_t>(selectedNameIndex)]);
    OnQualityTextChanged.Invoke(qualityText);
}

// Clamps to the nearest level: with the built-in list, 7 reads level 4 and gives 60, and -1 reads
// level 0 and gives 30. The empty test comes first because an empty list has no last index to
// clamp to.
int QualitySettingsScreen::TargetFrameRateOf(int level) {
    if (targetFrameRates.empty()) return 30;
    return targetFrameRates[static_cast<std::size_t>(
        engine::Mathf::Clamp(level, 0, static_cast<int>(targetFrameRates.size()) - 1))];
}

int QualitySettingsScreen::TextureReductionOf(int level) {
    if (qualityValue.empty()) return 0;
    return qualityValue[static_cast<std::size_t>(
        engine::Mathf::Clamp(level, 0, static_cast<int>(qualityValue.size()) - 1))];
}

#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/effects/EffectQuality.h"

namespace engine {
class DataRegistry;
}

// One of the engine's quality levels as the game configures them (data/quality.json).
struct QualityLevel {
    std::string name;  // the engine's name; doubles as a localisation term
    int targetFrameRate = 30;
    int textureReduction = 0;  // 0 = full size, 3 = one eighth in each dimension
};

// quality.json: { "levels": [ { "name", "targetFrameRate", "textureReduction" } x 5 ], "defaultLevel" }
struct QualityTable {
    std::vector<QualityLevel> levels;
    int defaultLevel = 3;
};

// The quality selector of the settings panel, which writes the game's quality level that effect
// code reads (ui/effects/EffectQuality). The engine's quality level is the device's
// (platform::Device); each time the selector starts or changes the level, the level's frame rate
// and texture detail are applied again.
class QualitySettingsScreen : public engine::Component {
public:
    // The engine's names of its quality levels, used as localisation terms.
    std::vector<std::string> qualityNames;
    // The label: the term it shows and its text in the current language. The settings screen
    // binds OnQualityTextChanged to its text widget.
    std::string qualityTextTerm;
    std::string qualityText;
    engine::Event<const std::string&> OnQualityTextChanged;
    int previousQuality = 0;
    int selectedNameIndex = 0;

    void Start() override;
    // Reads the engine's level and applies it (frame rate, texture detail, label).
    void Init();
    // Buttons: one level up / down (the engine keeps the level in range), then Init.
    void SelectNext();
    void SelectPrev();
    // Sets the engine's level to the one shown when they differ (the settings screen's close).
    void ApplyQualityChanges();
    // The label again in the current language.
    void OnLocalize();

    // --- Static state ---
    // The current quality level: the one effect code reads.
    static inline int& qualityIndex = EffectQuality::level;
    // Frame rate and texture detail reduction per level 0..4.
    static std::vector<int> targetFrameRates;  // {30, 30, 30, 60, 60}
    static std::vector<int> qualityValue;      // {3, 2, 1, 0, 0}

    // The design data's level table: the whole of quality.json, five levels and the default
    // level. A file with any fault is not taken (the record holds the built-in table), and every
    // fault is reported.
    static constexpr const char* kType = "quality";
    static constexpr const char* kRecordId = "quality";
    static void Register(engine::DataRegistry& registry);
    // Puts the registry's level table in force; false (the table unchanged) when it holds none.
    static bool TakeLevels(const engine::DataRegistry& registry);

    // The configured levels (five; on first use taken from engine::DataRegistry::Main(), the
    // built-in table when it holds none).
    static const std::vector<QualityLevel>& Levels();
    static int LevelCount();
    static int DefaultLevel();
    // Back to the built-in table and the default level (tests). The data wipe leaves the
    // quality alone: it mirrors the engine's setting, which a wipe does not change.
    static void ResetStatics();

    // Frame rate / texture reduction of a level, clamped into the table.
    static int TargetFrameRateOf(int level);
    static int TextureReductionOf(int level);
    // The game's level follows the engine's (the kept settings object calls this at start).
    static void SyncFromDevice();
    // Whether effects of a minimum level show at the current level.
    static bool EffectsShown(int minimumLevel = 2) { return EffectQuality::Shown(minimumLevel); }

    KLONDERS_METHODS(QualitySettingsScreen, engine::Component,
                     {"SelectNext", &QualitySettingsScreen::SelectNext},
                     {"SelectPrev", &QualitySettingsScreen::SelectPrev},
                     {"ApplyQualityChanges", &QualitySettingsScreen::ApplyQualityChanges},
                     {"OnLocalize", &QualitySettingsScreen::OnLocalize})
};

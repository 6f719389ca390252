#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The designers' curve tool: turns a curve into per-level values by the rule of the game's stat
// curves (StatsGrowthCurve), recomputed every frame, and reads design tables into a curve.
class Formulator : public engine::Component {
public:
    std::vector<int> curveValues;
    int maxLevel = 30;
    int firstLevelValue = 45;
    int lastLevelValue = 909;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    void Update() override { Compute(); }
    // curveValues for levels 1 .. maxLevel. A single level, a flat curve or equal end values
    // give firstLevelValue at every level.
    void Compute();
    // A key putting `level` at `value`.
    void SetCurveY(int level, int value);
    // Reads the comma-separated table `fileName` of the design data (a relative path inside that
    // folder; anything else is refused with a warning): the second column of each line is a
    // level's value. False when refused or when the file has no lines.
    bool CSVToValue(const std::string& fileName, float targetLength);
    // Whether `fileName` names a file inside the design data folder.
    static bool IsDesignDataPath(const std::string& fileName);

private:
    float LevelTime(int level) const;
};

// Writes the tool's values as "level -\t value" lines.
class FormulatorDisplay : public engine::Component {
public:
    engine::Ref<Formulator> formulator;
    engine::Ref<engine::Text> txtValues;

    void Update() override;
    static std::string Describe(const std::vector<int>& values);
};

// Sets the target frame rate to 60 when it starts.
class BuildSettingsTest : public engine::Component {
public:
    void Start() override;
};

/*
 * Turns a curve into one whole number per level, and a table of numbers back into a curve. Compute
 * samples the curve at evenly spaced times and scales its shape to run from the first level's
 * value to the last's; SetCurveY does the reverse for one level, and CSVToValue calls it for each
 * table line. FormulatorDisplay prints the values Compute stored, and BuildSettingsTest sets a
 * frame rate of 60.
 */
#include "devtools/Formulator.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/rules/CSVHelper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Math.h"
#include "platform/DataFolder.h"
#include "platform/Platform.h"

namespace {

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The second column of a table line, when it has one that reads as a whole number.
bool SecondColumn(const std::string& line, int& out) {
    const auto comma = line.find(',');
    if (comma == std::string::npos) return false;
    const std::string rest = line.substr(comma + 1);
    // With no further comma, find returns npos and substr takes the remainder: "3,120" and
    // "3,120,x" both give "120".
    const std::string cell = rest.substr(0, rest.find(','));
    char* end = nullptr;
    const double v = std::strtod(cell.c_str(), &end);
    // strtod stops at the first character it can't use, so "120x" reads as 120 while a heading
    // such as "value" fails. On failure `out` keeps what the caller put there.
    if (end == cell.c_str() || !std::isfinite(v)) return false;
    out = engine::Mathf::RoundToInt(static_cast<float>(v));
    return true;
}

}  // namespace

float Formulator::LevelTime(int level) const {
    // Also keeps the division below from dividing by zero. With a last key at 2 and five levels,
    // level 1 is at 0, level 3 at 1 and level 5 at 2.
    if (maxLevel <= 1) return 0;
    return curve.LastKeyTime() * static_cast<float>(level - 1) / static_cast<float>(maxLevel - 1);
}

void Formulator::Compute() {
    const float end = curve.LastKeyTime();
    const float a = curve.Evaluate(0);
    const float b = curve.Evaluate(end);
    const int span = lastLevelValue - firstLevelValue;
    std::vector<int> values;
    // Gathered, not logged at once, because only the finished values show whether anything
    // changed.
    std::vector<std::string> lines{"Curve length: " + Number(end)};
    for (int level = 1; level <= maxLevel; ++level) {
        lines.push_back("Offset: " + Number(a) + ", max Y: " + Number(b) + ", TD: " + std::to_string(span));
        const float t = LevelTime(level);
        // A flat curve has no shape to follow: every level keeps the first value.
        const float y = b != a ? (curve.Evaluate(t) - a) / (b - a) : 0.0f;
        // With first value 10, last value 50 and y 0.5, the result is 0.5 * 40 + 10 = 30. y is not
        // clamped, so a curve that overshoots its end gives values outside that range.
        const int value =
            engine::Mathf::RoundToInt(y * static_cast<float>(span) + static_cast<float>(firstLevelValue));
        lines.push_back("time: " + Number(t) + " y:" + Number(y) + " value:" + std::to_string(value));
        values.push_back(value);
    }
    if (values == curveValues) return;  // the log shows each new result once, not every frame
    for (const std::string& line : lines) engine::Log::Info(line);
    curveValues = std::move(values);
}

void Formulator::SetCurveY(int level, int value) {
    const float t = LevelTime(level);
    const int span = lastLevelValue - firstLevelValue;
    // The inverse of Compute for a curve running from 0 to 1: value 30 between 10 and 50 gives 20
    // / 40 = 0.5. Equal end values would divide by zero, so the key goes to 0.
    const float y = span != 0 ? static_cast<float>(value - firstLevelValue) / static_cast<float>(span) : 0.0f;
    engine::Log::Info(std::to_string(level) + " time: " + Number(t) + " y: " + Number(y));
    curve.AddKey(t, y);
}

bool Formulator::IsDesignDataPath(const std::string& fileName) {
    // Plain relative names only: no absolute path, no "..", no hidden or odd parts.
    if (fileName.empty() || fileName.front() == '/' || !platform::DataFolder::IsSafeRelativePath(fileName))
        return false;
    // And, through links, still inside the design data folder.
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists and accepts a missing
    // tail, so a file that is not there can still be checked.
    const std::filesystem::path root = std::filesystem::weakly_canonical(CSVHelper::DataPath(), ec);
    if (ec) return false;
    const std::filesystem::path full = std::filesystem::weakly_canonical(root / fileName, ec);
    if (ec) return false;
    const auto rel = full.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

bool Formulator::CSVToValue(const std::string& fileName, float targetLength) {
    if (!IsDesignDataPath(fileName)) {
        engine::Log::Warning("Formulator: refused \"" + fileName +
                             "\": a table is a file of the design data");
        return false;
    }
    const std::vector<std::string> lines = CSVHelper::ReadCsvLines(CSVHelper::DataPath() + "/" + fileName);
    if (lines.empty()) return false;
    // Start from the current values, so an end line without a readable number leaves that end as
    // it was.
    int first = firstLevelValue, last = lastLevelValue;
    SecondColumn(lines.front(), first);
    SecondColumn(lines.back(), last);
    firstLevelValue = first;
    curve = engine::AnimationCurve({{0, 0}, {1, 1}});
    lastLevelValue = last;
    // The end values, the curve's length and maxLevel must all be set before the loop, since
    // SetCurveY reads them. With targetLength 10 and five lines, the levels fall at 0, 2.5, 5, 7.5
    // and 10.
    curve.AddKey(targetLength, 1);
    maxLevel = static_cast<int>(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        int value = 0;
        // Line n is level n + 1. A line without a readable number still takes up its level but
        // adds no key, leaving the curve to fill the gap.
        if (SecondColumn(lines[n], value)) SetCurveY(static_cast<int>(n) + 1, value);
    }
    return true;
}

void FormulatorDisplay::Update() {
    if (formulator && txtValues) txtValues->SetText(Describe(formulator->curveValues));
}

std::string FormulatorDisplay::Describe(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += std::to_string(i + 1) + " -\t " + std::to_string(values[i]) + "\n";
    return text;
}

void BuildSettingsTest::Start() {
    platform::Platform::Device().SetTargetFrameRate(60);
}

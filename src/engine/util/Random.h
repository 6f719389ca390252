#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/util/Math.h"

namespace engine {

// Where random numbers come from. The engine's default is a seeded xorshift128.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t NextUInt() = 0;
    // Random::InitState re-seeds the current source; sources without a seed ignore it.
    virtual void Seed(std::uint32_t /*seed*/) {}
    // [0, 1], both ends included.
    virtual float NextFloat01();
    // [minInclusive, maxExclusive); only called with minInclusive < maxExclusive.
    virtual int NextInt(int minInclusive, int maxExclusive);
};

class XorShiftRandomSource : public RandomSource {
public:
    explicit XorShiftRandomSource(std::uint32_t seed = 0x12345678u) { Seed(seed); }
    void Seed(std::uint32_t seed) override;
    std::uint32_t NextUInt() override;

private:
    std::uint32_t s_[4];
};

// For tests: scripted results first, then a seeded generator. Pushed floats are the [0,1] draws
// behind value / Range(float) / insideUnitCircle; pushed ints are returned by Range(int) as is
// (clamped into the asked range).
class ScriptedRandomSource : public XorShiftRandomSource {
public:
    explicit ScriptedRandomSource(std::uint32_t seed = 1) : XorShiftRandomSource(seed) {}
    void PushFloat(float v01) { floats_.push_back(v01); }
    void PushInt(int v) { ints_.push_back(v); }
    float NextFloat01() override;
    int NextInt(int minInclusive, int maxExclusive) override;

private:
    std::deque<float> floats_;
    std::deque<int> ints_;
};

// The engine's random numbers (static facade over the current source).
//   Range(float a, float b): a value between a and b, both included (a > b allowed).
//   Range(int a, int b): a <= v < b; a when a == b; for a > b, b < v <= a.
class Random {
public:
    static float value();
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    // A point inside (or on) the unit circle, uniform over its area.
    static Vector2 insideUnitCircle();
    // Re-seeds the current source (a scripted source keeps its queued values).
    static void InitState(int seed);

    // Replaces the source (tests inject a ScriptedRandomSource); null restores the default.
    static void SetSource(std::shared_ptr<RandomSource> source);
    static RandomSource& source();
    static void ResetForTests();
};

}  // namespace engine

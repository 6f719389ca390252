/*
 * Turns the 32-bit numbers of one replaceable generator into floats, ints and points. The static
 * Random calls draw from the shared source held by Current(), whose virtual NextFloat01 and
 * NextInt build on NextUInt. The scripted source overrides those two to hand out queued values
 * first.
 */
#include "engine/util/Random.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

float RandomSource::NextFloat01() {
    // The low 23 bits over 2^23 - 1: the largest draw, 8388607, gives exactly 1.0.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int RandomSource::NextInt(int minInclusive, int maxExclusive) {
    // Subtracts in 64 bits because a range such as INT_MIN to INT_MAX overflows int. Equal bounds
    // would give span 0 and a division by zero.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t r = NextUInt() % span;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r));
}

void XorShiftRandomSource::Seed(std::uint32_t seed) {
    s_[0] = seed;
    // Seed 0 still leaves a non-zero state, as this word becomes 1; from four zero words the
    // generator would return 0 forever.
    s_[1] = s_[0] * 1812433253u + 1u;
    s_[2] = s_[1] * 1812433253u + 1u;
    s_[3] = s_[2] * 1812433253u + 1u;
}

std::uint32_t XorShiftRandomSource::NextUInt() {
    std::uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

float ScriptedRandomSource::NextFloat01() {
    if (floats_.empty()) return XorShiftRandomSource::NextFloat01();
    float v = floats_.front();
    floats_.pop_front();
    return std::clamp(v, 0.0f, 1.0f);
}

int ScriptedRandomSource::NextInt(int minInclusive, int maxExclusive) {
    if (ints_.empty()) return XorShiftRandomSource::NextInt(minInclusive, maxExclusive);
    int v = ints_.front();
    ints_.pop_front();
    return std::clamp(v, minInclusive, maxExclusive - 1);
}

namespace {
std::shared_ptr<RandomSource>& Current() {
    // Never deleted, so draws made during static destruction still find a source.
    static auto* source = new std::shared_ptr<RandomSource>(std::make_shared<XorShiftRandomSource>());
    return *source;
}
}  // namespace

RandomSource& Random::source() {
    return *Current();
}

void Random::SetSource(std::shared_ptr<RandomSource> source) {
    Current() = source ? std::move(source) : std::make_shared<XorShiftRandomSource>();
}

void Random::ResetForTests() {
    SetSource(nullptr);
}

void Random::InitState(int seed) {
    source().Seed(static_cast<std::uint32_t>(seed));
}

float Random::value() {
    return source().NextFloat01();
}

float Random::Range(float minInclusive, float maxInclusive) {
    float v = minInclusive + (maxInclusive - minInclusive) * value();
    // Rounding must not step outside the two ends.
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    if (minInclusive < maxExclusive) return source().NextInt(minInclusive, maxExclusive);
    // Reversed: maxExclusive < v <= minInclusive.
    std::int64_t span = static_cast<std::int64_t>(minInclusive) - maxExclusive;
    // Range(5, 2) has span 3, so k is 0 to 2 and the result 5, 4 or 3. A scripted int is this
    // offset: 1 gives 4.
    int k = source().NextInt(0, static_cast<int>(std::min<std::int64_t>(span, INT_MAX)));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) - k);
}

Vector2 Random::insideUnitCircle() {
    // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of it. Queued floats are used radius first, then angle.
    float r = std::sqrt(value());
    float a = value() * 2.0f * Mathf::PI;
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace engine

/*
 * Evaluates a colour at a time from two independent key lists, one for colour and one for alpha.
 * SetKeys sorts both by time, and Evaluate depends on that order when it looks up the keys around
 * the time and blends them.
 */
#include "engine/animation/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Shared by colour and alpha keys: the pair of keys around `t` and the blend factor between them.
template <class Key>
void Bracket(const std::vector<Key>& keys, float t, GradientMode mode, std::size_t& a, std::size_t& b,
             float& f) {
    // Needs a sorted list with at least one key. Times outside the keys hold the end value, and a
    // single key always returns here or just below.
    if (t <= keys.front().time) {
        a = b = 0;
        f = 0;
        return;
    }
    if (t >= keys.back().time) {
        a = b = keys.size() - 1;
        f = 0;
        return;
    }
    std::size_t hi = 1;
    while (hi < keys.size() && keys[hi].time < t) ++hi;
    // keys[hi - 1].time < t <= keys[hi].time
    if (mode == GradientMode::Fixed) {
        // Fixed mode takes the later key: with keys at 0 and 0.5, a time of 0.3 gives the value at
        // 0.5.
        a = b = hi;
        f = 0;
        return;
    }
    a = hi - 1;
    b = hi;
    float span = keys[b].time - keys[a].time;
    // Keys at 0.2 and 0.6 with a time of 0.3 give 0.25.
    f = span > 0 ? (t - keys[a].time) / span : 1.0f;
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode m)
    : mode(m) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

// The stable sort keeps keys of equal time in the order given, which makes a hard step: red then
// blue at 0.5 gives red at 0.5 and blue just after.
void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const GradientColorKey& x, const GradientColorKey& y) { return x.time < y.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const GradientAlphaKey& x, const GradientAlphaKey& y) { return x.time < y.time; });
}

// An empty list leaves its channels at those of white.
Color Gradient::Evaluate(float time) const {
    Color out = Color::white();
    std::size_t a = 0, b = 0;
    float f = 0;
    if (!colorKeys_.empty()) {
        Bracket(colorKeys_, time, mode, a, b, f);
        const Color& ca = colorKeys_[a].color;
        const Color& cb = colorKeys_[b].color;
        out.r = ca.r + (cb.r - ca.r) * f;
        out.g = ca.g + (cb.g - ca.g) * f;
        out.b = ca.b + (cb.b - ca.b) * f;
    }
    if (!alphaKeys_.empty()) {
        Bracket(alphaKeys_, time, mode, a, b, f);
        out.a = alphaKeys_[a].alpha + (alphaKeys_[b].alpha - alphaKeys_[a].alpha) * f;
    }
    return out;
}

}  // namespace engine

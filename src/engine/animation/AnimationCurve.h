#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent makes the
// segment on that side hold its left key's value (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// A keyframe curve evaluated as cubic Hermite segments between its keys (tangent weights are not
// used). Outside its keys it holds the first or last key's value. An empty curve evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The straight line from (t0, v0) to (t1, v1); `Linear(0, 0, 1, 1)` is the usual default curve.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    // Number of keys.
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
    // Time of the first / last key (0 for an empty curve).
    float FirstKeyTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Inserts a key in time order and returns its index; -1 when a key already sits at that time.
    // The (time, value) form has flat tangents.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index` (re-sorted by time); returns its new index, -1 for a bad index or a clash.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

    // Sets every key's tangents to the slopes of its neighbouring segments, making the curve
    // piecewise linear through its keys.
    void MakeLinear();

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine

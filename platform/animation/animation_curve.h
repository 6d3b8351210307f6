#pragma once
// A value over time: keys with in and out slopes, Hermite-interpolated between them and held
// flat before the first key and after the last. An infinite slope makes a step.

#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slopes arriving at and leaving the key, in value per second.
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Starts and ends with zero slope.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// Straight lines through the points, in time order.
    static AnimationCurve Polyline(const std::vector<std::pair<float, float>>& points);
    /// Holds each value until the next point (an on/off flag).
    static AnimationCurve Steps(const std::vector<std::pair<float, float>>& points);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    /// Keeps the keys in time order; a key at the same time as another replaces it.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    /// Time of the last key; 0 without keys.
    float duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace platform

/*
 * Builds keyframe lists and evaluates them as cubic Hermite segments. The constructor and the
 * factories insert through AddKey, which keeps the times strictly increasing; the search in
 * Evaluate and its division by the key spacing depend on that. The factories differ in the slopes
 * they store.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With equal times the slope would divide by zero; the second key then replaces the first,
    // leaving a constant v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Polyline(const std::vector<std::pair<float, float>>& points) {
    AnimationCurve curve;
    for (const auto& [t, v] : points) curve.AddKey({t, v, 0, 0});
    auto& k = curve._keys;
    // Slopes wait until all keys are in, since the points may arrive unsorted and neighbours are
    // known only then.
    for (std::size_t i = 0; i + 1 < k.size(); ++i) {
        const float slope = (k[i + 1].value - k[i].value) / (k[i + 1].time - k[i].time);
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    return curve;
}

AnimationCurve AnimationCurve::Steps(const std::vector<std::pair<float, float>>& points) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    AnimationCurve curve;
    for (const auto& [t, v] : points) curve.AddKey({t, v, kInf, kInf});
    return curve;
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != _keys.end() && it->time == key.time)
        *it = key;
    else
        _keys.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (std::isnan(time) || time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The two checks above leave a time strictly inside the keys, so hi is valid and has a
    // predecessor.
    auto hi = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float dt = b.time - a.time;
    // Must precede the sum below, which an infinite slope would turn into infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per second, so dt scales them to the segment. With zero slopes from 0 to 10, s =
    // 0.25 gives h01 = 0.15625 and a value of 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform

/*
 * Evaluates a clip's curves at one time and writes the results to an object and its descendants.
 * SampleAnimation first gathers the values into one Pose per target, then merges them over the
 * target's current values, so channels without a curve stay as they are. WrapTime turns a running
 * play time into the time to sample, with length as its range. Sampling changes nothing in the
 * clip but the set of problems already reported.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/app/debug.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// Everything one sample writes to one object, so that a rotation or colour is written whole.
struct Pose {
    Transform* target = nullptr;
    // An empty optional marks a channel that no curve drives.
    std::array<std::optional<float>, 2> anchored, size;
    std::array<std::optional<float>, 3> position, scale, euler;
    std::optional<float> alpha, active;
    std::array<std::optional<float>, 4> color;
};

const char* PropertyName(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY: return "anchored position";
        case AnimatedProperty::SizeDeltaX:
        case AnimatedProperty::SizeDeltaY: return "size";
        case AnimatedProperty::CanvasGroupAlpha: return "canvas group alpha";
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA: return "colour";
        default: return "transform";
    }
}

void Put(Pose& pose, AnimatedProperty p, float v) {
    // The chain relies on the enum's order: each test catches what the earlier ones let through,
    // and subtracting the group's first member gives the index. LocalScaleY is 8 and LocalScaleX
    // 7, so it lands in scale[1]. New properties must keep the groups contiguous and in this
    // order.
    const int i = static_cast<int>(p);
    using P = AnimatedProperty;
    if (p <= P::AnchoredPositionY) pose.anchored[std::size_t(i - int(P::AnchoredPositionX))] = v;
    else if (p <= P::SizeDeltaY) pose.size[std::size_t(i - int(P::SizeDeltaX))] = v;
    else if (p <= P::LocalPositionZ) pose.position[std::size_t(i - int(P::LocalPositionX))] = v;
    else if (p <= P::LocalScaleZ) pose.scale[std::size_t(i - int(P::LocalScaleX))] = v;
    else if (p <= P::LocalEulerZ) pose.euler[std::size_t(i - int(P::LocalEulerX))] = v;
    else if (p == P::CanvasGroupAlpha) pose.alpha = v;
    else if (p <= P::ColorA) pose.color[std::size_t(i - int(P::ColorR))] = v;
    else pose.active = v;
}

// Overwrites only the driven components of v, which the caller has filled with the current values.
// False means none was driven, and the caller skips the write.
template <std::size_t N, class V>
bool Merge(const std::array<std::optional<float>, N>& parts, V& v) {
    bool any = false;
    for (std::size_t i = 0; i < N; ++i)
        if (parts[i]) {
            v[static_cast<int>(i)] = *parts[i];
            any = true;
        }
    return any;
}

}  // namespace

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    for (Binding& b : _bindings)
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    _bindings.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // The upper bound places an event after those of equal time, so simultaneous events keep the
    // order in which they were added.
    auto it = std::upper_bound(_events.begin(), _events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    _events.insert(it, std::move(e));
}

// Computed anew on each call, so it follows later edits. An event after the last key lengthens the
// clip, and the curves hold their last value until then.
float AnimationClip::length() const {
    float len = 0;
    for (const Binding& b : _bindings) len = std::max(len, b.curve.duration());
    for (const AnimationEvent& e : _events) len = std::max(len, e.time);
    return len;
}

float AnimationClip::WrapTime(float time) const {
    const float len = length();
    // A zero length would make fmod return NaN.
    if (len <= 0 || std::isnan(time)) return 0.0f;
    switch (wrapMode) {
        case WrapMode::Loop: {
            // The remainder keeps the sign of the time: with len 2, -0.5 becomes 1.5, and exactly
            // 2 becomes 0.
            const float t = std::fmod(time, len);
            return t < 0 ? t + len : t;
        }
        case WrapMode::PingPong: {
            // One period is there and back, two lengths: with len 2, time 3 reads as 1, and -0.5
            // becomes 3.5 and reads as 0.5.
            float t = std::fmod(time, 2 * len);
            if (t < 0) t += 2 * len;
            return t <= len ? t : 2 * len - t;
        }
        case WrapMode::Once:
        // Both hold the end pose here; whether the state stops is decided in Animation::Sample.
        case WrapMode::Clamp: return std::clamp(time, 0.0f, len);
    }
    return 0.0f;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    std::vector<Pose> poses;
    for (const Binding& b : _bindings) {
        Transform* target = b.path.empty() ? &root.transform() : root.transform().Find(b.path);
        if (!target) {
            // The insert succeeds only the first time. The key leaves out the root, so a second
            // object lacking the same path is not reported.
            if (_reported.insert("path " + b.path).second)
                Debug::LogWarning("Animation clip '" + name() + "': no object at path '" + b.path + "' under '" +
                                  root.name() + "'");
            continue;
        }
        // Targets are compared by pointer, so bindings for the same object share one Pose.
        auto it = std::find_if(poses.begin(), poses.end(), [&](const Pose& p) { return p.target == target; });
        if (it == poses.end()) {
            Pose fresh;
            fresh.target = target;
            poses.push_back(fresh);
            // The push may have reallocated the vector, so the iterator is taken again.
            it = poses.end() - 1;
        }
        Put(*it, b.property, b.curve.Evaluate(time));
    }
    auto missing = [&](const Pose& p, const char* what) {
        if (_reported.insert(p.target->gameObject()->name() + "/" + what).second)
            Debug::LogWarning("Animation clip '" + name() + "': '" + p.target->gameObject()->name() + "' has no " + what +
                              " to animate");
    };
    for (const Pose& p : poses) {
        Transform& t = *p.target;
        auto* rt = dynamic_cast<RectTransform*>(&t);
        glm::vec2 v2;
        // Without a RectTransform a zero stands in, so that Merge can still tell whether the
        // channel is driven and the missing component gets reported.
        if (v2 = rt ? rt->anchoredPosition() : glm::vec2(0); Merge(p.anchored, v2)) {
            if (rt) rt->SetAnchoredPosition(v2); else missing(p, PropertyName(AnimatedProperty::AnchoredPositionX));
        }
        if (v2 = rt ? rt->sizeDelta() : glm::vec2(0); Merge(p.size, v2)) {
            if (rt) rt->SetSizeDelta(v2); else missing(p, PropertyName(AnimatedProperty::SizeDeltaX));
        }
        if (glm::vec3 v = t.localPosition(); Merge(p.position, v)) t.SetLocalPosition(v);
        if (glm::vec3 v = t.localScale(); Merge(p.scale, v)) t.SetLocalScale(v);
        if (glm::vec3 v = t.localEulerAngles(); Merge(p.euler, v)) t.SetLocalEulerAngles(v);
        if (p.alpha) {
            if (auto* g = t.gameObject()->GetComponent<CanvasGroup>()) g->alpha = *p.alpha;
            else missing(p, PropertyName(AnimatedProperty::CanvasGroupAlpha));
        }
        auto* graphic = t.gameObject()->GetComponent<Graphic>();
        if (glm::vec4 c = graphic ? graphic->color : glm::vec4(1); Merge(p.color, c)) {
            if (graphic) graphic->color = c; else missing(p, PropertyName(AnimatedProperty::ColorR));
        }
        // Set after the object's other values, so it is already posed when switched on.
        if (p.active) t.gameObject()->SetActive(*p.active > 0.5f);
    }
}

}  // namespace platform

#pragma once
// Curves on properties of an object and its descendants (found by a path of names from the
// animated object; empty: the object itself), a wrap mode and events. One clip may be shared by
// many players: it holds no per-object state.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/animation/animation_event.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;

/// How a time beyond the clip's length is read. Once: stops at the end. Loop: starts over.
/// PingPong: runs back and forth. Clamp: holds the last pose and keeps playing.
enum class WrapMode { Once, Loop, PingPong, Clamp };

enum class AnimatedProperty {
    AnchoredPositionX, AnchoredPositionY,  // RectTransform
    SizeDeltaX, SizeDeltaY,                // RectTransform
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,  // degrees; unanimated axes keep their value
    CanvasGroupAlpha,
    ColorR, ColorG, ColorB, ColorA,  // the first Graphic (Image, Text) on the object
    Active,                          // on when the value is above 0.5
};

class AnimationClip : public Object {
public:
    struct Binding {
        std::string path;
        AnimatedProperty property;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name = "Clip") : Object(std::move(name)) {}

    WrapMode wrapMode = WrapMode::Once;

    /// Replaces the curve of the same path and property.
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    const std::vector<Binding>& bindings() const { return _bindings; }
    /// Events are kept in time order.
    void AddEvent(AnimationEvent e);
    const std::vector<AnimationEvent>& events() const { return _events; }
    /// The last key or event time; 0 for an empty clip.
    float length() const;
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    /// A play time read through the wrap mode: a time inside 0..length.
    float WrapTime(float time) const;
    /// Poses `root` and its descendants as at `time` (already wrapped). A path or a component
    /// that is missing is reported once per clip and skipped.
    void SampleAnimation(GameObject& root, float time) const;

private:
    std::vector<Binding> _bindings;
    std::vector<AnimationEvent> _events;
    mutable std::set<std::string> _reported;
};

}  // namespace platform

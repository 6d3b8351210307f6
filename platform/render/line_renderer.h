#pragma once
// A polyline drawn as a flat ribbon that turns to face the camera: points, a width that runs
// from start to end, and a colour that does the same.

#include <initializer_list>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace platform {

class LineRenderer : public Behaviour {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    /// True: points are world positions. False: they move with the object.
    bool useWorldSpace = true;
    /// Drawn after everything else of the camera without the depth test: nothing in the scene
    /// hides it (for short warnings that must always read, such as a shot).
    bool drawOnTop = false;

    int positionCount() const { return static_cast<int>(_points.size()); }
    /// Grows with copies of the last point (or the origin), shrinks from the end. Negative is 0.
    void SetPositionCount(int count);
    /// Out of range is refused with an error.
    void SetPosition(int index, const glm::vec3& point);
    /// The origin when out of range.
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> points) { _points = std::move(points); }
    /// Into the points' own storage: a laser redrawn every shot allocates nothing.
    void SetPositions(std::initializer_list<glm::vec3> points) { _points.assign(points); }
    const std::vector<glm::vec3>& positions() const { return _points; }
    /// The points in world space, whichever space they are kept in.
    std::vector<glm::vec3> WorldPositions() const;

    /// Lines that are enabled on active objects.
    static const std::vector<LineRenderer*>& allEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<glm::vec3> _points;
};

}  // namespace platform

#pragma once
// Draws a mesh with a material at its object's pose. Hidden when disabled or when its object is
// inactive; the material can be swapped at any time.

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace platform {

class MeshRenderer : public Behaviour {
public:
    /// Null draws nothing.
    std::shared_ptr<Mesh> mesh;
    /// A coarser mesh drawn instead while the object looks small: its bounding sphere spans
    /// less than lodScreenHeight of the camera's view height. Null (or empty): always `mesh`.
    std::shared_ptr<Mesh> lodMesh;
    float lodScreenHeight = 0.1f;

    /// The shared material (null: drawn with a plain white one).
    const std::shared_ptr<Material>& material() const { return _material; }
    /// Puts another material on; the old one is left as it was.
    void SetMaterial(std::shared_ptr<Material> material) {
        _material = std::move(material);
        _ownsMaterial = false;
    }
    /// Gives this renderer its own copy of its material (for fading one robot, not all of them)
    /// and returns it. Later calls return the same copy.
    Material& OwnMaterial();

    /// The mesh's box in world space; empty at the object's position without a mesh.
    Bounds worldBounds() const;

    /// Renderers that are enabled on active objects, in the order they became so.
    static const std::vector<MeshRenderer*>& allEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

}  // namespace platform

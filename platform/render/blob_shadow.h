#pragma once
// A soft round shadow on the ground under its object, darkest in the middle: the cheap shadow
// of phone games, which reads as "standing here" without a shadow map's second pass. It sits
// under the object's mesh (its MeshRenderer, else its position) and grows fainter and wider as
// the object rises above the ground, so flying things keep a shadow that tells their height.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {

class MeshRenderer;

class BlobShadow : public Behaviour {
public:
    /// Radius on the ground in world units; 0 or less: half the wider side of the mesh's box.
    float radius = 0;
    /// How dark the middle is, 0..1.
    float opacity = 0.45f;
    /// Height of the ground the shadow lies on.
    float groundHeight = 0;
    /// Height above the ground at which the shadow has faded out.
    float fadeHeight = 8;

    /// Where the shadow lies this frame: centre on the ground, radius and opacity after the
    /// object's height. Opacity 0 when the object is at or above fadeHeight.
    struct Footprint {
        glm::vec3 center{0.0f};
        float radius = 0;
        float opacity = 0;
    };
    Footprint footprint() const;

    /// Shadows enabled on active objects, in the order they became so.
    static const std::vector<BlobShadow*>& enabledShadows();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Looked up once, not every frame; empty again once that renderer is gone.
    mutable Ref<MeshRenderer> _renderer;
};

}  // namespace platform

#pragma once
// Dresses a robot in one of its kind's materials, chosen anew each time it comes back.

#include <memory>
#include <vector>

#include "platform/scene/script.h"

namespace platform {
class Material;
class MeshRenderer;
}  // namespace platform

namespace Sources {

class EnemySkin : public platform::Script {
public:
    platform::Ref<platform::MeshRenderer> m_meshRenderer;
    std::vector<std::shared_ptr<platform::Material>> m_materials;

protected:
    void OnEnable() override;
};

}  // namespace Sources

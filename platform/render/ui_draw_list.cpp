#include "platform/render/ui_draw_list.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

UiLayer& UiDrawList::AddScreenLayer(int width, int height) {
    UiLayer& layer = layers.emplace_back();
    layer.toClip = glm::ortho(0.0f, float(width > 0 ? width : 1), 0.0f, float(height > 0 ? height : 1), -1.0f, 1.0f);
    return layer;
}

}  // namespace platform

/*
 * Passes layers back and forth between the live list and a spare stack, so that item vectors keep
 * their capacity from one fill to the next.
 */
#include "platform/render/ui_draw_list.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

UiLayer& UiDrawList::AddLayer() {
    if (_spare.empty()) return layers.emplace_back();
    UiLayer& layer = layers.emplace_back(std::move(_spare.back()));
    _spare.pop_back();
    // Taken out before the reset, because assigning a fresh UiLayer would drop the vector's
    // capacity; clear() empties it but keeps the memory.
    std::vector<UiItem> items = std::move(layer.items);
    items.clear();
    layer = UiLayer();
    layer.items = std::move(items);
    return layer;
}

UiLayer& UiDrawList::AddScreenLayer(int width, int height) {
    UiLayer& layer = AddLayer();
    // Sizes below 1 count as 1, since ortho divides by the extent.
    layer.toClip = glm::ortho(0.0f, float(width > 0 ? width : 1), 0.0f, float(height > 0 ? height : 1), -1.0f, 1.0f);
    return layer;
}

void UiDrawList::RemoveLastLayer() {
    if (layers.empty()) return;
    _spare.push_back(std::move(layers.back()));
    layers.pop_back();
}

void UiDrawList::Clear() {
    // Freeing and regrowing these every frame costs more than filling them.
    while (!layers.empty()) RemoveLastLayer();
}

}  // namespace platform

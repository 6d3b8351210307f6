/*
 * Answers questions about the owning object, also while detached, and reports changes of the
 * enabled flag to the World.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

Transform* Component::transform() const { return _gameObject ? &_gameObject->transform() : nullptr; }

std::string Component::ToString() const {
    return (_gameObject ? _gameObject->name() : std::string("(detached)")) + " (" + detail::DotName(typeid(*this)) + ")";
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before Refresh, so that EnabledFlag() already gives the new value.
    _enabled = enabled;
    World::Get().Refresh(*this);
}

}  // namespace platform

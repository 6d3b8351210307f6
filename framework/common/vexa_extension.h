#pragma once
// Showing and hiding the scene object that carries a component (global, as the callers expect).

#include <memory>
#include <ranges>
#include <type_traits>

#include "platform/scene/component.h"

class VexaExtension {
public:
    /// Shows or hides the component's object with its children. A missing component is
    /// reported and skipped.
    static void SetActive(const platform::Component* component, bool active);
    /// The same for every non-null element: raw pointers, `Ref`s or shared pointers.
    template <std::ranges::range Components>
    static void SetActive(const Components& components, bool active);

private:
    static void Apply(const platform::Component& component, bool active);
    template <class P>
    static const platform::Component* Raw(const P& p);
};

template <std::ranges::range Components>
void VexaExtension::SetActive(const Components& components, bool active) {
    for (const auto& element : components)
        if (const platform::Component* component = Raw(element)) Apply(*component, active);
}

template <class P>
const platform::Component* VexaExtension::Raw(const P& p) {
    if constexpr (std::is_pointer_v<P>)
        return p;
    else
        return p.get();
}

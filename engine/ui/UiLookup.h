#pragma once
// Internal to the ui module: finds a component of one of the module's final classes by its class
// name. The layout and the walks look up rect transforms, canvases and groups on every element of
// every canvas each frame, and this is much cheaper than the dynamic_cast of GetComponent.
#include <type_traits>

#include "engine/core/Object.h"

namespace engine::ui_lookup {

template <class T>
T* Find(const Object& o) {
    static_assert(std::is_final_v<T>, "a subclass would carry another class name");
    for (const auto& c : o.components())
        if (c->TypeName() == T::kTypeName && c->IsAlive()) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine::ui_lookup

#pragma once
// TweenProperties: named float and colour properties of components, so that tweens (designer-set
// ones especially) can fill an image or fade a label without engine/anim knowing those classes.
// A property is found through accessors registered here for the component's class, or else
// through a designer-set field of that name and type declared in the component's Fields(): a
// registered setter is the way for a class that must react to the change (clamp, redraw).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Lifetime.h"
#include "engine/core/Values.h"

namespace engine {

class Component;
class Object;

template <class V>
struct PropertyAccess {
    std::function<V()> get;
    std::function<void(const V&)> set;
    Component* component = nullptr;           // whose property it is; valid for the current call
    std::shared_ptr<const LiveToken> owner;   // that component's liveness
};
using FloatAccess = PropertyAccess<float>;
using ColorAccess = PropertyAccess<Color>;

class TweenProperties {
public:
    // componentType is the class name that QM_COMPONENT gave it ("Image").
    void AddFloat(std::string componentType, std::string property, std::function<float(Component&)> get,
                  std::function<void(Component&, float)> set);
    void AddColor(std::string componentType, std::string property, std::function<Color(Component&)> get,
                  std::function<void(Component&, const Color&)> set);

    // The property on the first live component of object that has it (only of class componentType
    // when one is given); nothing when none has it.
    std::optional<FloatAccess> FindFloat(Object& object, std::string_view property,
                                           std::string_view componentType = {}) const;
    std::optional<ColorAccess> FindColor(Object& object, std::string_view property,
                                           std::string_view componentType = {}) const;

private:
    template <class V>
    struct Entry {
        std::string componentType;
        std::string property;
        std::function<V(Component&)> get;
        std::function<void(Component&, const V&)> set;
    };
    template <class V>
    std::optional<PropertyAccess<V>> Find(const std::vector<Entry<V>>& entries, Object& object,
                                          std::string_view property, std::string_view componentType) const;

    std::vector<Entry<float>> m_floats;
    std::vector<Entry<Color>> m_colors;
};

}  // namespace engine

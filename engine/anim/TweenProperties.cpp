/*
 * Resolves a property name on an object to a pair of get and set functions that a tween can call
 * later. The search takes the object's components in order and, for each, tries the registered
 * accessors before scanning its declared fields with a visitor that records an address. The result
 * carries the component's life token, because both kinds of accessor hold raw pointers into that
 * component and must not be called once it is gone.
 */
#include "engine/anim/TweenProperties.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Finds the address of one top-level designer field of type V by name; reads and writes nothing.
template <class V>
class FieldFinder final : public FieldVisitor {
public:
    explicit FieldFinder(std::string_view name) : m_name(name) {}
    V* found() const { return m_found; }

    // The empty overrides make a field of another type count as not found: an int or double called
    // "fillAmount" does not serve a float tween.
    void Leaf(std::string_view, bool&) override {}
    void Leaf(std::string_view, int&) override {}
    void Leaf(std::string_view name, float& value) override { Match(name, value); }
    void Leaf(std::string_view, double&) override {}
    void Leaf(std::string_view, std::string&) override {}
    void Leaf(std::string_view, glm::vec2&) override {}
    void Leaf(std::string_view, glm::vec3&) override {}
    void Leaf(std::string_view, glm::vec4&) override {}
    void Leaf(std::string_view name, Color& value) override { Match(name, value); }
    void Leaf(std::string_view, Curve&) override {}
    void LeafEnum(std::string_view, int&, std::span<const EnumName>) override {}
    void LeafAsset(std::string_view, std::string&, AssetKind) override {}
    void LeafObject(std::string_view, Ref<Object>&) override {}
    void LeafComponent(std::string_view, ComponentSlot&) override {}
    void LeafEvent(std::string_view, Event&) override {}
    // Refusing records, and arrays below, keeps the search at the top level, so a nested field of
    // the same name cannot be picked by mistake.
    bool EnterRecord(std::string_view) override { return false; }
    void ExitRecord() override {}
    std::optional<std::size_t> EnterArray(std::string_view, std::size_t) override { return std::nullopt; }
    void EnterElement(std::size_t) override {}
    void ExitElement() override {}
    void ExitArray() override {}

private:
    template <class T>
    void Match(std::string_view name, T& value) {
        // The type test is made at compile time because &value would not convert to V* for the
        // other type. The first field with the name wins.
        if constexpr (std::is_same_v<T, V>)
            if (!m_found && name == m_name) m_found = &value;
    }

    // A view, not a copy: the finder must not outlive the name it was given.
    std::string_view m_name;
    V* m_found = nullptr;
};

}  // namespace

void TweenProperties::AddFloat(std::string componentType, std::string property, std::function<float(Component&)> get,
                               std::function<void(Component&, float)> set) {
    // The wrapper turns a setter taking a float by value into the const reference form that
    // entries store. Duplicates are not checked; Find takes the entry registered first.
    m_floats.push_back({std::move(componentType), std::move(property), std::move(get),
                        [set = std::move(set)](Component& c, const float& v) { set(c, v); }});
}

void TweenProperties::AddColor(std::string componentType, std::string property, std::function<Color(Component&)> get,
                               std::function<void(Component&, const Color&)> set) {
    m_colors.push_back({std::move(componentType), std::move(property), std::move(get), std::move(set)});
}

// Component order comes before the kind of access: a plain field on the first component is chosen
// over a registered accessor on the second.
template <class V>
std::optional<PropertyAccess<V>> TweenProperties::Find(const std::vector<Entry<V>>& entries, Object& object,
                                                       std::string_view property,
                                                       std::string_view componentType) const {
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (!c->IsAlive() || (!componentType.empty() && c->TypeName() != componentType)) continue;
        // Entries are tried first so that a class with a registered setter gets it called even if
        // it also declares a field of that name. The functions are copied into the result, so it
        // does not depend on the entry list staying in place.
        for (const Entry<V>& e : entries)
            if (e.property == property && e.componentType == c->TypeName())
                return PropertyAccess<V>{[c, get = e.get] { return get(*c); },
                                         [c, set = e.set](const V& v) { set(*c, v); }, c, c->token()};
        // The address found here is used long after this call, so Fields() has to hand over the
        // member itself and not a local copy. Writes go straight to the field, and the component
        // is not told of them.
        FieldFinder<V> finder(property);
        c->Fields(finder);
        if (V* field = finder.found())
            return PropertyAccess<V>{[field] { return *field; }, [field](const V& v) { *field = v; }, c, c->token()};
    }
    return std::nullopt;
}

std::optional<FloatAccess> TweenProperties::FindFloat(Object& object, std::string_view property,
                                                        std::string_view componentType) const {
    return Find(m_floats, object, property, componentType);
}

std::optional<ColorAccess> TweenProperties::FindColor(Object& object, std::string_view property,
                                                        std::string_view componentType) const {
    return Find(m_colors, object, property, componentType);
}

}  // namespace engine

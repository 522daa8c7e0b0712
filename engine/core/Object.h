#pragma once
// Object: a named thing in the world with a tag, a layer, an active flag, a transform and its
// components. The World owns every object; children are reached through the transform. An object
// reads as absent through every Ref from the moment it is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return m_world; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    // activeSelf is the object's own flag; activeInHierarchy also needs every parent active.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Runs the enable or disable callbacks of every component whose state changes.
    void SetActive(bool active);

    bool IsAlive() const { return m_token->alive; }
    const LiveTokenPtr& token() const { return m_token; }
    Ref<Object> ref() { return Ref<Object>(this, m_token); }

    // Components. Adding one to an object in the world runs its creation callback at once (and
    // its enable callback when the object is active). Lookups skip destroyed components.
    template <class T>
    T* AddComponent() {
        static_assert(DeclaresItsOwnComponent<T>, "declare the class with QM_COMPONENT");
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::string_view typeName);  // by registered class name; nullptr if unknown
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &m_transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Changes whenever a component joins this object or its memory goes, so that a module may keep
    // what it found among them (raw pointers included) for as long as this reads the same.
    std::uint64_t componentsVersion() const { return m_componentsVersion; }

    // Kept across scene switches (set on the root: the whole hierarchy survives).
    bool keepAcrossScenes() const { return m_keep; }
    void SetKeepAcrossScenes(bool keep) { m_keep = keep; }

    std::uint64_t creationIndex() const { return m_creationIndex; }
    // "Root/Child/Name", for error lines.
    std::string Describe() const;

private:
    friend class World;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_transform.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    World& m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;  // set when the world adopts the object
    bool m_keep = false;
    bool m_inWorld = false;     // adopted by the world (staged objects are not yet)
    bool m_destroyQueued = false;
    std::uint64_t m_creationIndex = 0;
    std::uint64_t m_componentsVersion = 0;
    LiveTokenPtr m_token = MakeLiveToken();
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
bool TypedComponentSlot<T>::AssignFrom(Object& object) {
    T* t = object.GetComponent<T>();
    m_ref = t ? Ref<T>(t) : Ref<T>();
    return t != nullptr;
}

}  // namespace engine

/*
 * Keeps an object's effective active state in step with its own flag and its parent's, and takes
 * in new components. SetActive and OnParentChanged only work out the new state and hand it to the
 * world when it differs, while RefreshActiveInHierarchy writes it down the tree. Both ways of
 * adding a component end in Attach, which sets the owner before the world hears of it.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

Object::Object(World& world, std::string name) : m_world(world), m_name(std::move(name)) {}

Object::~Object() {
    // Members are destroyed after this body, so while component destructors run, a Ref to this
    // object or to a sibling component already reads as absent.
    m_token->alive = false;
    for (auto& c : m_components) c->m_token->alive = false;
}

void Object::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    if (!m_inWorld) return;
    const bool parentActive = !m_transform.parent() || m_transform.parent()->gameObject().activeInHierarchy();
    // Switching on a child of an inactive parent gives false against a stored false, so the world
    // isn't called.
    if ((active && parentActive) != m_activeInHierarchy) m_world.OnActiveChanged(*this, active && parentActive);
}

void Object::OnParentChanged() {
    if (!m_inWorld) return;
    const bool parentActive = !m_transform.parent() || m_transform.parent()->gameObject().activeInHierarchy();
    const bool now = m_activeSelf && parentActive;
    if (now != m_activeInHierarchy) m_world.OnActiveChanged(*this, now);
}

void Object::RefreshActiveInHierarchy() {
    const bool parentActive = !m_transform.parent() || m_transform.parent()->gameObject().activeInHierarchy();
    // Children read this value through their parent, so it must be written before the recursion
    // below.
    m_activeInHierarchy = m_activeSelf && parentActive;
    for (Transform* child : m_transform.children()) child->gameObject().RefreshActiveInHierarchy();
}

Component* Object::AddComponent(std::string_view typeName) {
    const ComponentRegistry::Entry* entry = m_world.registry().Find(typeName);
    if (!entry) {
        Log::Error("AddComponent: " + Describe() + ": no component class named \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    auto c = entry->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* Object::GetComponent(std::string_view typeName) const {
    for (const auto& c : m_components)
        if (c->IsAlive() && c->TypeName() == typeName) return c.get();
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_object = this;
    // A component added to a destroyed object is stored but starts out dead, so lookups skip it.
    if (!m_token->alive) c.m_token->alive = false;
    m_components.push_back(std::move(component));
    ++m_componentsVersion;
    if (m_inWorld) m_world.OnComponentAttached(c);
}

std::string Object::Describe() const {
    std::string path = m_name;
    for (const Transform* t = m_transform.parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace engine

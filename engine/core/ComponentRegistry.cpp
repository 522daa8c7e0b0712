/*
 * Keeps each component class's factory and creation order under its name; adding a name again
 * replaces its entry.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace engine {

void ComponentRegistry::Add(std::string name, int order, std::function<std::unique_ptr<Component>()> create) {
    // Copies the name here, because the next line moves it into the key.
    Entry e{name, order, std::move(create)};
    m_entries[std::move(name)] = std::move(e);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    const auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

int ComponentRegistry::OrderOf(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->order : 0;
}

}  // namespace engine

/*
 * Keeps a per-world list of references to enabled surfaces and, on request, returns those still
 * usable in an order that does not depend on when they were enabled.
 */
#include "engine/nav/NavSurfaceSet.h"

#include <algorithm>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavSurface.h"

namespace engine {
namespace {

std::size_t IndexOnObject(const Component& c) {
    const auto& all = c.gameObject().components();
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.get() == &c; });
    return static_cast<std::size_t>(it - all.begin());
}

}  // namespace

NavSurfaceSet& NavSurfaceSet::Of(World& world) {
    if (NavSurfaceSet* set = world.Service<NavSurfaceSet>()) return *set;
    auto made = std::make_shared<NavSurfaceSet>();
    world.SetService<NavSurfaceSet>(made.get());
    // The service is registered by bare pointer, so this shared pointer is what keeps the set
    // alive after the function returns.
    world.KeepUntilEnd(made);
    return *made;
}

const NavSurfaceSet* NavSurfaceSet::Find(const World& world) { return world.Service<NavSurfaceSet>(); }

void NavSurfaceSet::Add(NavSurface& surface) {
    // Removing first keeps a surface from being listed twice, which would hand its rectangles to
    // the agent twice.
    Remove(surface);
    m_surfaces.emplace_back(&surface);
}

void NavSurfaceSet::Remove(const NavSurface& surface) {
    // The dead go too: a surface's memory may outlive its disable callback by no more than a frame.
    std::erase_if(m_surfaces, [&](const Ref<NavSurface>& r) { return !r.Get() || r.Get() == &surface; });
}

std::vector<const NavSurface*> NavSurfaceSet::Current() const {
    std::vector<const NavSurface*> out;
    for (const Ref<NavSurface>& r : m_surfaces) {
        const NavSurface* s = r.Get();
        if (s && s->object()->IsAlive() && s->isActiveAndEnabled()) out.push_back(s);
    }
    // Agents compare this list element by element with their last one, so a stable order spares
    // them a rebuild when a surface is merely disabled and enabled again between two moves.
    if (out.size() > 1)
        std::sort(out.begin(), out.end(), [](const NavSurface* a, const NavSurface* b) {
            const auto ka = a->object()->creationIndex(), kb = b->object()->creationIndex();
            // Surfaces on the same object share a creation index, so their component positions
            // decide.
            return ka != kb ? ka < kb : IndexOnObject(*a) < IndexOnObject(*b);
        });
    return out;
}

}  // namespace engine

#pragma once
// Internal to engine/nav: the surfaces of one world that are enabled on active objects, kept by
// the surfaces themselves as they are enabled and disabled, so that an agent finds the floors
// without walking every object. Made by the first surface a world enables; the world keeps it.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class NavSurface;
class World;

class NavSurfaceSet {
public:
    static NavSurfaceSet& Of(World& world);
    static const NavSurfaceSet* Find(const World& world);  // nullptr before any surface was enabled

    void Add(NavSurface& surface);
    void Remove(const NavSurface& surface);
    // The live, enabled surfaces on active objects, in objects' creation order and then the order of
    // their components (the order a search of the world's objects would give).
    std::vector<const NavSurface*> Current() const;

private:
    std::vector<Ref<NavSurface>> m_surfaces;
};

}  // namespace engine

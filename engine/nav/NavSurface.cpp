/*
 * Enlists itself in the world's NavSurfaceSet while enabled, and flattens its local rectangles
 * into world x-z rectangles from which an agent builds its walkable area.
 */
#include "engine/nav/NavSurface.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavSurfaceSet.h"

namespace engine {

void NavSurface::OnEnable() { NavSurfaceSet::Of(world()).Add(*this); }

void NavSurface::OnDisable() {
    // Looks the set up without creating one, unlike Of().
    if (NavSurfaceSet* set = world().Service<NavSurfaceSet>()) set->Remove(*this);
}

void NavSurface::AppendWalkableRects(std::vector<WalkableArea::Rect>& out) const {
    const Transform& t = transform();
    const auto ground = [](const glm::vec3& v) { return glm::dvec2(v.x, v.z); };
    for (const Area& area : areas) {
        const glm::vec3 centre = t.TransformPoint(area.center);
        // Half sides as world vectors: they carry the object's rotation and scale, parents included.
        const glm::dvec2 hx = ground(t.TransformPoint(area.center + glm::vec3(area.size.x * 0.5f, 0, 0)) - centre);
        glm::dvec2 hz = ground(t.TransformPoint(area.center + glm::vec3(0, 0, area.size.z * 0.5f)) - centre);
        const double lx = glm::length(hx);
        // Skips a side with no ground length, which could not be normalized.
        if (lx < 1e-9) continue;
        WalkableArea::Rect r;
        r.center = ground(centre);
        r.axisX = hx / lx;
        // Removes the part of hz along axisX: with hx (2, 0) and hz (1, 3), hz becomes (0, 3) and
        // the half sizes 2 and 3.
        hz -= r.axisX * glm::dot(hz, r.axisX);  // a tilted floor's footprint is kept square
        const double lz = glm::length(hz);
        if (lz < 1e-9) continue;
        r.axisZ = hz / lz;
        r.halfSize = {lx, lz};
        out.push_back(r);
    }
}

}  // namespace engine

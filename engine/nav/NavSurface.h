#pragma once
// NavSurface: marks where agents may walk, as rectangles in the object's local x-z plane (its
// pose and scale apply; e.g. on the arena floor). Every enabled surface on an active object adds
// to one walkable area; rectangles that touch or overlap, on one surface or several, are one floor.
//   {"type": "NavSurface", "areas": [{"center": [0, 0, 0], "size": [20, 0, 30]}]}
// With no "areas" the surface is one rectangle of size 1 x 1 at the origin (a unit floor scaled by
// its object).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/WalkableArea.h"

namespace engine {

class NavSurface final : public Component {
    QM_COMPONENT(NavSurface)
public:
    struct Area {
        glm::vec3 center{0.0f};
        glm::vec3 size{1.0f, 0.0f, 1.0f};  // x and z count; y is ignored
        void Fields(FieldVisitor& v) {
            Field(v, "center", center);
            Field(v, "size", size);
        }
        bool operator==(const Area&) const = default;
    };

    std::vector<Area> areas{Area{}};

    // The areas as seen from above in world space; an area standing on its edge adds nothing.
    void AppendWalkableRects(std::vector<WalkableArea::Rect>& out) const;

    void Fields(FieldVisitor& v) override { Field(v, "areas", areas); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

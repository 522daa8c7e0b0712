#pragma once
// MeshCollider: a convex hull, either of designer-given points ("points", local space) or of a
// primitive named by "mesh", centred on the object: Box 1x1x1; Sphere 1 across; Cylinder and
// Capsule 1 across and 2 tall along y; Plane 10x10 in xz; Quad 1x1 and Disc 1 across, both in xy.
// Points win when both are given. Always convex: a concave mesh is simulated as its hull.
#include <optional>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class ColliderPrimitive { Box, Sphere, Cylinder, Capsule, Plane, Quad, Disc };

class MeshCollider final : public Collider {
    QM_COMPONENT(MeshCollider)
public:
    const std::vector<glm::vec3>& points() const { return m_points; }
    void SetPoints(std::vector<glm::vec3> points);
    ColliderPrimitive mesh() const { return m_mesh; }
    void SetMesh(ColliderPrimitive mesh);

    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

    // The hull points of a unit primitive, in its local space.
    static std::vector<glm::vec3> PrimitivePoints(ColliderPrimitive primitive);

private:
    std::vector<glm::vec3> m_points;
    ColliderPrimitive m_mesh = ColliderPrimitive::Box;
    mutable std::vector<glm::vec3> m_primitivePoints;  // built on first use
    mutable std::optional<ColliderPrimitive> m_primitiveBuilt;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::ColliderPrimitive> {
    static constexpr engine::EnumName names[] = {{"Box", 0},  {"Sphere", 1}, {"Cylinder", 2}, {"Capsule", 3},
                                                 {"Plane", 4}, {"Quad", 5},  {"Disc", 6}};
};

/*
 * Supplies the points of a convex hull: the given ones when there are some, else points generated
 * for the chosen primitive. Shape() hands out a span over a member vector, not a copy, so the
 * result must be used before those points are replaced or the collider is destroyed.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr int kRoundSegments = 24;

void Ring(std::vector<glm::vec3>& out, float radius, float y) {
    for (int i = 0; i < kRoundSegments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kRoundSegments;
        out.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
}

// A half sphere of `radius` around (0, centreY, 0), bulging towards `side` (+1 up, -1 down).
void Dome(std::vector<glm::vec3>& out, float radius, float centreY, float side) {
    // Bands climb from the rim (b = 0) in steps of 22.5 degrees. The pole is added once, since a
    // ring there would be 24 equal points; one dome is 4 * 24 + 1 = 97 points.
    constexpr int kBands = 4;
    for (int b = 0; b < kBands; ++b) {
        const float a = glm::half_pi<float>() * static_cast<float>(b) / kBands;
        Ring(out, radius * std::cos(a), centreY + side * radius * std::sin(a));
    }
    out.emplace_back(0.0f, centreY + side * radius, 0.0f);
}

}  // namespace

std::vector<glm::vec3> MeshCollider::PrimitivePoints(ColliderPrimitive primitive) {
    std::vector<glm::vec3> p;
    switch (primitive) {
        case ColliderPrimitive::Box:
            // Each bit of i picks the sign on one axis: i = 5 gives (0.5, -0.5, 0.5).
            for (int i = 0; i < 8; ++i)
                p.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            break;
        case ColliderPrimitive::Sphere:
            Dome(p, 0.5f, 0.0f, 1.0f);
            Dome(p, 0.5f, 0.0f, -1.0f);
            break;
        case ColliderPrimitive::Cylinder:
            Ring(p, 0.5f, 1.0f);
            Ring(p, 0.5f, -1.0f);
            break;
        case ColliderPrimitive::Capsule:
            // The hull itself closes the straight side between the rims at y = 0.5 and -0.5; the
            // poles reach 1 and -1.
            Dome(p, 0.5f, 0.5f, 1.0f);
            Dome(p, 0.5f, -0.5f, -1.0f);
            break;
        case ColliderPrimitive::Plane:
            for (int i = 0; i < 4; ++i) p.emplace_back((i & 1) ? 5.0f : -5.0f, 0.0f, (i & 2) ? 5.0f : -5.0f);
            break;
        case ColliderPrimitive::Quad:
            for (int i = 0; i < 4; ++i) p.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, 0.0f);
            break;
        case ColliderPrimitive::Disc:
            for (int i = 0; i < kRoundSegments; ++i) {
                const float a = glm::two_pi<float>() * static_cast<float>(i) / kRoundSegments;
                p.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f);
            }
            break;
    }
    return p;
}

// An empty vector brings the primitive back.
void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
    m_points = std::move(points);
    ShapeChanged();
}

void MeshCollider::SetMesh(ColliderPrimitive mesh) {
    m_mesh = mesh;
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::ConvexHull;
    if (!m_points.empty()) {
        s.points = m_points;
        return s;
    }
    // An empty m_primitiveBuilt differs from any mesh, so the first call builds. Comparing here
    // also catches a mesh that Fields changed without going through SetMesh.
    if (m_primitiveBuilt != m_mesh) {
        m_primitivePoints = PrimitivePoints(m_mesh);
        m_primitiveBuilt = m_mesh;
    }
    s.points = m_primitivePoints;
    return s;
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "mesh", m_mesh);
    Field(v, "points", m_points);
}

}  // namespace engine

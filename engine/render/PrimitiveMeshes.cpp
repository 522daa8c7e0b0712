#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Segments around a round mesh, by level of detail; rings from pole to pole are half as many.
constexpr int kSegments[kDetailLevels] = {12, 20, 32};

struct Builder {
    MeshData data;

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        data.vertices.push_back({p, n, uv});
        return std::uint32_t(data.vertices.size() - 1);
    }
    // Adds a triangle wound so that it faces along `outward`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
        const glm::vec3 pa = data.vertices[a].position, pb = data.vertices[b].position, pc = data.vertices[c].position;
        // For the box's top face the first two edges are (1,0,0) and (1,0,1); their cross product
        // is (0,-1,0), against the outward (0,1,0), so b and c are swapped.
        if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    // A flat face facing n: centre plus u and v half-axes (u along the texture's x, v its y).
    void Face(glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
        const auto a = Vertex(centre - u - v, n, {0, 0}), b = Vertex(centre + u - v, n, {1, 0});
        const auto c = Vertex(centre + u + v, n, {1, 1}), d = Vertex(centre - u + v, n, {0, 1});
        Quad(a, b, c, d, n);
    }
    // A disc of the given radius at height y facing `up` (+1 or -1 along y).
    void Disc(float radius, float y, float up, int segments, float uvY = -1) {
        const glm::vec3 n{0, up, 0};
        // A negative uvY lays the texture flat across the disc; otherwise v is fixed at uvY and u
        // runs around the rim.
        const auto centre = Vertex({0, y, 0}, n, uvY >= 0 ? glm::vec2(0.5f, uvY) : glm::vec2(0.5f, 0.5f));
        // The first rim point is repeated at the end, so that u can reach 1 there instead of
        // jumping back to 0.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * kPi * float(i) / float(segments);
            const float x = std::cos(a), z = std::sin(a);
            const glm::vec2 uv = uvY >= 0 ? glm::vec2(float(i) / float(segments), uvY) : glm::vec2(0.5f + 0.5f * x, 0.5f + 0.5f * z);
            const auto v = Vertex({radius * x, y, radius * z}, n, uv);
            if (i > 0) Triangle(centre, v - 1, v, n);
        }
    }
    // Rings of a surface of revolution about y: profile points (radius, y) with their normals.
    void Revolve(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments,
                 bool inward = false) {
        const std::uint32_t base = std::uint32_t(data.vertices.size());
        const int rings = int(profile.size());
        for (int r = 0; r < rings; ++r)
            for (int i = 0; i <= segments; ++i) {
                const float a = 2 * kPi * float(i) / float(segments);
                const float c = std::cos(a), s = std::sin(a);
                const glm::vec3 p{profile[r].x * c, profile[r].y, profile[r].x * s};
                glm::vec3 n{normals[r].x * c, normals[r].y, normals[r].x * s};
                if (inward) n = -n;
                Vertex(p, n, {float(i) / float(segments), float(r) / float(rings - 1)});
            }
        const int stride = segments + 1;
        for (int r = 0; r + 1 < rings; ++r)
            for (int i = 0; i < segments; ++i) {
                // Each ring holds segments + 1 vertices. With 32 segments, r = 1 and i = 2 give a
                // = 35, b = 36, c = 69 and d = 68, counted from base.
                const std::uint32_t a = base + r * stride + i, b = a + 1, c = a + stride + 1, d = a + stride;
                // Facing: the average normal of the quad (degenerate at the poles: use the ring's).
                glm::vec3 n = data.vertices[a].normal + data.vertices[b].normal + data.vertices[c].normal +
                              data.vertices[d].normal;
                const glm::vec3 pa = data.vertices[a].position, pb = data.vertices[b].position;
                const glm::vec3 pc = data.vertices[c].position, pd = data.vertices[d].position;
                // At a pole one edge of the quad shrinks to a point, so only the triangle with
                // area is added.
                if (glm::length(pa - pb) > 1e-6f) Triangle(a, b, c, n);
                if (glm::length(pc - pd) > 1e-6f) Triangle(a, c, d, n);
            }
    }
};

MeshData Box() {
    Builder b;
    const float h = 0.5f;
    // Faces share no vertices, which keeps the edges sharp: 24 vertices and 36 indices.
    b.Face({h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    b.Face({-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    b.Face({0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    b.Face({0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    b.Face({0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    b.Face({0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    return b.data;
}

MeshData Sphere(float radius, float halfCylinder, int segments, int rings) {
    // A sphere split at its equator, the halves pushed apart by halfCylinder (a capsule when > 0).
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        const float a = -kPi / 2 + kPi * float(r) / float(rings);  // from the bottom pole up
        const glm::vec2 n{std::cos(a), std::sin(a)};
        const float shift = r * 2 < rings ? -halfCylinder : r * 2 > rings ? halfCylinder : 0;
        // A capsule needs the equator twice, at -halfCylinder and +halfCylinder, to get its
        // straight wall. This takes an even ring count: with 16, it happens at r = 8.
        if (r * 2 == rings && halfCylinder > 0) {
            profile.push_back({radius, -halfCylinder});
            normals.push_back({1, 0});
            profile.push_back({radius, halfCylinder});
            normals.push_back({1, 0});
            continue;
        }
        // Rounding can make the cosine at a pole slightly negative, hence the clamp.
        profile.push_back({std::max(0.0f, n.x * radius), n.y * radius + shift});
        normals.push_back(n);
    }
    Builder b;
    b.Revolve(profile, normals, segments);
    return b.data;
}

MeshData Cylinder(int segments) {
    Builder b;
    b.Revolve({{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}}, segments);
    b.Disc(0.5f, 1, 1, segments);
    b.Disc(0.5f, -1, -1, segments);
    return b.data;
}

}  // namespace

bool IsRound(PrimitiveMesh mesh) {
    return mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Capsule || mesh == PrimitiveMesh::Cylinder;
}

int DetailForRadius(float pixels) {
    // A circle of radius r drawn with n segments strays from it by r (1 - cos(pi / n)) at most.
    for (int level = 0; level < kFinestDetail; ++level)
        if (pixels * (1.0f - std::cos(kPi / float(kSegments[level]))) <= 0.5f) return level;
    return kFinestDetail;
}

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, int detail) {
    const int segments = kSegments[std::clamp(detail, 0, kFinestDetail)];
    switch (mesh) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Sphere: return Sphere(0.5f, 0, segments, segments / 2);
    case PrimitiveMesh::Cylinder: return Cylinder(segments);
    case PrimitiveMesh::Capsule: return Sphere(0.5f, 0.5f, segments, segments / 2);
    case PrimitiveMesh::Plane: {
        Builder b;
        b.Face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
        return b.data;
    }
    case PrimitiveMesh::Quad: {
        Builder b;
        b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
        return b.data;
    }
    case PrimitiveMesh::Disc: {
        Builder b;
        b.Disc(0.5f, 0, 1, 48);
        return b.data;
    }
    }
    return Box();
}

MeshData BuildPitMesh() {
    Builder b;
    // Inward normals also turn the winding, since Revolve passes them to Triangle as the facing
    // direction.
    b.Revolve({{0.5f, 0}, {0.5f, -1}}, {{1, 0}, {1, 0}}, 48, /*inward=*/true);
    for (MeshVertex& v : b.data.vertices) v.uv.y = -v.position.y;
    b.Disc(0.5f, -1, 1, 48, 1);
    return b.data;
}

}  // namespace engine

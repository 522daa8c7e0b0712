#pragma once
// Internal to engine/render: the vertices of the primitive meshes, built on the CPU. Sizes (object
// space, centred on the origin): Box 1 x 1 x 1; Sphere 1 across; Cylinder and Capsule 1 across and 2
// tall along y; Plane 10 x 10 in x-z facing +y; Quad 1 x 1 in x-y facing -z (towards a camera that
// looks along +z); Disc 1 across in x-z facing +y. Triangles wind so that the cross product of
// their first two edges points out of the surface.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/view/MeshRenderer.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Round meshes (sphere, capsule, cylinder) come in levels of detail, 0 the coarsest: a round shape
// drawn small needs fewer facets for its outline to look the same.
inline constexpr int kDetailLevels = 3;
inline constexpr int kFinestDetail = kDetailLevels - 1;
bool IsRound(PrimitiveMesh mesh);
// The coarsest level whose outline stays within half a pixel of a true circle of that many pixels
// radius (the finest beyond what it can promise).
int DetailForRadius(float pixels);

// The mesh at a level of detail (ignored by the meshes that are not round).
MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, int detail = kFinestDetail);
// The inside of a round pit: an open tube 1 across from y = 0 down to y = -1, seen from within, and
// its floor. uv.y is the depth as a fraction (0 at the top, 1 at the floor).
MeshData BuildPitMesh();

}  // namespace engine

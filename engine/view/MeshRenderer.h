#pragma once
// MeshRenderer: draws one primitive mesh (centred on the object, scaled by its transform) with a
// plain material: a colour (alpha below 1 draws see-through) and an optional texture, lit by the
// scene's light unless unlit. Sizes: Box 1 x 1 x 1; Sphere 1 across; Cylinder and Capsule 1
// across and 2 tall along y; Plane 10 x 10 in x-z facing up; Quad 1 x 1 in x-y facing -z; Disc 1
// across in x-z facing up. A mesh with cutByOpenings (the floor) is not drawn where a
// FloorOpening is.
#include "engine/core/Component.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane, Quad, Disc };

struct Material {
    Color color{1, 1, 1, 1};
    SpriteRef texture;
    bool unlit = false;
    void Fields(FieldVisitor& v) {
        Field(v, "color", color);
        Field(v, "texture", texture);
        Field(v, "unlit", unlit);
    }
};

class MeshRenderer : public Component {
    QM_COMPONENT(MeshRenderer)
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Material material;
    bool cutByOpenings = false;
    void Fields(FieldVisitor& v) override {
        Field(v, "mesh", mesh);
        Field(v, "material", material);
        Field(v, "cutByOpenings", cutByOpenings);
    }
};

// The one directional light of a scene, shining along its object's forward axis. Without one the
// renderer lights the scene from above and a little in front.
class Light : public Component {
    QM_COMPONENT(Light)
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    float ambient = 0.35f;
    void Fields(FieldVisitor& v) override {
        Field(v, "color", color);
        Field(v, "intensity", intensity);
        Field(v, "ambient", ambient);
    }
};

// A polyline through world points (or local points, when useWorldSpace is off).
class LineRenderer : public Component {
    QM_COMPONENT(LineRenderer)
public:
    std::vector<glm::vec3> positions;
    float width = 0.1f;
    Color color{1, 1, 1, 1};
    bool useWorldSpace = true;
    void Fields(FieldVisitor& v) override {
        Field(v, "positions", positions);
        Field(v, "width", width);
        Field(v, "color", color);
        Field(v, "useWorldSpace", useWorldSpace);
    }
    void SetPosition(std::size_t index, const glm::vec3& p) {
        if (index < positions.size()) positions[index] = p;
    }
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::PrimitiveMesh> {
    static constexpr engine::EnumName names[] = {{"Box", 0},  {"Sphere", 1}, {"Cylinder", 2}, {"Capsule", 3},
                                                 {"Plane", 4}, {"Quad", 5},  {"Disc", 6}};
};

#pragma once
// Internal to engine/physics: a collider's shape as its transform stands now, shared by the
// queries and the simulation. Only this module's .cpp files include it.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A collider's shape with its object's scale applied, in the frame of its world pose.
struct ScaledShape {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    glm::vec3 halfExtents{0.5f};    // box
    float radius = 0.5f;            // sphere, capsule
    float halfSegment = 0;          // capsule: half the distance between its two sphere centres
    int axis = 1;                   // capsule
    std::vector<glm::vec3> points;  // hull
};

// Where a collider's shape sits in the world: its centre and its object's rotation and scale.
struct ColliderPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};

ColliderPose PoseOf(const Collider& c, const ColliderShape& shape);
ScaledShape ScaleShape(const ColliderShape& shape, const glm::vec3& scale);

}  // namespace engine

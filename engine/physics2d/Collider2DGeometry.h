#pragma once
// Internal to engine/physics2d: a 2D collider's shape as its transform stands now, shared by the
// queries and the simulation. Only this module's .cpp files include it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// World centre, turn about z, scaled size.
struct Placed2D {
    Collider2DKind kind = Collider2DKind::Circle;
    glm::vec2 center{0.0f};
    float angle = 0;  // radians about z
    float radius = 0.5f;
    glm::vec2 halfSize{0.5f};
};

Placed2D Place(const Collider2D& c);
float AngleAboutZ(const glm::quat& q);

}  // namespace engine

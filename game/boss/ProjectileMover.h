#pragma once
// ProjectileMover: drives a projectile straight along its forward axis and owns its end. At start
// it shows the muzzle flash and sets the projectile to vanish 5 s later whatever happens; OnHit
// freezes it, shows the impact effect at the first contact, lets the Detached children stay in
// the world and destroys the projectile. A hit reported without contact points counts as one at
// the projectile's own position with world up as the surface normal.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

class ProjectileMover : public engine::Component {
    QM_COMPONENT(ProjectileMover)
public:
    static constexpr double kLifeSeconds = 5;

    // Designer-set.
    float speed = 15;                 // units per second along forward; 0: not driven
    float hitOffset = 0;              // impact effect's distance from the surface, along the normal
    bool UseFirePointRotation = false;  // impact effect turned as the projectile, then 180 about y
    glm::vec3 rotationOffset{0.0f};   // impact effect's Euler angles, when not zero
    engine::PrefabRef hit;            // impact effect
    engine::PrefabRef flash;          // muzzle flash
    engine::Ref<engine::Rigidbody> rb;  // the driven body: the projectile's own, taken at start
    std::vector<engine::Ref<engine::Object>> Detached;  // unparented and left behind at impact

    // The hit on the boss, from the damage script.
    void OnHit(const engine::Collision& collision);

    void Start() override;
    void FixedUpdate() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game

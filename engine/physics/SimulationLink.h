#pragma once
// Internal to engine/physics: what colliders and bodies ask of the simulation about their own
// records, which PhysicsRecords.h defines; only this module's .cpp files include this.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Rigidbody.h"

namespace engine {

struct BodyRecord;
struct ColliderRecord;

void LeaveSimulation(ColliderRecord& r);
void LeaveSimulation(BodyRecord& b);

glm::vec3 LinearVelocity(const BodyRecord& b);
void SetLinearVelocity(BodyRecord& b, const glm::vec3& v);  // wakes it
glm::vec3 AngularVelocity(const BodyRecord& b);
void SetAngularVelocity(BodyRecord& b, const glm::vec3& w);
// The pose the simulation holds; false while the body is out of the simulation.
bool SimulatedPose(const BodyRecord& b, glm::vec3& position, glm::quat& rotation);

void Push(BodyRecord& b, const glm::vec3& force, ForceMode mode);
void Twist(BodyRecord& b, const glm::vec3& torque, ForceMode mode);
void MoveTo(BodyRecord& b, const glm::vec3& position);

void Sleep(BodyRecord& b);
void Wake(BodyRecord& b);
bool IsAsleep(const BodyRecord& b);

// Settings that need no rebuild of the body.
void RefreshDamping(BodyRecord& b);
void RefreshGravity(BodyRecord& b);
void RefreshConstraints(BodyRecord& b);

}  // namespace engine

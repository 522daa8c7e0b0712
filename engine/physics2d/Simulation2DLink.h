#pragma once
// Internal to engine/physics2d: what 2D colliders and bodies ask of the simulation about their
// own records. The records and Box2D live in Physics2DWorld.cpp alone; only this module's .cpp
// files include this.
#include <glm/vec2.hpp>

#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

struct Body2DRecord;
struct Collider2DRecord;

void LeaveSimulation(Collider2DRecord& r);
void LeaveSimulation(Body2DRecord& b);

glm::vec2 LinearVelocity(const Body2DRecord& b);
void SetLinearVelocity(Body2DRecord& b, const glm::vec2& v);  // wakes it
glm::vec2 SimulatedPosition(const Body2DRecord& b);
void Push(Body2DRecord& b, const glm::vec2& force, ForceMode2D mode);
void RefreshGravityScale(Body2DRecord& b);

}  // namespace engine

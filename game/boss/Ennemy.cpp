/*
 * Hands the animator reference to the field visitor under its asset name.
 */
#include "game/boss/Ennemy.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace game {

void Ennemy::Fields(engine::FieldVisitor& v) { engine::Field(v, "m_animator", m_animator); }

}  // namespace game

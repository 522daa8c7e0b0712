/*
 * Supplies the planar search, range test and steering that the base class's FixedUpdate calls: a
 * search while nothing is held, otherwise the range test and then steering. They share
 * m_targetDistance, which starts as the search range and becomes the distance at which a target
 * was acquired.
 */
#include "game/boss/SmartMissile2D.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace game {

namespace {
glm::vec2 Plane(const glm::vec3& v) { return {v.x, v.y}; }
}  // namespace

engine::Object* SmartMissile2D::findNewTarget() {
    const glm::vec2 here = Plane(transform().position());
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(here, m_searchRange)) {
        engine::Object& candidate = c->gameObject();
        if (!candidate.CompareTag(m_targetTag)) continue;
        const glm::vec3 p = candidate.transform().position();
        if (!isWithinRange(p)) continue;
        // Tightens later range tests: a target acquired at 6 units is out of range once it is 6 or
        // more away, even with a search range of 10.
        m_targetDistance = glm::distance(here, Plane(p));
        return &candidate;
    }
    return nullptr;
}

bool SmartMissile2D::isWithinRange(const glm::vec3& coordinates) {
    const glm::vec2 here = Plane(transform().position());
    const glm::vec2 p = Plane(coordinates);
    // Written as a negated less-than so that a NaN distance also counts as out of range.
    if (!(glm::distance(here, p) < m_targetDistance)) return false;
    // An m_searchAngle of 90 accepts a target 40 degrees off the forward axis and rejects one at
    // 45.
    return missile_math::AngleDegrees(Plane(transform().forward()), p - here) < static_cast<float>(m_searchAngle / 2);
}

void SmartMissile2D::goToTarget() {
    engine::Object* target = m_target.Get();
    if (!target) return;
    const glm::vec3 here = transform().position();
    const glm::vec3 aim = target->transform().position() + glm::vec3(m_targetOffset, 0.0f);
    const float distance = glm::distance(here, aim);
    // A position that is not finite (a body thrown far off, a designer's offset) gives nothing to
    // steer by: the velocity is left as it is.
    if (!std::isfinite(distance)) return;
    const glm::vec3 dir3 = distance > 1e-5f ? (aim - here) / distance : glm::vec3(0.0f);
    // The curve is read by closeness: at distance 2.5 with range 10 it is evaluated at 0.75.
    const float k = m_distanceInfluence.Evaluate(1.0f - distance / m_searchRange);
    m_direction = Plane(dir3) * k;

    engine::Rigidbody2D* body = m_rigidbody.Get();
    if (!body) return;
    const glm::vec2 v = body->velocity();
    // Velocity (10, 0) with a steering push of (0, 5) gives (10, 5), cut back to length 10 as
    // about (8.9, 4.5): the missile turns but gains no speed.
    const glm::vec2 w = missile_math::ClampLength(v + m_direction * m_guidanceIntensity, glm::length(v));
    body->SetVelocity(w);
    // Face along the new velocity, staying in the missile's own plane.
    if (glm::dot(w, w) >= 1e-10f) transform().LookAt(here + glm::vec3(w, 0.0f), glm::vec3(0, 1, 0));
}

}  // namespace game

#include "game/boss/SmartMissile3D.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

engine::Object* SmartMissile3D::findNewTarget() {
    const glm::vec3 here = transform().position();
    // Only a collider whose object carries the tag can be the target: the sphere test is spared on
    // the rest (the other missiles above all), which made each search cost every collider.
    const auto tagged = [this](const engine::Collider& c) { return c.gameObject().CompareTag(m_targetTag); };
    for (engine::Collider* c : engine::Physics::OverlapSphere(here, m_searchRange, engine::Physics::kAllLayers, tagged)) {
        engine::Object& candidate = c->gameObject();
        const glm::vec3 p = candidate.transform().position();
        if (!isWithinRange(p)) continue;
        m_targetDistance = glm::distance(here, p);
        return &candidate;
    }
    return nullptr;
}

bool SmartMissile3D::isWithinRange(const glm::vec3& coordinates) {
    const glm::vec3 here = transform().position();
    if (!(glm::distance(here, coordinates) < m_targetDistance)) return false;
    // Half of m_searchAngle lies on each side of forward: 90 accepts targets less than 45 degrees
    // off it.
    return missile_math::AngleDegrees(transform().forward(), coordinates - here) < static_cast<float>(m_searchAngle / 2);
}

void SmartMissile3D::goToTarget() {
    engine::Object* target = m_target.Get();
    if (!target) return;
    const glm::vec3 here = transform().position();
    const glm::vec3 aim = target->transform().position() + m_targetOffset;
    const float distance = glm::distance(here, aim);
    // A position that is not finite (a body thrown far off, a designer's offset) gives nothing to
    // steer by: the velocity is left as it is.
    if (!std::isfinite(distance)) return;
    const glm::vec3 dir = distance > 1e-5f ? (aim - here) / distance : glm::vec3(0.0f);
    const float k = m_distanceInfluence.Evaluate(1.0f - distance / m_searchRange);
    m_direction = dir * k;

    if (engine::Rigidbody* body = m_rigidbody.Get()) {
        const glm::vec3 v = body->velocity();
        body->SetVelocity(missile_math::ClampLength(v + m_direction * m_guidanceIntensity, glm::length(v)));
    }
    transform().SetEulerAngles({0, 90, 270});
}

}  // namespace game

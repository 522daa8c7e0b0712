/*
 * Turns a collider's local shape and its object's transform into a flat world-space placement, and
 * ties the collider to the 2D simulation. Changes don't reach Box2D from here: they raise
 * m_version, which the next step compares with its record. Enabling registers the collider and
 * disabling takes it out.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2DGeometry.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/Simulation2DLink.h"

namespace engine {
namespace {

constexpr float kMinHalf = 0.005f;  // the smallest box Box2D takes without complaint

}  // namespace

// Projects the turned x axis onto the plane: a quarter turn about z gives (0, 1), so pi/2.
float AngleAboutZ(const glm::quat& q) {
    const glm::vec3 right = q * glm::vec3(1, 0, 0);
    return std::atan2(right.y, right.x);
}

Placed2D Place(const Collider2D& c) {
    const Collider2DShape s = c.Shape();
    const Transform& t = c.transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    Placed2D p;
    p.kind = s.kind;
    const glm::vec3 centre = s.offset == glm::vec2(0.0f) ? t.position() : t.TransformPoint(glm::vec3(s.offset, 0));
    p.center = glm::vec2(centre);
    p.angle = AngleAboutZ(t.rotation());
    // The larger scale counts: radius 0.5 at scale (3, 1) becomes 1.5.
    p.radius = std::max(std::abs(s.radius) * std::max(scale.x, scale.y), kMinHalf);
    p.halfSize = glm::max(glm::abs(s.size) * glm::vec2(scale) * 0.5f, glm::vec2(kMinHalf));
    return p;
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(const glm::vec2& offset) {
    m_offset = offset;
    ShapeChanged();
}

// Starts at the collider's own object, so a body there wins over one on a parent; disabled bodies
// are passed over.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!object()) return nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider2D::Fields(FieldVisitor& v) {
    Field(v, "isTrigger", m_isTrigger);
    Field(v, "offset", m_offset);
    ShapeChanged();
}

void Collider2D::OnEnable() {
    if (auto* physics = world().Service<Physics2DWorld>()) physics->Add(*this);
    else Log::Error(Describe() + ": no 2D physics world is installed, so this collider takes no part in any simulation");
}

void Collider2D::OnDisable() {
    if (m_record) LeaveSimulation(*m_record);
}

}  // namespace engine

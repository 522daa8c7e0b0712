/*
 * Places a collider's local shape in the world and answers geometry questions about it.
 * ClosestPoint and bounds share one path: Shape() gives the unscaled dimensions, PoseOf the world
 * centre, rotation and scale, and ScaleShape the scaled dimensions. They cache no result, so both
 * follow the transform as it stands at the call. Changes reach the simulation through the version
 * counter; enabling and disabling join and leave it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimulationLink.h"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-3f;  // a flat box keeps this much thickness: the solver needs some

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

glm::vec3 AxisVector(int axis) {
    glm::vec3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

// The closest point to p on the segment between a and b.
glm::vec3 OnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule no taller than it is wide has a segment of no length; t is then 0, which gives a
    // and avoids dividing by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

glm::vec3 OutOfRound(const glm::vec3& p, const glm::vec3& core, float radius) {
    const glm::vec3 d = p - core;
    const float len = glm::length(d);
    // Past this return len is greater than radius, so a point right on the core never leads to a
    // division by zero.
    if (len <= radius) return p;
    return core + d * (radius / len);
}

}  // namespace

ColliderPose PoseOf(const Collider& c, const ColliderShape& shape) {
    const Transform& t = c.transform();
    ColliderPose pose;
    pose.rotation = t.rotation();
    pose.scale = t.lossyScale();
    pose.position = shape.center == glm::vec3(0.0f) ? t.position() : t.TransformPoint(shape.center);
    return pose;
}

ScaledShape ScaleShape(const ColliderShape& shape, const glm::vec3& scale) {
    ScaledShape s;
    s.kind = shape.kind;
    const glm::vec3 a = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShapeKind::Box:
            // The floor is half of kMinExtent because these are half sizes: a box of size (1, 0,
            // 1) at scale 1 gets (0.5, 0.0005, 0.5).
            s.halfExtents = glm::max(glm::abs(shape.size) * a * 0.5f, glm::vec3(kMinExtent * 0.5f));
            break;
        case ColliderShapeKind::Sphere:
            s.radius = std::max(std::abs(shape.radius) * std::max({a.x, a.y, a.z}), kMinExtent);
            break;
        case ColliderShapeKind::Capsule: {
            s.axis = std::clamp(shape.direction, 0, 2);
            // u and v are the two axes across the capsule. With direction 1, radius 0.5, height 2
            // and scale (2, 1, 1), the radius becomes 1 and half the height is 1, so halfSegment
            // is 0 and the capsule is a ball.
            const int u = (s.axis + 1) % 3, v = (s.axis + 2) % 3;
            s.radius = std::max(std::abs(shape.radius) * MaxAbs(a[u], a[v]), kMinExtent);
            const float half = std::abs(shape.height) * a[s.axis] * 0.5f;
            s.halfSegment = std::max(half - s.radius, 0.0f);
            break;
        }
        case ColliderShapeKind::ConvexHull:
            s.points.reserve(shape.points.size());
            // The scale keeps its sign here: a hull need not be symmetric, so a negative scale has
            // to mirror it.
            for (const glm::vec3& p : shape.points) s.points.push_back(p * scale);
            // A hull without points becomes one point at the centre, so bounds() has something to
            // measure.
            if (s.points.empty()) s.points.emplace_back(0.0f);
            break;
    }
    return s;
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

// Climbs from the object itself through its parents, so the nearest body wins; a disabled one is
// passed over and the search goes on above it.
Rigidbody* Collider::attachedRigidbody() const {
    if (!object()) return nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    const ColliderShape shape = Shape();
    const ColliderPose pose = PoseOf(*this, shape);
    const ScaledShape s = ScaleShape(shape, pose.scale);
    const glm::quat inv = glm::inverse(pose.rotation);
    switch (s.kind) {
        case ColliderShapeKind::Box: {
            const glm::vec3 local = inv * (point - pose.position);
            const glm::vec3 clamped = glm::clamp(local, -s.halfExtents, s.halfExtents);
            // Clamping leaves a coordinate within the box untouched, so exact equality means
            // inside. Returning point itself avoids the rounding of a trip through local space.
            if (clamped == local) return point;
            return pose.position + pose.rotation * clamped;
        }
        case ColliderShapeKind::Sphere:
            return OutOfRound(point, pose.position, s.radius);
        case ColliderShapeKind::Capsule: {
            const glm::vec3 axis = pose.rotation * AxisVector(s.axis) * s.halfSegment;
            const glm::vec3 core = OnSegment(point, pose.position - axis, pose.position + axis);
            return OutOfRound(point, core, s.radius);
        }
        case ColliderShapeKind::ConvexHull: {
            btConvexHullShape hull;
            for (const glm::vec3& p : s.points) hull.addPoint(ToBt(p), false);
            hull.recalcLocalAabb();
            // Bullet's default margin would swell the hull and put the closest point off its real
            // surface.
            hull.setMargin(0);
            btGjkEpaSolver2::sResults result;
            const btTransform at(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w),
                                 ToBt(pose.position));
            const btScalar d = btGjkEpaSolver2::SignedDistance(ToBt(point), 0, &hull, at, result);
            // The query treats point as a ball of radius 0, and witnesses[0] is the nearest spot
            // on the hull in world space. Overlap or a solver failure gives point back.
            if (d <= 0 || result.status != btGjkEpaSolver2::sResults::Separated) return point;
            return ToGlm(result.witnesses[0]);
        }
    }
    return point;
}

Bounds Collider::bounds() const {
    const ColliderShape shape = Shape();
    const ColliderPose pose = PoseOf(*this, shape);
    const ScaledShape s = ScaleShape(shape, pose.scale);
    Bounds b;
    b.center = pose.position;
    switch (s.kind) {
        case ColliderShapeKind::Box: {
            const glm::mat3 r = glm::mat3_cast(pose.rotation);
            // r is indexed column first, so this sums row i. A cube with half extents of 1, turned
            // 45 degrees about y, reaches 0.707 + 0.707 = 1.414 along x and z and still 1 along y.
            for (int i = 0; i < 3; ++i)  // |R| times the half extents
                b.extents[i] = std::abs(r[0][i]) * s.halfExtents.x + std::abs(r[1][i]) * s.halfExtents.y +
                               std::abs(r[2][i]) * s.halfExtents.z;
            break;
        }
        case ColliderShapeKind::Sphere:
            b.extents = glm::vec3(s.radius);
            break;
        case ColliderShapeKind::Capsule:
            b.extents = glm::abs(pose.rotation * AxisVector(s.axis)) * s.halfSegment + glm::vec3(s.radius);
            break;
        case ColliderShapeKind::ConvexHull: {
            glm::vec3 lo(INFINITY), hi(-INFINITY);
            for (const glm::vec3& p : s.points) {
                const glm::vec3 w = pose.position + pose.rotation * p;
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            // Hull points need not lie evenly around the pose's position, so the centre is
            // replaced too.
            b.center = (lo + hi) * 0.5f;
            b.extents = (hi - lo) * 0.5f;
            break;
        }
    }
    return b;
}

// Field can write a member directly, past the setters, so a visit always counts as a shape change;
// this covers the fields that subclasses add as well.
void Collider::Fields(FieldVisitor& v) {
    Field(v, "isTrigger", m_isTrigger);
    ShapeChanged();
}

void Collider::OnEnable() {
    if (auto* physics = world().Service<PhysicsWorld>()) physics->Add(*this);
    else Log::Error(Describe() + ": no physics world is installed, so this collider takes no part in any simulation");
}

void Collider::OnDisable() {
    // Without a record the collider is in no simulation and has nothing to leave.
    if (m_record) LeaveSimulation(*m_record);
}

}  // namespace engine

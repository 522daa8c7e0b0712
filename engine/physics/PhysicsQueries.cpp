// Queries (sphere overlap, ray) over the colliders as their transforms stand now.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsRecords.h"

namespace engine {
namespace {

constexpr float kRayLimit = 1e6f;      // an unlimited ray still needs an end for the cast

// Ray against an axis-aligned box: false when the segment [0, maxT] misses it.
bool RayHitsBox(const glm::vec3& o, const glm::vec3& d, float maxT, const Bounds& b) {
    // Clips the segment against one pair of box faces per axis; t0 and t1 bound the part still
    // inside every slab so far. On an axis with origin 5, direction -1 and a box from 2 to 3, the
    // crossings are 3 and 2, swapped to enter at 2 and leave at 3.
    float t0 = 0, t1 = maxT;
    const glm::vec3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab can't cross its faces, and dividing by nearly zero would
        // give useless values. It misses if it starts outside the slab; otherwise the axis sets no
        // limit.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], c = (hi[i] - o[i]) / d[i];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask) const {
    // The empty filter tests false, so the keep step is skipped.
    return OverlapSphere(center, radius, layerMask, {});
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   const ColliderFilter& keep) const {
    std::vector<Collider*> out;
    Bounds query;
    query.center = center;
    query.extents = glm::vec3(radius);
    for (const auto& r : m_impl->colliders) {
        if (!Live(r.get())) continue;
        Collider& c = *r->collider;
        const int layer = c.gameObject().layer();
        // The range test must come before the shift, which is undefined for a negative count or
        // one of 32 and more. A collider on such a layer is therefore in no query.
        if (layer < 0 || layer >= kMaxLayers || !((layerMask >> layer) & 1)) continue;
        if (keep && !keep(c)) continue;
        // The box test is a cheap rejection only: a box can touch the query's corner while the
        // collider lies outside the sphere. The closest point decides, with squared lengths to
        // avoid a root.
        if (!c.bounds().Intersects(query)) continue;
        const glm::vec3 d = c.ClosestPoint(center) - center;
        if (glm::dot(d, d) <= radius * radius) out.push_back(&c);
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                int layerMask) const {
    const float len = glm::length(direction);
    // A zero direction can't be normalized. The negated comparison also turns away a NaN distance.
    if (len <= 0 || !(maxDistance > 0)) return std::nullopt;
    const glm::vec3 dir = direction / len;
    const float reach = std::min(maxDistance, kRayLimit);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    std::optional<RaycastHit> best;
    btCollisionObject probe;  // the single-object cast wants an object to report
    for (const auto& r : m_impl->colliders) {
        if (!Live(r.get())) continue;
        Collider& c = *r->collider;
        const int layer = c.gameObject().layer();
        if (layer < 0 || layer >= kMaxLayers || !((layerMask >> layer) & 1)) continue;
        // Once something is hit, only boxes reached within the best distance so far are worth an
        // exact cast.
        if (!RayHitsBox(origin, dir, best ? best->distance : reach, c.bounds())) continue;
        if (c.ClosestPoint(origin) == origin) continue;  // a ray leaving a collider doesn't meet it
        const ColliderShape shape = c.Shape();
        const ColliderPose pose = PoseOf(c, shape);
        std::unique_ptr<btCollisionShape> fresh;
        const btCollisionShape* s = r->shape.get();
        // The cached shape fits only while scale and version match the collider as it is now.
        // Otherwise a shape is built for this one cast and the record stays as it was, leaving its
        // refresh to the simulation. fresh owns that shape until the iteration ends.
        if (!s || pose.scale != r->scale || r->version != c.m_version) {
            fresh = MakeBulletShape(ScaleShape(shape, pose.scale));
            s = fresh.get();
        }
        probe.setCollisionShape(const_cast<btCollisionShape*>(s));
        btCollisionWorld::ClosestRayResultCallback hit(from.getOrigin(), to.getOrigin());
        btCollisionWorld::rayTestSingle(from, to, &probe, s, ToBt(pose), hit);
        if (!hit.hasHit()) continue;
        // The fraction is along the whole cast: 0.25 of a reach of 40 is a distance of 10.
        const float distance = hit.m_closestHitFraction * reach;
        // Each cast runs the full reach, so a farther hit can still turn up here. Colliders are
        // visited by serial, so rejecting equality leaves a tie with the earlier one.
        if (best && distance >= best->distance) continue;
        best = RaycastHit{&c, origin + dir * distance, glm::normalize(ToGlm(hit.m_hitNormalWorld)), distance};
    }
    return best;
}

}  // namespace engine

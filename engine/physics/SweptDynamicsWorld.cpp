// The dynamics world's step without predictive contacts, and its continuous sweeps by group.
#include "engine/physics/SweptDynamicsWorld.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btTransformUtil.h>

namespace engine {
namespace {

// The nearest hit of a body's sweep, as Bullet's own integration judges one: not the body
// itself, only what it collides with and responds to, and only while moving into the surface.
class NearestOtherHit final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    NearestOtherHit(btCollisionObject& me, const btVector3& from, const btVector3& to, btOverlappingPairCache& pairs,
                    btDispatcher& dispatcher)
        : ClosestConvexResultCallback(from, to), m_me(me), m_pairs(pairs), m_dispatcher(dispatcher) {}

    btScalar m_allowedPenetration = 0;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        if (hit.m_hitCollisionObject == &m_me || !hit.m_hitCollisionObject->hasContactResponse()) return 1;
        // Moving away from the surface (or only just into it): no time of impact.
        if (hit.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -m_allowedPenetration) return 1;
        return ClosestConvexResultCallback::addSingleResult(hit, normalInWorldSpace);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == &m_me || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (m_pairs.getOverlapFilterCallback() && !m_pairs.needsBroadphaseCollision(proxy, m_me.getBroadphaseHandle()))
            return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return m_dispatcher.needsCollision(&m_me, other) && m_dispatcher.needsResponse(&m_me, other);
    }

private:
    btCollisionObject& m_me;
    btOverlappingPairCache& m_pairs;
    btDispatcher& m_dispatcher;
};

// Each leaf the swept box crosses is tested exactly, until a hit at the very start ends the sweep.
struct ExactTest final : btDbvt::ICollide {
    const btConvexShape* shape;
    const btTransform* from;
    const btTransform* to;
    NearestOtherHit* result;
    void Process(const btDbvtNode* leaf) override {
        if (result->m_closestHitFraction == 0) return;
        auto* object = static_cast<btCollisionObject*>(leaf->data);
        if (!result->needsCollision(object->getBroadphaseHandle())) return;
        btCollisionWorld::objectQuerySingle(shape, *from, *to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), *result, 0);
    }
};

bool SameBox(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

}  // namespace

SweptDynamicsWorld::GroupTree& SweptDynamicsWorld::TreeOf(int group) {
    for (auto& t : m_trees)
        if (t->group == group) return *t;
    m_trees.push_back(std::make_unique<GroupTree>());
    m_trees.back()->group = group;
    return *m_trees.back();
}

void SweptDynamicsWorld::SyncTargets() {
    ++m_stamp;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
        if (!proxy || !proxy->leaf) continue;
        btDbvtVolume box = proxy->leaf->volume;
        const int at = o->getUserIndex3();
        Target* t = at >= 0 && at < static_cast<int>(m_targets.size()) && m_targets[at].object == o ? &m_targets[at] : nullptr;
        if (!t) {
            int slot = static_cast<int>(m_targets.size());
            if (!m_freeSlots.empty()) {
                slot = m_freeSlots.back();
                m_freeSlots.pop_back();
            } else {
                m_targets.emplace_back();
            }
            o->setUserIndex3(slot);
            t = &m_targets[slot];
            t->object = o;
        }
        if (t->tree && t->tree->group != proxy->m_collisionFilterGroup) {
            t->tree->tree.remove(t->leaf);
            t->tree = nullptr;
        }
        if (!t->tree) {
            t->tree = &TreeOf(proxy->m_collisionFilterGroup);
            t->leaf = t->tree->tree.insert(box, o);
        } else if (!SameBox(t->leaf->volume, box)) {
            t->tree->tree.update(t->leaf, box);
        }
        t->seen = m_stamp;
    }
    // Objects that left the world since the last sweep.
    for (std::size_t slot = 0; slot < m_targets.size(); ++slot) {
        Target& t = m_targets[slot];
        if (!t.object || t.seen == m_stamp) continue;
        t.tree->tree.remove(t.leaf);
        t = Target{};
        m_freeSlots.push_back(static_cast<int>(slot));
    }
}

btScalar SweptDynamicsWorld::Sweep(btRigidBody& body, const btTransform& from, const btTransform& to) {
    const btBroadphaseProxy& proxy = *body.getBroadphaseProxy();
    NearestOtherHit result(body, from.getOrigin(), to.getOrigin(), *getBroadphase()->getOverlappingPairCache(),
                           *getDispatcher());
    result.m_allowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
    result.m_collisionFilterGroup = proxy.m_collisionFilterGroup;
    result.m_collisionFilterMask = proxy.m_collisionFilterMask;
    const btSphereShape sphere(body.getCcdSweptSphereRadius());

    // The swept box and the ray through it, as the broadphase's own ray test takes them.
    btVector3 lo, hi;
    {
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
        btTransform r = btTransform::getIdentity();
        r.setRotation(from.getRotation());
        sphere.calculateTemporalAabb(r, btVector3(0, 0, 0), angular, 1, lo, hi);
    }
    const btVector3 move = to.getOrigin() - from.getOrigin();
    const btVector3 dir = move.fuzzyZero() ? btVector3(0, 0, 0) : move.normalized();
    btVector3 inverse;
    unsigned int signs[3];
    for (int k = 0; k < 3; ++k) {
        inverse[k] = dir[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[k];
        signs[k] = inverse[k] < 0;
    }
    const btScalar length = dir.dot(move);

    ExactTest test;
    test.shape = &sphere;
    test.from = &from;
    test.to = &to;
    test.result = &result;
    for (const auto& t : m_trees)
        if (t->group & proxy.m_collisionFilterMask)
            t->tree.rayTestInternal(t->tree.m_root, from.getOrigin(), to.getOrigin(), inverse, signs, length, lo, hi,
                                    m_stack, test);
    return result.hasHit() ? result.m_closestHitFraction : 1;
}

// Bullet's integration, with the sweep above in place of the whole world's.
void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    bool synced = false;
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.predictIntegratedTransform(timeStep, predicted);
        const btScalar squareMotion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
        if (getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() &&
            body.getCcdSquareMotionThreshold() < squareMotion && body.getCollisionShape()->isConvex()) {
            if (!synced) {
                SyncTargets();
                synced = true;
            }
            btTransform to = predicted;
            to.setBasis(body.getWorldTransform().getBasis());
            const btScalar fraction = Sweep(body, body.getWorldTransform(), to);
            if (fraction < 1) {
                body.setHitFraction(fraction);
                body.predictIntegratedTransform(timeStep * fraction, predicted);
                body.setHitFraction(0);
            }
        }
        body.proceedToTransform(predicted);
    }
}

}  // namespace engine

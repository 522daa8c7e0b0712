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
        auto* object = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (!result->needsCollision(object->getBroadphaseHandle())) return;
        btCollisionWorld::objectQuerySingle(shape, *from, *to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), *result, 0);
    }
};

}  // namespace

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
    for (const auto& g : m_groups.groups())
        if (g->group & proxy.m_collisionFilterMask)
            g->tree.rayTestInternal(g->tree.m_root, from.getOrigin(), to.getOrigin(), inverse, signs, length, lo, hi,
                                    m_stack, test);
    return result.hasHit() ? result.m_closestHitFraction : 1;
}

// Bullet's integration, with the sweep above in place of the whole world's.
void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.predictIntegratedTransform(timeStep, predicted);
        const btScalar squareMotion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
        if (getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() &&
            body.getCcdSquareMotionThreshold() < squareMotion && body.getCollisionShape()->isConvex()) {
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

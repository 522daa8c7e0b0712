#pragma once
// Bullet's dynamics world as the game steps it. It makes no predictive contacts: those push a fast
// body off what it is about to meet before the two touch, so a grazing missile was turned aside
// with no contact ever reported; continuous detection's swept test alone stops the body at the
// surface, where the next step finds the contact and reports it. And a body's sweep searches only
// the group trees of the collision groups its mask takes in (GroupedBroadphase.h).
#include <btBulletDynamicsCommon.h>

#include "engine/physics/GroupedBroadphase.h"

namespace engine {

class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    SweptDynamicsWorld(btDispatcher* dispatcher, GroupedBroadphase* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), m_groups(*broadphase) {}

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
    void integrateTransforms(btScalar timeStep) override;

private:
    // The earliest fraction of the move from `from` to `to` at which body's swept sphere meets
    // something it collides with; 1 when it meets nothing.
    btScalar Sweep(btRigidBody& body, const btTransform& from, const btTransform& to);

    GroupedBroadphase& m_groups;
    btAlignedObjectArray<const btDbvtNode*> m_stack;
};

}  // namespace engine

#pragma once
// Bullet's dynamics world as the game steps it. It makes no predictive contacts: those push a fast
// body off what it is about to meet before the two touch, so a grazing missile was turned aside
// with no contact ever reported; continuous detection's swept test alone stops the body at the
// surface, where the next step finds the contact and reports it. And a body's sweep searches only
// the collision groups its mask takes in, each in a tree of its own mirroring the broadphase's
// boxes, so that a swarm of projectiles that never meet each other doesn't slow every sweep down.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    // The sweeps read the broadphase's own boxes, hence a tree broadphase.
    SweptDynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
    void integrateTransforms(btScalar timeStep) override;

private:
    struct GroupTree {
        int group = 0;
        btDbvt tree;
    };
    // One collision object's leaf; the object keeps its slot in its third user index.
    struct Target {
        const btCollisionObject* object = nullptr;  // nullptr: a free slot
        GroupTree* tree = nullptr;
        btDbvtNode* leaf = nullptr;
        std::uint64_t seen = 0;
    };

    void SyncTargets();
    GroupTree& TreeOf(int group);
    // The earliest fraction of the move from `from` to `to` at which body's swept sphere meets
    // something it collides with; 1 when it meets nothing.
    btScalar Sweep(btRigidBody& body, const btTransform& from, const btTransform& to);

    std::vector<std::unique_ptr<GroupTree>> m_trees;
    std::vector<Target> m_targets;
    std::vector<int> m_freeSlots;
    std::uint64_t m_stamp = 0;
    btAlignedObjectArray<const btDbvtNode*> m_stack;
};

}  // namespace engine

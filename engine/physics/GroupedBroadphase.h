#pragma once
// Bullet's tree broadphase, with each collision group's boxes mirrored in a tree of their own.
// A moved box looks for new pairs only in the groups its mask takes in, and the dynamics world's
// sweeps search the same trees: a swarm of projectiles that never meet each other costs each of
// them the same whatever their number, however closely they fly.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

class GroupedBroadphase final : public btDbvtBroadphase {
public:
    struct Group {
        int group = 0;
        btDbvt tree;  // leaves hold the btDbvtProxy
    };

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // The trees as the last pair search left the boxes.
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

private:
    struct Mirror {
        btDbvtProxy* proxy = nullptr;
        Group* group = nullptr;
        btDbvtNode* leaf = nullptr;
    };
    Group& GroupOf(int group);
    void Follow(Mirror& mirror);

    std::vector<std::unique_ptr<Group>> m_groups;
    std::vector<Mirror> m_mirrors;  // walked in a fixed order, so that trees and pairs repeat
    std::unordered_map<const btDbvtProxy*, std::size_t> m_index;
};

}  // namespace engine

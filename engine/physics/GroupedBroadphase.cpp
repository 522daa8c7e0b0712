// The grouped broadphase: Bullet's trees for staging, rays and clean-up; the group trees for pairs.
#include "engine/physics/GroupedBroadphase.h"

#include <utility>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {
namespace {

// Keeps a second set of trees beside Bullet's own, one per collision group, so that a moved box is
// tested only against groups its mask accepts. Each proxy has a mirror holding its leaf in its
// group's tree, and Follow brings that leaf up to date after the base class has created, moved or
// restaged the proxy. The base class always acts first, except on destruction, where the mirror
// goes before the proxy does.
bool SameBox(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

// Each leaf met is a pair with the moved proxy, ordered as Bullet orders its own.
struct PairFinder final : btDbvt::ICollide {
    btDbvtBroadphase* broadphase;
    btDbvtProxy* moved;
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other == moved) return;
        btDbvtProxy* a = moved;
        btDbvtProxy* b = other;
        if (a > b) std::swap(a, b);
        broadphase->m_paircache->addOverlappingPair(a, b);
        // Bullet's clean-up uses this count to decide how many cached pairs to recheck, so pairs
        // added here have to be counted as well.
        ++broadphase->m_newpairs;
    }
};

}  // namespace

// Groups are held by pointer, so the Group addresses stored in mirrors survive growth of the
// vector.
GroupedBroadphase::Group& GroupedBroadphase::GroupOf(int group) {
    for (auto& g : m_groups)
        if (g->group == group) return *g;
    m_groups.push_back(std::make_unique<Group>());
    m_groups.back()->group = group;
    return *m_groups.back();
}

void GroupedBroadphase::Follow(Mirror& mirror) {
    const btDbvtProxy& proxy = *mirror.proxy;
    btDbvtVolume box = proxy.leaf->volume;
    // True for a new mirror and for a proxy whose filter group has changed; the latter leaves its
    // old tree first.
    if (!mirror.group || mirror.group->group != proxy.m_collisionFilterGroup) {
        if (mirror.group) mirror.group->tree.remove(mirror.leaf);
        mirror.group = &GroupOf(proxy.m_collisionFilterGroup);
        mirror.leaf = mirror.group->tree.insert(box, mirror.proxy);
    } else if (!SameBox(mirror.leaf->volume, box)) {
        mirror.group->tree.update(mirror.leaf, box);
    }
}

btBroadphaseProxy* GroupedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    btBroadphaseProxy* p = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                         collisionFilterMask, dispatcher);
    auto* proxy = static_cast<btDbvtProxy*>(p);
    m_index[proxy] = m_mirrors.size();
    m_mirrors.push_back(Mirror{proxy});
    Follow(m_mirrors.back());
    return p;
}

void GroupedBroadphase::destroyProxy(btBroadphaseProxy* p, btDispatcher* dispatcher) {
    const auto it = m_index.find(static_cast<btDbvtProxy*>(p));
    if (it != m_index.end()) {
        const std::size_t at = it->second;
        m_index.erase(it);
        m_mirrors[at].group->tree.remove(m_mirrors[at].leaf);
        // The last mirror fills the gap and its index entry is corrected. Removing slot 1 of 5
        // moves slot 4 into 1.
        if (at + 1 != m_mirrors.size()) {
            m_mirrors[at] = m_mirrors.back();
            m_index[m_mirrors[at].proxy] = at;
        }
        m_mirrors.pop_back();
    }
    btDbvtBroadphase::destroyProxy(p, dispatcher);
}

void GroupedBroadphase::setAabb(btBroadphaseProxy* p, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(p);
    const btDbvtNode* before = proxy->leaf;
    // A copy, because the base class may change the leaf's volume in place.
    const btDbvtVolume was = proxy->leaf->volume;
    // Bullet's own move, without its search of every box for new pairs.
    const bool deferred = m_deferedcollide;
    // The deferred flag makes the base class skip its pair search; the caller's setting is put
    // back straight after.
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(p, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = deferred;
    if (proxy->leaf == before && SameBox(proxy->leaf->volume, was)) return;
    Follow(m_mirrors[m_index.at(proxy)]);
    // In deferred mode the base class finds the pairs later, in calculateOverlappingPairs.
    if (deferred) return;
    PairFinder finder;
    finder.broadphase = this;
    finder.moved = proxy;
    // Groups and masks are bits: a mask of 6 searches group 4 but skips group 1.
    for (const auto& g : m_groups)
        if (g->group & proxy->m_collisionFilterMask) g->tree.collideTV(g->tree.m_root, proxy->leaf->volume, finder);
}

void GroupedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    // Resting boxes moved to the static set shrink to their tight bounds there.
    for (Mirror& m : m_mirrors) Follow(m);
}

}  // namespace engine

// Contact events: after a step, touching pairs against the last step's become the callbacks.
#include "engine/physics/PhysicsRecords.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Points nearer than this count as touching, so resting contacts don't flicker in and out.
constexpr float kContactOffset = 0.01f;

}  // namespace

namespace {

// Finds the collider record behind one side of a Bullet manifold. A collider entry is its own
// record. A body entry gives its only solid, or for a compound the one at the contact's child
// index, so solids has to keep the order of the compound's children. A null result makes
// CollectPairs drop the manifold.
ColliderRecord* Resolve(const SimEntry* e, int index) {
    if (!e) return nullptr;
    if (e->kind == SimEntry::Kind::Collider) {
        auto* r = const_cast<ColliderRecord*>(static_cast<const ColliderRecord*>(e));
        return r->collider ? r : nullptr;
    }
    const auto* b = static_cast<const BodyRecord*>(e);
    if (b->solids.empty()) return nullptr;
    if (!b->compound) return b->solids.front();
    if (index < 0 || static_cast<std::size_t>(index) >= b->solids.size()) return nullptr;
    return b->solids[static_cast<std::size_t>(index)];
}

// A collider without a body is never awake, so a pair reports Stay only through its other side. A
// kinematic body in the world always counts as awake, even when Bullet has put it to sleep.
bool Awake(const ColliderRecord* r) {
    return r->body && r->body->inWorld && (r->body->kinematic || r->body->body->isActive());
}

}  // namespace

// Rebuilds current and contacts from Bullet's manifolds. A manifold yields at most one entry, but
// two colliders may own several entries with the same key, which Deliver folds together.
void PhysicsWorld::Impl::CollectPairs() {
    current.clear();
    contacts.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int k = m->getNumContacts();
        if (k == 0) continue;
        const SimEntry* e0 = EntryOf(m->getBody0());
        const SimEntry* e1 = EntryOf(m->getBody1());
        ColliderRecord* c0 = nullptr;
        ColliderRecord* c1 = nullptr;
        bool loIs0 = true;
        const auto begin = static_cast<std::uint32_t>(contacts.size());
        for (int j = 0; j < k; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet keeps points whose shapes are slightly apart. A gap of 0.004 still counts as
            // touching here, one of 0.01 or more does not.
            if (p.getDistance() >= kContactOffset) continue;
            if (!c0) {
                c0 = Resolve(e0, p.m_index0);
                c1 = Resolve(e1, p.m_index1);
                if (!c0 || !c1) break;
                // The lower serial becomes lo whichever way round Bullet stored the bodies, so a
                // pair keeps the same key from step to step.
                loIs0 = c0->serial < c1->serial;
            }
            const glm::vec3 onA = ToGlm(p.getPositionWorldOnA()), onB = ToGlm(p.getPositionWorldOnB());
            const glm::vec3 nB = ToGlm(p.m_normalWorldOnB);  // from B towards A
            // Stored as point on lo, point on hi, normal towards lo. With serials 7 for A and 3
            // for B, lo is B: the points swap and the normal turns round to point from A to B.
            contacts.push_back(loIs0 ? PairContact{onA, onB, nB, p.getDistance()}
                                     : PairContact{onB, onA, -nB, p.getDistance()});
        }
        // With no entry the pair counts as apart, so a touch remembered from the last step ends in
        // Exit.
        if (!c0 || !c1 || contacts.size() == begin) {
            contacts.resize(begin);
            continue;
        }
        ColliderRecord* lo = loIs0 ? c0 : c1;
        ColliderRecord* hi = loIs0 ? c1 : c0;
        PairEntry e{};
        // The flag is inverted: 0 marks a trigger pair, 1 a solid one. One trigger side is enough.
        e.keyTrigger = (lo->boundTrigger || hi->boundTrigger) ? 0 : 1;
        e.loSerial = lo->serial;
        e.hiSerial = hi->serial;
        e.lo = lo;
        e.hi = hi;
        // Kept as an index, not a pointer, because contacts may reallocate while later manifolds
        // add to it.
        e.contactBegin = begin;
        e.contactCount = static_cast<std::uint32_t>(contacts.size()) - begin;
        e.awake = Awake(lo) || Awake(hi);
        current.push_back(e);
    }
    // Deliver walks this list in step with previous, so both need the same order, with equal keys
    // side by side.
    std::sort(current.begin(), current.end(), [](const PairEntry& a, const PairEntry& b) { return a.Before(b); });
}

// By the time events go out the solver has already changed a dynamic body's velocity, hence the
// value saved before the step. A static collider, or one whose body is not in the world, counts as
// still.
glm::vec3 PhysicsWorld::Impl::VelocityOf(const ColliderRecord& r) const {
    if (!r.body || !r.body->inWorld) return glm::vec3(0.0f);
    return r.body->kinematic ? ToGlm(r.body->body->getLinearVelocity()) : r.body->preStepVelocity;
}

namespace {

enum class Phase { Enter, Stay, Exit };

// Finds the receivers again when the components they were found among have changed.
const ContactReceivers& ReceiversOf(ColliderRecord& self) {
    ContactReceivers& rc = self.receivers;
    Object& own = self.collider->gameObject();
    Object* bodyObject = self.body && self.body->rb ? &self.body->rb->gameObject() : nullptr;
    // A body on the collider's own object would otherwise be gathered twice, and its components
    // would hear each event twice.
    if (bodyObject == &own) bodyObject = nullptr;
    const std::uint64_t ownVersion = own.componentsVersion();
    const std::uint64_t bodyVersion = bodyObject ? bodyObject->componentsVersion() : 0;
    // The dynamic_casts below run only when a component version has changed, not for every event.
    if (rc.found && rc.ownVersion == ownVersion && rc.bodyVersion == bodyVersion) return rc;
    rc.found = true;
    rc.ownVersion = ownVersion;
    rc.bodyVersion = bodyVersion;
    rc.entries.clear();
    rc.anyTrigger = rc.anyCollision = false;
    auto gather = [&](const Object& o) {
        for (const auto& c : o.components()) {
            ContactReceivers::Entry e{c.get(),
                                      dynamic_cast<ITriggerEnterHandler*>(c.get()),
                                      dynamic_cast<ITriggerStayHandler*>(c.get()),
                                      dynamic_cast<ITriggerExitHandler*>(c.get()),
                                      dynamic_cast<ICollisionEnterHandler*>(c.get()),
                                      dynamic_cast<ICollisionStayHandler*>(c.get()),
                                      dynamic_cast<ICollisionExitHandler*>(c.get())};
            const bool trigger = e.triggerEnter || e.triggerStay || e.triggerExit;
            const bool collision = e.collisionEnter || e.collisionStay || e.collisionExit;
            // Disabled components are kept, since callbacks reach them too.
            if (!trigger && !collision) continue;
            rc.anyTrigger = rc.anyTrigger || trigger;
            rc.anyCollision = rc.anyCollision || collision;
            rc.entries.push_back(e);
        }
    };
    gather(own);
    if (bodyObject) gather(*bodyObject);
    return rc;
}

// A component added by a callback waits for the next side told; one destroyed by it is told no more.
void SendTrigger(const ContactReceivers& rc, Collider& other, Phase phase) {
    for (const ContactReceivers::Entry& e : rc.entries) {
        if (!e.component->IsAlive()) continue;
        switch (phase) {
            case Phase::Enter: if (e.triggerEnter) e.triggerEnter->OnTriggerEnter(other); break;
            case Phase::Stay: if (e.triggerStay) e.triggerStay->OnTriggerStay(other); break;
            case Phase::Exit: if (e.triggerExit) e.triggerExit->OnTriggerExit(other); break;
        }
    }
}

// The receivers share one Collision and are told in gathering order: the collider's own object
// first, then the body's.
void SendCollision(const ContactReceivers& rc, const Collision& collision, Phase phase) {
    for (const ContactReceivers::Entry& e : rc.entries) {
        if (!e.component->IsAlive()) continue;
        switch (phase) {
            case Phase::Enter: if (e.collisionEnter) e.collisionEnter->OnCollisionEnter(collision); break;
            case Phase::Stay: if (e.collisionStay) e.collisionStay->OnCollisionStay(collision); break;
            case Phase::Exit: if (e.collisionExit) e.collisionExit->OnCollisionExit(collision); break;
        }
    }
}

}  // namespace

// Merges the sorted lists previous and current. A key only in current is an Enter, one in both a
// Stay, one only in previous an Exit. With previous A, B and current B, C the calls are Exit A,
// Stay B, Enter C.
void PhysicsWorld::Impl::Deliver() {
    // Tells one side of a pair; `range` lists the pair's entries in `current` (none on exit).
    auto tell = [&](ColliderRecord& self, ColliderRecord& other, bool selfIsLo, const PairEntry* first,
                    const PairEntry* last, bool trigger, Phase phase) {
        // Checked anew for each side, because a callback just made may have taken either collider
        // out of the simulation.
        if (!Live(&self) || !Live(&other)) return;
        const ContactReceivers& receivers = ReceiversOf(self);
        if (trigger) {
            if (receivers.anyTrigger) SendTrigger(receivers, *other.collider, phase);
            return;
        }
        if (!receivers.anyCollision) return;
        // One object is refilled for each side told, which saves allocating contacts again and is
        // why receivers must not keep it.
        Collision& c = scratch;
        c.collider = other.collider;
        c.gameObject = &other.collider->gameObject();
        c.transform = &c.gameObject->transform();
        c.root = &c.transform->root().gameObject();
        c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
        c.contacts.clear();
        // On exit first is null, so the contacts stay empty.
        for (const PairEntry* e = first; e && e != last; ++e)
            for (std::uint32_t i = 0; i < e->contactCount; ++i) {
                const PairContact& pc = contacts[e->contactBegin + i];
                // The receiver gets the point on the other collider and a normal towards itself:
                // lo takes the stored normal as it is, hi takes it negated.
                c.contacts.push_back(selfIsLo ? ContactPoint{pc.pointOnHi, pc.normalTowardsLo, pc.separation}
                                              : ContactPoint{pc.pointOnLo, -pc.normalTowardsLo, pc.separation});
            }
        SendCollision(receivers, c, phase);
    };
    auto tellBoth = [&](const PairEntry& e, const PairEntry* first, const PairEntry* last, Phase phase) {
        const bool trigger = e.keyTrigger == 0;
        tell(*e.lo, *e.hi, true, first, last, trigger, phase);
        tell(*e.hi, *e.lo, false, first, last, trigger, phase);
    };

    std::vector<PairEntry> next;
    next.reserve(current.size());
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        const bool haveCur = j < current.size(), havePrev = i < previous.size();
        if (haveCur && (!havePrev || current[j].Before(previous[i]) || current[j].SameKey(previous[i]))) {
            const bool stay = havePrev && current[j].SameKey(previous[i]);
            std::size_t end = j + 1;
            bool awake = current[j].awake;
            // Folds every entry of the same key into one event with all their contacts; one awake
            // entry is enough for a Stay.
            for (; end < current.size() && current[end].SameKey(current[j]); ++end) awake = awake || current[end].awake;
            // Remembered even when the pair sleeps and nothing is sent, otherwise it would report
            // Exit and Enter again without having parted. One entry is kept per key, so stepping i
            // once below consumes the match.
            next.push_back(current[j]);
            if (!stay) tellBoth(current[j], &current[j], current.data() + end, Phase::Enter);
            else if (awake) tellBoth(current[j], &current[j], current.data() + end, Phase::Stay);
            if (stay) ++i;
            j = end;
        } else {
            const PairEntry& e = previous[i++];
            tellBoth(e, nullptr, nullptr, Phase::Exit);
        }
    }
    previous.swap(next);
}

}  // namespace engine

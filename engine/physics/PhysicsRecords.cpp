// The simulation's records: made as a collider or body joins, dropped at the step after it leaves.
#include "engine/physics/PhysicsRecords.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimulationLink.h"

namespace engine {
namespace {

constexpr float kSleepLinear = 0.1f;   // m/s, below which a body may fall asleep
constexpr float kSleepAngular = 0.1f;  // rad/s

// Keeps the vector sorted by serial. A component that leaves and returns keeps its serial, so 3
// goes back between 2 and 4. If its old record hasn't been dropped yet, upper_bound puts the new
// one right after it.
template <class Vec, class Rec>
void InsertBySerial(Vec& v, std::unique_ptr<Rec> r) {
    const auto at = std::upper_bound(v.begin(), v.end(), r->serial,
                                     [](std::uint64_t s, const std::unique_ptr<Rec>& x) { return s < x->serial; });
    v.insert(at, std::move(r));
}

}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(w) {
    // All bits set: every layer collides with every other and with itself.
    matrix.fill(~0u);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setForceUpdateAllAabbs(false);  // resting statics keep their boxes; moved ones are updated
}

// Objects must leave the Bullet world first, because the record vectors are destroyed before
// dynamics is. The components outlive their records, so their pointers are cleared, and bodies get
// their last velocities back for a later simulation to start from.
PhysicsWorld::Impl::~Impl() {
    for (auto& r : colliders) {
        if (r->inWorld) dynamics.removeCollisionObject(r->object.get());
        if (r->collider) r->collider->m_record = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
        if (b->rb) {
            b->rb->m_velocity = ToGlm(b->body->getLinearVelocity());
            b->rb->m_angularVelocity = ToGlm(b->body->getAngularVelocity());
            b->rb->m_record = nullptr;
        }
    }
}

// The layer must already lie in 0 to 31, as LayerOf ensures; layer 3 gives group 8.
int PhysicsWorld::Impl::GroupOf(int layer) const { return static_cast<int>(1u << layer); }
int PhysicsWorld::Impl::MaskOf(int layer) const { return static_cast<int>(matrix[layer]); }

// Falls back to layer 0 for a layer the matrix has no row for. The caller's flag limits the error
// to one line, and without a record nothing is logged.
int PhysicsWorld::Impl::LayerOf(const Object& o, bool& warned, const ColliderRecord* r) {
    const int layer = o.layer();
    if (layer >= 0 && layer < kMaxLayers) return layer;
    if (!warned && r && r->collider) {
        warned = true;
        Log::Error(r->collider->Describe() + ": layer " + std::to_string(layer) +
                   " is beyond the 32 the collision matrix has; it collides as layer 0");
    }
    return 0;
}

int PhysicsWorld::Impl::LayerOf(ColliderRecord& r) { return LayerOf(r.collider->gameObject(), r.layerWarned, &r); }

// Only creates the record; no Bullet object is made yet, and needsBind marks that work as
// outstanding. Adding a registered collider again does nothing.
void PhysicsWorld::Impl::AddCollider(Collider& c) {
    if (c.m_record) return;
    // Serials start at 1, so 0 means none was given yet.
    if (!c.m_serial) c.m_serial = nextSerial++;
    auto r = std::make_unique<ColliderRecord>();
    r->sim = this;
    r->collider = &c;
    r->serial = c.m_serial;
    r->needsBind = true;
    c.m_record = r.get();
    InsertBySerial(colliders, std::move(r));
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    if (rb.m_record) return;
    if (!rb.m_serial) rb.m_serial = nextSerial++;
    auto b = std::make_unique<BodyRecord>();
    b->sim = this;
    b->rb = &rb;
    b->serial = rb.m_serial;
    b->owner = b.get();
    // Bullet treats mass 0 as immovable by forces, which suits a kinematic body. The empty shape
    // stands in until a shape is built from the solid colliders.
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0 : rb.mass(), nullptr, &b->emptyShape);
    b->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b->body;
    // EntryOf casts the void pointer straight to SimEntry, so exactly that base pointer must be
    // stored.
    body.setUserPointer(static_cast<SimEntry*>(b.get()));
    const glm::vec3 p = rb.transform().position();
    const glm::quat q = rb.transform().rotation();
    const btTransform t(ToBt(q), ToBt(p));
    body.setWorldTransform(t);
    // Bullet keeps a separate pose for interpolation; both start at the transform's pose.
    body.setInterpolationWorldTransform(t);
    body.setLinearVelocity(ToBt(rb.m_velocity));
    body.setAngularVelocity(ToBt(rb.m_angularVelocity));
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    b->writtenPosition = p;
    b->writtenRotation = q;
    rb.m_record = b.get();
    RefreshDamping(*b);
    RefreshConstraints(*b);
    ApplyGravity(*b, dynamics.getGravity());
    bindingsDirty = true;  // colliders on it and below it now belong to it
    InsertBySerial(bodies, std::move(b));
}

void PhysicsWorld::Impl::TakeOutStandalone(ColliderRecord& r) {
    if (!r.inWorld) return;
    dynamics.removeCollisionObject(r.object.get());
    r.inWorld = false;
}

void PhysicsWorld::Impl::TakeOutBody(BodyRecord& b) {
    if (!b.inWorld) return;
    dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Detaches the collider at once but leaves the record allocated, since pairs of the last step may
// still point to it. A null collider marks it for DropLeftRecords and makes a second call
// harmless.
void PhysicsWorld::Impl::RemoveCollider(ColliderRecord& r) {
    if (!r.collider) return;
    r.collider->m_record = nullptr;
    r.collider = nullptr;
    if (r.body && !r.boundTrigger) {
        BodyRecord& b = *r.body;
        b.solids.erase(std::remove(b.solids.begin(), b.solids.end(), &r), b.solids.end());
        TakeOutBody(b);  // its compound still points at this shape until it is rebuilt
        b.dirty = true;
    }
    TakeOutStandalone(r);
    r.body = nullptr;
    anyLeft = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyRecord& b) {
    if (!b.rb) return;
    // Velocities are saved while rb is still set, so the component answers with them and can bring
    // them into its next simulation.
    b.rb->m_velocity = ToGlm(b.body->getLinearVelocity());
    b.rb->m_angularVelocity = ToGlm(b.body->getAngularVelocity());
    b.rb->m_record = nullptr;
    b.rb = nullptr;
    TakeOutBody(b);
    for (auto& r : colliders) {
        if (r->body != &b) continue;
        TakeOutStandalone(*r);
        r->body = nullptr;
        // The receivers included components of the body's object, so they have to be looked up
        // again.
        r->receivers.found = false;
        r->owner = nullptr;
        r->needsBind = true;
        // An attached trigger has its own Bullet object, just taken out above, and needs adding
        // again. A solid was only a part of the body's shape.
        r->needsAdd = r->boundTrigger;
    }
    b.solids.clear();
    anyLeft = true;
}

void PhysicsWorld::Impl::DropLeftRecords() {
    if (!anyLeft) return;
    anyLeft = false;
    auto gone = [](const PairEntry& p) { return !p.lo->collider || !p.hi->collider; };
    // Pairs go first: the test reads both records, which the next statement may free. Erasing them
    // here also means no exit callback can come from them.
    previous.erase(std::remove_if(previous.begin(), previous.end(), gone), previous.end());
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](const auto& r) { return !r->collider; }),
                    colliders.end());
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const auto& b) { return !b->rb; }), bodies.end());
}

}  // namespace engine

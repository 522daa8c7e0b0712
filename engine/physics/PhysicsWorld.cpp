#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactInterfaces.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimulationLink.h"

namespace engine {

// The records that tie components to Bullet objects, and the simulation's state. Bullet is seen
// by this file alone (and by Collider.cpp, for a closest point on a hull).


inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

std::unique_ptr<btCollisionShape> MakeBulletShape(const ScaledShape& shape);
inline btTransform ToBt(const ColliderPose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

// What the pair filter needs to know about one Bullet object; its user pointer points here.
struct SimEntry {
    enum class Kind : std::uint8_t { Collider, Body } kind;
    const BodyRecord* owner = nullptr;  // the body it moves with; nullptr: static
    bool dynamic = false;               // the solid shape of a dynamic body
    bool trigger = false;
    bool empty = false;                 // a body with no solid collider: it meets nothing
    explicit SimEntry(Kind k) : kind(k) {}
};

// The components of one side of a pair that answer contact callbacks: those of its collider's
// object, then those of its body's object when that is another one, each in component order.
// Found once, and again only when a component joins or leaves either object or the collider
// changes bodies; the pointers stay valid that long, since components are freed only by the world.
struct ContactReceivers {
    struct Entry {
        Component* component = nullptr;
        ITriggerEnterHandler* triggerEnter = nullptr;
        ITriggerStayHandler* triggerStay = nullptr;
        ITriggerExitHandler* triggerExit = nullptr;
        ICollisionEnterHandler* collisionEnter = nullptr;
        ICollisionStayHandler* collisionStay = nullptr;
        ICollisionExitHandler* collisionExit = nullptr;
    };
    std::vector<Entry> entries;
    std::uint64_t ownVersion = 0, bodyVersion = 0;
    bool found = false;
    bool anyTrigger = false, anyCollision = false;  // some entry answers a trigger / a collision
};

// A registered collider. A trigger, or any collider without a body, is its own Bullet object; a
// solid collider of a body is a part of that body's shape.
struct ColliderRecord : SimEntry {
    ColliderRecord() : SimEntry(Kind::Collider) {}
    PhysicsWorld::Impl* sim = nullptr;
    Collider* collider = nullptr;  // nullptr once it has left; the record goes at the next step
    std::uint64_t serial = 0;
    BodyRecord* body = nullptr;     // bound body (solid part or attached trigger)
    Transform* boundParent = nullptr;
    bool needsBind = true;
    std::uint32_t version = ~0u;
    bool boundTrigger = false;
    glm::vec3 scale{1.0f};
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<glm::vec3> hullPoints;     // scaled, for queries on a hull
    std::unique_ptr<btCollisionObject> object;  // standalone only
    bool inWorld = false;                  // standalone object added to the Bullet world
    bool needsAdd = false;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1, 0, 0, 0};
    bool layerWarned = false;
    ContactReceivers receivers;
};

struct BodyRecord : SimEntry {
    BodyRecord() : SimEntry(Kind::Body) {}
    PhysicsWorld::Impl* sim = nullptr;
    Rigidbody* rb = nullptr;  // nullptr once it has left
    std::uint64_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape emptyShape;
    std::vector<ColliderRecord*> solids;  // registration order; child i of the compound
    std::vector<btTransform> locals;      // each solid's pose in the body's frame, as built
    bool foreignParts = false;            // some solid sits on another object than the body
    std::uint32_t version = ~0u;
    int layer = 0;
    bool kinematic = false;
    bool inWorld = false;
    bool dirty = true;  // shape, mass or flags to rebuild before the next step
    bool built = false;
    glm::vec3 writtenPosition{0.0f};  // the pose last written to (or read from) the transform
    glm::quat writtenRotation{1, 0, 0, 0};
    std::optional<glm::vec3> movePosition;
    glm::vec3 preStepVelocity{0.0f};
    btVector3 pendingTorqueImpulse{0, 0, 0};
    bool layerWarned = false;
};

// One touching pair found after a step. lo is the earlier registered collider.
struct PairEntry {
    std::uint64_t keyTrigger;  // 0 for trigger pairs, so that they come first
    std::uint64_t loSerial, hiSerial;
    ColliderRecord* lo;
    ColliderRecord* hi;
    std::uint32_t contactBegin = 0, contactCount = 0;  // in Impl::contacts
    bool awake = true;
    bool Before(const PairEntry& o) const {
        if (keyTrigger != o.keyTrigger) return keyTrigger < o.keyTrigger;
        if (loSerial != o.loSerial) return loSerial < o.loSerial;
        return hiSerial < o.hiSerial;
    }
    bool SameKey(const PairEntry& o) const {
        return keyTrigger == o.keyTrigger && loSerial == o.loSerial && hiSerial == o.hiSerial;
    }
};

// A contact seen from lo: point on hi's surface, normal from hi towards lo.
struct PairContact {
    glm::vec3 pointOnLo, pointOnHi, normalTowardsLo;
    float separation;
};

// Layer bits and pair rules for Bullet's broadphase.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    World& world;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::array<std::uint32_t, kMaxLayers> matrix;
    bool matrixChanged = false;
    std::uint64_t nextSerial = 1;
    bool bindingsDirty = false;
    bool anyLeft = false;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;  // by serial
    std::vector<std::unique_ptr<BodyRecord>> bodies;         // by serial

    std::vector<PairEntry> previous, current;
    std::vector<PairContact> contacts;
    Collision scratch;  // reused for every collision callback

    void AddCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveCollider(ColliderRecord& r);
    void RemoveBody(BodyRecord& r);

    void Sync();
    void Bind(ColliderRecord& r);
    void Unbind(ColliderRecord& r);
    void RefreshShape(ColliderRecord& r);
    void RebuildBody(BodyRecord& b);
    void AddStandalone(ColliderRecord& r);
    void TakeOutStandalone(ColliderRecord& r);
    void TakeOutBody(BodyRecord& b);
    void SyncPoses();
    void WriteBack();
    void CollectPairs();
    void Deliver();
    void DropLeftRecords();
    int GroupOf(int layer) const;
    int MaskOf(int layer) const;
    int LayerOf(ColliderRecord& r);
    int LayerOf(const Object& o, bool& warned, const ColliderRecord* r);
    bool PartsMoved(const BodyRecord& b) const;
    glm::vec3 VelocityOf(const ColliderRecord& r) const;
};

namespace {

// Points nearer than this count as touching, so resting contacts don't flicker in and out.
constexpr float kContactOffset = 0.01f;
constexpr float kSleepLinear = 0.1f;   // m/s, below which a body may fall asleep
constexpr float kSleepAngular = 0.1f;  // rad/s
constexpr float kRayLimit = 1e6f;      // an unlimited ray still needs an end for the cast
constexpr float kHullMargin = 0.01f;   // hulls grow by their margin: keep it thin

const SimEntry* EntryOf(const btCollisionObject* o) { return static_cast<const SimEntry*>(o->getUserPointer()); }

bool Live(const ColliderRecord* r) { return r && r->collider && r->collider->IsAlive(); }

bool SamePose(const ColliderPose& p, const glm::vec3& pos, const glm::quat& rot) {
    return p.position == pos && p.rotation == rot;
}

// Designers set drag as "velocity shrinks by drag * dt each step"; Bullet's
// damping d shrinks it by (1 - d)^dt. This is the d that gives the same factor at the fixed step.
float DampingFor(float drag) {
    const double dt = Time::kFixedDeltaTime;
    const double keep = std::max(0.0, 1.0 - drag * dt);
    return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

template <class Vec, class Rec>
void InsertBySerial(Vec& v, std::unique_ptr<Rec> r) {
    const auto at = std::upper_bound(v.begin(), v.end(), r->serial,
                                     [](std::uint64_t s, const std::unique_ptr<Rec>& x) { return s < x->serial; });
    v.insert(at, std::move(r));
}

// Ray against an axis-aligned box: false when the segment [0, maxT] misses it.
bool RayHitsBox(const glm::vec3& o, const glm::vec3& d, float maxT, const Bounds& b) {
    float t0 = 0, t1 = maxT;
    const glm::vec3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 3; ++i) {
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

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const SimEntry* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const SimEntry* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    if (a->empty || b->empty) return false;
    if (a->owner && a->owner == b->owner) return false;  // parts of one body never meet
    if (a->trigger || b->trigger) return a->owner || b->owner;
    return a->dynamic || b->dynamic;
}

void RefreshDamping(BodyRecord& b) {
    b.body->setDamping(DampingFor(b.rb->drag()), DampingFor(b.rb->angularDrag()));
}

static void ApplyGravity(BodyRecord& b, const btVector3& worldGravity) {
    btRigidBody& body = *b.body;
    if (b.rb->useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(worldGravity);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void RefreshConstraints(BodyRecord& b) {
    const RigidbodyConstraints c = b.rb->constraints();
    auto free = [&](RigidbodyConstraints bit) { return HasAny(c, bit) ? 0.0f : 1.0f; };
    const btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                           free(RigidbodyConstraints::FreezePositionZ));
    const btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                            free(RigidbodyConstraints::FreezeRotationZ));
    btRigidBody& body = *b.body;
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // Bullet only filters what its solver adds; a velocity set from outside is cut here.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

void RefreshGravity(BodyRecord& b) {
    ApplyGravity(b, b.sim->dynamics.getGravity());
    b.body->activate(true);
}

void LeaveSimulation(ColliderRecord& r) { r.sim->RemoveCollider(r); }
void LeaveSimulation(BodyRecord& b) { b.sim->RemoveBody(b); }

glm::vec3 LinearVelocity(const BodyRecord& b) { return ToGlm(b.body->getLinearVelocity()); }

void SetLinearVelocity(BodyRecord& b, const glm::vec3& v) {
    b.body->setLinearVelocity(ToBt(v));
    RefreshConstraints(b);
    b.body->activate(true);
}

glm::vec3 AngularVelocity(const BodyRecord& b) { return ToGlm(b.body->getAngularVelocity()); }

void SetAngularVelocity(BodyRecord& b, const glm::vec3& w) {
    b.body->setAngularVelocity(ToBt(w));
    RefreshConstraints(b);
    b.body->activate(true);
}

bool SimulatedPose(const BodyRecord& b, glm::vec3& position, glm::quat& rotation) {
    if (!b.inWorld) return false;
    const btTransform& t = b.body->getWorldTransform();
    position = b.movePosition.value_or(ToGlm(t.getOrigin()));
    rotation = ToGlm(t.getRotation());
    return true;
}

void Push(BodyRecord& b, const glm::vec3& force, ForceMode mode) {
    btRigidBody& body = *b.body;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * b.rb->mass())); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force) * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void Twist(BodyRecord& b, const glm::vec3& torque, ForceMode mode) {
    btRigidBody& body = *b.body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Acceleration: {  // the torque that gives this angular acceleration
            const btVector3 inv = body.getInvInertiaDiagLocal();
            const btVector3 inertia(inv.x() ? 1 / inv.x() : 0, inv.y() ? 1 / inv.y() : 0, inv.z() ? 1 / inv.z() : 0);
            const btMatrix3x3& r = body.getWorldTransform().getBasis();
            body.applyTorque(r * (inertia * (r.transpose() * t)));
            break;
        }
        case ForceMode::Impulse:
            if (b.built) body.applyTorqueImpulse(t);
            else b.pendingTorqueImpulse += t;  // the inertia isn't known before the shape is
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void MoveTo(BodyRecord& b, const glm::vec3& position) { b.movePosition = position; }

void Sleep(BodyRecord& b) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->setActivationState(ISLAND_SLEEPING);
}

void Wake(BodyRecord& b) { b.body->activate(true); }

bool IsAsleep(const BodyRecord& b) { return b.body->getActivationState() == ISLAND_SLEEPING; }

std::unique_ptr<btCollisionShape> MakeBulletShape(const ScaledShape& s) {
    switch (s.kind) {
        case ColliderShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            box->setMargin(std::min(0.04f, smallest * 0.5f));  // the margin lies inside a box
            return box;
        }
        case ColliderShapeKind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShapeKind::Capsule:
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, s.halfSegment * 2);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, s.halfSegment * 2);
            return std::make_unique<btCapsuleShape>(s.radius, s.halfSegment * 2);
        case ColliderShapeKind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const glm::vec3& p : s.points) hull->addPoint(ToBt(p), false);
            hull->recalcLocalAabb();
            hull->setMargin(kHullMargin);
            return hull;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(World& w) : world(w) {
    matrix.fill(~0u);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setForceUpdateAllAabbs(false);  // resting statics keep their boxes; moved ones are updated
}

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

int PhysicsWorld::Impl::GroupOf(int layer) const { return static_cast<int>(1u << layer); }
int PhysicsWorld::Impl::MaskOf(int layer) const { return static_cast<int>(matrix[layer]); }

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

namespace {

// The pose each solid has in its body's frame, as the transforms stand now.
std::vector<btTransform> PartPoses(const BodyRecord& b) {
    const Transform& t = b.rb->transform();
    const glm::vec3 pos = t.position();
    const glm::quat inv = glm::inverse(t.rotation());
    std::vector<btTransform> out;
    out.reserve(b.solids.size());
    for (const ColliderRecord* s : b.solids) {
        const ColliderPose p = PoseOf(*s->collider, s->collider->Shape());
        out.emplace_back(ToBt(inv * p.rotation), ToBt(inv * (p.position - pos)));
    }
    return out;
}

}  // namespace

bool PhysicsWorld::Impl::PartsMoved(const BodyRecord& b) const {
    const std::vector<btTransform> now = PartPoses(b);
    if (now.size() != b.locals.size()) return true;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if ((now[i].getOrigin() - b.locals[i].getOrigin()).length2() > 1e-10f) return true;
        if (std::abs(now[i].getRotation().dot(b.locals[i].getRotation())) < 1.0f - 1e-6f) return true;
    }
    return false;
}

void PhysicsWorld::Impl::AddCollider(Collider& c) {
    if (c.m_record) return;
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
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0 : rb.mass(), nullptr, &b->emptyShape);
    b->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b->body;
    body.setUserPointer(static_cast<SimEntry*>(b.get()));
    const glm::vec3 p = rb.transform().position();
    const glm::quat q = rb.transform().rotation();
    const btTransform t(ToBt(q), ToBt(p));
    body.setWorldTransform(t);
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
    b.rb->m_velocity = ToGlm(b.body->getLinearVelocity());
    b.rb->m_angularVelocity = ToGlm(b.body->getAngularVelocity());
    b.rb->m_record = nullptr;
    b.rb = nullptr;
    TakeOutBody(b);
    for (auto& r : colliders) {
        if (r->body != &b) continue;
        TakeOutStandalone(*r);
        r->body = nullptr;
        r->receivers.found = false;
        r->owner = nullptr;
        r->needsBind = true;
        r->needsAdd = r->boundTrigger;
    }
    b.solids.clear();
    anyLeft = true;
}

void PhysicsWorld::Impl::DropLeftRecords() {
    if (!anyLeft) return;
    anyLeft = false;
    auto gone = [](const PairEntry& p) { return !p.lo->collider || !p.hi->collider; };
    previous.erase(std::remove_if(previous.begin(), previous.end(), gone), previous.end());
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](const auto& r) { return !r->collider; }),
                    colliders.end());
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const auto& b) { return !b->rb; }), bodies.end());
}

void PhysicsWorld::Impl::Bind(ColliderRecord& r) {
    Collider& c = *r.collider;
    Rigidbody* rb = c.attachedRigidbody();
    BodyRecord* nb = rb ? rb->m_record : nullptr;
    const bool trigger = c.isTrigger();
    r.needsBind = false;
    r.boundParent = c.transform().parent();
    if (nb == r.body && trigger == r.boundTrigger && (nb || r.inWorld || r.needsAdd)) return;
    // Leave the old place.
    if (r.body && !r.boundTrigger) {
        BodyRecord& old = *r.body;
        old.solids.erase(std::remove(old.solids.begin(), old.solids.end(), &r), old.solids.end());
        TakeOutBody(old);
        old.dirty = true;
    }
    TakeOutStandalone(r);
    // Take the new one.
    r.body = nb;
    r.receivers.found = false;
    r.boundTrigger = trigger;
    r.owner = nb;
    r.trigger = trigger;
    r.dynamic = false;
    if (nb && !trigger) {
        const auto at = std::upper_bound(nb->solids.begin(), nb->solids.end(), r.serial,
                                         [](std::uint64_t s, const ColliderRecord* x) { return s < x->serial; });
        nb->solids.insert(at, &r);
        TakeOutBody(*nb);
        nb->dirty = true;
        r.object.reset();
        r.needsAdd = false;
    } else {
        r.needsAdd = true;
    }
}

void PhysicsWorld::Impl::RefreshShape(ColliderRecord& r) {
    const Collider& c = *r.collider;
    r.version = c.m_version;
    r.scale = c.transform().lossyScale();
    const ScaledShape s = ScaleShape(c.Shape(), r.scale);
    auto shape = MakeBulletShape(s);
    if (r.body && !r.boundTrigger) {
        TakeOutBody(*r.body);  // before the old shape goes
        r.body->dirty = true;
    } else {
        TakeOutStandalone(r);
        r.needsAdd = true;
    }
    r.shape = std::move(shape);
}

void PhysicsWorld::Impl::AddStandalone(ColliderRecord& r) {
    TakeOutStandalone(r);
    if (!r.object) r.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.shape.get());
    o.setUserPointer(static_cast<SimEntry*>(&r));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.boundTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // A trigger stays awake so that it sees sleeping bodies; a static solid sleeps, so that
    // resting bodies don't keep testing against it.
    o.forceActivationState(r.boundTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const ColliderPose pose = PoseOf(*r.collider, r.collider->Shape());
    o.setWorldTransform(ToBt(pose));
    o.setInterpolationWorldTransform(ToBt(pose));
    r.lastPosition = pose.position;
    r.lastRotation = pose.rotation;
    r.layer = LayerOf(r);
    dynamics.addCollisionObject(&o, GroupOf(r.layer), MaskOf(r.layer));
    r.inWorld = true;
    r.needsAdd = false;
}

void PhysicsWorld::Impl::RebuildBody(BodyRecord& b) {
    TakeOutBody(b);
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const Transform& t = rb.transform();
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();

    btCollisionShape* shape = &b.emptyShape;
    b.compound.reset();
    b.empty = b.solids.empty();
    b.locals = b.empty ? std::vector<btTransform>{} : PartPoses(b);
    b.foreignParts = false;
    for (const ColliderRecord* s : b.solids) b.foreignParts = b.foreignParts || &s->collider->gameObject() != &rb.gameObject();
    if (!b.empty) {
        const btTransform& first = b.locals.front();
        const bool identity = first.getOrigin().length2() < 1e-12f && std::abs(first.getRotation().getW()) > 1.0f - 1e-6f;
        if (b.solids.size() == 1 && identity) {
            shape = b.solids.front()->shape.get();
        } else {
            b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
            for (std::size_t i = 0; i < b.solids.size(); ++i) b.compound->addChildShape(b.locals[i], b.solids[i]->shape.get());
            shape = b.compound.get();
        }
    }
    body.setCollisionShape(shape);

    const bool wasKinematic = b.built && b.kinematic;
    b.kinematic = rb.isKinematic();
    b.dynamic = !b.kinematic;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (!b.empty) shape->calculateLocalInertia(rb.mass(), inertia);
        body.setMassProps(rb.mass(), inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (wasKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    RefreshDamping(b);
    RefreshConstraints(b);

    if (rb.collisionDetectionMode() != CollisionDetectionMode::Discrete && !b.empty) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        body.setCcdMotionThreshold(0);
    }

    if (!b.built) {
        const btTransform wt(ToBt(rot), ToBt(pos));
        body.setWorldTransform(wt);
        body.setInterpolationWorldTransform(wt);
        b.writtenPosition = pos;
        b.writtenRotation = rot;
    }
    b.layer = b.empty ? LayerOf(rb.gameObject(), b.layerWarned, nullptr) : LayerOf(*b.solids.front());
    dynamics.addRigidBody(&body, GroupOf(b.layer), MaskOf(b.layer));
    ApplyGravity(b, dynamics.getGravity());  // after adding: adding sets the world's gravity
    b.inWorld = true;
    b.built = true;
    b.dirty = false;
    b.version = rb.m_version;
    if (!b.pendingTorqueImpulse.isZero()) {
        body.applyTorqueImpulse(b.pendingTorqueImpulse);
        b.pendingTorqueImpulse.setZero();
    }
}

void PhysicsWorld::Impl::Sync() {
    // Components destroyed since the last step leave now, before their disable callbacks come.
    for (auto& b : bodies)
        if (b->rb && !b->rb->isActiveAndEnabled()) RemoveBody(*b);
    for (auto& r : colliders)
        if (r->collider && !r->collider->isActiveAndEnabled()) RemoveCollider(*r);

    if (matrixChanged) {
        matrixChanged = false;
        for (auto& r : colliders)
            if (r->inWorld) r->needsAdd = true;
        for (auto& b : bodies) b->dirty = true;
    }

    for (auto& rp : colliders) {
        ColliderRecord& r = *rp;
        if (!r.collider) continue;
        const Collider& c = *r.collider;
        if (bindingsDirty || r.needsBind || r.boundTrigger != c.isTrigger() || r.boundParent != c.transform().parent())
            Bind(r);
        if (r.version != c.m_version || r.scale != c.transform().lossyScale() || !r.shape) RefreshShape(r);
        if (!r.body || r.boundTrigger) {
            if (r.inWorld && LayerOf(r) != r.layer) r.needsAdd = true;
        }
    }
    bindingsDirty = false;

    // Shapes of removed colliders may only go once no body or object refers to them.
    DropLeftRecords();

    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        Rigidbody& rb = *b.rb;
        if (b.version != rb.m_version) b.dirty = true;
        if (!b.dirty) {
            const int layer = b.empty ? LayerOf(rb.gameObject(), b.layerWarned, nullptr) : LayerOf(*b.solids.front());
            if (layer != b.layer) b.dirty = true;
        }
        if (!b.dirty && b.foreignParts && PartsMoved(b)) b.dirty = true;  // a part moved against the body
        if (b.dirty || !b.inWorld) RebuildBody(b);
    }
    for (auto& r : colliders)
        if (r->collider && r->needsAdd) AddStandalone(*r);
    SyncPoses();
}

void PhysicsWorld::Impl::SyncPoses() {
    for (auto& rp : colliders) {
        ColliderRecord& r = *rp;
        if (!r.inWorld) continue;
        const ColliderPose pose = PoseOf(*r.collider, r.collider->Shape());
        if (SamePose(pose, r.lastPosition, r.lastRotation)) continue;
        r.object->setWorldTransform(ToBt(pose));
        if (!r.object->isActive()) dynamics.updateSingleAabb(r.object.get());
        r.lastPosition = pose.position;
        r.lastRotation = pose.rotation;
    }
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        const Transform& t = b.rb->transform();
        if (b.kinematic) {
            // Bullet takes the kinematic velocity from the move between two steps.
            body.setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(b.movePosition.value_or(t.position()))));
        } else {
            const glm::vec3 p = b.movePosition.value_or(t.position());
            const glm::quat q = t.rotation();
            if (b.movePosition || p != b.writtenPosition || q != b.writtenRotation) {
                const btTransform wt(ToBt(q), ToBt(p));
                body.setWorldTransform(wt);
                body.setInterpolationWorldTransform(wt);
                body.activate(true);
                b.movePosition.reset();
                b.writtenPosition = p;
                b.writtenRotation = q;
            }
            if (b.rb->constraints() != RigidbodyConstraints::None) {
                body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
                body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
            }
        }
        b.preStepVelocity = ToGlm(body.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        Transform& t = b.rb->transform();
        if (b.kinematic) {
            if (b.movePosition) {
                t.SetPosition(*b.movePosition);
                b.movePosition.reset();
            }
            continue;
        }
        const btRigidBody& body = *b.body;
        if (!body.isActive()) continue;  // asleep: nothing moved
        const btTransform& wt = body.getWorldTransform();
        t.SetPositionAndRotation(ToGlm(wt.getOrigin()), ToGlm(wt.getRotation()));
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
    }
}

namespace {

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

bool Awake(const ColliderRecord* r) {
    return r->body && r->body->inWorld && (r->body->kinematic || r->body->body->isActive());
}

}  // namespace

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
            if (p.getDistance() >= kContactOffset) continue;
            if (!c0) {
                c0 = Resolve(e0, p.m_index0);
                c1 = Resolve(e1, p.m_index1);
                if (!c0 || !c1) break;
                loIs0 = c0->serial < c1->serial;
            }
            const glm::vec3 onA = ToGlm(p.getPositionWorldOnA()), onB = ToGlm(p.getPositionWorldOnB());
            const glm::vec3 nB = ToGlm(p.m_normalWorldOnB);  // from B towards A
            contacts.push_back(loIs0 ? PairContact{onA, onB, nB, p.getDistance()}
                                     : PairContact{onB, onA, -nB, p.getDistance()});
        }
        if (!c0 || !c1 || contacts.size() == begin) {
            contacts.resize(begin);
            continue;
        }
        ColliderRecord* lo = loIs0 ? c0 : c1;
        ColliderRecord* hi = loIs0 ? c1 : c0;
        PairEntry e{};
        e.keyTrigger = (lo->boundTrigger || hi->boundTrigger) ? 0 : 1;
        e.loSerial = lo->serial;
        e.hiSerial = hi->serial;
        e.lo = lo;
        e.hi = hi;
        e.contactBegin = begin;
        e.contactCount = static_cast<std::uint32_t>(contacts.size()) - begin;
        e.awake = Awake(lo) || Awake(hi);
        current.push_back(e);
    }
    std::sort(current.begin(), current.end(), [](const PairEntry& a, const PairEntry& b) { return a.Before(b); });
}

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
    if (bodyObject == &own) bodyObject = nullptr;
    const std::uint64_t ownVersion = own.componentsVersion();
    const std::uint64_t bodyVersion = bodyObject ? bodyObject->componentsVersion() : 0;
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

void PhysicsWorld::Impl::Deliver() {
    // Tells one side of a pair; `range` lists the pair's entries in `current` (none on exit).
    auto tell = [&](ColliderRecord& self, ColliderRecord& other, bool selfIsLo, const PairEntry* first,
                    const PairEntry* last, bool trigger, Phase phase) {
        if (!Live(&self) || !Live(&other)) return;
        const ContactReceivers& receivers = ReceiversOf(self);
        if (trigger) {
            if (receivers.anyTrigger) SendTrigger(receivers, *other.collider, phase);
            return;
        }
        if (!receivers.anyCollision) return;
        Collision& c = scratch;
        c.collider = other.collider;
        c.gameObject = &other.collider->gameObject();
        c.transform = &c.gameObject->transform();
        c.root = &c.transform->root().gameObject();
        c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
        c.contacts.clear();
        for (const PairEntry* e = first; e && e != last; ++e)
            for (std::uint32_t i = 0; i < e->contactCount; ++i) {
                const PairContact& pc = contacts[e->contactBegin + i];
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
            for (; end < current.size() && current[end].SameKey(current[j]); ++end) awake = awake || current[end].awake;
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

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : m_world(world), m_impl(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(m_impl->dynamics.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_impl->dynamics.setGravity(ToBt(gravity));
    for (auto& b : m_impl->bodies)
        if (b->rb) {
            ApplyGravity(*b, ToBt(gravity));
            b->body->activate(true);
        }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kMaxLayers || layerB < 0 || layerB >= kMaxLayers) {
        Log::Error("SetLayerCollision: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   " must both lie in 0 to 31");
        return;
    }
    auto& m = m_impl->matrix;
    const std::uint32_t a = 1u << layerA, b = 1u << layerB;
    if (collide) {
        m[layerA] |= b;
        m[layerB] |= a;
    } else {
        m[layerA] &= ~b;
        m[layerB] &= ~a;
    }
    m_impl->matrixChanged = true;
}

bool PhysicsWorld::SetLayerCollision(std::string_view layerA, std::string_view layerB, bool collide) {
    const int a = m_world.NameToLayer(layerA), b = m_world.NameToLayer(layerB);
    if (a < 0 || b < 0) {
        Log::Error("SetLayerCollision: no layer named \"" + std::string(a < 0 ? layerA : layerB) + "\"");
        return false;
    }
    SetLayerCollision(a, b, collide);
    return true;
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kMaxLayers || layerB < 0 || layerB >= kMaxLayers) return false;
    return (m_impl->matrix[layerA] >> layerB) & 1u;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask) const {
    std::vector<Collider*> out;
    Bounds query;
    query.center = center;
    query.extents = glm::vec3(radius);
    for (const auto& r : m_impl->colliders) {
        if (!Live(r.get())) continue;
        Collider& c = *r->collider;
        const int layer = c.gameObject().layer();
        if (layer < 0 || layer >= kMaxLayers || !((layerMask >> layer) & 1)) continue;
        if (!c.bounds().Intersects(query)) continue;
        const glm::vec3 d = c.ClosestPoint(center) - center;
        if (glm::dot(d, d) <= radius * radius) out.push_back(&c);
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                int layerMask) const {
    const float len = glm::length(direction);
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
        if (!RayHitsBox(origin, dir, best ? best->distance : reach, c.bounds())) continue;
        if (c.ClosestPoint(origin) == origin) continue;  // a ray leaving a collider doesn't meet it
        const ColliderShape shape = c.Shape();
        const ColliderPose pose = PoseOf(c, shape);
        std::unique_ptr<btCollisionShape> fresh;
        const btCollisionShape* s = r->shape.get();
        if (!s || pose.scale != r->scale || r->version != c.m_version) {
            fresh = MakeBulletShape(ScaleShape(shape, pose.scale));
            s = fresh.get();
        }
        probe.setCollisionShape(const_cast<btCollisionShape*>(s));
        btCollisionWorld::ClosestRayResultCallback hit(from.getOrigin(), to.getOrigin());
        btCollisionWorld::rayTestSingle(from, to, &probe, s, ToBt(pose), hit);
        if (!hit.hasHit()) continue;
        const float distance = hit.m_closestHitFraction * reach;
        if (best && distance >= best->distance) continue;
        best = RaycastHit{&c, origin + dir * distance, glm::normalize(ToGlm(hit.m_hitNormalWorld)), distance};
    }
    return best;
}

void PhysicsWorld::Step(double step) {
    Impl& s = *m_impl;
    s.Sync();
    s.dynamics.stepSimulation(static_cast<btScalar>(step), 0);
    s.WriteBack();
    s.CollectPairs();
    s.Deliver();
}

void PhysicsWorld::Add(Collider& collider) { m_impl->AddCollider(collider); }
void PhysicsWorld::Add(Rigidbody& body) { m_impl->AddBody(body); }

}  // namespace engine

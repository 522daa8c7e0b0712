#pragma once
// Internal to engine/physics: the records that tie colliders and bodies to Bullet objects, and the
// simulation's state. Only this module's .cpp files include it, so Bullet stays out of its API.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactInterfaces.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SweptDynamicsWorld.h"

namespace engine {

class Component;
class Object;
class Transform;
struct BodyRecord;

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const ColliderPose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

// Bullet's shape for a collider's scaled shape (the simulation's and a ray's).
std::unique_ptr<btCollisionShape> MakeBulletShape(const ScaledShape& shape);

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

// Bullet's default pools (4,096 contact manifolds and pair algorithms) are written through when the
// world is made, milliseconds of every start-up; the game's scenes hold far fewer pairs (71 at most
// over thirty levels, 100 in a fight with 200 missiles). Past its pool Bullet allocates each one.
inline btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

struct PhysicsWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    World& world;
    btDefaultCollisionConfiguration config{CollisionPools()};
    btCollisionDispatcher dispatcher{&config};
    GroupedBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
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

inline const SimEntry* EntryOf(const btCollisionObject* o) { return static_cast<const SimEntry*>(o->getUserPointer()); }

// A record whose collider is still registered and not destroyed.
inline bool Live(const ColliderRecord* r) { return r && r->collider && r->collider->IsAlive(); }

// Turns the world's gravity on or off for a body, as its Rigidbody asks.
void ApplyGravity(BodyRecord& b, const btVector3& worldGravity);

}  // namespace engine

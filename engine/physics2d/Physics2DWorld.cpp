/*
 * Runs the 2D simulation by keeping one record per registered component and matching those records
 * to Box2D bodies and fixtures. A step has three stages: Sync carries component and transform
 * changes into Box2D, Box2D advances, and WriteBack copies awake dynamic bodies to their
 * transforms. Components and records point at each other, so whichever side leaves first must
 * clear the other's pointer. Overlap queries bypass the Box2D world and test shapes built from the
 * current transforms.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2DGeometry.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/Simulation2DLink.h"

namespace engine {

// The records that tie components to Box2D bodies, and the simulation's state. Box2D is seen by
// this file alone.
struct Body2DRecord;



// The Box2D shape of a placed collider in the frame of a body at (origin, angle).
void MakeShape2D(const Placed2D& p, const b2Vec2& origin, float angle, b2CircleShape& circle, b2PolygonShape& box);

struct Collider2DRecord {
    Physics2DWorld::Impl* sim = nullptr;
    Collider2D* collider = nullptr;  // nullptr once it has left; the record goes at the next step
    std::uint64_t serial = 0;
    // The body whose fixture this is, or null for a static collider, which then uses own.
    Body2DRecord* body = nullptr;
    // The parent seen at the last Bind; Sync compares it to notice that the object was moved to
    // another parent.
    Transform* boundParent = nullptr;
    bool needsBind = true;
    // Starts at the highest value so that it differs from a new collider's version of 0 and forces
    // a first build.
    std::uint32_t version = ~0u;
    glm::vec3 scale{1.0f};
    b2Body* own = nullptr;        // a static collider's own body
    b2Fixture* fixture = nullptr;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1, 0, 0, 0};
};

struct Body2DRecord {
    Physics2DWorld::Impl* sim = nullptr;
    Rigidbody2D* rb = nullptr;  // nullptr once it has left
    std::uint64_t serial = 0;
    b2Body* body = nullptr;
    std::vector<Collider2DRecord*> parts;  // registration order
    std::uint32_t version = ~0u;
    // Asks Sync to rebuild the fixtures and mass; set when parts join, leave or change.
    bool dirty = true;
    // The pose last exchanged with the transform. A different transform pose at the next Sync
    // means that something else moved the object.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1, 0, 0, 0};
    float stepAngle = 0;  // the body's angle when the step began
};

struct Physics2DWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    World& world;
    b2World sim{b2Vec2(0, -9.81f)};
    // Starts at 1 because a component's serial of 0 means that none has been given yet.
    std::uint64_t nextSerial = 1;
    // Set when a body joins, since it may now be the nearest one for colliders already bound
    // elsewhere.
    bool bindingsDirty = false;
    bool anyLeft = false;
    std::vector<std::unique_ptr<Collider2DRecord>> colliders;  // by serial
    std::vector<std::unique_ptr<Body2DRecord>> bodies;         // by serial

    void AddCollider(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveCollider(Collider2DRecord& r);
    void RemoveBody(Body2DRecord& b);
    void Bind(Collider2DRecord& r);
    void ClearFixture(Collider2DRecord& r);
    void RebuildStatic(Collider2DRecord& r);
    void RebuildBody(Body2DRecord& b);
    void ApplySettings(Body2DRecord& b);
    void Sync();
    void WriteBack();
    void DropLeftRecords();
};

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Keeps the list in order of first joining. A component keeps its serial when disabled, so
// re-enabling number 2 puts it back between 1 and 3 rather than at the end.
template <class Vec, class Rec>
void InsertBySerial(Vec& v, std::unique_ptr<Rec> r) {
    const auto at = std::upper_bound(v.begin(), v.end(), r->serial,
                                     [](std::uint64_t s, const std::unique_ptr<Rec>& x) { return s < x->serial; });
    v.insert(at, std::move(r));
}

b2BodyType TypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// The shape is expressed relative to the pose the body has at this moment. Box2D clones the shape
// in CreateFixture, so the local circle and box may go out of scope.
b2Fixture* AddFixture(b2Body& body, const Collider2D& c) {
    const Placed2D p = Place(c);
    b2CircleShape circle;
    b2PolygonShape box;
    MakeShape2D(p, body.GetPosition(), body.GetAngle(), circle, box);
    b2FixtureDef def;
    def.shape = p.kind == Collider2DKind::Circle ? static_cast<const b2Shape*>(&circle) : &box;
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = c.isTrigger();
    return body.CreateFixture(&def);
}

// Queries can run between steps, when a record whose collider has left is still in the list.
bool Live(const Collider2DRecord& r) { return r.collider && r.collider->IsAlive(); }

}  // namespace

// Subtracts the body's origin and turns the result back by its angle. With a body at (2, 0) turned
// by 90 degrees, a collider centred at (2, 3) has the difference (0, 3) and the local centre (3,
// 0).
void MakeShape2D(const Placed2D& p, const b2Vec2& origin, float angle, b2CircleShape& circle, b2PolygonShape& box) {
    const b2Rot inv(-angle);
    const b2Vec2 local = b2Mul(inv, b2Vec2(p.center.x, p.center.y) - origin);
    if (p.kind == Collider2DKind::Circle) {
        circle.m_radius = p.radius;
        circle.m_p = local;
    } else {
        box.SetAsBox(p.halfSize.x, p.halfSize.y, local, p.angle - angle);
    }
}

void LeaveSimulation(Collider2DRecord& r) { r.sim->RemoveCollider(r); }
void LeaveSimulation(Body2DRecord& b) { b.sim->RemoveBody(b); }

glm::vec2 LinearVelocity(const Body2DRecord& b) {
    const b2Vec2 v = b.body->GetLinearVelocity();
    return {v.x, v.y};
}

void SetLinearVelocity(Body2DRecord& b, const glm::vec2& v) {
    b.body->SetLinearVelocity(b2Vec2(v.x, v.y));
    // Box2D wakes a body by itself just for a non-zero velocity; this covers zero as well.
    b.body->SetAwake(true);
}

glm::vec2 SimulatedPosition(const Body2DRecord& b) {
    const b2Vec2 p = b.body->GetPosition();
    return {p.x, p.y};
}

// An impulse changes the velocity at once, by impulse over mass: 2 on a mass of 4 adds 0.5. A
// force is gathered and takes effect during the next step. Box2D applies both to dynamic bodies
// alone.
void Push(Body2DRecord& b, const glm::vec2& force, ForceMode2D mode) {
    const b2Vec2 f(force.x, force.y);
    if (mode == ForceMode2D::Impulse) b.body->ApplyLinearImpulseToCenter(f, true);
    else b.body->ApplyForceToCenter(f, true);
}

void RefreshGravityScale(Body2DRecord& b) {
    b.body->SetGravityScale(b.rb->gravityScale());
    // A sleeping body isn't integrated, so without waking it would hang still under its new
    // gravity scale.
    b.body->SetAwake(true);
}

Physics2DWorld::Impl::Impl(World& w) : world(w) {}

// Components may outlive the simulation, so their record pointers are cleared and each body's
// velocity is handed back to its component.
Physics2DWorld::Impl::~Impl() {
    for (auto& r : colliders)
        if (r->collider) r->collider->m_record = nullptr;
    for (auto& b : bodies)
        if (b->rb) {
            const b2Vec2 v = b->body->GetLinearVelocity();
            b->rb->m_velocity = {v.x, v.y};
            b->rb->m_record = nullptr;
        }
    // The Box2D world frees its bodies and fixtures with itself.
}

// Creates just the record; the fixture is built by the next Sync, through Bind. Adding a
// registered collider again does nothing.
void Physics2DWorld::Impl::AddCollider(Collider2D& c) {
    if (c.m_record) return;
    if (!c.m_serial) c.m_serial = nextSerial++;
    auto r = std::make_unique<Collider2DRecord>();
    r->sim = this;
    r->collider = &c;
    r->serial = c.m_serial;
    c.m_record = r.get();
    InsertBySerial(colliders, std::move(r));
}

// Unlike a collider's fixture, the Box2D body is made at once, so velocity and force calls work
// before the first step. It starts with the velocity kept in the component, which RemoveBody saved
// if the body was in the simulation before.
void Physics2DWorld::Impl::AddBody(Rigidbody2D& rb) {
    if (rb.m_record) return;
    if (!rb.m_serial) rb.m_serial = nextSerial++;
    auto b = std::make_unique<Body2DRecord>();
    b->sim = this;
    b->rb = &rb;
    b->serial = rb.m_serial;
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = TypeOf(rb.bodyType());
    const glm::vec3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = AngleAboutZ(t.rotation());
    def.linearVelocity.Set(rb.m_velocity.x, rb.m_velocity.y);
    b->body = sim.CreateBody(&def);
    // Recording the starting pose keeps the first Sync from taking it for a move.
    b->writtenPosition = p;
    b->writtenRotation = t.rotation();
    rb.m_record = b.get();
    ApplySettings(*b);
    bindingsDirty = true;
    InsertBySerial(bodies, std::move(b));
}

// The fixture goes before the static body that owns it, because destroying the body would free the
// fixture and leave r.fixture dangling. For a part of a Rigidbody2D, own is null and the shared
// body stays.
void Physics2DWorld::Impl::ClearFixture(Collider2DRecord& r) {
    if (r.fixture) {
        b2Body* owner = r.fixture->GetBody();
        owner->DestroyFixture(r.fixture);
        r.fixture = nullptr;
    }
    if (r.own) {
        sim.DestroyBody(r.own);
        r.own = nullptr;
    }
}

// Clears the links and Box2D objects now but leaves the record in its list, so Sync can call this
// while looping over that list. The former body is marked dirty to have its mass worked out again.
void Physics2DWorld::Impl::RemoveCollider(Collider2DRecord& r) {
    if (!r.collider) return;
    r.collider->m_record = nullptr;
    r.collider = nullptr;
    ClearFixture(r);
    if (r.body) {
        auto& parts = r.body->parts;
        parts.erase(std::remove(parts.begin(), parts.end(), &r), parts.end());
        r.body->dirty = true;
        r.body = nullptr;
    }
    anyLeft = true;
}

// The velocity must be read before the Box2D body is destroyed. The body's colliders stay
// registered and are marked for binding, so the next Sync attaches them to another body or makes
// them static.
void Physics2DWorld::Impl::RemoveBody(Body2DRecord& b) {
    if (!b.rb) return;
    const b2Vec2 v = b.body->GetLinearVelocity();
    b.rb->m_velocity = {v.x, v.y};
    b.rb->m_record = nullptr;
    b.rb = nullptr;
    for (Collider2DRecord* r : b.parts) {
        r->fixture = nullptr;  // they go with the body
        r->body = nullptr;
        r->needsBind = true;
    }
    b.parts.clear();
    sim.DestroyBody(b.body);
    b.body = nullptr;
    anyLeft = true;
}

// Frees records whose component pointer is null. Sync calls it before its main loops, which then
// use those pointers unchecked.
void Physics2DWorld::Impl::DropLeftRecords() {
    if (!anyLeft) return;
    anyLeft = false;
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](const auto& r) { return !r->collider; }),
                    colliders.end());
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const auto& b) { return !b->rb; }), bodies.end());
}

void Physics2DWorld::Impl::Bind(Collider2DRecord& r) {
    Rigidbody2D* rb = r.collider->attachedRigidbody();
    Body2DRecord* nb = rb ? rb->m_record : nullptr;
    r.needsBind = false;
    r.boundParent = r.collider->transform().parent();
    // An unchanged body needs no work. A new static collider has null on both sides of the
    // comparison, so the test of own lets its first build through.
    if (nb == r.body && (nb || r.own)) return;
    ClearFixture(r);
    if (r.body) {
        auto& parts = r.body->parts;
        parts.erase(std::remove(parts.begin(), parts.end(), &r), parts.end());
        r.body->dirty = true;
    }
    r.body = nb;
    if (nb) {
        // Parts are kept in serial order, so the order in which fixtures are created doesn't
        // depend on when each collider was bound.
        const auto at = std::upper_bound(nb->parts.begin(), nb->parts.end(), r.serial,
                                         [](std::uint64_t s, const Collider2DRecord* x) { return s < x->serial; });
        nb->parts.insert(at, &r);
        nb->dirty = true;
    } else {
        RebuildStatic(r);
    }
}

// Gives the collider a static body of its own at the object's pose, then records version, scale
// and pose so that Sync doesn't rebuild or move it again for the same values.
void Physics2DWorld::Impl::RebuildStatic(Collider2DRecord& r) {
    ClearFixture(r);
    const Transform& t = r.collider->transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    const glm::vec3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = AngleAboutZ(t.rotation());
    r.own = sim.CreateBody(&def);
    r.fixture = AddFixture(*r.own, *r.collider);
    r.version = r.collider->m_version;
    r.scale = t.lossyScale();
    r.lastPosition = p;
    r.lastRotation = t.rotation();
}

void Physics2DWorld::Impl::ApplySettings(Body2DRecord& b) {
    const Rigidbody2D& rb = *b.rb;
    b.body->SetType(TypeOf(rb.bodyType()));
    b.body->SetGravityScale(rb.gravityScale());
    b.version = rb.m_version;
}

// Removes the old fixtures, applies the settings, then adds each part anew, because a fixture's
// shape and sensor flag are taken from the collider at creation.
void Physics2DWorld::Impl::RebuildBody(Body2DRecord& b) {
    for (Collider2DRecord* r : b.parts) ClearFixture(*r);
    ApplySettings(b);
    for (Collider2DRecord* r : b.parts) {
        r->fixture = AddFixture(*b.body, *r->collider);
        r->version = r->collider->m_version;
        r->scale = r->collider->transform().lossyScale();
    }
    if (b.body->GetType() == b2_dynamicBody) {
        // The designer's mass wins over the fixtures' density; the inertia scales with it.
        b2MassData m;
        b.body->GetMassData(&m);
        const float mass = b.rb->mass();
        // With density 1, a 2 by 1 box weighs 2; a set mass of 6 multiplies its inertia by 3. The
        // test avoids a division by zero when the fixtures give no mass.
        m.I = m.mass > 0 ? m.I * mass / m.mass : 0;
        m.mass = mass;
        b.body->SetMassData(&m);
    }
    b.dirty = false;
}

// Bodies leave first, which marks their colliders for binding; then colliders leave and the empty
// records go. Bindings are settled before bodies are rebuilt, since they decide which bodies are
// dirty. Poses come last, so that bodies and static colliders made or rebuilt above are covered
// too.
void Physics2DWorld::Impl::Sync() {
    for (auto& b : bodies)
        if (b->rb && !b->rb->isActiveAndEnabled()) RemoveBody(*b);
    for (auto& r : colliders)
        if (r->collider && !r->collider->isActiveAndEnabled()) RemoveCollider(*r);
    DropLeftRecords();

    for (auto& rp : colliders) {
        Collider2DRecord& r = *rp;
        const Collider2D& c = *r.collider;
        if (bindingsDirty || r.needsBind || r.boundParent != c.transform().parent()) Bind(r);
        const glm::vec3 scale = c.transform().lossyScale();
        // If Bind has just built a static collider, version and scale already match and it isn't
        // built twice. A part only marks its body, so several changed parts cost one rebuild.
        if (r.version != c.m_version || r.scale != scale) {
            r.version = c.m_version;
            r.scale = scale;
            if (r.body) r.body->dirty = true;
            else RebuildStatic(r);
        }
    }
    bindingsDirty = false;

    for (auto& bp : bodies) {
        Body2DRecord& b = *bp;
        if (b.version != b.rb->m_version) b.dirty = true;
        if (b.dirty) RebuildBody(b);
    }

    for (auto& rp : colliders) {
        Collider2DRecord& r = *rp;
        if (!r.own) continue;
        const Transform& t = r.collider->transform();
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        // Leaves resting static colliders alone, so that Box2D needn't update their place in its
        // broad phase.
        if (p == r.lastPosition && q == r.lastRotation) continue;
        r.own->SetTransform(b2Vec2(p.x, p.y), AngleAboutZ(q));
        r.lastPosition = p;
        r.lastRotation = q;
    }
    for (auto& bp : bodies) {
        Body2DRecord& b = *bp;
        const Transform& t = b.rb->transform();
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        const bool follows = b.body->GetType() != b2_dynamicBody;
        // Kinematic and static bodies take their transform at each step. A dynamic body does so
        // just when its transform differs from the recorded pose, which leaves its simulated
        // motion undisturbed otherwise.
        if (follows || p != b.writtenPosition || q != b.writtenRotation) {
            b.body->SetTransform(b2Vec2(p.x, p.y), AngleAboutZ(q));
            b.body->SetAwake(true);
            b.writtenPosition = p;
            b.writtenRotation = q;
        }
        // Taken after placement, so WriteBack's difference holds the simulated turn and not a turn
        // made through the transform.
        b.stepAngle = b.body->GetAngle();
    }
}

// Sleeping bodies haven't moved, and the others follow their transforms, so both are skipped.
// World z isn't simulated and is kept.
void Physics2DWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        Body2DRecord& b = *bp;
        if (b.body->GetType() != b2_dynamicBody || !b.body->IsAwake()) continue;
        Transform& t = b.rb->transform();
        const b2Vec2 p = b.body->GetPosition();
        const float turn = b.body->GetAngle() - b.stepAngle;
        const glm::vec3 now = t.position();
        t.SetPosition({p.x, p.y, now.z});
        // Only the turn the step made is applied, about world z, so a tilt out of the plane stays.
        if (turn != 0) t.SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * t.rotation());
        // Read back from the transform instead of copied from Box2D: Sync compares exactly, and a
        // rounding difference would look like a move made from outside.
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
    }
}

// ---------------------------------------------------------------------------------------------

Physics2DWorld::Physics2DWorld(World& world) : m_impl(std::make_unique<Impl>(world)) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
Physics2DWorld::~Physics2DWorld() = default;

glm::vec2 Physics2DWorld::gravity() const {
    const b2Vec2 g = m_impl->sim.GetGravity();
    return {g.x, g.y};
}

void Physics2DWorld::SetGravity(const glm::vec2& gravity) { m_impl->sim.SetGravity(b2Vec2(gravity.x, gravity.y)); }

// Tests each registered collider in turn, so the cost grows with their number, and the result
// follows the list's serial order.
std::vector<Collider2D*> Physics2DWorld::OverlapCircleAll(const glm::vec2& point, float radius, int layerMask) const {
    std::vector<Collider2D*> out;
    b2CircleShape query;
    query.m_radius = radius;
    query.m_p.Set(point.x, point.y);
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    for (const auto& r : m_impl->colliders) {
        if (!Live(*r)) continue;
        Collider2D& c = *r->collider;
        const int layer = c.gameObject().layer();
        // The range check comes first because shifting a 32-bit int by 32 or more, or by a
        // negative count, is undefined. Layer 3 passes when the mask contains 8.
        if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1)) continue;
        const Placed2D p = Place(c);
        b2CircleShape circle;
        b2PolygonShape box;
        // A body frame at the origin without a turn leaves the shape in world coordinates, which
        // is why both transforms in the overlap test are the identity.
        MakeShape2D(p, b2Vec2(0, 0), 0, circle, box);
        const b2Shape* shape = p.kind == Collider2DKind::Circle ? static_cast<const b2Shape*>(&circle) : &box;
        if (b2TestOverlap(shape, 0, &query, 0, identity, identity)) out.push_back(&c);
    }
    return out;
}

// Collects all hits before taking the first, so it costs as much as OverlapCircleAll.
Collider2D* Physics2DWorld::OverlapCircle(const glm::vec2& point, float radius, int layerMask) const {
    const auto all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

// Sync must come first, so that the simulation advances from the current transforms, and WriteBack
// last, since it measures the turn from the angle Sync stored.
void Physics2DWorld::Step(double step) {
    Impl& s = *m_impl;
    s.Sync();
    s.sim.Step(static_cast<float>(step), kVelocityIterations, kPositionIterations);
    s.WriteBack();
}

void Physics2DWorld::Add(Collider2D& collider) { m_impl->AddCollider(collider); }
void Physics2DWorld::Add(Rigidbody2D& body) { m_impl->AddBody(body); }

}  // namespace engine

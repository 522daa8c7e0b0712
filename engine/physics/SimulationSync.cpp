// Simulation sync: before a step Bullet takes in the scene's changes; after it, bodies write back.
#include "engine/physics/PhysicsRecords.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimulationLink.h"

namespace engine {
namespace {

constexpr float kHullMargin = 0.01f;   // hulls grow by their margin: keep it thin

// The comparison is exact on purpose: an unmoved collider yields the same numbers again, and even
// the smallest real move has to reach Bullet.
bool SamePose(const ColliderPose& p, const glm::vec3& pos, const glm::quat& rot) {
    return p.position == pos && p.rotation == rot;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const SimEntry* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const SimEntry* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // An object without an entry is judged by its group and mask alone.
    if (!a || !b) return true;
    if (a->empty || b->empty) return false;
    if (a->owner && a->owner == b->owner) return false;  // parts of one body never meet
    // A trigger needs a body on at least one side, so two triggers without a body never pair.
    // Solids need a dynamic side, which drops static against static and static against kinematic.
    if (a->trigger || b->trigger) return a->owner || b->owner;
    return a->dynamic || b->dynamic;
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const ScaledShape& s) {
    switch (s.kind) {
        case ColliderShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            // Half of the thinnest half extent is the upper limit, so that the core left inside
            // the margin keeps some thickness. Half extents (0.5, 0.02, 0.5) get a margin of 0.01,
            // and a unit cube gets 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.5f));  // the margin lies inside a box
            return box;
        }
        case ColliderShapeKind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShapeKind::Capsule:
            // Bullet wants the distance between the cap centres, hence twice the half segment;
            // radius 0.5 and half segment 0.5 stand 2 tall. An axis other than 0 or 2 means Y.
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, s.halfSegment * 2);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, s.halfSegment * 2);
            return std::make_unique<btCapsuleShape>(s.radius, s.halfSegment * 2);
        case ColliderShapeKind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds, which are then computed once for all points
            // instead of once per point.
            for (const glm::vec3& p : s.points) hull->addPoint(ToBt(p), false);
            hull->recalcLocalAabb();
            hull->setMargin(kHullMargin);
            return hull;
        }
    }
    return nullptr;
}

namespace {

// The pose each solid has in its body's frame, as the transforms stand now.
std::vector<btTransform> PartPoses(const BodyRecord& b) {
    const Transform& t = b.rb->transform();
    const glm::vec3 pos = t.position();
    const glm::quat inv = glm::inverse(t.rotation());
    std::vector<btTransform> out;
    out.reserve(b.solids.size());
    for (const ColliderRecord* s : b.solids) {
        // World pose into body frame: with an unrotated body at (10, 0, 0), a solid at (12, 1, 0)
        // lands at (2, 1, 0). The result follows the order of b.solids, so index i means the same
        // solid in both lists.
        const ColliderPose p = PoseOf(*s->collider, s->collider->Shape());
        out.emplace_back(ToBt(inv * p.rotation), ToBt(inv * (p.position - pos)));
    }
    return out;
}

}  // namespace

bool PhysicsWorld::Impl::PartsMoved(const BodyRecord& b) const {
    const std::vector<btTransform> now = PartPoses(b);
    // A different count is a change in itself, and returning here keeps the index below within
    // both lists.
    if (now.size() != b.locals.size()) return true;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // The limit is on the squared distance, so it means 0.00001 units. Relative poses are
        // worked out from world poses and pick up rounding as the body travels; an exact test
        // would rebuild the body again and again.
        if ((now[i].getOrigin() - b.locals[i].getOrigin()).length2() > 1e-10f) return true;
        // The dot of two unit quaternions is the cosine of half the angle between them, so this
        // trips at about 0.16 degrees. abs is needed because q and -q are the same rotation.
        if (std::abs(now[i].getRotation().dot(b.locals[i].getRotation())) < 1.0f - 1e-6f) return true;
    }
    return false;
}

// Decides where a collider lives: a solid with a body becomes a part of that body's shape, while a
// trigger or a collider without a body gets its own collision object. It only detaches and marks;
// RebuildBody and AddStandalone do the building later in Sync.
void PhysicsWorld::Impl::Bind(ColliderRecord& r) {
    Collider& c = *r.collider;
    Rigidbody* rb = c.attachedRigidbody();
    BodyRecord* nb = rb ? rb->m_record : nullptr;
    const bool trigger = c.isTrigger();
    r.needsBind = false;
    r.boundParent = c.transform().parent();
    // The last bracket catches a new solid without a body: it matches the default binding, yet is
    // neither in the world nor queued, and returning early would leave it out for good.
    if (nb == r.body && trigger == r.boundTrigger && (nb || r.inWorld || r.needsAdd)) return;
    // Leave the old place.
    if (r.body && !r.boundTrigger) {
        BodyRecord& old = *r.body;
        old.solids.erase(std::remove(old.solids.begin(), old.solids.end(), &r), old.solids.end());
        // The old body's shape still refers to this part, so the body leaves the world now and
        // comes back through RebuildBody.
        TakeOutBody(old);
        old.dirty = true;
    }
    TakeOutStandalone(r);
    // Take the new one.
    r.body = nb;
    r.receivers.found = false;
    r.boundTrigger = trigger;
    // A trigger keeps its body as owner although it is a separate object. PairFilter relies on
    // that to ignore the body's own parts and to let the trigger meet static solids.
    r.owner = nb;
    r.trigger = trigger;
    r.dynamic = false;
    if (nb && !trigger) {
        // Parts stay sorted by serial whatever order they bind in: 5 goes between 3 and 9. The
        // order matters because the first part sets the layer of the whole body.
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

// Must run after Bind, since the current binding decides whether a body or a standalone object has
// to let go of the old shape.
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
    // This frees the old shape, which Bullet knows only by raw pointer, so its user had to leave
    // the world first.
    r.shape = std::move(shape);
}

// Also serves to re-add an object whose layer, shape or trigger setting changed, which is why it
// begins by taking the object out.
void PhysicsWorld::Impl::AddStandalone(ColliderRecord& r) {
    TakeOutStandalone(r);
    if (!r.object) r.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.shape.get());
    // The cast comes before the pointer turns into void*, so that reading it back as a SimEntry
    // gives the right address wherever that base lies in the record.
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
    // Bullet takes group and mask at insertion only, so a later change of layer has to come back
    // through needsAdd.
    dynamics.addCollisionObject(&o, GroupOf(r.layer), MaskOf(r.layer));
    r.inWorld = true;
    r.needsAdd = false;
}

// The btRigidBody itself is kept, so pose and velocity outlive a rebuild. The shape has to come
// before the mass, because the inertia is computed from it.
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
    // Only parts on another GameObject can shift against the body by a Transform move, so Sync
    // runs PartsMoved just for bodies with this flag.
    for (const ColliderRecord* s : b.solids) b.foreignParts = b.foreignParts || &s->collider->gameObject() != &rb.gameObject();
    if (!b.empty) {
        const btTransform& first = b.locals.front();
        // A w near 1 or -1 means no rotation, as both signs describe the same one.
        const bool identity = first.getOrigin().length2() < 1e-12f && std::abs(first.getRotation().getW()) > 1.0f - 1e-6f;
        // A lone solid that sits exactly on the body is used directly. Besides saving a layer,
        // this keeps the shape convex, which integrateTransforms asks for before it sweeps; a
        // compound is not.
        if (b.solids.size() == 1 && identity) {
            shape = b.solids.front()->shape.get();
        } else {
            b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
            for (std::size_t i = 0; i < b.solids.size(); ++i) b.compound->addChildShape(b.locals[i], b.solids[i]->shape.get());
            shape = b.compound.get();
        }
    }
    body.setCollisionShape(shape);

    // Read before b.kinematic is overwritten. Requiring b.built lets a velocity set before the
    // first build survive.
    const bool wasKinematic = b.built && b.kinematic;
    b.kinematic = rb.isKinematic();
    b.dynamic = !b.kinematic;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Without solids the inertia stays zero, which Bullet takes as an inverse of zero: the
        // body falls and moves, but torques don't turn it.
        if (!b.empty) shape->calculateLocalInertia(rb.mass(), inertia);
        body.setMassProps(rb.mass(), inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (wasKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        // Only the forced call can leave DISABLE_DEACTIVATION. A body in another state keeps it,
        // so a sleeping one isn't woken here.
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
        // A sweep starts once a step moves the body farther than this. Half extents (0.5, 0.1,
        // 0.5) give a threshold of 0.05 and a sphere of radius 0.1.
        body.setCcdMotionThreshold(smallest * 0.5f);
        // The shape's full thickness: a thinner sphere slips past an edge the shape itself grazes,
        // and through a wall thinner than a step.
        body.setCcdSweptSphereRadius(smallest);
    } else {
        // Zero switches the sweep off, as integrateTransforms tests for a nonzero threshold first.
        body.setCcdMotionThreshold(0);
    }

    // Only the first build takes the pose from the Transform; afterwards SyncPoses carries over
    // moves made in the scene. Noting the pose as written keeps SyncPoses from taking it for such
    // a move.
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
    // Delivers what Twist gathered before the first build, now that mass and angular factor are
    // set, and clears it so that the next rebuild doesn't repeat it.
    if (!b.pendingTorqueImpulse.isZero()) {
        body.applyTorqueImpulse(b.pendingTorqueImpulse);
        b.pendingTorqueImpulse.setZero();
    }
}

// The phases build on each other: removals, then bindings and shapes, then bodies, standalone
// objects and poses. Bind and RefreshShape only mark a body dirty, so one with five changed
// colliders is rebuilt once.
void PhysicsWorld::Impl::Sync() {
    // Components destroyed since the last step leave now, before their disable callbacks come.
    for (auto& b : bodies)
        if (b->rb && !b->rb->isActiveAndEnabled()) RemoveBody(*b);
    for (auto& r : colliders)
        if (r->collider && !r->collider->isActiveAndEnabled()) RemoveCollider(*r);

    // Groups and masks are fixed when an object is added, so a new layer matrix means adding
    // everything again.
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
        // Comes after Bind so that the new shape goes to the current body. Scale is compared by
        // value because a parent's Transform can change it without touching the collider's
        // version.
        if (r.version != c.m_version || r.scale != c.transform().lossyScale() || !r.shape) RefreshShape(r);
        if (!r.body || r.boundTrigger) {
            if (r.inWorld && LayerOf(r) != r.layer) r.needsAdd = true;
        }
    }
    // Cleared only after the loop, since it applies to every collider and not just the first one
    // met.
    bindingsDirty = false;

    // Shapes of removed colliders may only go once no body or object refers to them.
    DropLeftRecords();

    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        Rigidbody& rb = *b.rb;
        if (b.version != rb.m_version) b.dirty = true;
        if (!b.dirty) {
            // Has to pick the layer the same way as RebuildBody; if the two differed, the body
            // would look changed at every sync.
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
        // Solids that belong to a body have no object of their own here; they move with the body.
        if (!r.inWorld) continue;
        const ColliderPose pose = PoseOf(*r.collider, r.collider->Shape());
        if (SamePose(pose, r.lastPosition, r.lastRotation)) continue;
        r.object->setWorldTransform(ToBt(pose));
        // A static solid sleeps and may be passed over when Bullet refreshes bounds, so its box is
        // updated here; otherwise the broadphase could go on looking for it at the old place.
        if (!r.object->isActive()) dynamics.updateSingleAabb(r.object.get());
        r.lastPosition = pose.position;
        r.lastRotation = pose.rotation;
    }
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        const Transform& t = b.rb->transform();
        // The target of MoveTo is only read in this branch, not cleared, because WriteBack still
        // needs it for the Transform.
        if (b.kinematic) {
            // Bullet takes the kinematic velocity from the move between two steps.
            body.setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(b.movePosition.value_or(t.position()))));
        } else {
            const glm::vec3 p = b.movePosition.value_or(t.position());
            const glm::quat q = t.rotation();
            // A Transform that differs from what was last written was moved by the scene: written
            // at y = 5 and now at y = 9, the body is placed at 9 and woken. If nothing differs,
            // Bullet keeps its own pose and a sleeping body stays asleep.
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
        // Taken after the edits above and before the step, so this step's contacts haven't changed
        // it yet.
        b.preStepVelocity = ToGlm(body.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        Transform& t = b.rb->transform();
        if (b.kinematic) {
            // A kinematic body follows its Transform, so only a MoveTo target is written back, and
            // clearing it hands control to the Transform again.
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
        // Read back from the Transform instead of copied from Bullet: any rounding on the way in
        // would fail the exact comparison in SyncPoses, which would then place and wake the body
        // at every step.
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
    }
}

}  // namespace engine

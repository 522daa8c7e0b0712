/*
 * Pushes the projectile along its current forward axis on each physics step and turns a reported
 * hit into its effects and removal. FixedUpdate rewrites the velocity from the transform, so a
 * turned projectile changes course on the next step. OnHit sets the shared speed to zero, which
 * also switches that drive off. The muzzle flash and the impact effect are separate objects, both
 * handed to DestroyAfterEffect, so they can outlast the projectile.
 */
#include "game/boss/ProjectileMover.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/view/ParticleEffect.h"
#include "game/Services.h"

namespace game {

namespace {

// The rotation that turns `from` onto `to` (both unit), the shortest way.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float d = glm::dot(from, to);
    if (d >= 1.0f - 1e-6f) return glm::quat(1, 0, 0, 0);
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis across `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        // A `from` lying along x has no cross product with x, so z supplies the axis instead;
        // normalizing a zero vector would give NaN.
        if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 0, 1), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(from, to);
    // Adding 1 to the cosine gives the half-angle quaternion without trigonometry. From up to +x,
    // d is 0 and c is (0, 0, -1), which normalizes to w 0.707, z -0.707: a quarter turn about -z.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

// Destroys an effect once its particle effect (on its root, else on its first child) has run its
// main duration. An effect with neither can show nothing that lasts: it goes at once.
void DestroyAfterEffect(engine::World& world, engine::Object& effect, const std::string& asset) {
    const engine::ParticleEffect* particles = effect.GetComponent<engine::ParticleEffect>();
    if (!particles)
        if (engine::Transform* child = effect.transform().GetChild(0))
            particles = child->gameObject().GetComponent<engine::ParticleEffect>();
    if (!particles) {
        engine::Log::Error("ProjectileMover: effect \"" + asset +
                           "\" has no ParticleEffect on its root or its first child; it is removed at once");
        world.Destroy(&effect);
        return;
    }
    world.Destroy(&effect, particles->duration);
}

}  // namespace

void ProjectileMover::Start() {
    rb = gameObject().GetComponent<engine::Rigidbody>();
    engine::Assets* assets = Find<engine::Assets>(world());
    if (!flash.empty() && assets) {
        const glm::vec3 here = transform().position();
        if (engine::Object* f = assets->Instantiate(flash.path, here, glm::quat(1, 0, 0, 0))) {
            // Created unrotated, then aimed at a point one unit ahead of the projectile.
            f->transform().LookAt(here + transform().forward());
            DestroyAfterEffect(world(), *f, flash.path);
        }
    }
    // Scheduled whether or not a flash was shown; a hit removes the projectile earlier.
    world().Destroy(&gameObject(), kLifeSeconds);
}

void ProjectileMover::FixedUpdate() {
    // Zero leaves the velocity alone rather than writing a zero one, so another component can
    // steer the same body.
    if (speed == 0) return;
    if (engine::Rigidbody* body = rb.Get()) body->SetVelocity(transform().forward() * speed);
}

void ProjectileMover::OnHit(const engine::Collision& collision) {
    engine::Log::Info("Collider name:" + (collision.gameObject ? collision.gameObject->name() : std::string()));
    if (engine::Rigidbody* body = rb.Get()) body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    // Without this, FixedUpdate would go on writing a velocity to the frozen body.
    speed = 0;

    // A hit reported without contacts happened where the projectile is, on a level surface.
    glm::vec3 point = transform().position();
    glm::vec3 normal(0, 1, 0);
    if (!collision.contacts.empty()) {
        point = collision.contacts.front().point;
        normal = collision.contacts.front().normal;
    }
    const glm::quat rotation = FromToRotation(glm::vec3(0, 1, 0), normal);
    // With a point at height 2, an upward normal and a hitOffset of 0.5, the effect sits at height
    // 2.5.
    const glm::vec3 position = point + normal * hitOffset;

    engine::Assets* assets = Find<engine::Assets>(world());
    if (!hit.empty() && assets) {
        if (engine::Object* effect = assets->Instantiate(hit.path, position, rotation)) {
            engine::Transform& t = effect->transform();
            // UseFirePointRotation wins over rotationOffset; facing along the normal is the
            // fallback when neither is set.
            if (UseFirePointRotation)
                t.SetRotation(transform().rotation() * engine::QuatFromEuler({0, 180, 0}));
            else if (rotationOffset != glm::vec3(0.0f))
                t.SetRotation(engine::QuatFromEuler(rotationOffset));
            else
                t.LookAt(point + normal);
            DestroyAfterEffect(world(), *effect, hit.path);
        }
    }

    // Unparenting must come before the Destroy below, or these children would go with the
    // projectile. References whose object is already gone are skipped.
    for (const engine::Ref<engine::Object>& d : Detached)
        if (engine::Object* o = d.Get()) o->transform().SetParent(nullptr);
    world().Destroy(&gameObject());
}

void ProjectileMover::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "speed", speed);
    engine::Field(v, "hitOffset", hitOffset);
    engine::Field(v, "UseFirePointRotation", UseFirePointRotation);
    engine::Field(v, "rotationOffset", rotationOffset);
    engine::Field(v, "hit", hit);
    engine::Field(v, "flash", flash);
    engine::Field(v, "Detached", Detached);
}

}  // namespace game

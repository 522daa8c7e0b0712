#pragma once
// Internal to engine/physics2d: the records that tie components to Box2D bodies, and the
// simulation's state. Only this module's .cpp files include it; game code never does.
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

class Transform;
struct Body2DRecord;

// A 2D collider's shape as its transform stands now: world centre, turn about z, scaled size.
struct Placed2D {
    Collider2DKind kind = Collider2DKind::Circle;
    glm::vec2 center{0.0f};
    float angle = 0;          // radians about z
    float radius = 0.5f;
    glm::vec2 halfSize{0.5f};
};

Placed2D Place(const Collider2D& c);
float AngleAboutZ(const glm::quat& q);
// The Box2D shape of a placed collider in the frame of a body at (origin, angle).
void MakeShape2D(const Placed2D& p, const b2Vec2& origin, float angle, b2CircleShape& circle, b2PolygonShape& box);

struct Collider2DRecord {
    Physics2DWorld::Impl* sim = nullptr;
    Collider2D* collider = nullptr;  // nullptr once it has left; the record goes at the next step
    std::uint64_t serial = 0;
    Body2DRecord* body = nullptr;
    Transform* boundParent = nullptr;
    bool needsBind = true;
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
    bool dirty = true;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1, 0, 0, 0};
    float stepAngle = 0;  // the body's angle when the step began
};

struct Physics2DWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    World& world;
    b2World sim{b2Vec2(0, -9.81f)};
    std::uint64_t nextSerial = 1;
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

}  // namespace engine

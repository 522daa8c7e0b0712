#pragma once
// A world with the 3D simulation installed, helpers that build small scenes in it, and a
// component that writes down every physics callback its object gets.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactInterfaces.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Names events "TriggerEnter Other", "CollisionStay Other", ... and keeps every collision it is told.
class ContactLog : public engine::Component,
                   public engine::ITriggerEnterHandler,
                   public engine::ITriggerStayHandler,
                   public engine::ITriggerExitHandler,
                   public engine::ICollisionEnterHandler,
                   public engine::ICollisionStayHandler,
                   public engine::ICollisionExitHandler {
    QM_COMPONENT(ContactLog)
public:
    std::vector<std::string> events;
    std::vector<engine::Collision> enters;

    void OnTriggerEnter(engine::Collider& c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(engine::Collider& c) override { Note("TriggerStay", c); }
    void OnTriggerExit(engine::Collider& c) override { Note("TriggerExit", c); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("CollisionEnter", *c.collider);
        enters.push_back(c);
    }
    void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", *c.collider); }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    // The events with runs of the same one folded: "A, B, B, B, C" reads "A, B, C".
    std::vector<std::string> Folded() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

private:
    void Note(const char* what, engine::Collider& other) {
        events.push_back(std::string(what) + " " + other.gameObject().name());
    }
};

struct PhysicsScene {
    engine::World world;
    engine::PhysicsWorld& physics = engine::InstallPhysics(world);

    engine::Object* Make(const std::string& name, const glm::vec3& position, engine::Transform* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }
    // A static box whose top face lies at y = top.
    engine::Object* Floor(float top = 0, const std::string& name = "Floor") {
        engine::Object* o = Make(name, {0, top - 0.5f, 0});
        o->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        return o;
    }
    // A dynamic sphere.
    engine::Object* Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
        engine::Object* o = Make(name, position);
        o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        o->AddComponent<engine::Rigidbody>();
        return o;
    }
    static engine::Rigidbody& Body(engine::Object* o) { return *o->GetComponent<engine::Rigidbody>(); }
    static ContactLog& Events(engine::Object* o) {
        auto* log = o->GetComponent<ContactLog>();
        return log ? *log : *o->AddComponent<ContactLog>();
    }

    // Frames of one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(engine::Time::kFixedDeltaTime);
    }
    void Seconds(double s) { Steps(static_cast<int>(s / engine::Time::kFixedDeltaTime + 0.5)); }
};

}  // namespace physics_test

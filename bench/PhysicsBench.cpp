// One fixed step of 500 awake spheres falling onto a floor: through our physics world, and through
// a bare Bullet world set up the same way, so that the ratio shows what our layer costs (transform
// sync, pair tracking, callbacks). Two layouts: spread out, each sphere lands on the floor alone
// (argument 0); stacked five high, they land on each other and pile up (argument 1). Targets:
// ratio under 1.5; a whole frame with its one fixed step under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kSpheres = 500;
constexpr float kRadius = 0.5f;
constexpr double kStep = 0.02;
// Every run of this many steps starts the fall again: the spheres land after about one second
// and pile up, and go back up before anything could fall asleep (two seconds at rest).
constexpr int kCycle = 100;

enum Layout { kSpread = 0, kPile = 1 };

// Spread: 25 by 20, 1.5 apart, from 2 to 4 units up. Pile: ten by ten by five, a little apart,
// from 2 to about 8 units up.
btVector3 Start(int i, int layout) {
    if (layout == kSpread) {
        const int x = i % 25, z = i / 25;
        return btVector3((x - 12) * 1.5f, 2.0f + (i % 7) * 0.3f, (z - 9.5f) * 1.5f);
    }
    const int x = i % 10, z = (i / 10) % 10, y = i / 100;
    return btVector3((x - 4.5f) * 1.1f + 0.05f * (y % 2), 2.0f + y * 1.3f, (z - 4.5f) * 1.1f);
}

// What our layer sets for the default angular drag of 0.05 at the fixed step.
float AngularDamping() { return static_cast<float>(1.0 - std::pow(1.0 - 0.05 * kStep, 1.0 / kStep)); }

struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int layout;

    explicit BareWorld(int l) : layout(l) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor.forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&floor);
        for (int i = 0; i < kSpheres; ++i) {
            shapes.push_back(std::make_unique<btSphereShape>(kRadius));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setSleepingThresholds(0.1f, 0.1f);
            bodies.back()->setDamping(0, AngularDamping());
            world.addRigidBody(bodies.back().get());
        }
        Reset();
    }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
    }
    void Reset() {
        for (int i = 0; i < kSpheres; ++i) {
            btRigidBody& b = *bodies[i];
            const btTransform t(btQuaternion::getIdentity(), Start(i, layout));
            b.setWorldTransform(t);
            b.setInterpolationWorldTransform(t);
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.activate(true);
        }
    }
};

struct OurWorld {
    engine::World world;
    engine::PhysicsWorld& physics = engine::InstallPhysics(world);
    std::vector<engine::Rigidbody*> bodies;
    int layout;

    explicit OurWorld(int l) : layout(l) {
        engine::Object* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        for (int i = 0; i < kSpheres; ++i) {
            engine::Object* o = world.CreateObject("Sphere");
            o->AddComponent<engine::SphereCollider>()->SetRadius(kRadius);
            bodies.push_back(o->AddComponent<engine::Rigidbody>());
        }
        Reset();
    }
    void Reset() {
        for (int i = 0; i < kSpheres; ++i) {
            const btVector3 p = Start(i, layout);
            bodies[i]->transform().SetPositionAndRotation({p.x(), p.y(), p.z()}, glm::quat(1, 0, 0, 0));
            bodies[i]->SetVelocity({0, 0, 0});
            bodies[i]->SetAngularVelocity({0, 0, 0});
        }
    }
};

template <class W, class StepFn>
void Run(benchmark::State& state, W& w, StepFn step) {
    int n = 0;
    for (auto _ : state) {
        if (++n == kCycle) {
            state.PauseTiming();
            w.Reset();
            n = 0;
            state.ResumeTiming();
        }
        step();
    }
}

void BareBulletStep(benchmark::State& state) {
    BareWorld w(static_cast<int>(state.range(0)));
    Run(state, w, [&] { w.world.stepSimulation(static_cast<btScalar>(kStep), 0); });
}
BENCHMARK(BareBulletStep)->Arg(kSpread)->Arg(kPile)->Unit(benchmark::kMicrosecond);

void PhysicsWorldStep(benchmark::State& state) {
    OurWorld w(static_cast<int>(state.range(0)));
    Run(state, w, [&] { w.physics.Step(kStep); });
}
BENCHMARK(PhysicsWorldStep)->Arg(kSpread)->Arg(kPile)->Unit(benchmark::kMicrosecond);

// The whole frame: the world's per-frame passes over 1001 objects around its one fixed step.
void FrameWithOneFixedStep(benchmark::State& state) {
    OurWorld w(static_cast<int>(state.range(0)));
    Run(state, w, [&] { w.world.Frame(kStep); });
}
BENCHMARK(FrameWithOneFixedStep)->Arg(kSpread)->Arg(kPile)->Unit(benchmark::kMicrosecond);

}  // namespace

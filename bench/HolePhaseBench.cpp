// One frame of the hole phase on the largest level with every pickup awake and falling: the whole
// game through app::Runtime (launch scene, stored level, the level scene with its countdown
// running), pickups lifted two units and made dynamic, and Runtime::Frame() timed. Beside it, a
// bare Bullet world with the same boxes (sizes, masses, damping, start poses) on the same floor,
// stepped at the same fixed step; the frame's time over the bare world's time per frame is what
// the engine and the game cost on top of the simulation. Targets: a frame under 1 ms of CPU;
// ratio under 1.5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "HolePhaseStart.h"
#include "InstructionCount.h"
#include "app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/GameSetup.h"

namespace fs = std::filesystem;

namespace {

// Levels 1 to 29 are played; 27 is the first of the three with the most pickups (126).
constexpr int kLevel = 27;
constexpr float kLift = 2.0f;
constexpr double kFrame = 1.0 / 60;
constexpr double kStep = engine::Time::kFixedDeltaTime;
// Every this many frames (a second of game time) the pickups go back up: a fall of two units takes
// about 0.64 s, so each cycle is a fall, the landing and a short rest, and nothing is still long
// enough to fall asleep (two seconds).
constexpr int kCycleFrames = 60;
// The same cycle in fixed steps, for the bare world.
constexpr int kCycleSteps = static_cast<int>(kCycleFrames * kFrame / kStep + 0.5);

bool IsPickup(const engine::Object& o) {
    const std::string& tag = o.tag();
    return tag.size() > 6 && tag.compare(tag.size() - 6, 6, "Pickup") == 0;
}

// One pickup as the bare world rebuilds it.
struct BoxBody {
    glm::vec3 position;  // lifted
    glm::quat rotation;
    glm::vec3 halfExtents;
    glm::vec3 centre;  // box centre in the body's frame
    float mass, drag, angularDrag;
};

struct FloorBox {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 halfExtents;
};

// The real game at the hole phase of kLevel: launched from the launch scene with the level stored,
// the level scene loaded, the play button pressed, and every pickup lifted and dynamic.
class HoleScene {
public:
    HoleScene() {
        engine::Log::SetStderr(false);  // a line written in a timed frame would measure the terminal
        game::ResetAllStatics();
        m_dir = fs::temp_directory_path() / ("qm-bench-hole-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        m_runtime = std::make_unique<app::Runtime>(app::RuntimeConfig{"", m_dir.string(), 1, kFrame});
        bench::StartHolePhase(*m_runtime, kLevel);
        Frames(5);
        engine::World& world = m_runtime->world();
        for (engine::Object* o : world.Objects()) {
            if (!IsPickup(*o)) continue;
            auto* rb = o->GetComponent<engine::Rigidbody>();
            if (!rb) continue;
            rb->SetIsKinematic(false);
            m_pickups.push_back({rb, o->transform().position() + glm::vec3(0, kLift, 0), o->transform().rotation()});
        }
        if (m_pickups.empty()) throw std::runtime_error("no pickups in level " + std::to_string(kLevel));
        Lift();
    }
    ~HoleScene() {
        m_runtime.reset();
        game::ResetAllStatics();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    app::Runtime& runtime() { return *m_runtime; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime->Frame();
    }

    // Back to the lifted poses, at rest; the countdown back to full so the phase never ends.
    void Lift() {
        for (const Pickup& p : m_pickups) {
            if (!p.body.Get()) continue;
            p.body.Get()->transform().SetPositionAndRotation(p.home, p.rotation);
            p.body.Get()->SetVelocity({0, 0, 0});
            p.body.Get()->SetAngularVelocity({0, 0, 0});
        }
        bench::HoldCountdown();
    }

    int Live() const {
        return static_cast<int>(std::count_if(m_pickups.begin(), m_pickups.end(), [](const Pickup& p) {
            return p.body.Get() && p.body.Get()->gameObject().activeInHierarchy();
        }));
    }
    // How far the pickups have come down from their lifted poses, on average: about kLift once
    // they have landed.
    double MeanDrop() const {
        double sum = 0;
        int n = 0;
        for (const Pickup& p : m_pickups)
            if (engine::Rigidbody* rb = p.body.Get()) {
                sum += p.home.y - rb->transform().position().y;
                ++n;
            }
        return n ? sum / n : 0;
    }
    int Asleep() const {
        return static_cast<int>(std::count_if(m_pickups.begin(), m_pickups.end(),
                                              [](const Pickup& p) { return p.body.Get() && p.body.Get()->IsSleeping(); }));
    }

    // The pickups as the bare world needs them, lifted.
    std::vector<BoxBody> Boxes() const {
        std::vector<BoxBody> out;
        for (const Pickup& p : m_pickups) {
            engine::Rigidbody* rb = p.body.Get();
            auto* box = rb ? rb->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
            if (!box) continue;
            const glm::vec3 scale = rb->transform().lossyScale();
            out.push_back({p.home, p.rotation, box->size() * scale * 0.5f, box->center() * scale, rb->mass(), rb->drag(),
                           rb->angularDrag()});
        }
        return out;
    }
    FloorBox Floor() const {
        engine::Object* floor = m_runtime->world().Find("Floor");
        auto* box = floor ? floor->GetComponent<engine::BoxCollider>() : nullptr;
        if (!box) throw std::runtime_error("the level has no floor box");
        const engine::Transform& t = floor->transform();
        return {t.TransformPoint(box->center()), t.rotation(), box->size() * t.lossyScale() * 0.5f};
    }

private:
    struct Pickup {
        engine::Ref<engine::Rigidbody> body;
        glm::vec3 home;
        glm::quat rotation;
    };

    fs::path m_dir;
    std::unique_ptr<app::Runtime> m_runtime;
    std::vector<Pickup> m_pickups;
};

// Set-up failures end the benchmark with their reason instead of a crash.
template <class F>
bool Guarded(benchmark::State& state, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
}

void HolePhaseFrame(benchmark::State& state) {
    std::unique_ptr<HoleScene> built;
    if (!Guarded(state, [&] { built = std::make_unique<HoleScene>(); })) return;
    HoleScene& scene = *built;
    int n = 0;
    double asleep = 0, drop = 0;
    int lifts = 0;
    for (auto _ : state) {
        if (++n == kCycleFrames) {
            state.PauseTiming();
            asleep += scene.Asleep();
            drop += scene.MeanDrop();
            ++lifts;
            scene.Lift();
            n = 0;
            state.ResumeTiming();
        }
        bench::Counted([&] { scene.runtime().Frame(); });
    }
    state.counters["pickups"] = scene.Live();
    state.counters["asleep_at_lift"] = lifts ? asleep / lifts : 0;
    state.counters["drop_at_lift"] = lifts ? drop / lifts : 0;
    state.counters["fixed_steps_per_frame"] = kFrame / kStep;
}
BENCHMARK(HolePhaseFrame)->Unit(benchmark::kMicrosecond);

// Bullet damping d shrinks a velocity by (1 - d)^dt; the engine picks the d that matches a drag of
// "drag * dt per step" at the fixed step. The same conversion, so that both worlds damp alike.
float DampingFor(float drag) {
    const double keep = std::max(0.0, 1.0 - drag * kStep);
    return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / kStep), 0.0, 1.0));
}

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

// Margins as the engine sets them on a box: inside it, at most 0.04.
std::unique_ptr<btBoxShape> MakeBox(const glm::vec3& half) {
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

// The layout taken once from the game, so that both worlds hold exactly the same bodies.
struct Layout {
    std::vector<BoxBody> boxes;
    FloorBox floor;
};
const Layout& GameLayout() {
    static const Layout layout = [] {
        HoleScene scene;
        return Layout{scene.Boxes(), scene.Floor()};
    }();
    return layout;
}

struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btBoxShape> floorShape;
    btCollisionObject floor;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> starts;

    explicit BareWorld(const Layout& layout) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        floorShape = MakeBox(layout.floor.halfExtents);
        floor.setCollisionShape(floorShape.get());
        floor.setWorldTransform(btTransform(ToBt(layout.floor.rotation), ToBt(layout.floor.position)));
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor.forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&floor);
        for (const BoxBody& b : layout.boxes) {
            // The box sits at its object's origin in every pickup; an offset one would need a compound.
            shapes.push_back(MakeBox(b.halfExtents));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(b.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shapes.back().get(), inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setSleepingThresholds(0.1f, 0.1f);
            bodies.back()->setDamping(DampingFor(b.drag), DampingFor(b.angularDrag));
            world.addRigidBody(bodies.back().get());
            starts.emplace_back(ToBt(b.rotation), ToBt(b.position + b.rotation * b.centre));
        }
        Reset();
    }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
    }
    void Reset() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            btRigidBody& b = *bodies[i];
            b.setWorldTransform(starts[i]);
            b.setInterpolationWorldTransform(starts[i]);
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.activate(true);
        }
    }
};

// One fixed step per iteration.
void BareBulletStep(benchmark::State& state) {
    const Layout* layout = nullptr;
    if (!Guarded(state, [&] { layout = &GameLayout(); })) return;
    BareWorld w(*layout);
    int n = 0;
    for (auto _ : state) {
        if (++n == kCycleSteps) {
            state.PauseTiming();
            w.Reset();
            n = 0;
            state.ResumeTiming();
        }
        w.world.stepSimulation(static_cast<btScalar>(kStep), 0);
    }
    state.counters["bodies"] = static_cast<double>(w.bodies.size());
}
BENCHMARK(BareBulletStep)->Unit(benchmark::kMicrosecond);

// One 1/60 s frame per iteration: the fixed steps that frame's time asks for (five steps in six
// frames), so the time per iteration compares directly with HolePhaseFrame.
void BareBulletFrame(benchmark::State& state) {
    const Layout* layout = nullptr;
    if (!Guarded(state, [&] { layout = &GameLayout(); })) return;
    BareWorld w(*layout);
    int n = 0;
    double carry = 0;
    for (auto _ : state) {
        if (++n == kCycleFrames) {
            state.PauseTiming();
            w.Reset();
            n = 0;
            state.ResumeTiming();
        }
        carry += kFrame;
        while (carry >= kStep - 1e-9) {
            w.world.stepSimulation(static_cast<btScalar>(kStep), 0);
            carry -= kStep;
        }
    }
    state.counters["bodies"] = static_cast<double>(w.bodies.size());
}
BENCHMARK(BareBulletFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

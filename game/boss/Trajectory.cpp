/*
 * Redraws the predicted arc of a shot every frame from the pose of the gunpoint and its parent.
 * Update moves this object to the gunpoint, takes heading and launch angle from the parent, then
 * has RenderArc replace the line's points. m_reported holds the last problems logged, so a lasting
 * one is not repeated each frame.
 */
#include "game/boss/Trajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "game/Services.h"
#include "game/boss/BallisticLaunch.h"

namespace game {
namespace {
constexpr int kMaxResolution = 10000;  // segments; more draw nothing visible and cost memory
}

void Trajectory::Start() {
    lr = engine::Ref<engine::LineRenderer>(gameObject().GetComponent<engine::LineRenderer>());
    const engine::PhysicsWorld* physics = Find<engine::PhysicsWorld>(world());
    // Kept as a magnitude, so gravity of -9.81 along y is stored as 9.81. It is read once, so
    // later gravity changes do not reach the arc.
    g = std::abs((physics ? physics->gravity() : engine::Physics::gravity()).y);
}

void Trajectory::Update() {
    const engine::Object* gun = gunpoint.Get();
    const engine::Transform* aim = gun ? gun->transform().parent() : nullptr;
    if (!aim) {
        if (m_reported.empty()) {
            m_reported.push_back("gunpoint");
            engine::Log::Error(Describe() + ": no gunpoint with a parent to aim by; no arc is drawn");
        }
        // Clearing the line keeps the last arc from staying on screen without an aim.
        if (engine::LineRenderer* line = lr.Get()) line->positions.clear();
        return;
    }
    transform().SetPosition(gun->transform().position());
    const glm::vec3 own = transform().eulerAngles();
    const glm::vec3 parent = aim->eulerAngles();
    // Only the heading follows the parent; this object's own x and z angles are kept.
    transform().SetEulerAngles({own.x, parent.y, own.z});
    // The sign flips between pitch and launch angle: a parent pitch of -30 gives an angle of 30.
    angle = -parent.x;
    rads = angle * ballistic::kDegToRad;
    RenderArc();
}

void Trajectory::RenderArc() {
    engine::LineRenderer* line = lr.Get();
    if (!line) return;
    line->positions = CalculateArcPoints();
}

float Trajectory::LaunchHeight() const {
    const engine::Object* gun = gunpoint.Get();
    const engine::Transform* aim = gun ? gun->transform().parent() : nullptr;
    return aim ? aim->position().y : 0.0f;
}

std::vector<glm::vec3> Trajectory::CalculateArcPoints() {
    std::vector<std::string> problems;
    std::vector<glm::vec3> points =
        ballistic::ArcPoints(velocity, rads, g, LaunchHeight(), std::min(resolution, kMaxResolution), problems);
    // Logs only when the list differs from the last one; an empty list clears the memory, so a
    // returning problem is reported again.
    if (problems != m_reported) {
        for (const std::string& p : problems) engine::Log::Error(Describe() + ": " + p + "; no arc is drawn");
        m_reported = problems;
    }
    return points;
}

// t is a fraction of maxDist: 0.5 of 20 asks for the point at 10. An undefined point becomes the
// origin.
glm::vec3 Trajectory::CalculatePoint(float t, float maxDist) const {
    return ballistic::ArcPoint(velocity, rads, g, t * maxDist).value_or(glm::vec3(0.0f));
}

void Trajectory::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "resolution", resolution, {1, kMaxResolution});
    engine::Field(v, "gunpoint", gunpoint);
    engine::Field(v, "velocity", velocity);
}

}  // namespace game

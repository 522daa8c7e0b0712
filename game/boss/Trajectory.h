#pragma once
// Trajectory: previews a launch's arc with the line renderer on its own object. Every frame it
// stands at `gunpoint`, turns to the heading of gunpoint's parent, and draws resolution segments
// of the arc for the parent's pitch, the launch speed `velocity` and the physics gravity, in the
// line's own space (forward along z). Values that give no defined arc (no speed, straight up or
// down, no gravity, a start too low) draw nothing and are said once, one line each, until they
// change.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/view/MeshRenderer.h"

namespace game {

class Trajectory : public engine::Component {
    QM_COMPONENT(Trajectory)
public:
    int resolution = 20;                   // designer-set: segments of the arc
    engine::Ref<engine::Object> gunpoint;  // designer-set: the muzzle; its parent gives the aim
    // Launch speed of the preview. Nothing in the game sets it; a designer gives it here, since a
    // speed of 0 has no arc to draw.
    float velocity = 0;
    engine::Ref<engine::LineRenderer> lr;  // its own, taken at start
    float angle = 0;                       // degrees, every frame
    float g = 0;                           // |gravity.y|, at start
    float rads = 0;

    void RenderArc();
    std::vector<glm::vec3> CalculateArcPoints();
    glm::vec3 CalculatePoint(float t, float maxDist) const;  // (0, 0, 0) where undefined

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    float LaunchHeight() const;
    std::vector<std::string> m_reported;  // the problems last said
};

}  // namespace game

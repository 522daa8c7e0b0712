#pragma once
// NavMeshAgent: moves its object by relative offsets inside the walkable area that the scene's
// NavSurface components make, kept a radius away from the area's edge; a move that meets the edge
// slides along it and never crosses a gap. Moves are on the ground plane: the agent keeps its
// height. With no walkable area (no surface, or none wide enough for the radius) moves are
// unclamped and isOnNavMesh() is false. No paths are planned: the game only moves it.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/WalkableArea.h"

namespace engine {

class NavMeshAgent final : public Component {
    QM_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;           // units per second; movers scale their offsets by it
    float angularSpeed = 120.0f;  // degrees per second; Move does not turn the agent
    float acceleration = 8.0f;    // units per second squared; Move applies offsets at once
    float radius = 0.5f;          // world units, whatever the object's scale

    // Moves by offset (world space), clamped to the walkable area. An agent that stands outside the
    // area is first put on its nearest walkable point. A disabled or inactive agent stays put.
    void Move(const glm::vec3& offset);
    // Puts the agent at position, or at the nearest walkable point to it; true when it stands on
    // the walkable area afterwards. With no area it is put at position and false is returned.
    bool Warp(const glm::vec3& position);

    // The displacement Move made over the latest frame it was called in, per second; zero once a
    // whole frame passes without a move.
    glm::vec3 velocity() const;
    bool isOnNavMesh() const;

    void Fields(FieldVisitor& v) override;

private:
    // What the walkable area was built from: the same surfaces, poses, areas and radius build the
    // same area, so it is built again only when one of them changes.
    struct Source {
        const NavSurface* surface;
        glm::mat4 pose;
        std::vector<NavSurface::Area> areas;
        bool operator==(const Source&) const = default;
    };
    const WalkableArea& Area() const;

    std::int64_t m_moveFrame = -1;
    mutable std::vector<Source> m_sources;
    mutable float m_sourceRadius = 0;
    mutable std::optional<WalkableArea> m_area;
    double m_moveFrameTime = 0;
    glm::vec3 m_frameMove{0.0f};
};

}  // namespace engine

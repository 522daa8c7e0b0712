/*
 * Moves an object over the ground plane by asking a cached WalkableArea where a step may end, then
 * writing the answer to the transform. Area() gathers the current surfaces on each call and
 * rebuilds the cache only when they or the radius differ from the last build. Move also sums the
 * frame's displacement, from which velocity() is worked out.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavSurfaceSet.h"

namespace engine {

const WalkableArea& NavMeshAgent::Area() const {
    std::vector<Source> now;
    if (const NavSurfaceSet* set = NavSurfaceSet::Find(world()))
        for (const NavSurface* s : set->Current()) now.push_back({s, s->transform().localToWorldMatrix(), s->areas});
    // Pointers left in m_sources may belong to destroyed surfaces: they are only compared here,
    // while the rebuild dereferences those just gathered.
    if (!m_area || now != m_sources || radius != m_sourceRadius) {
        std::vector<WalkableArea::Rect> rects;
        for (const Source& source : now) source.surface->AppendWalkableRects(rects);
        m_area = WalkableArea(std::move(rects), radius);
        m_sources = std::move(now);
        m_sourceRadius = radius;
    }
    return *m_area;
}

void NavMeshAgent::Move(const glm::vec3& offset) {
    if (!isActiveAndEnabled()) return;
    Transform& t = transform();
    const glm::vec3 from = t.position();
    const WalkableArea& area = Area();
    glm::vec3 to = from + offset;
    if (!area.empty()) {
        const glm::dvec2 p = area.Move({from.x, from.z}, {offset.x, offset.z});
        to = glm::vec3(static_cast<float>(p.x), from.y, static_cast<float>(p.y));
    }
    t.SetPosition(to);

    const Time& time = world().time();
    if (m_moveFrame != time.frameCount()) {
        m_moveFrame = time.frameCount();
        m_moveFrameTime = time.deltaTime();
        m_frameMove = glm::vec3(0.0f);
    }
    // Adds the displacement after clamping, so pushing against an edge yields little velocity, and
    // several moves in one frame sum: two of 0.1 at a delta time of 0.02 read as 10 units per
    // second.
    m_frameMove += to - from;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    Transform& t = transform();
    // Forgets the moves made so far, so a jump never shows up as velocity.
    m_moveFrame = -1;
    const WalkableArea& area = Area();
    if (area.empty()) {
        t.SetPosition(position);
        return false;
    }
    const glm::dvec2 p = area.Nearest({position.x, position.z});
    t.SetPosition(glm::vec3(static_cast<float>(p.x), position.y, static_cast<float>(p.y)));
    return true;
}

glm::vec3 NavMeshAgent::velocity() const {
    if (m_moveFrame < 0 || m_moveFrameTime <= 0) return glm::vec3(0.0f);
    // A gap of one frame still counts, for readers that run before this frame's Move: a move in
    // frame 10 is reported in 11 and gone in 12.
    if (world().time().frameCount() - m_moveFrame > 1) return glm::vec3(0.0f);
    return m_frameMove / static_cast<float>(m_moveFrameTime);
}

bool NavMeshAgent::isOnNavMesh() const { return isActiveAndEnabled() && !Area().empty(); }

void NavMeshAgent::Fields(FieldVisitor& v) {
    Field(v, "speed", speed);
    Field(v, "angularSpeed", angularSpeed);
    Field(v, "acceleration", acceleration);
    Field(v, "radius", radius);
}

}  // namespace engine

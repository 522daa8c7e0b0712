#pragma once
// WalkableArea: the ground seen from above (world x and z), a union of rectangles of any
// orientation, for an agent of a given radius. A point is walkable when the disc of that radius
// around it lies inside the union, so rectangles that touch or overlap make one floor: the edge they
// share is no wall (edges less than a millimetre apart count as touching). Heights are not
// compared. Moves never cross a gap and slide along the edge.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class WalkableArea {
public:
    struct Rect {
        glm::dvec2 center{0.0};
        glm::dvec2 axisX{1.0, 0.0};    // unit
        glm::dvec2 axisZ{0.0, 1.0};    // unit, at right angles to axisX
        glm::dvec2 halfSize{0.5, 0.5}; // along axisX and axisZ
    };

    WalkableArea(std::vector<Rect> rects, double radius);

    // True when no rectangle is wide enough for the radius: nothing is walkable.
    bool empty() const { return m_inner.empty(); }
    bool IsWalkable(glm::dvec2 p) const;
    // A walkable point near p (p itself when walkable): the closest point of the rectangles shrunk
    // by the radius. Returns p when the area is empty.
    glm::dvec2 Nearest(glm::dvec2 p) const;
    // Where an agent at `from` (walkable) ends after moving by offset: along the offset up to the
    // edge, then sliding along it. `from` that is not walkable is first brought to Nearest(from).
    glm::dvec2 Move(glm::dvec2 from, glm::dvec2 offset) const;

private:
    // A piece of a rectangle's edge with no other rectangle beyond it: the boundary of the union.
    struct Edge {
        glm::dvec2 a, b;
        glm::dvec2 outward;
    };

    void FindOpenEdges();
    bool InUnion(glm::dvec2 p) const;
    // The closest point of the union's boundary to p; `edge` tells which piece it lies on.
    glm::dvec2 ClosestBoundaryPoint(glm::dvec2 p, std::size_t& edge) const;

    std::vector<Rect> m_rects;
    std::vector<Rect> m_inner;  // the rectangles shrunk by the radius: surely walkable
    std::vector<Edge> m_edges;
    double m_radius = 0;
};

}  // namespace engine

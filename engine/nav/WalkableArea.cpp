#include "engine/nav/WalkableArea.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Floors placed edge to edge by hand rarely meet exactly; gaps narrower than this are closed.
constexpr double kSeam = 1e-3;
constexpr int kSlides = 4;       // edges one move may slide along (a corner takes two)
constexpr int kBisections = 40;
constexpr double kMinStep = 0.02;  // sampling step for agents of (almost) no radius

glm::dvec2 Local(const WalkableArea::Rect& r, glm::dvec2 p) {
    const glm::dvec2 d = p - r.center;
    return {glm::dot(d, r.axisX), glm::dot(d, r.axisZ)};
}

bool Inside(const WalkableArea::Rect& r, glm::dvec2 p, double margin) {
    const glm::dvec2 l = Local(r, p);
    return std::abs(l.x) <= r.halfSize.x + margin && std::abs(l.y) <= r.halfSize.y + margin;
}

glm::dvec2 ClampInto(const WalkableArea::Rect& r, glm::dvec2 p) {
    const glm::dvec2 l = glm::clamp(Local(r, p), -r.halfSize, r.halfSize);
    return r.center + l.x * r.axisX + l.y * r.axisZ;
}

// The part [t0, t1] of segment a→b (t in [0, 1]) inside r grown by margin; false when none.
bool Clip(const WalkableArea::Rect& r, glm::dvec2 a, glm::dvec2 b, double margin, double& t0, double& t1) {
    const glm::dvec2 la = Local(r, a), lb = Local(r, b);
    t0 = 0;
    t1 = 1;
    for (int axis = 0; axis < 2; ++axis) {
        const double h = r.halfSize[axis] + margin;
        const double from = la[axis], d = lb[axis] - la[axis];
        if (std::abs(d) < 1e-12) {
            if (std::abs(from) > h) return false;
            continue;
        }
        double e0 = (-h - from) / d, e1 = (h - from) / d;
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        if (t0 > t1) return false;
    }
    return true;
}

glm::dvec2 ClosestOnSegment(glm::dvec2 a, glm::dvec2 b, glm::dvec2 p) {
    const glm::dvec2 ab = b - a;
    const double len2 = glm::dot(ab, ab);
    if (len2 <= 0) return a;
    return a + std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) * ab;
}

}  // namespace

WalkableArea::WalkableArea(std::vector<Rect> rects, double radius)
    : m_rects(std::move(rects)), m_radius(std::max(0.0, radius)) {
    for (const Rect& r : m_rects) {
        Rect inner = r;
        inner.halfSize -= glm::dvec2(m_radius);
        if (inner.halfSize.x >= 0 && inner.halfSize.y >= 0) m_inner.push_back(inner);
    }
    FindOpenEdges();
}

void WalkableArea::FindOpenEdges() {
    for (std::size_t i = 0; i < m_rects.size(); ++i) {
        const Rect& r = m_rects[i];
        const glm::dvec2 hx = r.axisX * r.halfSize.x, hz = r.axisZ * r.halfSize.y;
        const glm::dvec2 corners[4] = {r.center - hx - hz, r.center + hx - hz, r.center + hx + hz, r.center - hx + hz};
        const glm::dvec2 outward[4] = {-r.axisZ, r.axisX, r.axisZ, -r.axisX};  // side s runs corner s to s+1
        for (int s = 0; s < 4; ++s) {
            const glm::dvec2 a = corners[s], b = corners[(s + 1) % 4];
            // What of this side has another rectangle just beyond it is inside the floor.
            const glm::dvec2 oa = a + outward[s] * kSeam, ob = b + outward[s] * kSeam;
            std::vector<std::pair<double, double>> covered;
            for (std::size_t j = 0; j < m_rects.size(); ++j) {
                double t0, t1;
                if (j != i && Clip(m_rects[j], oa, ob, kSeam, t0, t1)) covered.emplace_back(t0, t1);
            }
            std::sort(covered.begin(), covered.end());
            double t = 0;
            auto open = [&](double from, double to) {
                if (to - from > 1e-9) m_edges.push_back({a + (b - a) * from, a + (b - a) * to, outward[s]});
            };
            for (const auto& [c0, c1] : covered) {
                if (c0 > t) open(t, c0);
                t = std::max(t, c1);
            }
            open(t, 1.0);
        }
    }
}

bool WalkableArea::InUnion(glm::dvec2 p) const {
    return std::any_of(m_rects.begin(), m_rects.end(), [&](const Rect& r) { return Inside(r, p, kSeam); });
}

glm::dvec2 WalkableArea::ClosestBoundaryPoint(glm::dvec2 p, std::size_t& edge) const {
    glm::dvec2 best = p;
    double bestDist = std::numeric_limits<double>::infinity();
    edge = 0;
    for (std::size_t i = 0; i < m_edges.size(); ++i) {
        const glm::dvec2 c = ClosestOnSegment(m_edges[i].a, m_edges[i].b, p);
        const double d = glm::distance(c, p);
        if (d < bestDist) {
            bestDist = d;
            best = c;
            edge = i;
        }
    }
    return best;
}

bool WalkableArea::IsWalkable(glm::dvec2 p) const {
    if (empty() || !InUnion(p)) return false;
    if (m_radius <= 0) return true;
    for (const Edge& e : m_edges)
        if (glm::distance(ClosestOnSegment(e.a, e.b, p), p) < m_radius - 1e-9) return false;
    return true;
}

glm::dvec2 WalkableArea::Nearest(glm::dvec2 p) const {
    if (empty() || IsWalkable(p)) return p;
    glm::dvec2 best = p;
    double bestDist = std::numeric_limits<double>::infinity();
    for (const Rect& r : m_inner) {
        const glm::dvec2 c = ClampInto(r, p);
        if (const double d = glm::distance(c, p); d < bestDist) {
            bestDist = d;
            best = c;
        }
    }
    return best;
}

glm::dvec2 WalkableArea::Move(glm::dvec2 from, glm::dvec2 offset) const {
    if (empty()) return from + offset;
    glm::dvec2 q = Nearest(from);
    glm::dvec2 remaining = offset;
    // Samples closer than the radius can't step over a gap: between two walkable parts lies a band
    // at least twice the radius wide where no point is walkable.
    const double step = std::max(m_radius, kMinStep);
    for (int slide = 0; slide < kSlides; ++slide) {
        const double length = glm::length(remaining);
        if (length < 1e-12) break;
        const int samples = static_cast<int>(std::ceil(length / step));
        double reached = 0;
        bool blocked = false;
        for (int k = 1; k <= samples && !blocked; ++k) {
            const double s = static_cast<double>(k) / samples;
            if (IsWalkable(q + remaining * s)) {
                reached = s;
                continue;
            }
            blocked = true;
            double lo = reached, hi = s;
            for (int i = 0; i < kBisections; ++i) {
                const double mid = 0.5 * (lo + hi);
                (IsWalkable(q + remaining * mid) ? lo : hi) = mid;
            }
            reached = lo;
        }
        q += remaining * reached;
        if (!blocked) break;
        // Slide: keep what of the rest runs along the edge, drop what pushes into it.
        glm::dvec2 rest = remaining * (1.0 - reached);
        std::size_t edge = 0;
        const glm::dvec2 c = ClosestBoundaryPoint(q, edge);
        if (m_edges.empty()) break;
        // Away from the nearest boundary point, which rounds the slide around corners; an agent
        // of no radius stops on the edge itself, and then the edge's own normal serves.
        const glm::dvec2 away = q - c;
        const double awayLength = glm::length(away);
        const glm::dvec2 inward = awayLength > 1e-6 && glm::dot(away, m_edges[edge].outward) <= 0
                                      ? away / awayLength
                                      : -m_edges[edge].outward;
        if (const double into = glm::dot(rest, inward); into < 0) rest -= inward * into;
        remaining = rest;
    }
    return q;
}

}  // namespace engine

/*
 * Stores the local pose as the source of truth and derives the world pose from it on demand.
 * Setters write local values and mark the subtree stale; the next read climbs to the nearest
 * ancestor with a fresh pose and rebuilds from there down. World setters first convert their input
 * into the parent's space. SetParent ties these together: it reads the world pose, relinks,
 * restores the pose if asked, and tells the owner last.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below. Results within 0.0001 of 360
    // snap to 0, so rounding noise just under zero doesn't read as almost a full turn.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // z first, then x, then y
}

// Reads the angles off the matrix of y * x * z, where row 1, column 2 holds -sin(x). As asin gives
// only -90 to 90, the angles may differ from those put in while the rotation is the same: (120, 0,
// 0) comes back as about (60, 180, 180).
glm::vec3 EulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x near 90 or -90, y and z turn about the same line and can't be told apart, so z is
        // set to 0 and y takes the whole turn: (90, 30, 10) reads as about (90, 20, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const Transform::WorldPose& Transform::Pose() const {
    if (!m_poseStale) return m_pose;
    // The same sums, in the same order, as working each read out afresh: a cached pose reads
    // exactly as an uncached one would.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                            glm::scale(glm::mat4(1.0f), m_localScale);
    if (m_parent) {
        const WorldPose& up = m_parent->Pose();
        m_pose.matrix = up.matrix * local;
        m_pose.rotation = up.rotation * m_localRotation;
        // A per-axis product that ignores rotation, so for a rotated child of an unevenly scaled
        // parent it only approximates what the matrix does.
        m_pose.scale = up.scale * m_localScale;
    } else {
        m_pose.matrix = local;
        m_pose.rotation = m_localRotation;
        m_pose.scale = m_localScale;
    }
    m_poseStale = false;
    return m_pose;
}

const glm::mat4& Transform::Inverse() const {
    // Pose() must run first, since the inverse is taken from its matrix. It also means a fresh
    // inverse implies a fresh pose, which lets Invalidate return early on the pose flag alone.
    const WorldPose& pose = Pose();
    if (m_inverseStale) {
        m_pose.inverse = glm::inverse(pose.matrix);
        m_inverseStale = false;
    }
    return m_pose.inverse;
}

void Transform::Invalidate() {
    if (m_poseStale) return;
    m_poseStale = true;
    m_inverseStale = true;
    for (Transform* c : m_children) c->Invalidate();
}

// The pose's own parts come from the parent's cached pose, so that a body written back and then
// read needs no matrix of its own.
glm::vec3 Transform::position() const {
    return m_parent ? glm::vec3(m_parent->Pose().matrix * glm::vec4(m_localPosition, 1.0f)) : m_localPosition;
}

glm::quat Transform::rotation() const { return m_parent ? m_parent->Pose().rotation * m_localRotation : m_localRotation; }

glm::vec3 Transform::lossyScale() const { return m_parent ? m_parent->Pose().scale * m_localScale : m_localScale; }

void Transform::SetPosition(const glm::vec3& p) {
    // With an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2, 0,
    // 0).
    m_localPosition = m_parent ? glm::vec3(m_parent->Inverse() * glm::vec4(p, 1.0f)) : p;
    Invalidate();
}

void Transform::SetRotation(const glm::quat& r) {
    // Undoes the parent's rotation on the left, the reverse of rotation(). Normalizing keeps
    // repeated turns from drifting off unit length.
    m_localRotation = glm::normalize(m_parent ? glm::inverse(m_parent->rotation()) * r : r);
    Invalidate();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(Pose().matrix * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(Inverse() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    // Uses rotation only, so scale doesn't change the vector's length.
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat q = QuatFromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(m_localRotation * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(worldUp, f);  // left-handed: up x forward = right
    // The cross product vanishes when the view runs along worldUp, so +z stands in as the up hint:
    // looking straight up gives right = -x and up = +z. If the view runs along z as well, the next
    // line settles on +x.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return true;
    // IsChildOf is true for the transform itself, so this also refuses making it its own parent. A
    // cycle would leave the walks up the parents without an end.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: " + m_owner.Describe() + " can't become a child of its own descendant " +
                   parent->m_owner.Describe());
        return false;
    }
    // Read before Detach, because these values depend on the old parent.
    const glm::vec3 p = position();
    const glm::quat r = rotation();
    const glm::vec3 s = lossyScale();
    Detach();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    // Detach does nothing for a root, so without this a root with a cached pose would keep it
    // under its new parent.
    Invalidate();
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is 0, the world value is kept to avoid dividing by zero.
        SetLocalScale(glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                                ps.z != 0 ? s.z / ps.z : s.z));
    }
    // Comes last because it may call into the world, which then finds the links and pose settled.
    m_owner.OnParentChanged();
    return true;
}

// Leaves the local values alone, so they become the world pose, and doesn't tell the owner;
// SetParent does that itself.
void Transform::Detach() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
    Invalidate();
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < m_children.size() ? m_children[index] : nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& s = m_parent->m_children;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    // Erasing and appending keeps the other siblings in order. No pose depends on sibling order,
    // so nothing is invalidated.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

// Takes one path part per step, going down a level each time. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first living child with the name wins and the search doesn't go back: if two
        // children are called "a", "a/b" looks only under the first.
        for (const Transform* c : at->m_children)
            if (c->m_owner.IsAlive() && c->m_owner.name() == part) { next = c; break; }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

}  // namespace engine

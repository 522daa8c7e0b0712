#pragma once
// Transform: an object's pose and its place in the hierarchy. The world is left-handed: x right,
// y up, z forward, so a camera looking along +z sees +x on its right. Euler angles are degrees,
// applied about z, then x, then y: Euler(0, 90, 0) turns forward (+z) to +x, Euler(90, 0, 0)
// turns forward to -y (down). The world pose is worked out when first read after a change to this
// transform or one above it, and kept until the next such change.
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Object;

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);  // each angle in [0, 360)

class Transform {
public:
    explicit Transform(Object& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& gameObject() const { return m_owner; }

    // Local pose, relative to the parent.
    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    glm::vec3 localEulerAngles() const { return EulerFromQuat(m_localRotation); }
    void SetLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        Invalidate();
    }
    void SetLocalRotation(const glm::quat& r) {
        m_localRotation = glm::normalize(r);
        Invalidate();
    }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        m_localRotation = QuatFromEuler(degrees);
        Invalidate();
    }
    void SetLocalScale(const glm::vec3& s) {
        m_localScale = s;
        Invalidate();
    }

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const { return Pose().matrix; }
    glm::mat4 worldToLocalMatrix() const { return Inverse(); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    // Turns forward towards target, with up as the hint; nothing happens when they coincide.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy. SetParent keeps the world pose unless told otherwise; a parent that would make
    // a cycle is refused with an error line.
    Transform* parent() const { return m_parent; }
    Transform& root();
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return m_children.size(); }
    Transform* GetChild(std::size_t index) const;  // nullptr when out of range
    const std::vector<Transform*>& children() const { return m_children; }
    std::size_t GetSiblingIndex() const;
    void SetAsLastSibling();
    // A child by name, or a path "a/b/c" below this one; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;  // true for itself too

private:
    friend class Object;
    friend class World;
    void Detach();
    // Marks the world pose of this transform and of everything below it as out of date. A
    // transform out of date has all of its descendants out of date too, so the walk stops there.
    void Invalidate();

    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    const WorldPose& Pose() const;
    const glm::mat4& Inverse() const;

    Object& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;  // not owned: the world owns every object
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    mutable WorldPose m_pose;
    mutable bool m_poseStale = true;
    mutable bool m_inverseStale = true;
};

}  // namespace engine

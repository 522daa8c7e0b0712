#pragma once
// Collision: what a collision callback is told about the other side of a touching pair. Points,
// normals and the handles inside are valid for the duration of the callback only.
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Object;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};   // on the other collider's surface
    glm::vec3 normal{0.0f};  // unit, pointing from the other collider towards this one
    float separation = 0;    // negative while the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;     // the other collider
    Object* gameObject = nullptr;     // the other collider's object
    Transform* transform = nullptr;   // that object's transform
    Object* root = nullptr;           // the root object of that object's hierarchy
    // The other side's velocity minus this side's, taken before the step that reported the contact.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;  // empty on exit

    std::size_t contactCount() const { return contacts.size(); }
    const ContactPoint& GetContact(std::size_t index) const { return contacts.at(index); }
};

}  // namespace engine

#pragma once
// The physics callbacks a component can answer. A component takes them by also deriving from the
// interfaces it wants:
//   class Pickup : public engine::Component, public engine::ITriggerEnterHandler {...};
// After each step the physics world calls every live component, enabled or not, of a touching
// collider's object (and of its rigid body's object when that is another one) that answers the
// callback; see PhysicsWorld.h for the order. Kept together because each is one method.
namespace engine {

class Collider;
struct Collision;

// Another collider began to touch this trigger, or this collider began to touch a trigger.
class ITriggerEnterHandler {
public:
    virtual ~ITriggerEnterHandler() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
};

// Still touching a trigger, after a step in which something of the pair was awake.
class ITriggerStayHandler {
public:
    virtual ~ITriggerStayHandler() = default;
    virtual void OnTriggerStay(Collider& other) = 0;
};

// No longer touching a trigger (or filtered out by the layers).
class ITriggerExitHandler {
public:
    virtual ~ITriggerExitHandler() = default;
    virtual void OnTriggerExit(Collider& other) = 0;
};

// A solid pair began to touch. The collision is valid for the duration of the call.
class ICollisionEnterHandler {
public:
    virtual ~ICollisionEnterHandler() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

// A solid pair still touches, after a step in which something of it was awake.
class ICollisionStayHandler {
public:
    virtual ~ICollisionStayHandler() = default;
    virtual void OnCollisionStay(const Collision& collision) = 0;
};

// A solid pair stopped touching (or was filtered out); the collision has no contacts.
class ICollisionExitHandler {
public:
    virtual ~ICollisionExitHandler() = default;
    virtual void OnCollisionExit(const Collision& collision) = 0;
};

}  // namespace engine

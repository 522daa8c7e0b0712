#pragma once
// System: an engine module that takes part in the frame (physics, animation, rendering, the store's
// automatic save). Systems run in the order they were added, at the points the frame names.
namespace engine {

class Object;

class System {
public:
    virtual ~System() = default;
    virtual void BeforeFrame() {}                 // platform events, SDK queue
    virtual void FixedStep(double /*step*/) {}    // after the physics-step callbacks
    virtual void Animate(double /*dt*/) {}        // animators and tweens
    virtual void Render() {}
    virtual void EndOfFrame() {}                  // after deferred destroys
    virtual void SceneSwitch() {}                 // a pending scene switch, after EndOfFrame
    virtual void LeavingScene() {}                // the scene's objects are about to be destroyed
    virtual void Focus(bool /*focused*/) {}
    virtual void Pause(bool /*paused*/) {}
    virtual void Quit() {}
    virtual void ObjectDestroyed(Object&) {}      // before its memory goes
};

}  // namespace engine

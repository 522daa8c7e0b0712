#pragma once
// GenericSingletonClass<T>: the find-or-create singleton base for a component class T that derives
// from it (class AnalyticsManager : public GenericSingletonClass<AnalyticsManager>). Its creation
// handler keeps the object across scene loads and lets only one live instance stay: a later copy
// destroys its own object. Instance() finds or creates the instance. T declares QM_COMPONENT.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

template <class T>
class GenericSingletonClass : public engine::Component {
public:
    static inline engine::Ref<T> instance;

    // The registered instance; when none is live, the first active T in the world (even one whose
    // creation handler hasn't run yet), else a new object named after T holding a new T. nullptr
    // only when no world is running.
    static T* Instance() {
        if (T* t = instance.Get()) return t;
        engine::World* world = engine::World::Active();
        if (!world) return nullptr;
        T* t = world->FindObjectOfType<T>();
        if (!t) t = world->CreateObject(std::string(T::kTypeName))->template AddComponent<T>();
        instance = engine::Ref<T>(t);
        return t;
    }

    // The creation handler; a subclass that overrides it calls this first.
    void Awake() override {
        world().KeepAcrossScenes(&gameObject());
        T* registered = instance.Get();
        if (registered && registered != static_cast<T*>(this)) {
            world().Destroy(&gameObject());
            return;
        }
        instance = engine::Ref<T>(static_cast<T*>(this));
    }
};

}  // namespace game

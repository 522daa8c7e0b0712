#pragma once
// How the game's services register: each keeps a static Ref to its registered instance, which
// reads as absent once that instance's object is destroyed. Lazy accessors hand out an empty
// placeholder (a component on no object) when nothing is registered; game code finds services
// through game/Services.h, which treats a placeholder as absent.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

// A registered, live service: not a placeholder, not destroyed.
template <class T>
bool IsLive(const T* service) {
    return service && service->IsAlive();
}

// The "second copy destroys itself" rule. Returns true when `self` became the instance; false
// when a live other instance was registered, and then `self`'s object (or, with topLevel, the
// top-level object it sits in) is destroyed.
template <class T>
bool RegisterOrDestroySelf(T& self, engine::Ref<T>& instance, bool topLevel = false) {
    T* current = instance.Get();
    if (current && current != &self && current->IsAlive()) {
        engine::Object& victim = topLevel ? self.transform().root().gameObject() : self.gameObject();
        self.world().Destroy(&victim);
        return false;
    }
    instance = engine::Ref<T>(&self);
    return true;
}

// The lazy accessor: the registered instance, or a new empty placeholder that becomes registered.
// Placeholders are kept until ResetPlaceholders<T>() so that no caller's pointer dangles.
template <class T>
class Placeholders {
public:
    static T& InstanceOf(engine::Ref<T>& instance) {
        if (T* t = instance.Get()) return *t;
        auto& list = List();
        list.push_back(std::make_unique<T>());
        instance = engine::Ref<T>(list.back().get());
        return *list.back();
    }
    static void Reset() { List().clear(); }

private:
    static std::vector<std::unique_ptr<T>>& List() {
        static std::vector<std::unique_ptr<T>> list;
        return list;
    }
};

}  // namespace game

#pragma once
// Services: the one way game code reaches a service. Find is quiet and nullable, for callers that
// skip their step when the service is absent; Get writes an error line naming the caller on a miss.
// A game manager is found through its registered instance (a placeholder on no object, or a
// destroyed instance, reads as absent); an engine module through the world it was installed in.
#include <concepts>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

namespace detail {

// Game managers keep a static weak handle to their registered instance; most call it `instance`,
// one (the analytics start-up) calls it `Instance`.
template <class T>
concept HasInstance = requires { { T::instance.Get() } -> std::convertible_to<T*>; };
template <class T>
concept HasCapitalInstance = requires { { T::Instance.Get() } -> std::convertible_to<T*>; };

template <class T>
T* Registered() {
    T* t = nullptr;
    if constexpr (HasInstance<T>) t = T::instance.Get();
    else t = T::Instance.Get();
    return t && t->IsAlive() ? t : nullptr;
}

// One error line: "<caller>: no <service> in the scene "<active scene>"; skipped".
void ReportMissing(std::string_view caller, std::string_view service, const engine::World* world);

}  // namespace detail

template <class T>
concept GameService = detail::HasInstance<T> || detail::HasCapitalInstance<T>;

// The registered, live game manager, or nullptr.
template <GameService T>
T* Find() {
    return detail::Registered<T>();
}

// The engine module installed in `world`, or nullptr.
template <class T>
    requires(!GameService<T>)
T* Find(const engine::World& world) {
    return world.Service<T>();
}

// As Find, and on a miss an error line that names `caller`.
template <GameService T>
T* Get(std::string_view caller) {
    T* t = Find<T>();
    if (!t) detail::ReportMissing(caller, T::kTypeName, engine::World::Active());
    return t;
}

}  // namespace game

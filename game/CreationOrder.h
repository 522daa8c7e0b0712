#pragma once
// The creation order of the game's component classes: services register before the components
// that look them up while a scene is being created.
namespace game {

inline constexpr int kServiceOrder = -100;  // registries, loaders, managers reached by instance
inline constexpr int kDefaultOrder = 0;
inline constexpr int kHandlerOrder = 100;   // scene set-up that looks services up at creation

}  // namespace game

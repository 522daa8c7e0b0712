#pragma once
// The weapon types. Their value names form stored keys, so they are part of the stored format
// letter for letter, the lower-case shockGun included.
#include "engine/core/Enum.h"

namespace game {

enum class weaponType {  // spelled so on purpose: the registry's records name it so
    Gun = 0,
    Shotgun = 1,
    Cutter = 2,
    Grenade = 3,
    Bomb = 4,
    Pistol = 5,
    WidgetSpinner = 6,
    shockGun = 7,
    Rocket = 8,
    TimeBomb = 9,
    None = 10,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::weaponType> {
    static constexpr engine::EnumName names[] = {
        {"Gun", 0},    {"Shotgun", 1},       {"Cutter", 2},   {"Grenade", 3}, {"Bomb", 4},     {"Pistol", 5},
        {"WidgetSpinner", 6}, {"shockGun", 7}, {"Rocket", 8}, {"TimeBomb", 9}, {"None", 10},
    };
};

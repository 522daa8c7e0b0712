#pragma once
// The weapon catalogue as designed: one row per weapon type, three variants each. The registry
// asset, the pickups, the projectiles built from them and every level's boss health follow from it.
#include <array>
#include <string>
#include <vector>

#include "game/progress/WeaponType.h"

namespace levelgen {

inline constexpr int kVariants = 3;  // one per button of the weapon menu's row

struct WeaponDesign {
    game::weaponType type;
    std::string weaponName;
    std::string soundState;  // a SoundManager::Sound_States value name
    double fireRate;         // shots per second
    double distanceFactor;   // shot spread in y and z
    std::array<int, kVariants> damage;

    std::string TypeName() const;                    // "Gun", "shockGun", ...
    std::string Tag() const;                         // the pickup tag, "GunPickup"
    std::string PickupAsset(int variant) const;      // "Weapons/Gun_0"
    std::string SpriteAsset(int variant) const;      // "Sprites/Weapons/Gun_0"
};

// Catalogue order: Gun to TimeBomb, the weapon menu's row order.
const std::vector<WeaponDesign>& Catalogue();
const WeaponDesign& DesignOf(game::weaponType type);

}  // namespace levelgen

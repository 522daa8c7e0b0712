/*
 * Holds the weapon table and derives from each row the names other assets use to refer to it. The
 * tag, pickup path and sprite path all start from TypeName, so renaming an enumerator changes
 * every one of them.
 */
#include "tools/levelgen/Catalogue.h"

#include <stdexcept>

namespace levelgen {

using game::weaponType;

// The enumerator's own spelling, case included: shockGun gives the tag "shockGunPickup", whereas
// weaponName holds "Shock Gun".
std::string WeaponDesign::TypeName() const { return engine::EnumToString(type); }
std::string WeaponDesign::Tag() const { return TypeName() + "Pickup"; }
std::string WeaponDesign::PickupAsset(int variant) const { return "Weapons/" + TypeName() + "_" + std::to_string(variant); }
std::string WeaponDesign::SpriteAsset(int variant) const {
    return "Sprites/Weapons/" + TypeName() + "_" + std::to_string(variant);
}

// Built once, on the first call, and shared by reference. PickupPrefab finds a row's index by
// pointer subtraction, so hand it an element of this vector, never a copy. That index also picks
// the pickup's mesh and hue, so reordering rows changes both.
const std::vector<WeaponDesign>& Catalogue() {
    // Damages stay within a narrow band (variant 0 from 4 to 6, each better variant one more) so
    // that every variant keeps growing the hole in every level (see LevelDesign).
    static const std::vector<WeaponDesign> catalogue = {
        {weaponType::Gun, "Gun", "bullet_1", 4.0, 0.2, {4, 5, 6}},
        {weaponType::Shotgun, "Shotgun", "bullet_2", 2.0, 0.5, {5, 6, 7}},
        {weaponType::Cutter, "Cutter", "bullet_4_metal", 3.0, 0.3, {4, 5, 6}},
        {weaponType::Grenade, "Grenade", "bullet_3_grenade", 1.5, 0.4, {6, 7, 8}},
        {weaponType::Bomb, "Bomb", "bullet_5_bomb", 1.0, 0.3, {6, 7, 8}},
        {weaponType::Pistol, "Pistol", "bullet_1", 5.0, 0.1, {4, 5, 6}},
        {weaponType::WidgetSpinner, "Widget Spinner", "bullet_4_metal", 3.0, 0.4, {5, 6, 7}},
        {weaponType::shockGun, "Shock Gun", "bullet_2", 2.5, 0.3, {5, 6, 7}},
        {weaponType::Rocket, "Rocket", "bullet_5_bomb", 1.25, 0.2, {6, 7, 8}},
        {weaponType::TimeBomb, "Time Bomb", "bullet_3_grenade", 0.75, 0.5, {6, 7, 8}},
    };
    return catalogue;
}

const WeaponDesign& DesignOf(weaponType type) {
    for (const WeaponDesign& w : Catalogue())
        if (w.type == type) return w;
    // Reached when a weaponType has no row, so a new type needs one before it is looked up.
    throw std::logic_error("no catalogue row for weapon " + engine::EnumToString(type));
}

}  // namespace levelgen

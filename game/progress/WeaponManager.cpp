/*
 * Holds the designer's weapon records and the state a fight builds up for each weapon type. On
 * creation, records that cannot fire are dropped before the manager registers itself. Callers find
 * a record by type and take from it the prefab, projectile or sprite of the player's stored
 * variant. EndFight clears what a fight left behind, and ResetStatics clears the process-wide
 * handle.
 */
#include "game/progress/WeaponManager.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "game/ads/AdConstants.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

// The stored choice can lie outside an array: with 3 entries a stored 2 is used, while 3 or -1
// gives 0. The fallback is not written back, so the error line repeats on each call. Variant 0
// exists only if count is above 0, which SelectedEntry checks first.
int WeaponManager::Weapons::SelectedVariantWithin(std::size_t count, std::string_view arrayName) const {
    const int stored = GameConstants::GetCurrentWeaponSelected(type);
    if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
    engine::Log::Error("WeaponManager: weapon " + engine::EnumToString(type) + ": stored variant " +
                       std::to_string(stored) + " (key \"" + GameConstants::WeaponSelectionKey(type) +
                       "\") is outside " + std::string(arrayName) + " (" + std::to_string(count) +
                       " entries); using variant 0");
    return 0;
}

namespace {

// The return type follows the vector: a const one, as in SelectedSprite, gives a pointer to const.
// The pointer leads into the vector and lasts only until that vector is changed; it is null when
// the array is empty.
template <class Vec>
auto SelectedEntry(const WeaponManager::Weapons& w, Vec& entries, std::string_view arrayName) -> decltype(&entries[0]) {
    if (entries.empty()) {
        engine::Log::Error("WeaponManager: weapon " + engine::EnumToString(w.type) + " has no " +
                           std::string(arrayName) + " entries");
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(w.SelectedVariantWithin(entries.size(), arrayName))];
}

}  // namespace

WeaponManager::WeaponProperities* WeaponManager::Weapons::SelectedWeaponLevelPrefab() {
    return SelectedEntry(*this, weaponLevelPrefab, "weaponLevelPrefab");
}

WeaponManager::WeaponProperities* WeaponManager::Weapons::SelectedProjectile() {
    return SelectedEntry(*this, projectiles, "projectiles");
}

const engine::SpriteRef* WeaponManager::Weapons::SelectedSprite() const {
    return SelectedEntry(*this, weaponSprites, "weaponSprites");
}

void WeaponManager::Weapons::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "weaponName", weaponName);
    engine::Field(v, "soundState", soundState);
    engine::Field(v, "type", type);
    engine::Field(v, "weaponLevelPrefab", weaponLevelPrefab);
    engine::Field(v, "projectiles", projectiles);
    engine::Field(v, "weaponTag", weaponTag);
    engine::Field(v, "fireRate", fireRate);
    engine::Field(v, "distanceFactor", distanceFactor);
    engine::Field(v, "weaponSprites", weaponSprites);
}

void WeaponManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "isCheatBuild", isCheatBuild);
    engine::Field(v, "gameWeapons", gameWeapons);
    engine::Field(v, "buttonPrefab", buttonPrefab);
}

void WeaponManager::RefuseWeaponsThatCannotFire() {
    std::vector<Weapons> kept;
    kept.reserve(gameWeapons.size());
    for (std::size_t i = 0; i < gameWeapons.size(); ++i) {
        Weapons& w = gameWeapons[i];
        if (w.fireRate > 0) {  // false for NaN too
            kept.push_back(std::move(w));
            continue;
        }
        // The index is the place in the designer's list, not in kept: with fire rates 2, 0, 1 the
        // line names gameWeapons[1] and two records stay, in their order.
        engine::Log::Error("WeaponManager: " + (object() ? gameObject().Describe() : std::string("(no object)")) +
                           ": gameWeapons[" + std::to_string(i) + "] (" + engine::EnumToString(w.type) + ", \"" +
                           w.weaponName + "\"): fireRate " + std::to_string(w.fireRate) +
                           " is not above 0; the weapon is refused");
    }
    // Frees the old storage, so a pointer taken from Record before this would dangle.
    gameWeapons = std::move(kept);
}

// With two records of one type the first wins; a refused type gives null, so callers must check.
WeaponManager::Weapons* WeaponManager::Record(weaponType type) {
    for (Weapons& w : gameWeapons)
        if (w.type == type) return &w;
    return nullptr;
}

const WeaponManager::Weapons* WeaponManager::Record(weaponType type) const {
    for (const Weapons& w : gameWeapons)
        if (w.type == type) return &w;
    return nullptr;
}

void WeaponManager::EndFight() {
    // Must run before weaponsInLevel is cleared below, since that list says which weapons lose
    // their collected mark.
    for (const weaponType t : weaponsInLevel) State(t).isCollected = false;
    // Ammo and the button handles are reset for each state held, whether or not the weapon was in
    // the level; the entries themselves stay.
    for (auto& [type, state] : m_states) {
        state.totalAmmo = 0;
        state.ammoUsed = 0;
        state.ammoText.Reset();
        state.weaponbutton.Reset();
    }
    playerCollectedWeapons.clear();
    weaponsInLevel.clear();
}

// A placeholder handed out here is not alive, so RegisterOrDestroySelf lets a scene's manager take
// its place.
WeaponManager& WeaponManager::Instance() { return Placeholders<WeaponManager>::InstanceOf(instance); }

void WeaponManager::Awake() {
    RefuseWeaponsThatCannotFire();
    RegisterOrDestroySelf(*this, instance);
    // The developer switch pays at every creation, a copy that just destroyed itself included.
    if (isCheatBuild) {
        GameConstants::AddGems(1000);
        GameConstants::AddCoins(20000);
        AdConstants::sawRewarded = true;
    }
}

void WeaponManager::ResetStatics() {
    instance.Reset();  // before the placeholders go, so no handle reads a freed one
    Placeholders<WeaponManager>::Reset();
}

}  // namespace game

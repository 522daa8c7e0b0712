/*
 * Maps typed getters and setters onto string keys in one key-value store, with the default for a
 * missing key supplied at each read. Store() picks the store anew on every call, so a binding or a
 * change of world takes effect at once. Most setters go through SetIntAndSave, which writes and
 * saves; upgrade levels, spins and the last spin time are set without saving. Currency changes
 * also refresh the CurrencyManager display, after the write. A few static values sit beside the
 * store and are lost with the process.
 */
#include "game/progress/GameConstants.h"

#include <ctime>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/Services.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/SaturatingInt.h"

namespace game {
namespace {

// Not owned: whoever binds a store keeps it alive until it is unbound with nullptr.
engine::KeyValueStore* g_boundStore = nullptr;  // tests' own store, when bound

}  // namespace

// Leaves stored values and a bound store as they are.
void GameConstants::ResetStatics() {
    TotalLevel = 30;
    totalSkins = 18;
    showrateUs = true;
    levelCache = 0;
    RWFlag = false;
    attemptsrecorded = 0;
}

// A bound store wins over the active world's, and the fallback serves when neither is found.
engine::KeyValueStore& GameConstants::Store() {
    if (g_boundStore) return *g_boundStore;
    if (engine::World* w = engine::World::Active())
        if (auto* s = Find<engine::KeyValueStore>(*w)) return *s;
    // Without a world nothing persists; an in-memory store keeps the rules the same.
    static engine::KeyValueStore fallback;
    // Being static, the fallback keeps its values between calls, so a value set without a world
    // can be read back later in the process.
    return fallback;
}

void GameConstants::BindStore(engine::KeyValueStore* store) { g_boundStore = store; }

// "Level" becomes "Quagmora_Level". Adding or dropping the prefix for an existing value would make
// it read as its default in saved games.
std::string GameConstants::getKey(std::string_view key) { return keyPrefix + std::string(key); }

// A failed save is logged and not passed on to the caller; the value has already been set in the
// store.
void GameConstants::SetIntAndSave(const std::string& key, int value) {
    auto& s = Store();
    s.SetInt(key, value);
    if (auto r = s.Save(); !r) engine::Log::Error("saving \"" + key + "\" failed: " + r.error());
}

int GameConstants::GetCoins() {
    const int coins = Store().GetInt(coinsCurrency, 500);
    return coins < 0 ? 0 : coins;
}

int GameConstants::GetGems() {
    const int gems = Store().GetInt(gemsCurrency, 2);
    return gems < 0 ? 0 : gems;
}

// The sum is taken in 64 bits and clamped to int afterwards. With 500 stored, subtracting 700
// stores -200, which the getters show as 0; adding 100 next starts from 0 and stores 100, so the
// shortfall isn't carried over. The display comes last because it reads the balance back from the
// store.
void GameConstants::ChangeBalance(const std::string& key, int defaultBalance, std::int64_t delta) {
    int balance = Store().GetInt(key, defaultBalance);
    if (balance < 0) balance = 0;
    SetIntAndSave(key, SaturatingInt(balance + delta));
    if (CurrencyManager* display = Find<CurrencyManager>()) display->UpdateCurrencyText();
}

// The defaults 500 and 2 must match those in GetCoins and GetGems: on an empty store, adding 100
// coins has to give 600, since 500 was already shown.
void GameConstants::AddCoins(int amount) { ChangeBalance(coinsCurrency, 500, std::int64_t{amount}); }
void GameConstants::SubstractCoins(int amount) { ChangeBalance(coinsCurrency, 500, -std::int64_t{amount}); }
void GameConstants::AddGems(int amount) { ChangeBalance(gemsCurrency, 2, std::int64_t{amount}); }
void GameConstants::SubstractGems(int amount) { ChangeBalance(gemsCurrency, 2, -std::int64_t{amount}); }

int GameConstants::GetCurrentLevel() { return Store().GetInt(getKey(currentlevelKey), 1); }
void GameConstants::SetCurrentLevel(int level) { SetIntAndSave(getKey(currentlevelKey), level); }
void GameConstants::SetLevelUnlocked(int level) { SetIntAndSave(getKey(totallevelUnlockedKey), level); }
int GameConstants::GetLevelUnlocked() { return Store().GetInt(getKey(totallevelUnlockedKey), 0); }
void GameConstants::SetLevelRequested(int level) { SetIntAndSave(getKey(requestedLevelKey), level); }
int GameConstants::GetLevelRequested() { return Store().GetInt(getKey(requestedLevelKey), 0); }
int GameConstants::GetLevelAttempts() { return Store().GetInt(getKey(levelAttemptsKey), 0); }
// Takes no number: it adds one to the stored count and stops at the largest int.
void GameConstants::SetLevelAttempts() { SetIntAndSave(getKey(levelAttemptsKey), SaturatingAdd(GetLevelAttempts(), 1)); }
void GameConstants::ResetLevelAttempts() { SetIntAndSave(getKey(levelAttemptsKey), -1); }

int GameConstants::GetCurrentSkin() { return Store().GetInt(getKey(currentSkin), -1); }
void GameConstants::SetCurrentSkin(int skin) { SetIntAndSave(getKey(currentSkin), skin); }
// Unlock keys carry no prefix, as in "PlayerSkin_3", whereas the chosen skin is under
// "Quagmora_PlayerSkin".
void GameConstants::SetSkinUnlocked(int skin) { SetIntAndSave(currentSkin + "_" + std::to_string(skin), 1); }
bool GameConstants::GetCurrentSkinUnlocked(int skin) {
    return Store().GetInt(currentSkin + "_" + std::to_string(skin), -1) == 1;
}

// The enumerator's name is part of the stored key, so renaming one would detach the saved unlocks
// and selection of that type.
std::string GameConstants::WeaponSelectionKey(weaponType type) {
    return currentWeaponType + "_" + engine::EnumToString(type);
}

std::string GameConstants::WeaponVariantKey(weaponType type, int weaponNo) {
    return WeaponSelectionKey(type) + "_" + std::to_string(weaponNo);
}

// Stored under the prefixed key, apart from the per-type selections that SetWeaponSelected writes.
void GameConstants::SetCurrentWeapon(int weapon) { SetIntAndSave(getKey(currentWeaponType), weapon); }

void GameConstants::SetCurrentWeaponUnlocked(weaponType type, int weaponNo) {
    const std::string key = WeaponVariantKey(type, weaponNo);
    engine::Log::Info("Unlocked: " + key);
    SetIntAndSave(key, 1);
}

bool GameConstants::GetCurrentWeaponUnlocked(weaponType type, int weaponNo) {
    const std::string key = WeaponVariantKey(type, weaponNo);
    engine::Log::Info("Get: " + key);
    return Store().GetInt(key, 0) == 1;
}

void GameConstants::SetWeaponSelected(weaponType type, int weaponNo) { SetIntAndSave(WeaponSelectionKey(type), weaponNo); }
int GameConstants::GetCurrentWeaponSelected(weaponType type) { return Store().GetInt(WeaponSelectionKey(type), 0); }

void GameConstants::SetSound(bool status) { SetIntAndSave(soundsString, status ? 1 : 0); }
// Sound, music and vibration are on until switched off; a stored value other than 1 reads as off.
bool GameConstants::GetSound() { return Store().GetInt(soundsString, 1) == 1; }
void GameConstants::SetMusic(bool status) { SetIntAndSave(musicString, status ? 1 : 0); }
bool GameConstants::GetMusic() { return Store().GetInt(musicString, 1) == 1; }
void GameConstants::SetVibrations(bool status) { SetIntAndSave(vibrationString, status ? 1 : 0); }
bool GameConstants::GetVibrations() { return Store().GetInt(vibrationString, 1) == 1; }

void GameConstants::SetTimerUpgradeLevel(int lvl) { Store().SetInt(getKey(timerUpdgradeLevelKey), lvl); }
int GameConstants::GetTimerUpgradeLevel() { return Store().GetInt(getKey(timerUpdgradeLevelKey), 1); }
void GameConstants::SetSizeUpgradeLevel(int lvl) { Store().SetInt(getKey(sizeUpdgradeLevelKey), lvl); }
int GameConstants::GetSizeUpgradeLevel() { return Store().GetInt(getKey(sizeUpdgradeLevelKey), 1); }
void GameConstants::SetPowerUpgradeLevel(int lvl) { Store().SetInt(getKey(powerUpdgradeLevelKey), lvl); }
int GameConstants::GetPowerUpgradeLevel() { return Store().GetInt(getKey(powerUpdgradeLevelKey), 1); }

// Adds to the stored count, so a negative number takes spins away.
void GameConstants::SetSpriner(int number) { Store().SetInt(freeSpin, SaturatingAdd(GetSpinners(), number)); }
int GameConstants::GetSpinners() { return Store().GetInt(freeSpin, 0); }

// Prefers the world's clock, so the stored time follows it; the machine's clock serves when no
// world is active.
void GameConstants::Set_LastSpin_Time() {
    engine::World* w = engine::World::Active();
    Set_LastSpin_Time(w ? w->time().localNow() : engine::MachineLocalNow());
}

void GameConstants::Set_LastSpin_Time(engine::LocalDateTime now) {
    Store().SetString(lastSpinTime, engine::FormatLocalDateTime(now, "yyyy/MM/dd HH:mm:ss"));
}

// Empty until a spin time has been stored.
std::string GameConstants::Get_LastSpin_Time() { return Store().GetString(lastSpinTime, ""); }

void GameConstants::SetCurrentMaterial(int Material) { SetIntAndSave(getKey(currentMatKey), Material); }
int GameConstants::GetCurrentMaterial() { return Store().GetInt(getKey(currentMatKey), 1); }

// This number and the flag written by SetPlayedFirstTime use separate keys; setting one leaves the
// other alone.
void GameConstants::SetisPlayedFisrtTime(int index) { SetIntAndSave(firstTimeStartString, index); }
int GameConstants::GetisPlayedFisrtTime() { return Store().GetInt(firstTimeStartString, 0); }
void GameConstants::SetPlayedFirstTime() { SetIntAndSave(firstTimeStartGame, 1); }
bool GameConstants::isPlayedFirstTime() { return Store().GetInt(firstTimeStartGame, 0) == 1; }

// The key is used as written, so a prefixed value needs getKey first.
int GameConstants::getConstant(std::string_view _Key) { return Store().GetInt(_Key, 0); }
void GameConstants::updateConstant(std::string_view _Key, int _Value) { SetIntAndSave(std::string(_Key), _Value); }

void GameConstants::SetRWFlag() {
    RWFlag = true;
    attemptsrecorded = 0;
}

// The flag outlasts two recorded attempts: the count goes 1, 2, and the third call sets it back to
// 0 and clears the flag. SetRWFlag restarts the count.
void GameConstants::SetAttemptsrecorded() {
    ++attemptsrecorded;
    if (attemptsrecorded > 2) {
        attemptsrecorded = 0;
        RWFlag = false;
    }
}

}  // namespace game

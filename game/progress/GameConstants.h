#pragma once
// GameConstants: every persistent progress value and setting of the game, over the platform's
// key-value store, plus a few values that live only for the process. Never instantiated.
// Keys are "Quagmora_" + word (prefixed) or used as written; the key words below are part of the
// stored format, letter for letter ("PlayeGems" is spelled so on purpose).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/LocalDateTime.h"
#include "game/progress/WeaponType.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class GameConstants {
public:
    GameConstants() = delete;

    static inline const std::string keyPrefix = "Quagmora_";

    static inline const std::string currentlevelKey = "Level";
    static inline const std::string totallevelUnlockedKey = "LevelUnlocked";
    static inline const std::string requestedLevelKey = "LevelRequested";
    static inline const std::string levelAttemptsKey = "AttemptsTaken";
    static inline const std::string coinsCurrency = "PlayerCoins";
    static inline const std::string gemsCurrency = "PlayeGems";
    static inline const std::string currentSkin = "PlayerSkin";
    static inline const std::string currentWeaponType = "PlayerWeaponsType";
    static inline const std::string soundsString = "GameSound";
    static inline const std::string musicString = "GameMusic";
    static inline const std::string vibrationString = "GameVibration";
    static inline const std::string freeSpin = "U_FreeSpins";
    static inline const std::string lastSpinTime = "Last_SpinTime";
    static inline const std::string timerUpdgradeLevelKey = "TimerUpgrade";
    static inline const std::string sizeUpdgradeLevelKey = "SizeUpgrade";
    static inline const std::string powerUpdgradeLevelKey = "PowerUpgrade";
    static inline const std::string currentMatKey = "currentMaterial";
    static inline const std::string firstTimeStartString = "FirstTime";
    static inline const std::string firstTimeStartGame = "FirstTime_Starting";

    // Process-lifetime values; ResetStatics() restores these first values.
    static inline int TotalLevel = 30;
    static inline int totalSkins = 18;
    static inline bool showrateUs = true;
    static inline int levelCache = 0;
    static inline bool RWFlag = false;
    static inline int attemptsrecorded = 0;
    static void ResetStatics();

    enum class PurchaseType { RewardedAd = 0, Gems = 2 };

    // The store every operation reads and writes: the running world's. Tests may bind another.
    static engine::KeyValueStore& Store();
    static void BindStore(engine::KeyValueStore* store);  // nullptr: back to the world's

    static std::string getKey(std::string_view key);

    // Currencies: a stored negative balance reads as 0; changes save and refresh the display.
    // Every sum below holds at the 32-bit limits; a result within them is stored unclamped.
    static int GetCoins();
    static void AddCoins(int amount);
    static void SubstractCoins(int amount);  // spelled so on purpose; checks no balance
    static int GetGems();
    static void AddGems(int amount);
    static void SubstractGems(int amount);

    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    static int GetTotalLevels() { return TotalLevel; }
    static int GetTotalSkins() { return totalSkins; }
    static void SetLevelUnlocked(int level);
    static int GetLevelUnlocked();
    static void SetLevelRequested(int level);
    static int GetLevelRequested();
    static int GetLevelAttempts();
    static void SetLevelAttempts();    // +1
    static void ResetLevelAttempts();  // -1, so the next phase start makes it 0

    static int GetCurrentSkin();  // -1: none
    static void SetCurrentSkin(int skin);
    static void SetSkinUnlocked(int skin);
    static bool GetCurrentSkinUnlocked(int skin);

    static void SetCurrentWeapon(int weapon);
    static void SetCurrentWeaponUnlocked(weaponType type, int weaponNo);
    static bool GetCurrentWeaponUnlocked(weaponType type, int weaponNo);
    static void SetWeaponSelected(weaponType type, int weaponNo);
    static int GetCurrentWeaponSelected(weaponType type);

    static void SetSound(bool status);
    static bool GetSound();
    static void SetMusic(bool status);
    static bool GetMusic();
    static void SetVibrations(bool status);
    static bool GetVibrations();

    // Upgrade levels are written without a save; the store's next save takes them.
    static void SetTimerUpgradeLevel(int lvl);
    static int GetTimerUpgradeLevel();
    static void SetSizeUpgradeLevel(int lvl);
    static int GetSizeUpgradeLevel();
    static void SetPowerUpgradeLevel(int lvl);
    static int GetPowerUpgradeLevel();

    static void SetSpriner(int number);  // adds; spelled so on purpose
    static int GetSpinners();
    static void Set_LastSpin_Time();     // local time as "yyyy/MM/dd HH:mm:ss"
    static void Set_LastSpin_Time(engine::LocalDateTime now);
    static std::string Get_LastSpin_Time();

    static void SetCurrentMaterial(int Material);
    static int GetCurrentMaterial();

    static void SetisPlayedFisrtTime(int index);  // spelled so on purpose
    static int GetisPlayedFisrtTime();
    static void SetPlayedFirstTime();
    static bool isPlayedFirstTime();

    static int getConstant(std::string_view _Key);
    static void updateConstant(std::string_view _Key, int _Value);

    static void SetRWFlag();
    static void SetAttemptsrecorded();
    static bool GetRWFlag() { return RWFlag; }
    static void ResetRWFlag() { RWFlag = false; }
    static int GetAttemptsrecorded() { return attemptsrecorded; }

    // The unlock key of a weapon variant and the selection key of a weapon type.
    static std::string WeaponVariantKey(weaponType type, int weaponNo);
    static std::string WeaponSelectionKey(weaponType type);

private:
    static void SetIntAndSave(const std::string& key, int value);
    // Wide, so that taking the smallest int is a sum like any other.
    static void ChangeBalance(const std::string& key, int defaultBalance, std::int64_t delta);
};

}  // namespace game

template <>
struct engine::EnumTraits<game::GameConstants::PurchaseType> {
    static constexpr engine::EnumName names[] = {{"RewardedAd", 0}, {"Gems", 2}};
};

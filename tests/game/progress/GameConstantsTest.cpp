/*
 * Pins down the saved player data: defaults, key names, arithmetic on balances and counters, and
 * which writes are saved at once. GameConstants is called through static functions that work on
 * the store of the GameWorld a test creates, so a test builds one before its first call. The
 * getters show what the game sees and g.store shows what is really kept; the two differ for a
 * negative balance. The reward flag and its counter are static members.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/progress/GameConstants.h"
#include "tests/support/GameWorld.h"

using game::GameConstants;
using game::weaponType;

TEST(GameConstants, FreshStoreReadsDefaultsAndWritesNothing) {
    testing_support::GameWorld g;
    EXPECT_EQ(GameConstants::GetCoins(), 500);
    EXPECT_EQ(GameConstants::GetGems(), 2);
    EXPECT_EQ(GameConstants::GetCurrentLevel(), 1);
    EXPECT_EQ(GameConstants::GetLevelAttempts(), 0);
    EXPECT_EQ(GameConstants::GetCurrentSkin(), -1);
    EXPECT_FALSE(GameConstants::GetCurrentSkinUnlocked(0));
    EXPECT_FALSE(GameConstants::GetCurrentWeaponUnlocked(weaponType::Gun, 0));
    EXPECT_EQ(GameConstants::GetCurrentWeaponSelected(weaponType::shockGun), 0);
    EXPECT_TRUE(GameConstants::GetSound());
    EXPECT_TRUE(GameConstants::GetMusic());
    EXPECT_TRUE(GameConstants::GetVibrations());
    EXPECT_EQ(GameConstants::GetTimerUpgradeLevel(), 1);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 1);
    EXPECT_EQ(GameConstants::GetPowerUpgradeLevel(), 1);
    EXPECT_EQ(GameConstants::GetCurrentMaterial(), 1);
    EXPECT_EQ(GameConstants::GetSpinners(), 0);
    EXPECT_EQ(GameConstants::GetisPlayedFisrtTime(), 0);
    EXPECT_FALSE(GameConstants::isPlayedFirstTime());
    EXPECT_EQ(GameConstants::Get_LastSpin_Time(), "");
    // The getters return defaults without writing them back, so an untouched store stays empty and
    // a changed default would still reach a player who has no such key.
    EXPECT_TRUE(g.store.Entries().empty());
}

TEST(GameConstants, EveryWriterUsesItsKeyLetterForLetter) {
    testing_support::GameWorld g;
    // Lambdas without captures convert to plain function pointers, so a row can hold its call. The
    // keys are the link to data already saved, odd spellings included: after a rename, a balance
    // kept under PlayeGems would read as the default 2.
    const struct {
        const char* key;
        void (*write)();
    } cases[] = {
        {"PlayerCoins", [] { GameConstants::AddCoins(1); }},
        {"PlayeGems", [] { GameConstants::AddGems(1); }},
        {"Quagmora_Level", [] { GameConstants::SetCurrentLevel(4); }},
        {"Quagmora_LevelUnlocked", [] { GameConstants::SetLevelUnlocked(4); }},
        {"Quagmora_LevelRequested", [] { GameConstants::SetLevelRequested(4); }},
        {"Quagmora_AttemptsTaken", [] { GameConstants::SetLevelAttempts(); }},
        {"Quagmora_PlayerSkin", [] { GameConstants::SetCurrentSkin(3); }},
        {"PlayerSkin_3", [] { GameConstants::SetSkinUnlocked(3); }},
        {"Quagmora_PlayerWeaponsType", [] { GameConstants::SetCurrentWeapon(2); }},
        {"PlayerWeaponsType_shockGun_2", [] { GameConstants::SetCurrentWeaponUnlocked(weaponType::shockGun, 2); }},
        {"PlayerWeaponsType_shockGun", [] { GameConstants::SetWeaponSelected(weaponType::shockGun, 1); }},
        {"GameSound", [] { GameConstants::SetSound(false); }},
        {"GameMusic", [] { GameConstants::SetMusic(false); }},
        {"GameVibration", [] { GameConstants::SetVibrations(false); }},
        {"U_FreeSpins", [] { GameConstants::SetSpriner(1); }},
        {"Last_SpinTime", [] { GameConstants::Set_LastSpin_Time(); }},
        {"Quagmora_TimerUpgrade", [] { GameConstants::SetTimerUpgradeLevel(2); }},
        {"Quagmora_SizeUpgrade", [] { GameConstants::SetSizeUpgradeLevel(2); }},
        {"Quagmora_PowerUpgrade", [] { GameConstants::SetPowerUpgradeLevel(2); }},
        {"Quagmora_currentMaterial", [] { GameConstants::SetCurrentMaterial(2); }},
        {"FirstTime", [] { GameConstants::SetisPlayedFisrtTime(1); }},
        {"FirstTime_Starting", [] { GameConstants::SetPlayedFirstTime(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptying the store makes the single entry below the work of this one writer, and shows
        // that it touches no second key.
        g.store.DeleteAll();
        c.write();
        ASSERT_EQ(g.store.Entries().size(), 1u);
        EXPECT_EQ(g.store.Entries().begin()->first, c.key);
    }
}

TEST(GameConstants, NegativeBalanceReadsZeroAndIsNotClampedWhenStored) {
    testing_support::GameWorld g;
    // 500 - 600 leaves -100 in the store, which the getter reads as 0. A later addition starts
    // from that read value, so 50 more gives 50 instead of -50. Gems follow the same rule below:
    // -5 plus 3 gives 3.
    GameConstants::SubstractCoins(600);
    EXPECT_EQ(g.store.GetInt("PlayerCoins"), -100);
    EXPECT_EQ(GameConstants::GetCoins(), 0);
    GameConstants::AddCoins(50);
    EXPECT_EQ(g.store.GetInt("PlayerCoins"), 50);
    g.store.SetInt("PlayeGems", -5);
    GameConstants::AddGems(3);
    EXPECT_EQ(GameConstants::GetGems(), 3);
}

TEST(GameConstants, AttemptsAfterABossKillStartAgainAtZero) {
    testing_support::GameWorld g;
    GameConstants::SetLevelAttempts();
    // The reset goes to -1 because SetLevelAttempts takes no number and adds one: the next call
    // gives -1 + 1 = 0, not 1.
    GameConstants::ResetLevelAttempts();
    EXPECT_EQ(GameConstants::GetLevelAttempts(), -1);
    GameConstants::SetLevelAttempts();
    EXPECT_EQ(GameConstants::GetLevelAttempts(), 0);
}

TEST(GameConstants, RewardFlagLastsThroughTwoPhaseStartsAndClearsAtTheThird) {
    testing_support::GameWorld g;
    GameConstants::SetRWFlag();
    GameConstants::SetAttemptsrecorded();
    EXPECT_TRUE(GameConstants::RWFlag);
    EXPECT_EQ(GameConstants::attemptsrecorded, 1);
    GameConstants::SetRWFlag();  // a second reward restarts the count
    EXPECT_EQ(GameConstants::attemptsrecorded, 0);
    // The call counted before the second reward no longer matters. These two leave the flag up,
    // and the next one drops it and returns the count to 0.
    GameConstants::SetAttemptsrecorded();
    GameConstants::SetAttemptsrecorded();
    EXPECT_TRUE(GameConstants::RWFlag);
    GameConstants::SetAttemptsrecorded();
    EXPECT_FALSE(GameConstants::RWFlag);
    EXPECT_EQ(GameConstants::attemptsrecorded, 0);
}

TEST(GameConstants, WritesWithoutSaveAreSeenAtOnceAndWaitForTheNextSave) {
    testing_support::GameWorld g;
    // These two writers change the store without saving it. Getters read the store, so they see
    // the values at once, and the next saving writer flushes the whole store, not just its own
    // key.
    GameConstants::SetSizeUpgradeLevel(3);
    GameConstants::SetSpriner(2);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 3);
    EXPECT_EQ(GameConstants::GetSpinners(), 2);
    EXPECT_TRUE(g.store.HasUnsavedChanges());
    GameConstants::SetCurrentLevel(2);  // a saving writer takes them along
    EXPECT_FALSE(g.store.HasUnsavedChanges());
}

TEST(GameConstants, LastSpinTimeUsesTheFixedPattern) {
    testing_support::GameWorld g;
    GameConstants::Set_LastSpin_Time();
    const std::string t = GameConstants::Get_LastSpin_Time();
    // A wrong length ends the test here, so the indexing below stays inside the string.
    ASSERT_EQ(t.size(), 19u) << t;
    EXPECT_EQ(t[4], '/');
    EXPECT_EQ(t[7], '/');
    EXPECT_EQ(t[10], ' ');
    EXPECT_EQ(t[13], ':');
}

TEST(GameConstants, StoredSumsHoldAtTheIntLimitsAndOtherwiseStayUnclamped) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Sums stop at the int limits, as signed overflow is undefined in C++. The smallest int is the
    // awkward argument: its negation, 2147483648, does not fit, so 0 less kMin ends at kMax, while
    // 0 plus kMin fits and is stored unchanged.
    const struct {
        const char* name;
        const char* key;
        int stored;
        void (*write)();
        int expected;
    } cases[] = {
        {"coins at the limit plus a reward", "PlayerCoins", kMax, [] { GameConstants::AddCoins(500); }, kMax},
        {"coins less the smallest int", "PlayerCoins", 0, [] { GameConstants::SubstractCoins(kMin); }, kMax},
        {"coins plus the smallest int", "PlayerCoins", 0, [] { GameConstants::AddCoins(kMin); }, kMin},
        {"coins below zero stay stored", "PlayerCoins", 500, [] { GameConstants::SubstractCoins(600); }, -100},
        {"gems at the limit plus one", "PlayeGems", kMax, [] { GameConstants::AddGems(1); }, kMax},
        {"gems less the smallest int", "PlayeGems", 7, [] { GameConstants::SubstractGems(kMin); }, kMax},
        {"attempts at the limit", "Quagmora_AttemptsTaken", kMax, [] { GameConstants::SetLevelAttempts(); }, kMax},
        {"attempts from the reset", "Quagmora_AttemptsTaken", -1, [] { GameConstants::SetLevelAttempts(); }, 0},
        {"spins at the limit", "U_FreeSpins", kMax, [] { GameConstants::SetSpriner(1); }, kMax},
        {"spins at the bottom", "U_FreeSpins", kMin, [] { GameConstants::SetSpriner(-1); }, kMin},
        {"spins below zero stay stored", "U_FreeSpins", 0, [] { GameConstants::SetSpriner(-1); }, -1},
    };
    testing_support::GameWorld g;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g.store.DeleteAll();
        // SetSpriner adds its argument to the stored count instead of replacing it, so the value
        // planted here matters: 0 with -1 gives -1.
        g.store.SetInt(c.key, c.stored);
        c.write();
        // Read from the store, since the getter would turn the expected -100 coins into 0.
        EXPECT_EQ(g.store.GetInt(c.key), c.expected);
    }
}

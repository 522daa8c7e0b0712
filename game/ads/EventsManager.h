#pragma once
// EventsManager: the game's analytics front. The hole phase and the menus report level progress,
// upgrades, rewarded-ad outcomes and shop actions; each report becomes one named analytics-SDK event
// with one parameter. It also counts the days since the first start, measures the session length
// and sends the first-open and game-version events. First-open goes out only in the first launch of
// an install, the run that found no "InstallDate" before its first frame, and at most once in it.
// Nothing is sent before OnAnalyticsReady (wired to the analytics start-up's initialized event):
// earlier reports are dropped, not queued. Every send is guarded: a failure is logged and dropped.
// One registered instance, across scene loads; a second copy destroys its own object. Instance()
// hands out an empty placeholder when none is registered; it never becomes ready, so every send on
// it does nothing.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace game {

class EventsManager : public engine::Component {
    QM_COMPONENT(EventsManager)
public:
    enum class LevelState {
        Level_Started = 0,
        Level_Mid = 1,
        Level_Completed = 2,
        Level_Win = 3,
        Level_Lose = 4,
        Level_Revived = 5,
        Level_Attempts = 6,
    };
    enum class UpgradesType { Time = 0, Size = 1, Power = 2 };
    enum class RewardTypes {
        Time = 0,
        Speed = 1,
        Magnet = 2,
        Gems = 3,
        Coin = 4,
        Revive = 5,
        Size = 6,
        Power = 7,
        Skin = 8,
        Weapon = 9,
    };
    enum class MenuTypes {
        ShopMenu = 0,
        SkinMenu = 1,
        WeaponMenu = 2,
        SpinWheel = 3,
        GameSettings = 4,
        Revive = 6,
        LevelComplete = 7,
        ClaimSkin = 8,
        ClaimWeapon = 9,
        NoInternet = 10,
        PowerupsPack = 11,
        Rateus = 13,
        ClaimGem = 14,
        Tutorial = 15,
    };
    enum class MenuState { Shown = 0, Clicked = 1, Success = 2, Failed = 3, Closed = 4 };

    // The stored first-start date, "yyyy-MM-dd".
    static constexpr std::string_view kInstallDateKey = "InstallDate";
    // The parameter of "Day_Analysis".
    static constexpr std::string_view kDaysParameter = "Days";

    static inline engine::Ref<EventsManager> instance;
    static EventsManager& Instance();

    std::string gameversion;  // designer-set
    int daysSinceInstallation = 0;
    float sessionStartTime = 0;  // scaled game clock, seconds
    float sessionEndTime = 0;
    bool isInitialized = false;  // the ready flag; set once, never cleared

    void OnAnalyticsReady();

    void LogLevelEvents(LevelState state);
    void LogUpgradeEvents(UpgradesType type, int level);
    void LogRewardedEvents(RewardTypes type, MenuState state);
    void LogShopSkinEvents(int skinNumber);
    void LogShopWeaponEvents(int weaponNumber);
    void LogFirstOpenEvent();  // the first launch of an install only
    void LogGameVersionOpenEvent();
    void LogMenusEvents(MenuTypes /*type*/, MenuState /*state*/) {}
    void LogBossKilledEvents() {}
    void LogClaimSkinRWEvents(int /*skinNumber*/) {}

    // Days from the stored first start to now, truncated; stores today and gives 0 on the first
    // start. A stored text that is not a "yyyy-MM-dd" date is logged and rewritten as today (0).
    int CalculateDaysSinceInstallation();
    void SendDayAnalysisEvent(int dayValue);
    void StartSession();
    void EndSession();
    void SendUserSessionEvent(float sessionDuration);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    bool m_firstLaunch = false;  // this run stored the install date; first-open not sent yet
};

}  // namespace game

template <>
struct engine::EnumTraits<game::EventsManager::LevelState> {
    static constexpr engine::EnumName names[] = {
        {"Level_Started", 0}, {"Level_Mid", 1},     {"Level_Completed", 2}, {"Level_Win", 3},
        {"Level_Lose", 4},    {"Level_Revived", 5}, {"Level_Attempts", 6},
    };
};

template <>
struct engine::EnumTraits<game::EventsManager::UpgradesType> {
    static constexpr engine::EnumName names[] = {{"Time", 0}, {"Size", 1}, {"Power", 2}};
};

template <>
struct engine::EnumTraits<game::EventsManager::RewardTypes> {
    static constexpr engine::EnumName names[] = {
        {"Time", 0}, {"Speed", 1}, {"Magnet", 2}, {"Gems", 3}, {"Coin", 4},
        {"Revive", 5}, {"Size", 6}, {"Power", 7}, {"Skin", 8}, {"Weapon", 9},
    };
};

template <>
struct engine::EnumTraits<game::EventsManager::MenuTypes> {
    static constexpr engine::EnumName names[] = {
        {"ShopMenu", 0},     {"SkinMenu", 1},    {"WeaponMenu", 2}, {"SpinWheel", 3},    {"GameSettings", 4},
        {"Revive", 6},       {"LevelComplete", 7}, {"ClaimSkin", 8}, {"ClaimWeapon", 9}, {"NoInternet", 10},
        {"PowerupsPack", 11}, {"Rateus", 13},     {"ClaimGem", 14},  {"Tutorial", 15},
    };
};

template <>
struct engine::EnumTraits<game::EventsManager::MenuState> {
    static constexpr engine::EnumName names[] = {
        {"Shown", 0}, {"Clicked", 1}, {"Success", 2}, {"Failed", 3}, {"Closed", 4},
    };
};

// HoleManager: the three upgrades (time, size, power) paid with coins or a rewarded ad, the three
// boosts (speed, magnet, side time) paid with an ad once per scene load, their buttons' faces and
// labels, the stored levels re-applied at phase start, and the level-2 tutorial over the buttons.
#include <charconv>
#include <string>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/view/ParticleEffect.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/ads/QM_RWLoadingManager.h"
#include "game/hole/HoleManager.h"
#include "game/hole/UpgradePrice.h"
#include "game/progress/GameConstants.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/SaturatingInt.h"
#include "game/progress/SoundManager.h"
#include "game/progress/WeaponManager.h"

namespace game {
namespace {

using Reward = EventsManager::RewardTypes;
using Upgrade = EventsManager::UpgradesType;
using State = EventsManager::MenuState;

// How long ApplyTimeUpgrade leaves the time effect on screen before DisableTimeEffect hides it.
constexpr double kTimeEffectSeconds = 0.4;
constexpr float kSideTimeSeconds = 5;
constexpr float kSpeedFactor = 1.5f;
// Zero in y: this extra widens the magnet field only across the ground axes.
const glm::vec3 kMagnetGrowth{0.1f, 0.0f, 0.1f};

void LogRewarded(Reward kind, State state) {
    if (EventsManager* events = Find<EventsManager>()) events->LogRewardedEvents(kind, state);
}

void LogUpgrade(Upgrade kind, int level) {
    if (EventsManager* events = Find<EventsManager>()) events->LogUpgradeEvents(kind, level);
}

// The ad's answer may come after the scene that asked is gone; then it finds nothing to act on.
QM_AdsManager::Action Guarded(HoleManager& hole, void (HoleManager::*call)()) {
    // An empty action stands for no callback, the same value the time and size requests pass for
    // failure.
    if (!call) return nullptr;
    // Captures a Ref rather than a raw pointer, so a hole destroyed while the ad is showing
    // resolves to null instead of being called through a dangling pointer.
    return [self = engine::Ref<HoleManager>(&hole), call] {
        if (HoleManager* h = self.Get()) (h->*call)();
    };
}

// Without a facade nothing is asked and nothing answers: the upgrade is neither granted nor refused.
void RequestRewarded(Reward kind, QM_AdsManager::Action onComplete, const QM_AdsManager::Action& onFail) {
    // The facade is looked up before the click is logged, so a request that can't be shown leaves
    // no Clicked event. The same onFail fills both remaining callback slots of ShowRewardedAd,
    // which is why it is copied while onComplete is moved.
    QM_AdsManager* ads = Find<QM_AdsManager>();
    if (!ads) return;
    LogRewarded(kind, State::Clicked);
    ads->ShowRewardedAd(std::move(onComplete), onFail, onFail);
}

void SetInteractable(const engine::Ref<engine::Object>& object, bool interactable) {
    if (engine::Object* o = object.Get())
        if (auto* button = o->GetComponent<engine::Button>()) button->interactable = interactable;
}

// Hints are the tutorial's children, found by position: 0 belongs to time, 1 to size and 2 to
// power. Reordering them in the scene changes which hint each step shows.
void SetHint(const engine::Ref<engine::Object>& tutorial, std::size_t index, bool shown) {
    engine::Object* root = tutorial.Get();
    if (!root) return;
    if (engine::Transform* hint = root->transform().GetChild(index)) hint->gameObject().SetActive(shown);
    else engine::Log::Error(root->name() + ": no hint " + std::to_string(index) + " under the level-2 tutorial");
}

// The shortest text that reads back as the same time: 21 s is "21", 20.5 s is "20.5".
std::string ShortTime(float seconds) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr);
}

// Raises the selected variant in place, so OnTriggerEnter reads the higher damage at the next
// catch and both the level bar and the growth circle move faster. Calls add up: two calls with the
// same amount raise it twice.
void RaiseLevelWeaponsDamage(float amount) {
    WeaponManager* registry = Find<WeaponManager>();
    if (!registry) return;
    for (const weaponType type : registry->weaponsInLevel)
        if (WeaponManager::Weapons* w = registry->Record(type))
            if (WeaponManager::WeaponProperities* variant = w->SelectedWeaponLevelPrefab()) variant->damage += amount;
}

// A weapon without a variant can't be raised, so it counts as done.
bool LevelWeaponsAtDamageCap(float cap) {
    // Without a registry there is nothing to raise, so the answer is true and the power button
    // takes its ad face. A single variant below the cap is enough for false.
    WeaponManager* registry = Find<WeaponManager>();
    if (!registry) return true;
    for (const weaponType type : registry->weaponsInLevel) {
        WeaponManager::Weapons* w = registry->Record(type);
        const WeaponManager::WeaponProperities* variant = w ? w->SelectedWeaponLevelPrefab() : nullptr;
        if (variant && variant->damage < cap) return false;
    }
    return true;
}

}  // namespace

void HoleManager::UpdateAllPowerUpButtons() {
    // The prices are kept in fields because the Increase methods compare and charge them. Those
    // methods call this first, so that a tap pays the price of the current stored level and not an
    // older one.
    requiredTimerCoins = UpgradePrice(GameConstants::GetTimerUpgradeLevel());
    requiredSizeCoins = UpgradePrice(GameConstants::GetSizeUpgradeLevel());
    requiredPowerCoins = UpgradePrice(GameConstants::GetPowerUpgradeLevel());
    const int coins = GameConstants::GetCoins();

    // Exactly one of the two faces is shown, and the button's ad check is switched on or off with
    // it, so the look and the check can't drift apart.
    const auto face = [this](const engine::Ref<engine::Object>& button, const engine::Ref<engine::Object>& withAd,
                             const engine::Ref<engine::Object>& withCoin, bool adMode) {
        if (adMode) EnableRw(button);
        else DisableRw(button);
        SetActive(withAd, adMode);
        SetActive(withCoin, !adMode);
    };
    // Time turns to its ad face at the time limit even when the player has the coins. With a price
    // of 100, 99 coins give the ad face and 100 the coin face.
    face(timeButton, timeWithAd, timeWithCoin, currentTime >= kCoinTimeLimit || coins < requiredTimerCoins);
    face(powerButton, powerWithAd, powerWithCoin, LevelWeaponsAtDamageCap(kPowerDamageCap) || coins < requiredPowerCoins);
    // Size has no cap here; coins alone decide.
    face(sizeButton, sizeWithAd, sizeWithCoin, coins < requiredSizeCoins);

    SetText(timerLevelText, kTimerLevelCaption + std::to_string(GameConstants::GetTimerUpgradeLevel()));
    SetText(sizeLevelText, kSizeLevelCaption + std::to_string(GameConstants::GetSizeUpgradeLevel()));
    SetText(powerLevelText, kPowerLevelCaption + std::to_string(GameConstants::GetPowerUpgradeLevel()));
    SetText(timerCoinsText, " " + std::to_string(requiredTimerCoins));
    SetText(sizeCoinsText, " " + std::to_string(requiredSizeCoins));
    SetText(powerCoinsText, " " + std::to_string(requiredPowerCoins));
}

void HoleManager::EnableRw(const engine::Ref<engine::Object>& obj) {
    engine::Object* o = obj.Get();
    if (!o) return;
    if (auto* loading = o->GetComponent<QM_RWLoadingManager>()) {
        // The flag is set before the check is called, so that the check runs with the new mode.
        // DisableRw keeps the same order.
        loading->shouldCheckForReward = true;
        loading->CheckforRwAd();
    }
}

void HoleManager::DisableRw(const engine::Ref<engine::Object>& obj) {
    engine::Object* o = obj.Get();
    if (!o) return;
    if (auto* loading = o->GetComponent<QM_RWLoadingManager>()) {
        loading->shouldCheckForReward = false;
        loading->CheckforRwAd();
    }
}

void HoleManager::DisableButton(const engine::Ref<engine::Object>& obj) {
    engine::Object* o = obj.Get();
    if (!o) return;
    // The two components are looked up separately, so a button without a canvas group is still
    // switched off, just not dimmed.
    if (auto* group = o->GetComponent<engine::CanvasGroup>()) group->alpha = 0.5f;
    if (auto* button = o->GetComponent<engine::Button>()) button->interactable = false;
}

// Run by name through Invoke in ApplyTimeUpgrade; keep the name and that string the same.
void HoleManager::DisableTimeEffect() { SetActive(timeEffect, false); }

void HoleManager::AddTime(float seconds) {
    // Time and label change together: from 20 s, adding 1 shows "00:21".
    currentTime += seconds;
    SetText(timer_txt, "00:" + ShortTime(currentTime));
}

// --- time ---

void HoleManager::IncreaseTime() {
    // Brings requiredTimerCoins up to date before the affordability test below relies on it.
    UpdateAllPowerUpButtons();
    isTimerFromCoins = false;
    // First step of the tutorial: once time is tapped, only size may follow and the hint moves
    // from 0 to 1. The stored flag, set by IncreasePower, ends this for later taps.
    if (tutorialForLevel2.Get() && GameConstants::GetisPlayedFisrtTime() == 0) {
        SetInteractable(timeButton, false);
        SetInteractable(sizeButton, true);
        SetHint(tutorialForLevel2, 0, false);
        SetHint(tutorialForLevel2, 1, true);
    }
    if (currentTime < kCoinTimeLimit && GameConstants::GetCoins() >= requiredTimerCoins) {
        GameConstants::SubstractCoins(requiredTimerCoins);
        // Must be set before ApplyTimeUpgrade, which reads it to tell a coin purchase from a
        // rewarded ad and then clears it.
        isTimerFromCoins = true;
        SetText(timerCoinsText, " " + std::to_string(requiredTimerCoins));
        ApplyTimeUpgrade();
        UpdateAllPowerUpButtons();
        return;
    }
    // Reached at the time limit or when coins are short. The flag is still false here, so the ad's
    // answer logs a rewarded success. A failed ad has no callback and changes nothing on the hole.
    RequestRewarded(Reward::Time, Guarded(*this, &HoleManager::ApplyTimeUpgrade), nullptr);
    UpdateAllPowerUpButtons();
}

void HoleManager::ApplyTimeUpgrade() {
    PlayHaptic(HapticFeedbackManager::FeedbackType::Medium);
    // Runs either straight from a coin purchase or later as the ad's answer. The flag is read,
    // then cleared, so a coin purchase can't hide the success event of a later ad.
    if (!isTimerFromCoins) LogRewarded(Reward::Time, State::Success);
    isTimerFromCoins = false;
    PlaySound(SoundManager::Sound_States::Timer_upgrade);
    SetActive(timeEffect, true);
    AddTime(1);
    // Stored before the event below, which therefore reports the new level, and before the button
    // refresh, which prices the next one.
    GameConstants::SetTimerUpgradeLevel(SaturatingAdd(GameConstants::GetTimerUpgradeLevel(), 1));
    LogUpgrade(Upgrade::Time, GameConstants::GetTimerUpgradeLevel());
    Invoke("DisableTimeEffect", kTimeEffectSeconds);
    UpdateAllPowerUpButtons();
}

void HoleManager::IncreaseTimeWithRW() { currentTime += kSideTimeSeconds; }

// --- size ---

void HoleManager::IncreaseHoleSize() {
    UpdateAllPowerUpButtons();
    // Cleared on each tap, so that if the ad route is taken below, the step is logged as a
    // rewarded one.
    isSizePurchasedwithCoins = false;
    // Second step of the tutorial: time and size are locked, power is the only one left to tap,
    // and the hint moves from 1 to 2.
    if (tutorialForLevel2.Get() && GameConstants::GetisPlayedFisrtTime() == 0) {
        SetInteractable(timeButton, false);
        SetInteractable(sizeButton, false);
        SetInteractable(powerButton, true);
        SetHint(tutorialForLevel2, 2, true);
        SetHint(tutorialForLevel2, 1, false);
    }
    if (GameConstants::GetCoins() < requiredSizeCoins) {
        RequestRewarded(Reward::Size, Guarded(*this, &HoleManager::OnSizeRW), nullptr);
    } else {
        GameConstants::SubstractCoins(requiredSizeCoins);
        // Set before the call, because ApplySizeUpgrade reads and clears it. Setting it afterwards
        // would log a coin purchase as a rewarded success and leave the flag on.
        isSizePurchasedwithCoins = true;
        SetText(sizeCoinsText, " " + std::to_string(requiredSizeCoins));
        ApplySizeUpgrade(false);
    }
    UpdateAllPowerUpButtons();
}

// Guarded accepts only methods without parameters, so this wrapper supplies the false that marks a
// paid step.
void HoleManager::OnSizeRW() { ApplySizeUpgrade(false); }

// --- power ---

void HoleManager::IncreasePower() {
    UpdateAllPowerUpButtons();
    isPowerPurchasedwithCoins = false;
    // Whatever the stored flag says: a later level's tap shows the bars again and rewrites the flag.
    if (tutorialForLevel2.Get()) {
        // Last step of the tutorial: all three buttons are unlocked again, undoing the locks set
        // by the time and size steps. Storing 1 makes those two steps skip their tutorial branch
        // from now on.
        SetInteractable(powerButton, true);
        SetInteractable(sizeButton, true);
        SetInteractable(timeButton, true);
        SetActive(mainMenuLeftbar, true);
        SetActive(mainMenuRightbar, true);
        GameConstants::SetisPlayedFisrtTime(1);
        SetActive(tutorialForLevel2, false);
    }
    // Coins pay even while the button shows its ad face because every weapon is at the cap.
    if (GameConstants::GetCoins() >= requiredPowerCoins) {
        GameConstants::SubstractCoins(requiredPowerCoins);
        // Set before ApplyPowerUpgrade reads and clears it, as with time and size.
        isPowerPurchasedwithCoins = true;
        SetText(powerCoinsText, " " + std::to_string(requiredPowerCoins));
        ApplyPowerUpgrade();
    } else {
        // Unlike time and size, power passes a failure callback, so OnFailedPower runs when the ad
        // is not rewarded.
        RequestRewarded(Reward::Power, Guarded(*this, &HoleManager::ApplyPowerUpgrade),
                        Guarded(*this, &HoleManager::OnFailedPower));
    }
    UpdateAllPowerUpButtons();
}

void HoleManager::ApplyPowerUpgrade() {
    PlayHaptic(HapticFeedbackManager::FeedbackType::Medium);
    PlaySound(SoundManager::Sound_States::powerupgrade);
    if (!isPowerPurchasedwithCoins) LogRewarded(Reward::Power, State::Success);
    isPowerPurchasedwithCoins = false;
    // Comes before the button refresh at the end, which tests the damage against the cap and must
    // see the raised values.
    RaiseLevelWeaponsDamage(kPowerDamageStep);
    if (engine::ParticleEffect* effect = powerPartcile.Get()) effect->Restart();
    GameConstants::SetPowerUpgradeLevel(SaturatingAdd(GameConstants::GetPowerUpgradeLevel(), 1));
    LogUpgrade(Upgrade::Power, GameConstants::GetPowerUpgradeLevel());
    UpdateAllPowerUpButtons();
}

// --- boosts ---

void HoleManager::IncreaseSpeed() {
    engine::Log::Info("Increase Speed");
    LogRewarded(Reward::Speed, State::Clicked);  // sent with or without a facade
    if (QM_AdsManager* ads = Find<QM_AdsManager>())
        ads->ShowRewardedAd(Guarded(*this, &HoleManager::ApplySpeedUpgrade), Guarded(*this, &HoleManager::OnFailedSpeed),
                            Guarded(*this, &HoleManager::OnFailedSpeed));
}

void HoleManager::ApplySpeedUpgrade() {
    PlayHaptic(HapticFeedbackManager::FeedbackType::Medium);
    LogRewarded(Reward::Speed, State::Success);
    // A factor, while size steps add 0.5, so the order of the two matters: from speed 4, size then
    // boost gives 6.75, and boost then size gives 6.5.
    if (engine::NavMeshAgent* agent = playerAgent.Get()) agent->speed *= kSpeedFactor;
    // Nothing in this method changes a stored level, so the boost is not re-applied by
    // ApplyingPrevoisPowerUpgrades.
    DisableButton(speedButton);
}

void HoleManager::IncreaseMagnet() {
    RequestRewarded(Reward::Magnet, Guarded(*this, &HoleManager::ApplyMagnet), Guarded(*this, &HoleManager::OnFailedMagnet));
}

void HoleManager::ApplyMagnet() {
    PlayHaptic(HapticFeedbackManager::FeedbackType::Medium);
    LogRewarded(Reward::Magnet, State::Success);
    engine::Log::Info("Magnet Speed");
    if (engine::Object* field = playermagnet.Get()) {
        engine::Transform& t = field->transform();
        // Adds this object's own current scale on top of the fixed growth, so a larger hole gains
        // a larger field. A field of (1, 1, 1) with a hole of (2, 1, 2) becomes (3.1, 2, 3.1).
        t.SetLocalScale(t.localScale() + transform().localScale() + kMagnetGrowth);
    }
    if (engine::ParticleEffect* effect = magnetPartcile.Get()) {
        // The object is activated first, since an effect on an inactive object would not be seen;
        // Stop and Play then start it from the beginning even if it was running.
        effect->gameObject().SetActive(true);
        effect->Stop();
        effect->Play();
    }
    PlaySound(SoundManager::Sound_States::MagnetEffect);
    DisableButton(magnetButton);
}

void HoleManager::IncreaseeTimeSideButton() {
    // Logged under the same reward kind as the time upgrade, so the two are not told apart in the
    // rewarded events.
    RequestRewarded(Reward::Time, Guarded(*this, &HoleManager::ApplyTimeUpgradeSide),
                    Guarded(*this, &HoleManager::OnFailedTimeSide));
}

void HoleManager::ApplyTimeUpgradeSide() {
    PlaySound(SoundManager::Sound_States::Timer_upgrade);
    SetActive(timeEffect, true);  // stays shown: only the time upgrade's own delay hides it
    // Adds 5 s without raising the stored timer level, so the upgrade's price stays the same. The
    // refresh that follows is still needed, because the longer time can reach the limit and turn
    // the time button to its ad face.
    AddTime(kSideTimeSeconds);
    UpdateAllPowerUpButtons();
    PlayHaptic(HapticFeedbackManager::FeedbackType::Medium);
    LogRewarded(Reward::Time, State::Success);
    DisableButton(timeButtonSide);
}

// --- phase start ---

// Each stored level above 1 counts one step, added in one go so that no stored level, however
// large, makes the phase start loop.
void HoleManager::ApplyingPrevoisPowerUpgrades() {
    // Level 1 or lower gives 0 steps and level 4 gives 3. Working in double keeps products such as
    // n * (n + 1) from overflowing an int. Everything below adds to the current values, so running
    // this method twice on the same state applies the stored levels twice.
    const auto steps = [](int level) { return level > 1 ? static_cast<double>(level) - 1.0 : 0.0; };

    // One second per step, as in ApplyTimeUpgrade: a stored level of 4 adds 3 s.
    if (const double n = steps(GameConstants::GetTimerUpgradeLevel()); n > 0) AddTime(static_cast<float>(n));

    // The silent part of a size step: no sound, haptics, pop, particles, events or level change.
    if (const double n = steps(GameConstants::GetSizeUpgradeLevel()); n > 0) {
        if (engine::NavMeshAgent* agent = playerAgent.Get()) agent->speed += static_cast<float>(0.5 * n);
        // Taken before the goal is raised, because the sum for the display's position below starts
        // from the old z.
        const double z0 = targetScale.z;
        targetScale.x += static_cast<float>(0.3 * n);
        targetScale.z += static_cast<float>(0.3 * n);
        target.x = 0;
        target.y += static_cast<float>(n);
        target.z -= static_cast<float>(n);
        if (engine::Object* display = timerCanvas.Get()) {
            engine::Transform& t = display->transform();
            t.SetLocalScale(t.localScale() + glm::vec3(static_cast<float>(0.1 * n)));
            // Every step moves it by the goal's z after that step, divided by -20.
            glm::vec3 p = t.position();
            // A closed form of that sum. With z0 = 1 and n = 3 the goals are 1.3, 1.6 and 1.9,
            // together 4.8; the formula gives 3 + 0.3 * 3 * 4 / 2 = 4.8 as well, and the display
            // moves by -0.24.
            p.z += static_cast<float>(-(n * z0 + 0.3 * n * (n + 1) / 2) / 20.0);
            t.SetPosition(p);
        }
    }

    // The whole raise goes to the variants selected at this moment, and no cap is applied to it.
    if (const double n = steps(GameConstants::GetPowerUpgradeLevel()); n > 0)
        RaiseLevelWeaponsDamage(static_cast<float>(kPowerDamageStep * n));
}

}  // namespace game

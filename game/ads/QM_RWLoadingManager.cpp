/*
 * Turns rewarded-ad availability into the look of one button. Start and the two failure events run
 * the full rule in CheckforRwAd, a loaded event skips it, and both paths end in SetUsable, which
 * sets the indicator and the group together.
 */
#include "game/ads/QM_RWLoadingManager.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/NullSafe.h"
#include "game/ads/QM_AdsManager.h"
#include "game/progress/WeaponManager.h"

namespace game {

void QM_RWLoadingManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "rwLoading", rwLoading);
    engine::Field(v, "buttonGroup", buttonGroup);
    engine::Field(v, "shouldCheckForReward", shouldCheckForReward);
}

void QM_RWLoadingManager::Methods(engine::MethodVisitor& m) {
    m.Method("CheckforRwAd", [this] { CheckforRwAd(); });
}

// Subscribing doesn't apply the rule by itself; Start does that once, and later changes come from
// the events.
void QM_RWLoadingManager::OnEnable() {
    QM_AdsManager::onRewardedAdLoaded.Add(this, "OnRewardedAdLoaded", [this] { OnRewardedAdLoaded(); });
    QM_AdsManager::onRewardedAdLoadFailed.Add(this, "OnRewardedAdLoadFailed", [this] { OnRewardedAdLoadFailed(); });
    QM_AdsManager::onRewardedAdShowFailed.Add(this, "OnRewardedAdShowFailed", [this] { OnRewardedAdShowFailed(); });
}

void QM_RWLoadingManager::OnDisable() {
    QM_AdsManager::onRewardedAdLoaded.Remove(this, "OnRewardedAdLoaded");
    QM_AdsManager::onRewardedAdLoadFailed.Remove(this, "OnRewardedAdLoadFailed");
    QM_AdsManager::onRewardedAdShowFailed.Remove(this, "OnRewardedAdShowFailed");
}

void QM_RWLoadingManager::Start() { CheckforRwAd(); }

// The button is unusable only when all three conditions fail: no ad, shouldCheckForReward true and
// isCheatBuild false.
void QM_RWLoadingManager::CheckforRwAd() {
    // The facade's answer needs only a live ad controller, so even a placeholder facade may answer.
    const bool usable = QM_AdsManager::Instance().isRwAdAvailable() || !shouldCheckForReward ||
                        WeaponManager::Instance().isCheatBuild;
    SetUsable(usable);
}

void QM_RWLoadingManager::OnRewardedAdLoaded() { SetUsable(true); }
// A failure re-runs the rule instead of disabling outright, because a button that needs no ad must
// stay clickable.
void QM_RWLoadingManager::OnRewardedAdLoadFailed() { CheckforRwAd(); }
void QM_RWLoadingManager::OnRewardedAdShowFailed() { CheckforRwAd(); }

void QM_RWLoadingManager::SetUsable(bool usable) {
    SetActive(rwLoading, !usable);
    // Without a group only the indicator changes.
    if (engine::CanvasGroup* group = buttonGroup.Get()) {
        group->alpha = usable ? 1.0f : 0.5f;
        group->interactable = usable;
    }
}

}  // namespace game

#pragma once
// QM_AdsManager: the one place where game code asks for ads. A rewarded request is answered by
// exactly one of its three callbacks (reward earned, no ad available, ad skipped) when an ad
// controller exists, and by none when it doesn't; a newer request replaces a pending one. It also
// applies the level-end ad policy (by stored level at a win, by stored attempts at a loss or retry),
// shows and hides the standard banner, and asks for an app-open ad when the game regains focus,
// unless a full-screen ad has just closed. One registered facade (a second live copy destroys its
// own object). Instance() hands out an empty placeholder when none is registered; game code finds
// the facade with Find<QM_AdsManager>(), which reads the placeholder as absent.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdEvent.h"

namespace game {

class AppOpenAdManager;

class QM_AdsManager : public engine::Component {
    QM_COMPONENT(QM_AdsManager)
public:
    using Action = std::function<void()>;  // may be empty
    using RewardedAdLoadedCallback = AdEvent::Handler;

    static inline engine::Ref<QM_AdsManager> instance;
    static QM_AdsManager& Instance();

    // Relays of the ad controller's rewarded availability and show failure (the reward buttons).
    static inline AdEvent onRewardedAdLoaded;
    static inline AdEvent onRewardedAdLoadFailed;
    static inline AdEvent onRewardedAdShowFailed;

    engine::Ref<AppOpenAdManager> appOpenAdManager;  // on the same object; looked up before the first frame

    // The pending request's callbacks.
    Action OnRewardComplete;
    Action OnNoRWAdAvailable;
    Action OnRwSkip;

    // A rewarded-ad request: reward earned, no ad available, ad skipped.
    void ShowRewardedAd(Action OnComplete, Action OnNoAd, Action OnSkip);
    bool isRwAdAvailable() const;

    void ShowLevelWinAd();
    void ShowLevelFailAd();
    void ShowRetryAd();
    void ShowClaimPopupAd();
    void ShowSettingsAd();
    void ShowInterstitialAd();
    void ShowStaticAd();
    void ShowAppOpenAd();
    void ShowBannerAds();
    void HideBannerAds();
    void ShowMRecAds() {}  // the medium-rectangle hooks have no behaviour
    void HideMRecAds() {}

    // The ad controller's outcome events.
    void OnGaveReward();
    void NoAdAvailable();
    void RewardedAdSkip();
    void RewardedAdLoaded();
    void RewardedAdLoadFailed();
    void RewardedAdFailedToShow();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void Methods(engine::MethodVisitor& m) override;

    static void ResetStatics();

private:
    // The level-loss and retry rule, by the stored attempts counter.
    void ShowAdByAttempts();
    void ClearPending();
};

}  // namespace game

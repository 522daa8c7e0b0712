#pragma once
// QM_AdsManager: the one place where game code asks for ads (rewarded ads with their three
// callbacks, the level-end and retry ads, banners). Only the operations the game calls so far
// exist yet, and they do nothing: no callback ever runs, as when no ad controller is present. One
// registered facade per scene (a second live copy destroys its own object). Instance() hands out
// an empty placeholder when none is registered; game code finds the facade with
// Find<QM_AdsManager>(), which reads the placeholder as absent.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class QM_AdsManager : public engine::Component {
    QM_COMPONENT(QM_AdsManager)
public:
    using Action = std::function<void()>;  // may be empty

    static inline engine::Ref<QM_AdsManager> instance;
    static QM_AdsManager& Instance();

    // A rewarded-ad request: reward earned, no ad available, ad skipped.
    void ShowRewardedAd(Action OnComplete, Action OnNoAd, Action OnSkip);
    void ShowRetryAd();
    void ShowLevelWinAd();
    void ShowLevelFailAd();
    void ShowBannerAds();
    void ShowMRecAds() {}  // the medium-rectangle hooks have no behaviour
    void HideMRecAds() {}

    void Awake() override;

    static void ResetStatics();
};

}  // namespace game

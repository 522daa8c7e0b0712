#pragma once
// QM_RWLoadingManager: the loading state of a button that pays through a rewarded ad. While the
// button needs an ad and none is available, its indicator shows and its group is dimmed to half
// and unclickable; once an ad is available, or the button needs none (or the developer switch is
// on), it works. It follows the facade's relay events while enabled and is checked once before its
// first frame; CheckforRwAd re-applies the rule on demand.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

namespace game {

class QM_RWLoadingManager : public engine::Component {
    QM_COMPONENT(QM_RWLoadingManager)
public:
    // Designer-set.
    engine::Ref<engine::Object> rwLoading;       // the loading indicator
    engine::Ref<engine::CanvasGroup> buttonGroup;
    bool shouldCheckForReward = true;            // the button needs a rewarded ad

    void CheckforRwAd();
    void OnRewardedAdLoaded();  // usable at once, without the rule
    void OnRewardedAdLoadFailed();
    void OnRewardedAdShowFailed();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void SetUsable(bool usable);
};

}  // namespace game

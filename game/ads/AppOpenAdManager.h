#pragma once
// AppOpenAdManager: the app-open ads. Idle until StartAppOpenManager (bound to the consent
// component's onConsentDone) creates the back end and loads the unit ids in order (the settings'
// ids when there are settings), stopping at the first that is already loaded. ShowAppOpenAd needs
// the consent component on the same object (an error line names it otherwise); a shown ad is
// dropped and the ids are loaded again, so that the next show has a fresh one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/IAppOpenAdManager.h"

namespace game {

class AdConsentManager;

class AppOpenAdManager : public engine::Component {
    QM_COMPONENT(AppOpenAdManager)
public:
    std::vector<std::string> appOpenAdUnitIdsAndroid;  // designer-set, in load order
    std::vector<std::string> appOpenAdUnitIdsiOS;      // never read
    std::unique_ptr<IAppOpenAdManager> appOpenAdManager;
    engine::Ref<AdConsentManager> consentManager;

    void StartAppOpenManager();
    void ShowAppOpenAd();
    void ShowPersonalizedAd();
    void ShowNonPersonalizedAd();

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void LoadAppOpenAds();
    void ReportNoConsentManager() const;
};

}  // namespace game

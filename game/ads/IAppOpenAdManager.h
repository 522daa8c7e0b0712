#pragma once
// IAppOpenAdManager: the platform back end of the app-open ads. AppOpenAdManagerAndroid and
// AppOpenAdManageriOS are the same back end over the app-open SDK stand-in (a world service);
// only the Android one is ever created. A back end holds at most one loaded ad: a later load's
// completion replaces it, and a show hands it to the SDK and drops it, since an ad shows once. A
// completion that arrives after its back end is gone finds nothing to fill.
#include <memory>
#include <string>

namespace engine {
class AppOpenAd;
class World;
}  // namespace engine

namespace game {

class IAppOpenAdManager {
public:
    virtual ~IAppOpenAdManager() = default;
    virtual void InitializeAppOpenAd(const std::string& adUnitId) = 0;  // starts a load
    virtual void ShowAppOpenAd() = 0;                                 // the held ad, if it can show now
    virtual bool IsAppOpenAdLoaded() const = 0;
};

class AppOpenAdBackEnd : public IAppOpenAdManager {
public:
    explicit AppOpenAdBackEnd(engine::World& world);  // the world outlives its components' back ends

    void InitializeAppOpenAd(const std::string& adUnitId) override;
    void ShowAppOpenAd() override;
    bool IsAppOpenAdLoaded() const override;
    const engine::AppOpenAd* heldAd() const { return m_slot->appOpenAd.get(); }  // nullptr: none

private:
    // Shared with the load completions, which hold it weakly.
    struct Slot {
        std::shared_ptr<engine::AppOpenAd> appOpenAd;  // empty until a load succeeds
    };
    engine::World& m_world;
    std::shared_ptr<Slot> m_slot = std::make_shared<Slot>();
};

class AppOpenAdManagerAndroid final : public AppOpenAdBackEnd {
public:
    using AppOpenAdBackEnd::AppOpenAdBackEnd;
};

class AppOpenAdManageriOS final : public AppOpenAdBackEnd {
public:
    using AppOpenAdBackEnd::AppOpenAdBackEnd;
};

}  // namespace game

#pragma once
// AdController: the one component that talks to the ad-mediation SDK. Only what the hole phase
// and the revive popup lean on exists yet: the registered `instance` (nothing registers one yet,
// so callers find no ad controller and skip their step), the rewarded-ad events the revive popup
// listens to, and the rate prompt. The ads work fills in the rest behind the same names.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A process-wide list of parameterless handlers. A handler is known by its owner and a name, so
// one owner can remove exactly what it added. Raising calls the handlers present when the raise
// began, in the order they were added; changes made during a raise count from the next one.
class AdEvent {
public:
    using Handler = std::function<void()>;

    void Add(const void* owner, std::string_view name, Handler handler);
    // Removes the last handler added with this owner and name; nothing when there is none.
    void Remove(const void* owner, std::string_view name);
    void Raise() const;
    std::size_t size() const { return m_entries ? m_entries->size() : 0; }
    void Clear() { m_entries.reset(); }

private:
    struct Entry {
        const void* owner;
        std::string_view name;  // the handler's method name: a literal, never freed
        Handler handler;
    };
    std::shared_ptr<const std::vector<Entry>> m_entries;  // replaced whole, so a raise keeps its snapshot
};

class AdController : public engine::Component {
    QM_COMPONENT(AdController)
public:
    // Callback types of the events below.
    using rewardedAdShowing = AdEvent::Handler;
    using rewardedAdShowingFailed = AdEvent::Handler;
    using cancelRewardedAd = AdEvent::Handler;
    using NoRewardedAd = AdEvent::Handler;

    static inline engine::Ref<AdController> instance;

    static inline AdEvent rewardedAdShowingMethod;        // a rewarded ad started showing
    static inline AdEvent rewardedAdShowingFailedMethod;  // a rewarded ad failed to show
    static inline AdEvent cancelRewardedAdMethod;         // a rewarded ad closed without its reward
    static inline AdEvent noRewardedVideoMethod;          // no rewarded ad was available

    // The store-rating prompt; does nothing yet.
    void PromptRateMenu(bool /*fromLevelEnd*/) {}

    static void ResetStatics();
};

}  // namespace game

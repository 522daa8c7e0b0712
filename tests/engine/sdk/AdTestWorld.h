#pragma once
// AdTestWorld: a world with input behind the ad finger gate, the SDK event queue and the ad
// stand-ins, as the program wires them, and a log of what the game would hear: the mediation
// events it raises (basic names, ad-info twins marked "info:") and focus changes.
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/base/System.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/AdFingerGate.h"
#include "engine/sdk/AdStandIns.h"
#include "engine/sdk/SdkEventQueue.h"
#include "engine/ui/RenderOverlay.h"

namespace testing_ads {

using Log = std::vector<std::string>;

// Holds a reference to a log it does not own, so that log must outlive it.
struct FocusLog final : engine::System {
    explicit FocusLog(Log& log) : seen(log) {}
    void Focus(bool focused) override { seen.push_back(focused ? "focus regained" : "focus lost"); }
    Log& seen;
};

struct AdTestWorld {
    explicit AdTestWorld(engine::AdSettings settings = {}) {
        world->SetService<engine::Platform>(&platform);
        world->SetService<engine::RenderOverlay>(&overlay);
        world->SetService<engine::AdFingerGate>(&gate);
        world->AddSystem(&gate);
        input = &engine::InstallInput(*world);
        world->AddSystem(&queue);
        ads = std::make_unique<engine::AdStandIns>(*world, queue, std::move(settings));
        world->AddSystem(&focus);
        Listen();
    }
    ~AdTestWorld() {
        world.reset();
        ads.reset();
    }

    engine::MediationSdk& sdk() { return ads->mediation; }
    engine::AdPresenter& presenter() { return ads->presenter; }

    // Frames of dt real seconds until that much time has passed.
    void Run(double seconds, double dt = 0.05) {
        // The small margin absorbs rounding in the summed steps, which could otherwise add a
        // frame: Run(0.2) is four frames of 0.05. Time that is no multiple of dt rounds up, so
        // Run(0.12) is three frames.
        for (double t = 0; t < seconds - 1e-9; t += dt) world->Frame(dt);
    }
    // The events heard since the last call.
    Log Take() { return std::exchange(seen, {}); }

    void Listen() {
        auto& e = ads->mediation.events;
        // Makes a handler that takes any arguments and drops them, so one helper fits events of
        // different signatures. The name is kept as a bare pointer, which is fine for string
        // literals.
        auto note = [this](const char* name) { return [this, name](auto&&...) { seen.push_back(name); }; };
        e.SdkInitializationCompletedEvent.Subscribe(this, note("InitCompleted"));
        e.RewardedVideoAdOpenedEvent.Subscribe(this, note("RewardedOpened"));
        e.RewardedVideoAdStartedEvent.Subscribe(this, note("RewardedStarted"));
        e.RewardedVideoAdRewardedEvent.Subscribe(this, note("Rewarded"));
        e.RewardedVideoAdEndedEvent.Subscribe(this, note("RewardedEnded"));
        e.RewardedVideoAdClosedEvent.Subscribe(this, note("RewardedClosed"));
        e.RewardedVideoAdShowFailedEvent.Subscribe(this, note("RewardedShowFailed"));
        // Logs its argument, since true and false tell the game opposite things.
        e.RewardedVideoAvailabilityChangedEvent.Subscribe(
            this, [this](bool available) { seen.push_back(available ? "Available(true)" : "Available(false)"); });
        e.ReardedVideoOnAdAvailable.Subscribe(this, note("info:Available"));
        e.ReardedVideoOnAdUnavailable.Subscribe(this, note("info:Unavailable"));
        e.ReardedVideoOnAdOpenedEvent.Subscribe(this, note("info:RewardedOpened"));
        e.ReardedVideoOnAdRewardedEvent.Subscribe(this, note("info:Rewarded"));
        e.ReardedVideoOnAdClosedEvent.Subscribe(this, note("info:RewardedClosed"));
        e.ReardedVideoOnAdShowFailedEvent.Subscribe(this, note("info:RewardedShowFailed"));
        e.OfferwallAvailableEvent.Subscribe(this, note("OfferwallAvailable"));
        e.OfferwallOpenedEvent.Subscribe(this, note("OfferwallOpened"));
        e.OfferwallAdCreditedEvent.Subscribe(this, note("OfferwallCredited"));
        e.OfferwallClosedEvent.Subscribe(this, note("OfferwallClosed"));
        e.OfferwallShowFailedEvent.Subscribe(this, note("OfferwallShowFailed"));
        e.InterstitialAdReadyEvent.Subscribe(this, note("InterstitialReady"));
        e.InterstitialAdLoadFailedEvent.Subscribe(this, note("InterstitialLoadFailed"));
        e.InterstitialAdOpenedEvent.Subscribe(this, note("InterstitialOpened"));
        e.InterstitialAdShowSucceededEvent.Subscribe(this, note("InterstitialShowSucceeded"));
        e.InterstitialAdShowFailedEvent.Subscribe(this, note("InterstitialShowFailed"));
        e.InterstitialAdClosedEvent.Subscribe(this, note("InterstitialClosed"));
        e.InterstitialOnAdShowSucceededEvent.Subscribe(this, note("info:InterstitialShowSucceeded"));
        e.BannerAdLoadedEvent.Subscribe(this, note("BannerLoaded"));
        e.BannerAdLoadFailedEvent.Subscribe(this, note("BannerLoadFailed"));
        e.BannerAdScreenPresentedEvent.Subscribe(this, note("BannerPresented"));
        e.ImpressionSuccessEvent.Subscribe(this, note("Impression"));
    }

    engine::Platform platform;
    engine::RenderOverlay overlay;
    // Must be declared before gate and queue, whose initialisers dereference it.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::AdFingerGate gate{*world};
    engine::Input* input = nullptr;
    engine::SdkEventQueue queue{world->time()};
    std::unique_ptr<engine::AdStandIns> ads;
    Log seen;
    FocusLog focus{seen};
};

}  // namespace testing_ads

#pragma once
// AdStandIns: the ad stand-ins of one world, made and set as world services in one go: the
// settings, the presenter (also a frame system), the mediation SDK and the app-open SDK. The
// game finds them with world.Service<engine::MediationSdk>() and so on. Needs the world's
// SdkEventQueue and AdFingerGate (installed before Input); the world must be destroyed first.
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/AppOpenSdk.h"
#include "engine/sdk/MediationSdk.h"

namespace engine {

class World;
class SdkEventQueue;

struct AdStandIns {
    AdStandIns(World& world, SdkEventQueue& queue, AdSettings settings);
    ~AdStandIns();
    AdStandIns(const AdStandIns&) = delete;
    AdStandIns& operator=(const AdStandIns&) = delete;

    AdSettings settings;
    AdPresenter presenter;
    MediationSdk mediation;
    AppOpenSdk appOpen;
};

}  // namespace engine

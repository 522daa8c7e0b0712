#pragma once
// AdConstants: the ad layer's process-wide flags and its two stored switches, "ADS_KEY"
// (interstitials and banners) and "RATE_KEY" (the rate prompt). A switch is on only when its stored
// value is exactly 1. A static class; Reset() restores the flags' first values for a fresh test.
#include <string_view>

#include "engine/core/Enum.h"

namespace game {

class AdConstants {
public:
    AdConstants() = delete;

    // The moments AdController::ChangeState reads.
    enum class States {
        OnGameOver = 0,
        OnPlaying = 1,
        OnBecomeActive = 2,
        OnPause = 3,
        OnMainMenu = 4,
        OnMoreGames = 5,
        OnHalfSummaryMenu = 6,
        Default = 7,
        OnRewarded = 8,
        OnRewardedInterstitial = 9,
    };

    static constexpr std::string_view kAdsKey = "ADS_KEY";
    static constexpr std::string_view kRateKey = "RATE_KEY";

    static inline States currentState = States::OnGameOver;  // nothing in the game sets it
    // A reward was earned during the current rewarded ad.
    static inline bool sawRewarded = false;
    // A full-screen ad has just been on screen; the facade clears it when the game regains focus.
    static inline bool IsAdWasShowing = false;

    static bool shouldDisplayAds();
    static bool shouldDisplayRateMenu();
    // Each stores its switch with an explicit save; the two that turn something off also hide the
    // banner of a live ad controller.
    static void disableAds();
    static void EnableAds();
    static void userHasRatedApp();

    static void Reset() {
        currentState = States::OnGameOver;
        sawRewarded = false;
        IsAdWasShowing = false;
    }
};

}  // namespace game

template <>
struct engine::EnumTraits<game::AdConstants::States> {
    static constexpr engine::EnumName names[] = {
        {"OnGameOver", 0}, {"OnPlaying", 1},         {"OnBecomeActive", 2}, {"OnPause", 3},
        {"OnMainMenu", 4}, {"OnMoreGames", 5},       {"OnHalfSummaryMenu", 6}, {"Default", 7},
        {"OnRewarded", 8}, {"OnRewardedInterstitial", 9}};
};

#pragma once
// AdConstants: the ad layer's process-wide flags. A static class; Reset() restores the first
// values so that a test can start afresh. (Only the flags other parts already use live here yet.)
namespace game {

class AdConstants {
public:
    AdConstants() = delete;

    // A reward was earned during the current rewarded ad.
    static inline bool sawRewarded = false;
    // A full-screen ad has just been on screen.
    static inline bool IsAdWasShowing = false;

    static void Reset() {
        sawRewarded = false;
        IsAdWasShowing = false;
    }
};

}  // namespace game

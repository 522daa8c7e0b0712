#pragma once
// ReviveTimer: the revive popup offered once per level attempt when the hole phase's countdown runs
// out. It stops the hole countdown and counts down on its own, in real time, from `time` seconds;
// a rewarded ad adds 15 s to the hole phase and resumes it, while declining or expiry (which also
// freezes game time) loads the boss scene with what was collected. The countdown pauses while the
// ad controller reports a rewarded ad showing and resumes when it reports the ad failed, skipped
// or unavailable.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class ReviveTimer : public engine::Component {
    QM_COMPONENT(ReviveTimer)
public:
    static constexpr float kReviveSeconds = 15;

    // Designer-set.
    engine::Ref<engine::Image> uiFill;  // the countdown indicator, filled from 1 down to 0
    float time = 0;                     // the countdown's length, seconds

    static inline bool stopTimerByAd = false;  // paused while a rewarded ad shows
    float remaningTime = 0;  // spelled so on purpose
    bool isDone = false;     // expired and acted

    void OnRWShowing();
    void OnSkip();
    void ReviveForBonusLevel();  // the watch-ad button
    void OnCompleteRevive();
    void OnFailedRevive();
    void OnClickNoThanks();  // the no-thanks button; also the expiry
    void LoadScene();
    void OnTimerComplete();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

    static void ResetStatics() { stopTimerByAd = false; }

private:
    void ClosePopup();
};

}  // namespace game

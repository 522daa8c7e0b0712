#pragma once
// ScriptedPlayer: plays the game the way a player would, for autoplay and end-to-end tests. It
// looks only at what is on screen (buttons that show, pickups on the arena, the hole) and acts only
// through touches injected into the input queue, never on game state or buttons directly: it
// continues the tutorial, declines the revive, steers the hole towards the nearest pickup, holds
// the fire buttons, declines the multiplied claim, takes the gem claim and closes the skin claim.
// While an ad is up it presses nothing, except that an ad left to the player (the window) has its
// Close pressed once Close is usable and, on a rewarded ad, its countdown has run out.
// A popup's button is tapped at its centre once it has shown for about half a second; while a
// popup is up no other finger is down. It runs after each frame and its touches reach the game at
// the start of the next one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/base/System.h"

namespace engine {
class World;
class Object;
}
namespace game {
class GunEvent;
}

namespace app {

struct LevelResult {
    int level = 0;
    bool won = false;
    int coins = 0;  // the balance after the level-completed popup was left
};

class ScriptedPlayer final : public engine::System {
public:
    // Seconds a player takes to read what a popup shows before pressing it.
    static constexpr double kPressPause = 0.5;

    explicit ScriptedPlayer(engine::World& world);

    // Called once per level-completed popup that was decided, when the run is back in the hole scene.
    void OnLevelDone(std::function<void(const LevelResult&)> listener) { m_onLevelDone = std::move(listener); }
    int levelsDone() const { return m_levelsDone; }
    // A player who starts the hole phase and then puts the phone down, so the countdown runs out.
    void SetIdleAfterStart(bool idle) { m_idleAfterStart = idle; }
    // Where the run stands, for a message when it takes too long.
    std::string Describe() const;

    void EndOfFrame() override;

private:
    // Taps the button a shown popup waits for, once it has been there for a pause. True while a
    // popup is up.
    bool AnswerPopup();
    // True while an ad is on screen.
    bool WaitOutAd();
    void Steer();
    void HoldFireButtons();
    void LiftSteeringFinger();
    void LiftFireFingers();
    // The fire buttons that show, in the order they were made. Looked for once in each new
    // object: a button comes as an object of its own (the fire-button asset), shown later or not.
    std::vector<game::GunEvent*> ShownFireButtons();

    engine::World& m_world;
    std::function<void(const LevelResult&)> m_onLevelDone;
    std::string m_scene;
    bool m_steering = false;
    bool m_idleAfterStart = false;
    int m_steerFrames = 0;       // frames the steering finger has moved in this scene
    int m_fireFingers = 0;       // fire-button fingers down, ids 1..n
    int m_heldButtons = 0;       // fire buttons there were when they were pressed
    std::vector<engine::Ref<game::GunEvent>> m_fireButtons;  // every one made, shown or not
    std::uint64_t m_lookedAtUpTo = 0;  // creation index of the newest object looked into
    bool m_fightOver = false;    // a popup has ended this scene's fight
    engine::Ref<engine::Object> m_target;  // the popup button being read
    double m_pressAt = 0;        // real time at which it is tapped
    double m_closeAt = -1;       // real time at which the ad's Close is pressed; -1: not yet seen
    int m_levelsDone = 0;
    int m_fightLevel = 0;
    bool m_fightWon = false;
};

}  // namespace app

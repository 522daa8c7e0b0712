#pragma once
// TapDriver: the --tap requests of a run. Each is tapped once, at or after its time on the run's
// clock, as soon as a visible, interactable button whose click calls its handler (with its
// argument, when given) is on screen and nothing covers the button's centre: a finger down and up
// there, through the input queue, as a player's would. An ad on screen, a disabled, hidden or
// covered button hold it back. Runs after each frame; main reads Missed() when the run is over.
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/base/System.h"

namespace engine {
class Button;
class World;
}

namespace app {

class TapDriver final : public engine::System {
public:
    static constexpr int kFinger = 20;  // clear of the scripted player's fingers

    TapDriver(engine::World& world, std::vector<TapRequest> taps);

    // The requests not tapped yet, in the order given.
    std::vector<TapRequest> Missed() const;
    // The one line that names a request that was never tapped.
    static std::string MissedLine(const TapRequest& tap);

    void EndOfFrame() override;

private:
    struct Pending {
        TapRequest request;
        bool done = false;
    };
    engine::Button* FindTappable(const TapRequest& tap) const;

    engine::World& m_world;
    std::vector<Pending> m_taps;
};

}  // namespace app

#pragma once
// Autoplay: attaches the scripted player to a run, prints its progress (one line per level with
// its result and coins), and tells when the asked-for number of levels is done. The world owns
// the player, so it lives exactly as long as the run.
#include <optional>

namespace app {

class Runtime;
class ScriptedPlayer;

class Autoplay {
public:
    // The longest a --levels run may take, in seconds of its own clock.
    static constexpr double kLevelsTimeLimit = 600;

    Autoplay(Runtime& runtime, std::optional<int> levels);

    bool Finished() const;  // the asked-for levels are done (never, without a count)
    const ScriptedPlayer& player() const { return *m_player; }

private:
    ScriptedPlayer* m_player;  // owned by the run's world
    std::optional<int> m_levels;
};

}  // namespace app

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
    // The longest one level of a --levels run may take, in seconds of the run's clock.
    static constexpr double kLevelTimeLimit = 600;

    Autoplay(Runtime& runtime, std::optional<int> levels);

    bool Finished() const;  // the asked-for levels are done (never, without a count)
    // Whether the level now being played began more than kLevelTimeLimit ago. Called every frame:
    // it notes when the count of levels done last changed.
    bool LevelOverdue(double runSeconds);
    const ScriptedPlayer& player() const { return *m_player; }

private:
    ScriptedPlayer* m_player;  // owned by the run's world
    std::optional<int> m_levels;
    int m_levelsSeen = 0;
    double m_levelStarted = 0;  // on the run's clock
};

}  // namespace app

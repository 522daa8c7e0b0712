/*
 * Puts a scripted player into the run's world and reads its count of levels done to tell when the
 * run is finished or a level drags on.
 */
#include "app/Autoplay.h"

#include <cstdio>
#include <memory>

#include "app/Runtime.h"
#include "app/ScriptedPlayer.h"

namespace app {

Autoplay::Autoplay(Runtime& runtime, std::optional<int> levels) : m_levels(levels) {
    auto player = std::make_shared<ScriptedPlayer>(runtime.world());
    m_player = player.get();
    player->OnLevelDone([](const LevelResult& r) {
        std::printf("Level %d: %s, coins %d\n", r.level, r.won ? "won" : "lost", r.coins);
        std::fflush(stdout);
    });
    runtime.world().AddSystem(player.get());
    // Moved last, because the raw pointers above are taken while the shared_ptr still holds the
    // player.
    runtime.world().KeepUntilEnd(std::move(player));
}

bool Autoplay::Finished() const { return m_levels && m_player->levelsDone() >= *m_levels; }

bool Autoplay::LevelOverdue(double runSeconds) {
    // A changed count restarts the timing: if the second level ends at 700 s, the third is overdue
    // past 1300 s.
    if (m_player->levelsDone() != m_levelsSeen) {
        m_levelsSeen = m_player->levelsDone();
        m_levelStarted = runSeconds;
    }
    return runSeconds - m_levelStarted > kLevelTimeLimit;
}

}  // namespace app

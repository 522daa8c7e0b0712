// Every level's hole phase played by the scripted player from a stored level, through the
// player's own input path: it must end with every pickup swallowed before the countdown does, no
// pickup may sink below the floor without being counted, and the countdown display, however far
// the hole grows, stays on screen and off the level and currency counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ScreenNames.h"
#include "game/hole/HoleManager.h"
#include "tests/support/ScriptedRun.h"

namespace {

// A pickup this far below the floor's top has gone through the opening; the hole swallows it
// within a moment or it is lost.
constexpr float kBelowFloor = -0.5f;
constexpr double kSwallowSeconds = 1.0;
constexpr double kPhaseLimitSeconds = 60;  // launch, countdown and a revive with room to spare

struct Play {
    int level;
    std::uint64_t seed;
};

std::string Name(const ::testing::TestParamInfo<Play>& info) {
    return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::optional<engine::Rect> ScreenRectOf(engine::Graphic& g) {
    auto* rt = g.gameObject().GetComponent<engine::RectTransform>();
    return rt ? rt->ScreenRect() : std::nullopt;
}

// What is wrong with where the hole's countdown display shows, or nothing.
std::string DisplayFault(engine::World& world, const game::HoleManager& hole) {
    engine::Object* display = hole.timerCanvas.Get();
    if (!display || !display->activeInHierarchy()) return {};
    const auto* platform = world.Service<engine::Platform>();
    for (engine::Graphic* part : display->GetComponentsInChildren<engine::Graphic>()) {
        const auto shown = ScreenRectOf(*part);
        if (!shown) return part->gameObject().Describe() + " has no place on screen";
        if (platform && (shown->x < 0 || shown->x + shown->width > platform->screenWidth))
            return part->gameObject().Describe() + " runs off the screen's edges: x " + std::to_string(shown->x) +
                   " to " + std::to_string(shown->x + shown->width);
        for (const char* counters : {"TopPanel", "CurrencyCanvas"}) {
            engine::Object* root = world.Find(counters);
            if (!root) continue;
            for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
                const auto r = ScreenRectOf(*g);
                if (r && Overlap(*shown, *r))
                    return part->gameObject().Describe() + " covers " + g->gameObject().Describe();
            }
        }
    }
    return {};
}

bool IsPickup(const engine::Object& o) {
    const std::string& tag = o.tag();
    return tag.size() > 6 && tag.compare(tag.size() - 6, 6, "Pickup") == 0;
}

class HolePhaseAutoplay : public ::testing::TestWithParam<Play> {
protected:
    testing_support::ScriptedRun m_run{"qm-holeplay-" + Name({GetParam(), 0})};
};

TEST_P(HolePhaseAutoplay, EndsWithEveryPickupSwallowedAndNoneLostBelowTheFloor) {
    const Play play = GetParam();
    ASSERT_TRUE(m_run.Start(play.seed, [&](engine::KeyValueStore& store) {
        store.SetInt("Quagmora_Level", play.level);  // read when the hole scene loads
    }));
    app::Runtime* const m_runtime = m_run.runtime.get();

    engine::World& world = m_runtime->world();
    bool inPhase = false;
    bool offeredRevive = false;
    int collected = 0;
    int toCollect = -1;
    float timeLeftAtEnd = -1;
    std::string lost;
    std::string displayFault;
    int framesInPhase = 0;
    struct Sinking {
        engine::Ref<engine::Object> pickup;
        double since;
    };
    std::vector<Sinking> sinking;
    while (m_runtime->runSeconds() < kPhaseLimitSeconds) {
        m_runtime->Frame();
        const std::string scene = m_runtime->scenes().activeSceneName();
        if (scene == game::kBossScene) break;
        if (scene != game::kLevelScene) continue;
        const auto holes = world.FindObjectsOfType<game::HoleManager>();
        if (holes.empty()) continue;
        const game::HoleManager& hole = *holes.front();
        inPhase = true;
        if (world.Find(game::kRevivePopUp)) offeredRevive = true;
        if (timeLeftAtEnd < 0 && game::HoleManager::isGameEND) timeLeftAtEnd = game::HoleManager::currentTime;
        collected = hole.collectedItems;
        toCollect = static_cast<int>(hole.numberOfObjectsThisLevel);
        // The frame that loads the scene is never drawn: the camera has not yet followed the hole.
        if (displayFault.empty() && ++framesInPhase > 1) {
            displayFault = DisplayFault(world, hole);
            if (!displayFault.empty()) displayFault += " after " + std::to_string(m_runtime->runSeconds()) + " s";
        }
        const double now = m_runtime->runSeconds();
        for (engine::Object* o : world.Objects()) {
            if (!o->IsAlive() || !IsPickup(*o) || o->transform().position().y >= kBelowFloor) continue;
            const bool known = std::any_of(sinking.begin(), sinking.end(),
                                           [o](const Sinking& s) { return s.pickup.Get() == o; });
            if (!known) sinking.push_back({o->ref(), now});
        }
        for (const Sinking& s : sinking) {
            const engine::Object* o = s.pickup.Get();
            if (!lost.empty() || !o || now - s.since <= kSwallowSeconds) continue;
            const glm::vec3 p = o->transform().position();
            lost = o->name() + " went through the floor at " + std::to_string(s.since) + " s and is still at (" +
                   std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
        }
    }
    ASSERT_TRUE(inPhase) << "the hole phase never began";
    EXPECT_EQ(m_runtime->scenes().activeSceneName(), game::kBossScene) << m_run.player->Describe();
    EXPECT_TRUE(lost.empty()) << "a pickup sank below the floor uncounted: " << lost;
    EXPECT_TRUE(displayFault.empty()) << displayFault;
    EXPECT_FALSE(offeredRevive) << "the countdown ran out with " << collected << " of " << toCollect << " swallowed";
    EXPECT_GE(collected, toCollect);  // a pickup that leaves and re-enters before it goes counts again
    if (play.level > 1) {  // level 1 has no countdown
        EXPECT_GT(timeLeftAtEnd, 0.0f);
    }
    std::printf("level %d seed %llu: %d of %d swallowed, %.2f s left\n", play.level,
                static_cast<unsigned long long>(play.seed), collected, toCollect, timeLeftAtEnd);
}

std::vector<Play> AllPlays() {
    std::vector<Play> plays;
    for (int level = 1; level <= 29; ++level)
        for (std::uint64_t seed = 1; seed <= 3; ++seed) plays.push_back({level, seed});
    return plays;
}

INSTANTIATE_TEST_SUITE_P(Levels, HolePhaseAutoplay, ::testing::ValuesIn(AllPlays()), Name);

}  // namespace

// One frame of the boss fight with 25, 50, 100 and 200 homing missiles in flight (see
// BossFightScene), so that the growth with their number shows. A fixed number of frames is timed
// after a warm-up that fills the fight with spent missiles, so that runs compare (and repeat
// under callgrind, which counts the timed frames alone: InstructionCount.h). Missiles that hit
// or expire are replaced, and the boss put back, outside the timed part. Target: a frame with
// 100 missiles under 0.5 ms of CPU, growing no worse than linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "BossFightScene.h"
#include "InstructionCount.h"
#include "engine/core/World.h"

namespace {

constexpr int kWarmUpFrames = 360;  // past a missile's 5 s life, so spent ones come and go
constexpr int kTimedFrames = 600;

void BossFightFrame(benchmark::State& state) {
    std::unique_ptr<bench::BossFightScene> built;
    try {
        built = std::make_unique<bench::BossFightScene>(static_cast<int>(state.range(0)));
        built->WarmUp(kWarmUpFrames);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    bench::BossFightScene& scene = *built;
    double respawned = 0;
    for (auto _ : state) {
        bench::Counted([&] { scene.runtime().Frame(); });
        if (scene.NeedsTending()) {
            state.PauseTiming();
            try {
                respawned += scene.Tend();
            } catch (const std::exception& e) {
                state.SkipWithError(e.what());
                break;
            }
            state.ResumeTiming();
        }
    }
    if (scene.FightDecided()) state.SkipWithError("the fight was decided during the run");
    state.counters["missiles"] = static_cast<double>(state.range(0));
    state.counters["replaced_per_frame"] = benchmark::Counter(respawned, benchmark::Counter::kAvgIterations);
    state.counters["boss_put_back"] = scene.bossPutBack();
    state.counters["spent_alive"] = scene.spentAlive();
    state.counters["objects"] = static_cast<double>(scene.runtime().world().Objects().size());
}
BENCHMARK(BossFightFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

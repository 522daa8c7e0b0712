// Cost of the save the frame loop makes after a busy frame: 50 changed keys, one real file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace {

// Times rounds of 50 sets plus one Save against a store already holding 500 saved rows; creating
// the folder and filling the store stay outside the timed loop.
void SaveOf50ChangedKeys(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
    // mkdtemp replaces the six X's inside dir itself, so the path built from it below is the real
    // folder.
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temp dir");
        return;
    }
    {
        engine::KeyValueStore store;
        if (!store.Open(dir + "/prefs.db").ok()) {
            state.SkipWithError("cannot open the store");
            return;
        }
        // A store of realistic size, so the 50 writes land among existing rows.
        std::vector<std::string> keys;
        for (int i = 0; i < 500; ++i) {
            keys.push_back("progress.key." + std::to_string(i));
            store.SetInt(keys.back(), i);
        }
        // No return is needed: a skipped benchmark runs no iterations, and the folder is still
        // removed.
        if (!store.Save().ok()) state.SkipWithError("initial save failed");

        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int i = 0; i < 50; ++i) {
                // Each round takes the next 50 keys and wraps: round 1 writes 50 to 99, round 10
                // writes 0 to 49.
                const std::string& key = keys[static_cast<size_t>((round * 50 + i) % 500)];
                if (i % 3 == 0) store.SetFloat(key, static_cast<float>(round) * 0.5f);
                else if (i % 3 == 1) store.SetString(key, "level " + std::to_string(round));
                else store.SetInt(key, round);
            }
            if (!store.Save().ok()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(SaveOf50ChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

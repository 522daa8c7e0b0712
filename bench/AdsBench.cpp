// What the ads layer costs a hole-phase frame: the real game through app::Runtime at the hole
// phase of level 3 with the play button pressed and the standard banner on screen, timed frame by
// frame; beside it the same scene with the ads object gone and the banner hidden. The difference
// is the ads layer's share. Target: under 0.05 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/ui/Button.h"
#include "game/GameSetup.h"
#include "game/hole/HoleManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevel = 3;
constexpr double kFrame = 1.0 / 60;

class HoleWithBanner {
public:
    explicit HoleWithBanner(bool withAds) {
        engine::Log::SetStderr(false);  // a line written in a timed frame would measure the terminal
        game::ResetAllStatics();
        m_dir = fs::temp_directory_path() / ("qm-bench-ads-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        m_runtime = std::make_unique<app::Runtime>(app::RuntimeConfig{"", m_dir.string(), 1, kFrame});
        if (auto r = m_runtime->Start(app::Runtime::kLaunchScene); !r) throw std::runtime_error(r.error());
        m_runtime->store().SetInt("Quagmora_Level", kLevel);
        for (int i = 0; i < 600 && m_runtime->scenes().activeSceneName() != "level"; ++i) m_runtime->Frame();
        if (m_runtime->scenes().activeSceneName() != "level") throw std::runtime_error("the launch never reached \"level\"");
        engine::World& world = m_runtime->world();
        engine::Object* menu = world.Find("CanvasMainMenu");
        engine::Transform* play = menu ? menu->transform().Find("PlayButton") : nullptr;
        auto* button = play ? play->gameObject().GetComponent<engine::Button>() : nullptr;
        if (!button) throw std::runtime_error("no play button on the main menu");
        button->Click();
        Frames(120);  // the banner loads and shows
        auto* presenter = world.Service<engine::AdPresenter>();
        if (!presenter || !presenter->bannerShowing()) throw std::runtime_error("no banner on screen");
        if (!withAds) {
            if (engine::Object* ads = world.Find("Ads")) world.Destroy(ads);
            presenter->HideBanner();
            Frames(2);
        }
    }
    ~HoleWithBanner() {
        m_runtime.reset();
        game::ResetAllStatics();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime->Frame();
    }
    void Frame() {
        game::HoleManager::currentTime = 20.0f;  // the phase never ends
        m_runtime->Frame();
    }
    // Still the hole phase, with the banner as it was set up.
    bool Intact(bool withAds) const {
        const auto* presenter = m_runtime->world().Service<engine::AdPresenter>();
        return m_runtime->scenes().activeSceneName() == "level" && presenter && presenter->bannerShowing() == withAds;
    }

private:
    fs::path m_dir;
    std::unique_ptr<app::Runtime> m_runtime;
};

void HoleFrame(benchmark::State& state, bool withAds) {
    std::unique_ptr<HoleWithBanner> scene;
    try {
        scene = std::make_unique<HoleWithBanner>(withAds);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) scene->Frame();
    if (!scene->Intact(withAds)) state.SkipWithError("the hole phase or its banner did not last the run");
}

void HoleFrameWithAdsAndBanner(benchmark::State& state) { HoleFrame(state, true); }
void HoleFrameWithoutAds(benchmark::State& state) { HoleFrame(state, false); }

BENCHMARK(HoleFrameWithAdsAndBanner)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(HoleFrameWithoutAds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

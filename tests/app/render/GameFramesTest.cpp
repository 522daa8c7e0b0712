// Offscreen frames of the real game: the hole phase and the boss fight on level 2 with a skin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

#include "app/Runtime.h"
#include "engine/log/Log.h"
#include "engine/view/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSetup.h"
#include "game/ScreenNames.h"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 540, kH = 960;

class GameFrames : public ::testing::Test {
protected:
    void SetUp() override {
        game::ResetAllStatics();
        engine::Log::SetStderr(false);
        auto r = engine::OffscreenRenderer::Create();
        ASSERT_TRUE(r.ok()) << r.error();
        m_renderer = std::move(r.value());
    }
    void TearDown() override {
        m_runtime.reset();
        m_renderer.reset();
        engine::Log::SetStderr(true);
        game::ResetAllStatics();
        for (const auto& d : m_dirs) fs::remove_all(d);
    }

    // A fresh run on level 2 with skin 0, in the given scene, after `seconds` of its clock.
    void Run(std::string_view scene, double seconds) {
        m_runtime.reset();
        game::ResetAllStatics();
        const fs::path dir = fs::temp_directory_path() / ("qm-frames-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(m_dirs.size()));
        fs::remove_all(dir);
        m_dirs.push_back(dir);
        m_runtime = std::make_unique<app::Runtime>(app::RuntimeConfig{"", dir.string(), 1, 1.0 / 60});
        ASSERT_TRUE(m_runtime->Start(app::Runtime::kLaunchScene).ok());
        m_runtime->store().SetInt("Quagmora_Level", 2);
        m_runtime->store().SetInt("Quagmora_PlayerSkin", 0);
        if (scene != game::kLevelScene) {
            ASSERT_TRUE(m_runtime->scenes().LoadSceneNow(scene).ok());
        }
        while (m_runtime->runSeconds() < seconds) m_runtime->Frame();
    }
    engine::RgbaImage Frame() { return m_renderer->Render(m_runtime->world(), kW, kH); }
    engine::Object* Find(const char* name) { return m_runtime->world().Find(name); }
    glm::vec3 ToScreen(const glm::vec3& world) {
        auto* cam = Find("CameraRig")->GetComponent<engine::Camera>();
        return cam->WorldToScreenPoint(world, kW, kH);
    }

    static bool Dark(glm::u8vec4 p) { return p.r < 60 && p.g < 60 && p.b < 60; }
    static int DistinctColours(const engine::RgbaImage& img) {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < img.pixels.size() && seen.size() < 1000; i += 4 * 97)
            seen.insert(img.pixels[i] | img.pixels[i + 1] << 8 | img.pixels[i + 2] << 16);
        return static_cast<int>(seen.size());
    }

    std::unique_ptr<engine::OffscreenRenderer> m_renderer;
    std::unique_ptr<app::Runtime> m_runtime;
    std::vector<fs::path> m_dirs;
};

}  // namespace

TEST_F(GameFrames, HolePhaseShowsTheHoleWhereTheCameraPutsItAndThePickupsAroundIt) {
    Run(game::kLevelScene, 4.0);  // the launch scene's 3 s, then the hole phase waiting for the first touch
    ASSERT_EQ(m_runtime->scenes().activeSceneName(), game::kLevelScene);
    engine::Object* hole = Find("Hole");
    ASSERT_NE(hole, nullptr);

    // A pickup placed just to the hole's right (+x), resting on the arena.
    engine::Object* pickup =
        m_runtime->assets().Instantiate("Weapons/Gun_0", hole->transform().position() + glm::vec3(2.0f, 0.25f, 0),
                                        glm::quat(1, 0, 0, 0));
    ASSERT_NE(pickup, nullptr);
    m_runtime->Frame();

    const engine::RgbaImage a = Frame();
    ASSERT_FALSE(a.empty());
    EXPECT_GT(DistinctColours(a), 20);  // not blank

    const glm::vec3 h = ToScreen(hole->transform().position());
    EXPECT_TRUE(Dark(a.At(int(h.x), int(h.y)))) << "no pit at the hole's projected centre";
    const glm::vec3 p = ToScreen(pickup->transform().position());
    EXPECT_GT(p.x, h.x + 20);  // +x of the world is to the right on screen
    const glm::u8vec4 px = a.At(int(p.x), int(p.y));
    EXPECT_GT(px.r, 2 * px.g) << "the pickup's colour is not drawn where it stands";

    // The countdown display: hiding it changes its area of the frame.
    engine::Object* timer = m_runtime->world().Find("TimerDisplay");
    ASSERT_NE(timer, nullptr);
    const auto rect = timer->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect.has_value());
    timer->SetActive(false);
    const engine::RgbaImage b = Frame();
    int changed = 0;
    for (int y = int(rect->y); y < int(rect->y + rect->height); y += 2)
        for (int x = int(rect->x); x < int(rect->x + rect->width); x += 2)
            if (a.At(x, y) != b.At(x, y)) ++changed;
    EXPECT_GT(changed, 50);
}

TEST_F(GameFrames, TwoRunsGiveTheSameImages) {
    Run(game::kLevelScene, 4.0);
    const engine::RgbaImage first = Frame();
    Run(game::kLevelScene, 4.0);
    const engine::RgbaImage second = Frame();
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(GameFrames, BossFightShowsTheBoss) {
    Run(game::kBossScene, 5.0);
    ASSERT_EQ(m_runtime->scenes().activeSceneName(), game::kBossScene);
    const engine::RgbaImage a = Frame();
    if (const char* keep = std::getenv("QUAGMORA_KEEP_FRAME")) (void)engine::SavePng(a, keep);
    EXPECT_GT(DistinctColours(a), 5);
    engine::Object* boss = m_runtime->world().FindWithTag("Ennemy");
    ASSERT_NE(boss, nullptr);
    auto* cam = m_runtime->world().FindObjectOfType<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    const glm::vec3 b = cam->WorldToScreenPoint(boss->transform().position(), kW, kH);
    ASSERT_GT(b.z, 0);
    // The boss stands out from the arena around it at the same height.
    EXPECT_NE(a.At(int(b.x), int(b.y)), a.At(10, int(b.y)));
    const engine::RgbaImage again = Frame();
    EXPECT_EQ(a.pixels, again.pixels);
}

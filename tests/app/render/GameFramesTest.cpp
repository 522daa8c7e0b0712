// Offscreen frames of the real game: the hole phase and the boss fight on level 2 with a skin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "app/Runtime.h"
#include "engine/log/Log.h"
#include "engine/view/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/sdk/AdStandIns.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameSetup.h"
#include "game/ScreenNames.h"
#include "game/boss/BossMananger.h"
#include "game/boss/GunEvent.h"
#include "game/hole/HoleManager.h"
#include "game/progress/WeaponManager.h"

namespace fs = std::filesystem;

namespace {

// A portrait 9:16 frame. ToScreen projects onto this same size, so its x and y can be used
// directly as pixel positions in a rendered image. The pixel counts the tests compare against are
// tied to it too.
constexpr int kW = 540, kH = 960;

// A test calls Run to start a game and bring it to a moment, then Frame to draw that moment
// without advancing it. World positions and UI rectangles are turned into pixels by ToScreen and
// ScreenRectOf, and the image is judged at those pixels. No stored reference images are involved.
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
        // The game goes first, while the renderer and the statics it may use still exist. The
        // folders go last, when no runtime is left to write into them.
        m_runtime.reset();
        m_renderer.reset();
        engine::Log::SetStderr(true);
        game::ResetAllStatics();
        for (const auto& d : m_dirs) fs::remove_all(d);
    }

    // A fresh run on level 2 with skin 0, in the given scene, after `seconds` of its clock;
    // `before` runs just before that scene loads, after the launch scene's first frame.
    void Run(std::string_view scene, double seconds, const std::function<void()>& before = {}) {
        m_runtime.reset();
        game::ResetAllStatics();
        // The process id keeps tests running side by side apart, and the count of folders so far
        // gives a second Run in one test its own: "-0", then "-1". A second run therefore starts
        // without the first one's saved values.
        const fs::path dir = fs::temp_directory_path() / ("qm-frames-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(m_dirs.size()));
        fs::remove_all(dir);
        m_dirs.push_back(dir);
        m_runtime = std::make_unique<app::Runtime>(app::RuntimeConfig{"", dir.string(), 1, 1.0 / 60});
        // An ASSERT in a helper returns from that helper alone, not from the test. That is why
        // tests check the active scene or look for an object again after Run.
        ASSERT_TRUE(m_runtime->Start(app::Runtime::kLaunchScene).ok());
        m_runtime->store().SetInt("Quagmora_Level", 2);
        m_runtime->store().SetInt("Quagmora_PlayerSkin", 0);
        if (before) {
            m_runtime->Frame();  // the launch scene's services settle in
            before();
        }
        // The level scene without `before` is not loaded here: the launch scene leads to it by
        // itself after its 3 s, so `seconds` has to be larger than that. With `before`, loading at
        // once makes the new scene start from the values just set.
        if (scene != game::kLevelScene || before) {
            ASSERT_TRUE(m_runtime->scenes().LoadSceneNow(scene).ok());
        }
        while (m_runtime->runSeconds() < seconds) m_runtime->Frame();
    }
    // Draws the world as it stands; time moves only through m_runtime->Frame(). Two calls in a row
    // therefore show the same moment.
    engine::RgbaImage Frame() { return m_renderer->Render(m_runtime->world(), kW, kH); }
    // With QUAGMORA_KEEP_FRAMES set to a folder, the frame is saved there as <name>.png to look at.
    static void Keep(const engine::RgbaImage& frame, const std::string& name) {
        if (const char* dir = std::getenv("QUAGMORA_KEEP_FRAMES")) {
            EXPECT_TRUE(engine::SavePng(frame, (fs::path(dir) / (name + ".png")).string()).ok());
        }
    }
    // The limit is a reading of the run clock, not a duration as in RunFor. The condition is
    // tested after each frame, so it is not tested at all if the clock is already at the limit,
    // and the result is then false.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds) {
        while (m_runtime->runSeconds() < limitSeconds) {
            m_runtime->Frame();
            if (done()) return true;
        }
        return false;
    }
    void RunFor(double seconds) {
        const double until = m_runtime->runSeconds() + seconds;
        while (m_runtime->runSeconds() < until) m_runtime->Frame();
    }
    // A null object or one without a RectTransform gives an empty result, so the result of Find
    // can be passed straight in and checked once.
    std::optional<engine::Rect> ScreenRectOf(engine::Object* o) {
        auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        return rt ? rt->ScreenRect() : std::nullopt;
    }
    engine::Object* Find(const char* name) { return m_runtime->world().Find(name); }
    // Needs a scene with a "CameraRig" object that carries a Camera. The boss tests get their
    // camera in other ways.
    glm::vec3 ToScreen(const glm::vec3& world) {
        auto* cam = Find("CameraRig")->GetComponent<engine::Camera>();
        return cam->WorldToScreenPoint(world, kW, kH);
    }

    static bool Dark(glm::u8vec4 p) { return p.r < 60 && p.g < 60 && p.b < 60; }
    // Samples one pixel in 97, about 5300 of the 518400, and stops at 1000 colours. As 540 is no
    // multiple of 97, the samples shift sideways from row to row instead of reading the same
    // columns. Alpha is left out, and an empty image gives 0.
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

    // The hole's centre is projected through the game's own camera, so this fails if either the
    // pit or the projection is off.
    const glm::vec3 h = ToScreen(hole->transform().position());
    EXPECT_TRUE(Dark(a.At(int(h.x), int(h.y)))) << "no pit at the hole's projected centre";
    const glm::vec3 p = ToScreen(pickup->transform().position());
    EXPECT_GT(p.x, h.x + 20);  // +x of the world is to the right on screen
    const glm::u8vec4 px = a.At(int(p.x), int(p.y));
    // Red has to be more than twice green: a grey pixel of 100, 100 fails, and so does a black
    // one, since 0 is not above 0.
    EXPECT_GT(px.r, 2 * px.g) << "the pickup's colour is not drawn where it stands";

    // The countdown display: hiding it changes its area of the frame.
    engine::Object* timer = m_runtime->world().Find("TimerDisplay");
    ASSERT_NE(timer, nullptr);
    const auto rect = timer->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect.has_value());
    // No frame runs between the two renders, so hiding the display is the only change and other
    // motion can't add to the count. Sampling every second pixel both ways reads a quarter of the
    // area.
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
    // Run tears the first game down, clears the statics and takes a new folder, so a difference
    // would come from state that outlives a run or from unseeded behaviour.
    Run(game::kLevelScene, 4.0);
    const engine::RgbaImage second = Frame();
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(GameFrames, BossFightShowsTheBoss) {
    Run(game::kBossScene, 5.0);
    ASSERT_EQ(m_runtime->scenes().activeSceneName(), game::kBossScene);
    const engine::RgbaImage a = Frame();
    // This variable names the file itself, while the one Keep reads names a folder. A failed save
    // is ignored here.
    if (const char* keep = std::getenv("QUAGMORA_KEEP_FRAME")) (void)engine::SavePng(a, keep);
    EXPECT_GT(DistinctColours(a), 5);
    engine::Object* boss = m_runtime->world().FindWithTag("Ennemy");
    ASSERT_NE(boss, nullptr);
    auto* cam = m_runtime->world().FindObjectOfType<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    const glm::vec3 b = cam->WorldToScreenPoint(boss->transform().position(), kW, kH);
    // A point behind the camera can still project to plausible x and y, so depth is checked before
    // they are used as a pixel.
    ASSERT_GT(b.z, 0);
    // The boss stands out from the arena around it at the same height.
    EXPECT_NE(a.At(int(b.x), int(b.y)), a.At(10, int(b.y)));
    // Rendered again with no frame in between: drawing must neither change the world nor vary by
    // itself.
    const engine::RgbaImage again = Frame();
    EXPECT_EQ(a.pixels, again.pixels);
}

TEST_F(GameFrames, TheLaunchSceneShowsTheTitleForItsThreeSeconds) {
    Run("Launch", 1.0);
    ASSERT_EQ(m_runtime->scenes().activeSceneName(), "Launch");
    const engine::RgbaImage a = Frame();
    Keep(a, "launch");
    int black = 0;
    for (int y = 0; y < kH; y += 4)
        for (int x = 0; x < kW; x += 4)
            if (Dark(a.At(x, y))) ++black;
    // The limit is a quarter of the samples: 135 * 240 / 4 = 8100 of 32400.
    EXPECT_LT(black, (kW / 4) * (kH / 4) / 4) << "the launch screen is mostly black";
    const auto title = ScreenRectOf(Find("Title"));
    ASSERT_TRUE(title);
    int white = 0;
    for (int y = int(title->y); y < int(title->y + title->height); ++y)
        for (int x = int(title->x); x < int(title->x + title->width); ++x) {
            const glm::u8vec4 p = a.At(x, y);
            if (p.r > 220 && p.g > 220 && p.b > 220) ++white;
        }
    EXPECT_GT(white, 500) << "no title drawn";
}

TEST_F(GameFrames, ALostFightEndsInThePopupOverTheStrike) {
    Run(game::kBossScene, 0.5);  // nothing collected: the boss walks up and strikes
    // 40 is the clock reading at which the wait gives up, the first half second included.
    ASSERT_TRUE(RunUntil([&] { return Find("CanvasLevelCompletedPopUp") != nullptr; }, 40));
    RunFor(1.0);  // opened, and the no-thanks button shown
    // The popup's name speaks of a completed level, so this flag is what shows that the fight was
    // not won.
    EXPECT_FALSE(game::BossMananger::Dead);
    const engine::RgbaImage a = Frame();
    Keep(a, "lost_fight_popup");
    engine::Object* title = Find("Title");
    ASSERT_NE(title, nullptr);
    const auto rect = ScreenRectOf(title);
    ASSERT_TRUE(rect);
    int bright = 0;
    for (int y = int(rect->y); y < int(rect->y + rect->height); ++y)
        for (int x = int(rect->x); x < int(rect->x + rect->width); ++x)
            if (a.At(x, y).r > 200) ++bright;
    EXPECT_GT(bright, 200) << "the title \"" << title->GetComponent<engine::Text>()->text() << "\" is not drawn";
}

TEST_F(GameFrames, TheBossFallsWhereTheDeathCameraSeesIt) {
    Run(game::kBossScene, 1.0);
    engine::Object* bossObject = m_runtime->world().FindWithTag("Ennemy");
    ASSERT_NE(bossObject, nullptr);
    auto* boss = m_runtime->world().FindObjectOfType<game::BossMananger>();
    ASSERT_NE(boss, nullptr);
    // One blow of the full health. Dead must be set inside the call, as it is checked before
    // another frame runs.
    boss->TakeDamage(boss->bossHealth);
    ASSERT_TRUE(game::BossMananger::Dead);
    m_runtime->Frame();
    const engine::RgbaImage dying = Frame();
    RunFor(1.5);
    const engine::RgbaImage fallen = Frame();
    Keep(dying, "boss_dying");
    Keep(fallen, "boss_fallen");

    engine::Object* dieCam = Find("Die Camera");
    ASSERT_NE(dieCam, nullptr) << "the death camera is not on";
    auto* cam = dieCam->GetComponent<engine::Camera>();
    engine::Object* root = &boss->gameObject();
    // The up vector has length 1, so a y below 0.5 means a tilt of more than 60 degrees.
    EXPECT_LT(root->transform().up().y, 0.5f) << "the boss still stands";
    // Its feet and where its middle now lies are in the death camera's frame, with room around.
    for (const glm::vec3 p : {root->transform().position(), root->transform().position() + root->transform().up()}) {
        const glm::vec3 s = cam->WorldToScreenPoint(p, kW, kH);
        EXPECT_GT(s.z, 0);
        // A tenth of the frame stays free on each side: x between 54 and 486, y between 96 and
        // 864.
        EXPECT_GT(s.x, kW * 0.1f);
        EXPECT_LT(s.x, kW * 0.9f);
        EXPECT_GT(s.y, kH * 0.1f);
        EXPECT_LT(s.y, kH * 0.9f);
    }
    int changed = 0;
    // Compares red and green of every seventh pixel. Both images have the same size, so one index
    // serves both.
    for (std::size_t i = 0; i < dying.pixels.size(); i += 4 * 7)
        if (dying.pixels[i] != fallen.pixels[i] || dying.pixels[i + 1] != fallen.pixels[i + 1]) ++changed;
    EXPECT_GT(changed, 500) << "the fall is not seen";
}

TEST_F(GameFrames, TheHudKeepsTheLevelNumberClearAndTheRewardDotOnItsButton) {
    // The callback runs after Run has stored level 2, so the 3 replaces it before the level scene
    // loads.
    Run(game::kLevelScene, 4.0, [&] {
        m_runtime->store().SetInt("Quagmora_Level", 3);
        m_runtime->store().SetInt("FirstTime", 1);
    });
    ASSERT_EQ(m_runtime->scenes().activeSceneName(), "level");
    Keep(Frame(), "hud_level3");

    const auto number = ScreenRectOf(Find("SliderLevelName"));
    const auto circle = ScreenRectOf(Find("GrowthCircle"));
    ASSERT_TRUE(number && circle);
    // Strict comparisons: rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not
    // count as overlapping.
    const bool overlap = number->x < circle->x + circle->width && circle->x < number->x + number->width &&
                         number->y < circle->y + circle->height && circle->y < number->y + number->height;
    EXPECT_FALSE(overlap) << "the growth circle covers the level number";

    auto* hole = m_runtime->world().FindObjectOfType<game::HoleManager>();
    ASSERT_NE(hole, nullptr);
    engine::Object* dot = hole->dailyRewardAlertIcon.Get();
    ASSERT_NE(dot, nullptr);
    ASSERT_TRUE(dot->activeInHierarchy());  // no daily reward claimed yet
    const auto dotRect = ScreenRectOf(dot);
    const auto button = ScreenRectOf(Find("DailyButton"));
    ASSERT_TRUE(dotRect && button);
    EXPECT_TRUE(button->Contains(dotRect->center())) << "the dot is not on the daily-reward button";
}

TEST_F(GameFrames, SixFireButtonsAndTheHintOverTheFirstStayOnScreen) {
    Run(game::kBossScene, 2.5, [] {
        game::WeaponManager& registry = game::WeaponManager::Instance();
        // Guards the indexing below. On failure it leaves only this lambda, and the button count
        // after Run then fails as well.
        ASSERT_GE(registry.gameWeapons.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            const game::weaponType type = registry.gameWeapons[i].type;
            // A weapon counts as collected through its fight state and both lists, so all three
            // are filled before the boss scene builds its buttons.
            game::WeaponManager::FightState& state = registry.State(type);
            state.isCollected = true;
            state.totalAmmo = 5;
            registry.weaponsInLevel.push_back(type);
            registry.playerCollectedWeapons.push_back(type);
        }
    });
    const auto buttons = m_runtime->world().FindObjectsOfType<game::GunEvent>();
    ASSERT_EQ(buttons.size(), 6u);
    Keep(Frame(), "six_fire_buttons");
    auto onScreen = [](const engine::Rect& r) { return r.x >= 0 && r.x + r.width <= kW && r.y >= 0 && r.y + r.height <= kH; };
    for (game::GunEvent* b : buttons) {
        const auto rect = ScreenRectOf(&b->gameObject());
        ASSERT_TRUE(rect);
        EXPECT_TRUE(onScreen(*rect)) << b->gameObject().name();
    }
    // The hint is the button's third child, so reordering the children breaks this lookup.
    engine::Transform* hint = buttons.front()->gameObject().transform().GetChild(2);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->gameObject().activeInHierarchy());
    const auto hintRect = ScreenRectOf(&hint->gameObject());
    ASSERT_TRUE(hintRect);
    EXPECT_TRUE(onScreen(*hintRect)) << "\"HOLD TO FIRE\" runs off the screen";
}

TEST_F(GameFrames, ABannerStripAndATestAdDrawOverTheHolePhase) {
    Run(game::kLevelScene, 4.0);
    engine::MediationSdk& sdk = m_runtime->ads().mediation;
    engine::AdPresenter& presenter = m_runtime->ads().presenter;
    // Init, LoadBanner and the ad's opening each get time to finish: their results are checked
    // only after further frames have run.
    sdk.Init("key");
    RunFor(1.5);
    sdk.LoadBanner(engine::BannerSize::Standard(), engine::BannerPosition::BOTTOM);
    RunFor(1.2);
    ASSERT_TRUE(presenter.bannerShowing());
    const engine::RgbaImage banner = Frame();
    Keep(banner, "banner_strip");
    const engine::Rect strip = presenter.bannerArea();
    const glm::u8vec4 inStrip = banner.At(int(strip.x + 4), int(strip.y + 4));
    EXPECT_GT(inStrip.r, 200);
    EXPECT_LT(inStrip.b, 100) << "the strip's yellow";
    // Four pixels past the strip's far edge the colour must differ, which catches a strip drawn
    // taller than its reported area.
    EXPECT_NE(banner.At(int(strip.x + 4), int(strip.y + strip.height + 4)), inStrip) << "only 50 high";

    ASSERT_TRUE(sdk.IsRewardedVideoAvailable());
    sdk.ShowRewardedVideo();
    RunFor(1.0);
    ASSERT_EQ(presenter.kind(), engine::FullScreenAdKind::Rewarded);
    const engine::RgbaImage ad = Frame();
    Keep(ad, "rewarded_test_ad");
    EXPECT_TRUE(Dark(ad.At(20, kH / 4))) << "the panel covers the game";
    // Uses the strip's area from before the ad, at the pixel that was yellow, so the ad has to be
    // drawn above the banner.
    EXPECT_TRUE(Dark(ad.At(int(strip.x + 4), int(strip.y + 4)))) << "and the banner";
    const engine::Rect close = presenter.closeButton();
    const glm::u8vec4 button = ad.At(int(close.x + 6), int(close.y + 6));
    EXPECT_GT(button.r, 200) << "the Close button, usable at once on a rewarded ad";
}

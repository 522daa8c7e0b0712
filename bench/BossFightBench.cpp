// One frame of the boss fight with 100 homing missiles in flight: the whole game through
// app::Runtime (launch scene, the hole scene, a collected weapon carried into "BossFight_Level",
// the fight set up with its fire button), 100 missiles of the weapon's projectile asset spawned at
// spread points aimed at the boss, and Runtime::Frame() timed. Missiles that hit (or run out of
// life) are replaced outside the timed part, so every timed frame has 100 in flight; the boss walks
// as it does once hit, and is put back before it comes within shooting range, so the fight never
// ends. Target: a frame under 1 ms of CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/GameSetup.h"
#include "game/boss/BossMananger.h"
#include "game/boss/GunEvent.h"
#include "game/boss/damage.h"
#include "game/hole/LevelManager.h"
#include "game/progress/ServiceRegistration.h"
#include "game/progress/WeaponManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMissiles = 100;
constexpr double kFrame = 1.0 / 60;
constexpr game::weaponType kWeapon = game::weaponType::Gun;  // the first level's weapon
constexpr int kAmmo = 24;                                    // what a full clear of level 1 collects

// The real game in the boss fight, missiles aside.
class BossScene {
public:
    BossScene() {
        engine::Log::SetStderr(false);  // a line written in a timed frame would measure the terminal
        game::ResetAllStatics();
        m_dir = fs::temp_directory_path() / ("qm-bench-boss-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        m_runtime = std::make_unique<app::Runtime>(app::RuntimeConfig{"", m_dir.string(), 1, kFrame});
        if (auto r = m_runtime->Start(app::Runtime::kLaunchScene); !r) throw std::runtime_error(r.error());
        RunUntilScene("level");
        Frames(5);
        m_weapon = &Collect();
        m_runtime->scenes().LoadScene("BossFight_Level");
        RunUntilScene("BossFight_Level");
        Frames(180);  // the fire buttons show after 2 s, the look camera after 0.5 s

        game::LevelManager* levels = game::LevelManager::instance.Get();
        engine::Object* bossObject = levels ? levels->CurrentBoss() : nullptr;
        m_boss = bossObject ? bossObject->GetComponent<game::BossMananger>() : nullptr;
        if (!m_boss) throw std::runtime_error("the fight has no boss");
        m_bossStart = m_boss->transform().position();
        engine::Object* aim = m_runtime->world().FindWithTag("Ennemy");
        if (!aim) throw std::runtime_error("the boss has no object tagged \"Ennemy\"");
        m_aim = aim->ref();
        if (m_runtime->world().FindObjectsOfType<game::GunEvent>().empty())
            throw std::runtime_error("the fight built no fire button");
        const game::WeaponManager::WeaponProperities* projectile = m_weapon->SelectedProjectile();
        if (!projectile || projectile->weaponPrefab.empty()) throw std::runtime_error("the weapon has no projectile");
        m_projectile = projectile->weaponPrefab.path;
        const game::WeaponManager::WeaponProperities* variant = m_weapon->SelectedWeaponLevelPrefab();
        m_damage = variant ? variant->damage : 0.0f;
    }
    ~BossScene() {
        m_runtime.reset();
        game::ResetAllStatics();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    app::Runtime& runtime() { return *m_runtime; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime->Frame();
    }

    // True when some missile has hit or expired since the last refill.
    bool NeedsRefill() const {
        return std::any_of(m_missiles.begin(), m_missiles.end(), [](const engine::Ref<engine::Object>& m) {
            const engine::Object* o = m.Get();
            return !o || !o->activeInHierarchy();
        });
    }
    // Replaces every missile that is no longer flying; returns how many.
    int Refill() {
        int spawned = 0;
        for (int i = 0; i < kMissiles; ++i) {
            const engine::Object* o = m_missiles[i].Get();
            if (o && o->activeInHierarchy()) continue;
            m_missiles[i] = Spawn(i);
            ++spawned;
        }
        return spawned;
    }
    // Keeps the fight undecided: the boss back where it started before it reaches shooting range
    // (which would fire the weapon's ammunition by itself and then strike), and back to full
    // health after every frame with a hit (hits come several to a frame). True when the boss was
    // put back.
    bool KeepFightGoing() {
        m_boss->currentHealth = m_boss->bossHealth;
        if (!NearHole()) return false;
        m_boss->transform().SetPosition(m_bossStart);
        return true;
    }
    bool BossAtRisk() const { return NearHole() || m_boss->currentHealth < m_boss->bossHealth; }
    bool FightDecided() const { return m_boss->outcomeSettled() || game::BossMananger::Dead; }

private:
    bool NearHole() const {
        const engine::Object* hole = m_boss->target.Get();
        return hole && glm::distance(m_boss->transform().position(), hole->transform().position()) < m_boss->shootRange + 1.0f;
    }

    void RunUntilScene(const char* name) {
        for (int i = 0; i < 600 && m_runtime->scenes().activeSceneName() != name; ++i) m_runtime->Frame();
        if (m_runtime->scenes().activeSceneName() != name)
            throw std::runtime_error(std::string("the run never reached \"") + name + "\"");
    }

    // The weapon caught in the hole phase, as a full clear of level 1 leaves the registry.
    game::WeaponManager::Weapons& Collect() {
        game::WeaponManager* registry = game::WeaponManager::instance.Get();
        if (!game::IsLive(registry)) throw std::runtime_error("no weapon registry after the launch");
        for (game::WeaponManager::Weapons& w : registry->gameWeapons) {
            if (w.type != kWeapon) continue;
            if (std::find(registry->weaponsInLevel.begin(), registry->weaponsInLevel.end(), w.type) ==
                registry->weaponsInLevel.end())
                registry->weaponsInLevel.push_back(w.type);
            registry->playerCollectedWeapons.push_back(w.type);
            registry->State(w.type).isCollected = true;
            registry->State(w.type).totalAmmo = kAmmo;
            return w;
        }
        throw std::runtime_error("no catalogue record for the weapon");
    }

    // Missile i on a 10 x 10 grid in front of the hole, at a depth drawn anew at each spawn so
    // that the hits spread over time instead of coming in waves, facing the boss's aim point.
    engine::Ref<engine::Object> Spawn(int i) {
        const engine::Object* aim = m_aim.Get();
        if (!aim) throw std::runtime_error("the boss's aim point is gone");
        const float depth = std::uniform_real_distribution<float>(0.0f, 6.0f)(m_depths);
        const glm::vec3 at((i % 10 - 4.5f) * 0.6f, 0.6f + (i / 10) * 0.3f, 0.8f + depth);
        const glm::vec3 dir = glm::normalize(aim->transform().position() - at);
        const glm::quat facing = glm::quatLookAtLH(dir, glm::vec3(0, 1, 0));  // +z (forward) along dir
        engine::Assets& assets = m_runtime->assets();
        engine::Object* missile = assets.Instantiate(m_projectile, at, facing);
        if (!missile) throw std::runtime_error("projectile \"" + m_projectile + "\" could not be spawned");
        if (glm::dot(missile->transform().forward(), dir) < 0.99f) throw std::runtime_error("a missile doesn't face the boss");
        if (auto* hit = missile->GetComponent<game::damage>()) hit->damageValue = m_damage;  // as the weapon gives it
        return missile->ref();
    }

    fs::path m_dir;
    std::unique_ptr<app::Runtime> m_runtime;
    game::WeaponManager::Weapons* m_weapon = nullptr;  // points into the kept registry's catalogue
    game::BossMananger* m_boss = nullptr;              // lives as long as the boss scene
    glm::vec3 m_bossStart{0.0f};
    engine::Ref<engine::Object> m_aim;
    std::string m_projectile;
    float m_damage = 0;
    std::array<engine::Ref<engine::Object>, kMissiles> m_missiles;
    std::minstd_rand m_depths{7};  // the bench's own draws: the game's generator stays untouched
};

void BossFightFrame(benchmark::State& state) {
    std::unique_ptr<BossScene> built;
    try {
        built = std::make_unique<BossScene>();
        built->Refill();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    BossScene& scene = *built;
    double respawned = 0, resets = 0;
    for (auto _ : state) {
        scene.runtime().Frame();
        if (scene.NeedsRefill() || scene.BossAtRisk()) {
            state.PauseTiming();
            try {
                respawned += scene.Refill();
            } catch (const std::exception& e) {
                state.SkipWithError(e.what());
                break;
            }
            resets += scene.KeepFightGoing();
            state.ResumeTiming();
        }
    }
    if (scene.FightDecided()) state.SkipWithError("the fight was decided during the run");
    state.counters["missiles"] = kMissiles;
    state.counters["replaced_per_frame"] = benchmark::Counter(respawned, benchmark::Counter::kAvgIterations);
    state.counters["boss_put_back"] = resets;
    // Hit missiles are switched off, not destroyed, and stay until their life runs out: the world
    // carries several hundred of them besides the 100 in flight.
    state.counters["objects"] = static_cast<double>(scene.runtime().world().Objects().size());
}
BENCHMARK(BossFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

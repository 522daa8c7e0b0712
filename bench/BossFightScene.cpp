#include "BossFightScene.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/GameSetup.h"
#include "game/boss/BossMananger.h"
#include "game/boss/GunEvent.h"
#include "game/boss/damage.h"
#include "game/hole/LevelManager.h"
#include "game/progress/ServiceRegistration.h"

namespace fs = std::filesystem;

namespace bench {

namespace {
constexpr game::weaponType kWeapon = game::weaponType::Gun;  // the first level's weapon
constexpr int kAmmo = 24;                                    // what a full clear of level 1 collects

bool Flying(const engine::Ref<engine::Object>& m) {
    const engine::Object* o = m.Get();
    return o && o->activeInHierarchy();
}
}  // namespace

BossFightScene::BossFightScene(int missiles) : m_missiles(static_cast<std::size_t>(missiles)) {
    engine::Log::SetStderr(false);  // a line written in a timed frame would measure the terminal
    game::ResetAllStatics();
    m_dir = (fs::temp_directory_path() / ("qm-bench-boss-" + std::to_string(::getpid()))).string();
    fs::remove_all(m_dir);
    m_runtime = std::make_unique<app::Runtime>(app::RuntimeConfig{"", m_dir, 1, kFrame});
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
    // Healed after every frame with a hit, the boss must still outlive a frame in which every
    // missile hits.
    m_boss->bossHealth = std::max(m_boss->bossHealth, 2.0f * static_cast<float>(missiles) * m_damage);
    Tend();
}

BossFightScene::~BossFightScene() {
    m_runtime.reset();
    game::ResetAllStatics();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

void BossFightScene::Frames(int n) {
    for (int i = 0; i < n; ++i) m_runtime->Frame();
}

bool BossFightScene::NeedsTending() const {
    return NearHole() || m_boss->currentHealth < m_boss->bossHealth ||
           !std::all_of(m_missiles.begin(), m_missiles.end(), Flying);
}

int BossFightScene::Tend() {
    int spawned = 0;
    for (std::size_t i = 0; i < m_missiles.size(); ++i) {
        if (Flying(m_missiles[i])) continue;
        if (m_missiles[i].Get()) m_spent.push_back(m_missiles[i]);
        m_missiles[i] = Spawn(static_cast<int>(i));
        ++spawned;
    }
    TrimSpent();
    // Hits come several to a frame: back to full health after every frame with one, and back
    // where it started before it reaches shooting range (which would fire the weapon's ammunition
    // by itself and then strike).
    m_boss->currentHealth = m_boss->bossHealth;
    if (NearHole()) {
        m_boss->transform().SetPosition(m_bossStart);
        ++m_putBack;
    }
    return spawned;
}

void BossFightScene::WarmUp(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_runtime->Frame();
        if (NeedsTending()) Tend();
    }
}

bool BossFightScene::FightDecided() const { return m_boss->outcomeSettled() || game::BossMananger::Dead; }

int BossFightScene::spentAlive() const {
    return static_cast<int>(std::count_if(m_spent.begin(), m_spent.end(), [](const engine::Ref<engine::Object>& m) { return m.Get(); }));
}

void BossFightScene::TrimSpent() {
    std::erase_if(m_spent, [](const engine::Ref<engine::Object>& m) { return !m.Get(); });
    const std::size_t over = m_spent.size() > kMaxSpent ? m_spent.size() - kMaxSpent : 0;
    for (std::size_t i = 0; i < over; ++i) m_runtime->world().Destroy(m_spent[i].Get());
    m_spent.erase(m_spent.begin(), m_spent.begin() + static_cast<std::ptrdiff_t>(over));
}

bool BossFightScene::NearHole() const {
    const engine::Object* hole = m_boss->target.Get();
    return hole && glm::distance(m_boss->transform().position(), hole->transform().position()) < m_boss->shootRange + 1.0f;
}

void BossFightScene::RunUntilScene(const char* name) {
    for (int i = 0; i < 600 && m_runtime->scenes().activeSceneName() != name; ++i) m_runtime->Frame();
    if (m_runtime->scenes().activeSceneName() != name)
        throw std::runtime_error(std::string("the run never reached \"") + name + "\"");
}

// The weapon caught in the hole phase, as a full clear of level 1 leaves the registry.
game::WeaponManager::Weapons& BossFightScene::Collect() {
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

// Missile i on a grid of rows of 10 in front of the hole, rows 0.3 apart however many there are
// (so that more missiles fill more room rather than crowd the same, as a longer volley would), at
// a depth drawn anew at each spawn so that the hits spread over time instead of coming in waves,
// facing the boss's aim point.
engine::Ref<engine::Object> BossFightScene::Spawn(int i) {
    const engine::Object* aim = m_aim.Get();
    if (!aim) throw std::runtime_error("the boss's aim point is gone");
    const float depth = std::uniform_real_distribution<float>(0.0f, 6.0f)(m_depths);
    const glm::vec3 at((i % 10 - 4.5f) * 0.6f, 0.6f + static_cast<float>(i / 10) * 0.3f, 0.8f + depth);
    const glm::vec3 dir = glm::normalize(aim->transform().position() - at);
    const glm::quat facing = glm::quatLookAtLH(dir, glm::vec3(0, 1, 0));  // +z (forward) along dir
    engine::Object* missile = m_runtime->assets().Instantiate(m_projectile, at, facing);
    if (!missile) throw std::runtime_error("projectile \"" + m_projectile + "\" could not be spawned");
    if (glm::dot(missile->transform().forward(), dir) < 0.99f) throw std::runtime_error("a missile doesn't face the boss");
    if (auto* hit = missile->GetComponent<game::damage>()) hit->damageValue = m_damage;  // as the weapon gives it
    return missile->ref();
}

}  // namespace bench

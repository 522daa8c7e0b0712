#pragma once
// BossFightScene: the real game in the boss fight for the benchmarks, through app::Runtime (launch
// scene, the hole scene, a collected weapon carried into "BossFight_Level", the fight set up with
// its fire button), with a chosen number of homing missiles of the weapon's projectile asset kept
// in flight at spread points aimed at the boss. The fight never ends: the boss is healed and put
// back before it reaches shooting range. Spent missiles (switched off by their hit, destroyed when
// their life runs out) are kept to what a real fight can leave, at most kMaxSpent of them.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/Runtime.h"
#include "engine/core/Ref.h"
#include "game/progress/WeaponManager.h"

namespace engine {
class Object;
}
namespace game {
class BossMananger;
}

namespace bench {

class BossFightScene {
public:
    // A fight never fires more shots than the most pickups a level holds.
    static constexpr int kMaxSpent = 126;
    static constexpr double kFrame = 1.0 / 60;

    // Throws std::runtime_error, saying why, when the fight can't be set up.
    explicit BossFightScene(int missiles);
    ~BossFightScene();
    BossFightScene(const BossFightScene&) = delete;
    BossFightScene& operator=(const BossFightScene&) = delete;

    app::Runtime& runtime() { return *m_runtime; }
    void Frames(int n);

    // True when the missiles need replacing or the boss putting back before the next frame.
    bool NeedsTending() const;
    // Replaces the missiles no longer flying, trims the spent ones to kMaxSpent and keeps the
    // fight undecided. Returns how many missiles were spawned.
    int Tend();
    // Frames with the tending done between them, as a benchmark's untimed part would.
    void WarmUp(int frames);

    bool FightDecided() const;
    int bossPutBack() const { return m_putBack; }
    int spentAlive() const;

private:
    bool NearHole() const;
    void RunUntilScene(const char* name);
    game::WeaponManager::Weapons& Collect();
    engine::Ref<engine::Object> Spawn(int i);
    void TrimSpent();

    std::string m_dir;
    std::unique_ptr<app::Runtime> m_runtime;
    game::WeaponManager::Weapons* m_weapon = nullptr;  // points into the kept registry's catalogue
    game::BossMananger* m_boss = nullptr;              // lives as long as the boss scene
    glm::vec3 m_bossStart{0.0f};
    engine::Ref<engine::Object> m_aim;
    std::string m_projectile;
    float m_damage = 0;
    std::vector<engine::Ref<engine::Object>> m_missiles;  // the ones kept in flight
    std::vector<engine::Ref<engine::Object>> m_spent;     // oldest first
    int m_putBack = 0;
    std::minstd_rand m_depths{7};  // the bench's own draws: the game's generator stays untouched
};

}  // namespace bench

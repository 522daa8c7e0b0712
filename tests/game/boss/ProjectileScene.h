/*
 * Gives a test its own world and its own asset files, then lets it add objects and advance time by
 * hand. The JSON assets are written first, the game world is opened on their directory, and
 * component types and both physics worlds are set up before the test makes anything. Tests then
 * build objects with Make or Boss and move on with Steps. The directory is removed when the scene
 * ends.
 */
#pragma once
// A small boss-fight world for the projectile scripts: both physics worlds, the game's classes,
// a boss built in code (root collider, a tagged aim point below it, health 100) and a few effect
// and projectile assets in a throw-away content directory.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/Physics2D.h"
#include "game/boss/BossMananger.h"
#include "game/menus/RegisterMenus.h"
#include "tests/support/GameWorld.h"

namespace projectiles_test {

class EffectContent {
public:
    EffectContent() {
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for scenes within one process, where a fixture's scene and a local one can exist
        // together.
        static std::atomic<int> counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("quagmora-projectiles-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so leftovers of an earlier run under the same name are
        // cleared first.
        std::filesystem::remove_all(m_dir);
        // Tests count on these durations: at 0.02 s a step, 0.7 s is 35 steps and the flash's 0.4
        // s is 20.
        Write("Effects/Hit.json", R"({"name": "HitSpark", "components": [{"type": "ParticleEffect", "duration": 0.7}]})");
        Write("Effects/Flash.json",
              R"({"name": "MuzzleFlash", "children": [{"name": "Sparks",
                  "components": [{"type": "ParticleEffect", "duration": 0.4}]}]})");
        Write("Effects/Bare.json", R"({"name": "Bare"})");
        Write("Shots/Ball.json", R"({"name": "Ball", "components": [{"type": "Rigidbody", "useGravity": false,
                  "mass": 2}, {"type": "SphereCollider", "radius": 0.1}]})");
        // Both kinds of body: the 2D one takes the push.
        Write("Shots/Disc.json", R"({"name": "Disc", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                  {"type": "CircleCollider2D", "radius": 0.1}, {"type": "Rigidbody", "useGravity": false},
                  {"type": "SphereCollider", "radius": 0.1}]})");
        Write("Shots/Nothing.json", R"({"name": "Nothing"})");
    }
    ~EffectContent() {
        // The overload taking an error code reports a failed removal through it instead of
        // throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string dir() const { return m_dir.string(); }

private:
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = m_dir / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test can load it.
        std::ofstream(path) << text;
    }
    std::filesystem::path m_dir;
};

struct ProjectileScene {
    ProjectileScene() : game(content.dir()) {
        engine::RegisterPhysicsComponents(world().registry());
        engine::RegisterPhysics2DComponents(world().registry());
        engine::InstallPhysics(world());
        engine::InstallPhysics2D(world());
        game::RegisterMenus(world());
    }

    engine::World& world() { return *game.world; }

    // The position is in world space even under a parent: Boss passes its own position plus an
    // offset for the aim point.
    engine::Object* Make(const std::string& name, const glm::vec3& position, engine::Transform* parent = nullptr) {
        engine::Object* o = world().CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }

    // A boss at `position`: a 2x2x2 box on its root and a tagged sphere (the aim point) above.
    game::BossMananger& Boss(const glm::vec3& position = {0, 0, 10}) {
        engine::Object* root = Make("Boss", position);
        root->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        // With the boss at y 0 its box ends at y 1, and this sphere, centred at 1.5 with radius
        // 0.5, spans 1 to 2, so the two just touch.
        engine::Object* aim = Make("AimPoint", position + glm::vec3(0, 1.5f, 0), &root->transform());
        aim->SetTag("Ennemy");
        aim->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* animator = root->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::ParseText(
                                    R"({"parameters": {"triggers": ["TriggerTakeDamage"]}, "defaultState": "Idle",
                                        "states": [{"name": "Idle", "length": 1, "loop": true}]})",
                                    "test boss")
                                    .value());
        auto* boss = root->AddComponent<game::BossMananger>();
        // Set before the first frame, so the value is in place when the script starts.
        boss->bossHealth = 100;
        return *boss;
    }

    // One frame of exactly one physics step.
    void Steps(int n) {
        // At 0.02 s a step, 50 steps make a second, which is how the tests turn durations into
        // counts.
        for (int i = 0; i < n; ++i) world().Frame(engine::Time::kFixedDeltaTime);
    }

    // The order of these two members matters: the directory must exist before the game world is
    // opened on it, and it is removed after that world is gone.
    EffectContent content;
    testing_support::GameWorld game;
};

}  // namespace projectiles_test

#pragma once
// BossFightWorld: the boss scene "BossFight_Level" as the game loads it, on the real content, with
// the weapon registry brought in as the hole phase leaves it. The level-completed popup is a probe
// that counts its openings, so a test sees every outcome the fight opens without running the
// popup's own payout.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/ScreenNames.h"
#include "game/boss/BossHandler.h"
#include "game/boss/BossMananger.h"
#include "game/boss/Gun.h"
#include "game/boss/GunEvent.h"
#include "game/hole/LevelContainer.h"
#include "game/hole/LevelManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"
#include "game/progress/WeaponManager.h"
#include "tests/support/GameWorld.h"

namespace boss_test {

// Stands in for the level-completed popup: counts how often it is opened.
class PopUpProbe : public engine::Component {
    QM_COMPONENT(PopUpProbe)
public:
    static inline int opened = 0;
    void Awake() override { ++opened; }
};

// The game's content with the popup folder replaced by the probe. Every other entry is a link to
// the real content, so the scene, bosses, projectiles and weapons are the ones the game ships.
class ProbeContent {
public:
    // Folders named in ownFolders start empty in the overlay instead of linking the game's.
    explicit ProbeContent(std::vector<std::string> ownFolders = {}) {
        namespace fs = std::filesystem;
        static int counter = 0;
        m_dir = fs::temp_directory_path() /
                ("quagmora-boss-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(m_dir);
        ownFolders.push_back("PopUps");
        for (const std::string& f : ownFolders) fs::create_directories(m_dir / f);
        for (const auto& entry : fs::directory_iterator(QUAGMORA_CONTENT_DIR))
            if (!fs::exists(m_dir / entry.path().filename()))
                fs::create_directory_symlink(fs::absolute(entry.path()), m_dir / entry.path().filename());
        std::ofstream(m_dir / "PopUps" / "CanvasLevelCompletedPopUp.json")
            << R"({"name": "CanvasLevelCompletedPopUp", "components": [{"type": "PopUpProbe"}]})";
    }
    ~ProbeContent() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    ProbeContent(const ProbeContent&) = delete;
    ProbeContent& operator=(const ProbeContent&) = delete;

    std::string dir() const { return m_dir.string(); }
    // Adds a file to the overlay (folders made as needed).
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = m_dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

private:
    std::filesystem::path m_dir;
};

class BossFightWorld {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit BossFightWorld(const ProbeContent& content) : gw(content.dir()) {
        gw.world->registry().Register<PopUpProbe>();
        PopUpProbe::opened = 0;
    }

    engine::World& world() { return *gw.world; }

    // The registry as the hole phase hands it over: kept across scenes, with its lists filled.
    game::WeaponManager& Registry() {
        if (!game::IsLive(game::WeaponManager::instance.Get())) gw.assets.Instantiate("Services/WeaponManager");
        return *game::WeaponManager::instance.Get();
    }
    game::WeaponManager::Weapons& Record(game::weaponType type) {
        for (auto& w : Registry().gameWeapons)
            if (w.type == type) return w;
        ADD_FAILURE() << "no catalogue record for " << engine::EnumToString(type);
        return Registry().gameWeapons.front();
    }
    // A weapon caught `ammo` times, appended in the order of these calls; its fight state.
    game::WeaponManager::FightState& Collect(game::weaponType type, int ammo) {
        game::WeaponManager& r = Registry();
        Record(type);  // fails the test when the catalogue has no such weapon
        r.weaponsInLevel.push_back(type);
        r.playerCollectedWeapons.push_back(type);
        game::WeaponManager::FightState& state = r.State(type);
        state.isCollected = true;
        state.totalAmmo = ammo;
        return state;
    }
    // Every weapon of the level caught at every spawn point, as a full clear leaves the registry.
    void CollectFullClear(int level) {
        auto staged = gw.assets.StagePrefab("Levels/Level " + std::to_string(level));
        ASSERT_TRUE(staged) << staged.error();
        const auto* data = staged.value().front()->GetComponent<game::LevelContainer>();
        ASSERT_NE(data, nullptr);
        for (const auto& group : data->weaponPositions)
            Collect(group.type, static_cast<int>(group.positions.size()));
    }

    // Loads the boss scene for the stored level and runs the frame that creates it.
    void StartFight(int level) {
        game::GameConstants::SetCurrentLevel(level);
        Registry();
        gw.scenes.LoadScene(game::kBossScene);
        Frames(1);
    }

    void Frames(int n) { gw.Frames(n, kFrame); }
    void Run(double seconds) { gw.Run(seconds, kFrame); }
    // Runs frames until done() holds or `seconds` have passed; true when it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            world().Frame(kFrame);
        }
        return done();
    }

    game::BossMananger* Boss() {
        auto* levels = game::LevelManager::instance.Get();
        engine::Object* b = levels ? levels->CurrentBoss() : nullptr;
        return b ? b->GetComponent<game::BossMananger>() : nullptr;
    }
    game::Gun* GunScript() { return world().FindObjectOfType<game::Gun>(); }
    // By name, inactive objects included.
    engine::Object* Find(std::string_view name) {
        for (engine::Object* o : world().Objects())
            if (o->name() == name) return o;
        return nullptr;
    }

    // A finger on the centre of a fire button, held until Release.
    void Press(const engine::Button& button, int finger = 0) {
        engine::Canvas::ForceUpdateCanvases(world());
        const auto rect = button.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        ASSERT_TRUE(rect.has_value());
        m_fingerAt = rect->center();
        world().Service<engine::Input>()->queue().FingerDown(finger, m_fingerAt);
    }
    void Release(int finger = 0) { world().Service<engine::Input>()->queue().FingerUp(finger, m_fingerAt); }

    testing_support::GameWorld gw;

private:
    glm::vec2 m_fingerAt{0.0f};
};

}  // namespace boss_test

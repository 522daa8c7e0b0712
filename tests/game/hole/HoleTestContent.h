/*
 * Puts a whole asset tree on disk and lets the real scene loader, physics and hole components run
 * against it, so tests exercise shipped code paths instead of mocks. HoleContent writes the files
 * in its constructor and deletes them in its destructor; HoleSceneTest holds it next to the world
 * that reads them. A test normally stores a level number, loads the scene, then calls the trigger
 * callback or steps frames and inspects components by path. The weapon registry outlives scene
 * loads, so ammunition and collected weapons carry over while everything under the scene is
 * rebuilt. Arena files can be rewritten at any time before the load that reads them.
 */
#pragma once
// A small hole scene for the hole-phase tests, written into a throw-away content directory: the
// scene "level" (services, the hole with its trigger, the camera rig, the overlay with every label,
// bar and button the hole manager points at, the hub and the level handler), a few arenas of Gun
// pickups, the revive and tutorial popups, a boss scene placeholder and dummy sprites. Plus a
// fixture base that makes a world on it with a weapon registry kept across scenes.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hole/HoleManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/MenuManager.h"
#include "game/progress/WeaponManager.h"
#include "tests/support/GameWorld.h"

namespace hole_tests {

// Owns one directory on disk for its whole lifetime. Everything is written by the time the
// constructor returns, so a world opened on dir() finds a complete tree.
class HoleContent {
public:
    HoleContent() {
        // The process id keeps parallel test processes apart and the counter keeps fixtures within
        // one process apart, so no two live instances share a directory.
        static std::atomic<int> counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("quagmora-hole-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a run that ended without its destructor may have left a
        // directory of this name; its stale files must not mix with the new ones.
        std::filesystem::remove_all(m_dir);
        WriteAll();
    }
    ~HoleContent() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would terminate the test program.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // A copy would name the same directory, and whichever instance died first would delete the
    // files under the other.
    HoleContent(const HoleContent&) = delete;
    HoleContent& operator=(const HoleContent&) = delete;

    std::string dir() const { return m_dir.string(); }
    const std::string& levelScene() const { return m_levelScene; }
    // The scene "level" with one piece of its text replaced, written as scene `name`.
    // False when the scene has no such text.
    bool WriteLevelVariant(const std::string& name, const std::string& from, const std::string& to) const {
        // Each variant starts from the untouched standard scene, so variants do not build on one
        // another. Only the first match of `from` is replaced, which means it has to be long
        // enough to be unambiguous.
        std::string text = m_levelScene;
        const auto at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        Write("scenes/" + name + ".json", text);
        return true;
    }
    // Replaces an existing file of the same path, which is how a test overrides a default arena.
    // The stream is a temporary, so the file is flushed and closed before the call returns.
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = m_dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // An arena of `points` Gun pickups far from the hole (x = 20, 22, ...).
    void WriteArena(int level, int objects, float bossHealth, int points) const {
        // `positions` lists paths and `children` creates the objects those paths name, so both
        // must use the same numbering: three points give Points/P0 to Points/P2 at x = 20, 22 and
        // 24. `objects` is independent of `points`; a level may claim 12 objects and place two.
        std::string positions, children;
        for (int i = 0; i < points; ++i) {
            positions += std::string(i ? "," : "") + "\"Points/P" + std::to_string(i) + "\"";
            children += std::string(i ? "," : "") + "{\"name\": \"P" + std::to_string(i) + "\", \"position\": [" +
                        std::to_string(20 + 2 * i) + ", 0, 0]}";
        }
        // The object name repeats the file name because tests identify the loaded arena by it.
        // std::to_string writes a boss health of 30 as 30.000000, which is still a valid JSON
        // number.
        Write("Levels/Level " + std::to_string(level) + ".json",
              R"({"name": "Level )" + std::to_string(level) + R"(", "components": [{"type": "LevelContainer",
                  "weaponsInlevel": ["Gun"], "bossHealth": )" + std::to_string(bossHealth) +
                  R"(, "numberOfObjects": )" + std::to_string(objects) + R"(,
                  "weaponPositions": [{"type": "Gun", "weaponTag": "GunPickup", "positions": [)" + positions + R"(]}]}],
                "children": [{"name": "Points", "children": [)" + children + "]}]}");
    }

private:
    // The sprite lists are collected first because LevelScene() pastes them into the scene text as
    // ready-made JSON array contents.
    void WriteAll() {
        std::string skins, bosses;
        // Indices 0 to 17 are valid skins, so 17 and 18 are the boundary values for skin tests.
        // The files are empty: only their paths matter here. The lists leave out the extension.
        for (int i = 0; i < 18; ++i) {
            Write("Sprites/Skins/Skin " + std::to_string(i) + ".png", "");
            skins += std::string(i ? "," : "") + "\"Sprites/Skins/Skin " + std::to_string(i) + "\"";
        }
        // Files count from 1 but the list counts from 0: level 3 uses bossSprites[2], which is
        // Boss 3, and level 4 asks for bossSprites[3], past the end.
        for (int i = 1; i <= 3; ++i) {
            Write("Sprites/Bosses/Boss " + std::to_string(i) + ".png", "");
            bosses += std::string(i > 1 ? "," : "") + "\"Sprites/Bosses/Boss " + std::to_string(i) + "\"";
        }
        // Three objects and a boss health of 30 match the Gun's damage of 10, so three catches
        // both finish the level and fill the progress bar exactly.
        for (int level = 1; level <= 5; ++level) WriteArena(level, 3, 30, 3);
        Write("Weapons/Gun_0.json", R"({"name": "Gun_0", "tag": "GunPickup", "components": [{"type": "BoxCollider"}]})");
        // This scene has no hole, hub or services, so loading it also shows what happens once
        // those are gone.
        Write("scenes/BossFight_Level.json", R"({"objects": [{"name": "Boss placeholder"}]})");
        // The countdown of 5 is the figure the revive tests calculate with. ReviveTimer sits on
        // the popup's root, and both buttons reach it by component and method name, so renaming
        // either in the game breaks the click without a compile error.
        Write("PopUps/CanvasRevivePopUp.json", R"({"name": "CanvasRevivePopUp",
            "components": [{"type": "ReviveTimer", "uiFill": "Fill", "time": 5}],
            "children": [
              {"name": "Fill", "components": [{"type": "Image", "imageType": "Filled"}]},
              {"name": "Revive", "components": [{"type": "Button",
                 "onClick": [{"target": ".", "component": "ReviveTimer", "method": "ReviveForBonusLevel"}]}]},
              {"name": "NoThanks", "components": [{"type": "Button",
                 "onClick": [{"target": ".", "component": "ReviveTimer", "method": "OnClickNoThanks"}]}]}]})");
        Write("PopUps/CanvasTutorial.json", R"({"name": "CanvasTutorial",
            "components": [{"type": "TutorialCanvasScript"}],
            "children": [{"name": "Continue", "components": [{"type": "Button",
                 "onClick": [{"target": ".", "component": "TutorialCanvasScript", "method": "CountinueBtnClicked"}]}]}]})");
        m_levelScene = LevelScene(skins, bosses);
        Write("scenes/level.json", m_levelScene);
    }

    // `components` is raw JSON pasted between the brackets: an empty string gives an object
    // without components, and several components must bring their own commas.
    static std::string Ui(const std::string& name, const std::string& components, bool active = true) {
        return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "components": [)" +
               components + "]}";
    }

    // Builds the scene as text. The hole manager's fields refer to objects by path, so a name in
    // the canvas part and its path in the field list have to change together.
    static std::string LevelScene(const std::string& skins, const std::string& bosses) {
        const std::string text = R"({"type": "Text"})";
        const std::string button = R"({"type": "Button"})";
        // The end panel, daily alert, zoom buttons and both tutorials start inactive, so a test
        // can tell whether the game opened them. The circle starts at fill 0, from which the
        // growth tests count. The boss animation does not play by itself, so a playing one proves
        // that the hole manager started it.
        const std::string canvas = std::string(R"({"name": "Canvas", "children": [)") +
            R"({"name": "TimerCanvas", "children": [)" + Ui("Timer", text) + "]}," +
            Ui("TimerBar", R"({"type": "Slider"})") + "," +
            Ui("Progress", R"({"type": "Slider"})") + "," +
            Ui("Circle", R"({"type": "Image", "imageType": "Filled", "fillAmount": 0})") + "," +
            Ui("Boss", R"({"type": "Image"}, {"type": "TweenAnimation", "animation": "Scale", "to": [1.2, 1.2, 1],
                          "duration": 0.2, "loops": 2, "loopType": "Yoyo", "autoPlay": false, "autoKill": false})") + "," +
            Ui("LevelText", text) + "," + Ui("SliderLevelName", text) + "," + Ui("Attempts", text) + "," +
            Ui("EndStatus", text) + "," + Ui("EndPanel", "", false) + "," + Ui("DailyAlert", "", false) + "," +
            Ui("ZoomIn", R"({"type": "Button", "onClick": [{"target": "Hole", "component": "HoleManager", "method": "OnFullZoom"}]})", false) + "," +
            Ui("ZoomOut", R"({"type": "Button", "onClick": [{"target": "Hole", "component": "HoleManager", "method": "OnFullZoom"}]})", false) + "," +
            Ui("LeftBar", "") + "," + Ui("RightBar", "") + "," + Ui("BottomBar", "") + "," +
            Ui("Tutorial", "", false) + "," +
            R"({"name": "Tutorial2", "active": false, "children": [{"name": "Hint0"}, {"name": "Hint1"}, {"name": "Hint2"}]},)" +
            Ui("Retry", R"({"type": "Button", "onClick": [{"target": "Hole", "component": "HoleManager", "method": "RetryLevel"}]})") + "," +
            Ui("Play", R"({"type": "Button", "onClick": [{"target": "Hole", "component": "HoleManager", "method": "StartGame"}]})") + "," +
            Ui("TimeButton", button) + "," + Ui("SizeButton", button) + "," + Ui("PowerButton", button) + "," +
            R"({"name": "SizeParticle", "components": [{"type": "ParticleEffect"}]})" +
            "]}";
        // Tests cut single services out of this text by exact match, including comma and spacing,
        // so reformatting the Services line makes WriteLevelVariant return false. The hole's
        // visual starts at scale 1 in x and z and 0.01 in y; growth is measured from there. The
        // kinematic body with a trigger sphere lets physics report pickups without pushing the
        // hole.
        return R"({"objects": [
          {"name": "Services", "components": [{"type": "MenuManager"}, {"type": "LevelManager"},
             {"type": "TextureManager", "skins": [)" + skins + R"(], "bossSprites": [)" + bosses + R"(]}]},
          {"name": "Hole", "components": [
             {"type": "HoleManager",
              "circleImg": "Canvas/Circle", "holeGameObj": "Hole/Visual", "timer_txt": "Canvas/TimerCanvas/Timer",
              "playerAgent": "Hole", "playermagnet": "Hole/Magnet", "timerCanvas": "Canvas/TimerCanvas",
              "levelProgress": "Canvas/Progress", "btnRetry": "Canvas/Retry", "levelText": "Canvas/LevelText",
              "levelEndStatus": "Canvas/EndStatus", "sliderLevelName": "Canvas/SliderLevelName",
              "LevelAttemptsText": "Canvas/Attempts", "levelendPanel": "Canvas/EndPanel",
              "dailyRewardAlertIcon": "Canvas/DailyAlert", "cam": "CameraRig",
              "sizeButton": "Canvas/SizeButton", "sizeParticle": "Canvas/SizeParticle",
              "powerButton": "Canvas/PowerButton", "timeButton": "Canvas/TimeButton",
              "bossImage": "Canvas/Boss", "skinRenderer": "Hole/Visual/Skin",
              "btnZoomIn": "Canvas/ZoomIn", "btnZoomOut": "Canvas/ZoomOut",
              "mainMenuLeftbar": "Canvas/LeftBar", "mainMenuRightbar": "Canvas/RightBar",
              "mainMenuBottombar": "Canvas/BottomBar", "tutorialForLevel2": "Canvas/Tutorial2",
              "tutorialCanvas": "Canvas/Tutorial", "timerBar": "Canvas/TimerBar"},
             {"type": "NavMeshAgent"},
             {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
             {"type": "SphereCollider", "isTrigger": true, "radius": 0.5}],
           "children": [{"name": "Visual", "scale": [1, 0.01, 1], "children": [
                           {"name": "Skin", "components": [{"type": "Image"}]}]},
                        {"name": "Magnet"}]},
          {"name": "CameraRig", "components": [{"type": "FollowCamera", "follow": "Hole"}, {"type": "FollowOffset"}]},
          )" + canvas + R"(,
          {"name": "Hub", "components": [{"type": "GameManagers", "holeScript": "Hole"}]},
          {"name": "LevelHandler", "components": [{"type": "LevelHandler", "holeManagerScript": "Hole"}]}
        ]})";
    }

    std::filesystem::path m_dir;
    // The standard scene as written to disk, kept in memory as the source for variants.
    std::string m_levelScene;
};

// A world on the hole content with a Gun (damage 10) and a Shotgun in the weapon registry, kept
// across scenes as the game's registry is. LoadLevel() stores the level and loads the scene.
class HoleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's runtime installs physics as well; doing it here again changes nothing then.
        engine::RegisterPhysicsComponents(g.world->registry());
        engine::InstallPhysics(*g.world);
        // Created before the first scene load, because loading a level fills the registry's list
        // of level weapons.
        engine::Object* obj = g.world->CreateObject("Weapons");
        registry = obj->AddComponent<game::WeaponManager>();
        g.world->KeepAcrossScenes(obj);
        // Sized once, before references are taken. The level and collected lists hold pointers to
        // these elements, so a later resize could leave them dangling.
        registry->gameWeapons.resize(2);
        auto& gun = registry->gameWeapons[0];
        gun.type = game::weaponType::Gun;
        gun.weaponTag = "GunPickup";
        gun.weaponLevelPrefab = {{{"Weapons/Gun_0"}, 10.0f}};
        auto& shotgun = registry->gameWeapons[1];
        shotgun.type = game::weaponType::Shotgun;
        shotgun.weaponTag = "ShotgunPickup";
        // The Shotgun reuses the Gun's prefab file and differs in tag and damage. The default
        // arenas list only the Gun, so the Shotgun is known to the registry but belongs to no
        // level.
        shotgun.weaponLevelPrefab = {{{"Weapons/Gun_0"}, 5.0f}};
    }

    // Loads the scene "level" at the stored level; the hole's start-up runs with the first frame.
    void LoadLevel(int level, bool firstFrame = true, const std::string& scene = "level") {
        // Must come before the load: the level handler reads the stored number while the scene
        // loads, ahead of the first frame.
        game::GameConstants::SetCurrentLevel(level);
        const auto loaded = g.scenes.LoadSceneNow(scene);
        // A fatal assertion in a helper returns from the helper only; the calling test carries on.
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        // Skipping the frame lets a test see the state after loading but before the hole's own
        // start-up has overwritten labels.
        if (firstFrame) Frame();
    }
    void Frame() { g.world->Frame(kDt); }
    void Run(double seconds) { g.Run(seconds, kDt); }

    // Needs a loaded scene with a hole in it. The lookup is repeated at each call, because a
    // reload replaces the hole and an older reference would be stale.
    game::HoleManager& Hole() const { return *g.world->FindObjectOfType<game::HoleManager>(); }
    // The part before the first slash is looked up among the world's objects, the rest below it:
    // "Hole/Visual/Skin" finds "Hole", then "Visual/Skin". Without a slash, substr(0, npos) is the
    // entire name.
    engine::Object* Find(const std::string& path) const {
        const auto slash = path.find('/');
        engine::Object* root = g.world->Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    template <class T>
    T* Get(const std::string& path) const {
        engine::Object* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Dereferences without a check, so the path must lead to an object with a Text.
    std::string TextOf(const std::string& path) const { return Get<engine::Text>(path)->text(); }
    bool Shown(const std::string& path) const {
        engine::Object* o = Find(path);
        return o && o->activeSelf();
    }
    // Null both when nothing is open and when the scene has no menu service; tests that care check
    // the service separately.
    engine::Object* Popup() const {
        auto* menus = game::MenuManager::instance.Get();
        return menus ? menus->popUpMenu.Get() : nullptr;
    }

    // A pickup with the tag, touching nothing, for handing to the hole's trigger callback.
    engine::Collider& Pickup(const std::string& tag = "GunPickup") {
        engine::Object* o = g.world->CreateObject("Pickup");
        o->SetTag(tag);
        // Well away from the hole, so physics does not report a contact of its own and the test
        // decides how often the callback runs.
        o->transform().SetPosition({-40, 0, 0});
        return *o->AddComponent<engine::BoxCollider>();
    }
    // Calls the callback directly and steps no frame, so several catches in a row happen at the
    // same game time, before any delayed destruction or animation advances.
    void Catch(const std::string& tag = "GunPickup") { Hole().OnTriggerEnter(Pickup(tag)); }

    static constexpr double kDt = 1.0 / 64;  // exact in binary, so game times add up without drift

    // Declared before the world on purpose: members are built in order and destroyed in reverse,
    // so the files exist before the world opens them and outlast it.
    HoleContent content;
    testing_support::GameWorld g{content.dir()};
    // Not owned: the component belongs to the world and stays valid across LoadLevel() because its
    // object is kept.
    game::WeaponManager* registry = nullptr;
};

}  // namespace hole_tests

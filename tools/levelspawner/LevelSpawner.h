#pragma once
// LevelSpawner: the designer's level authoring operations over a content directory. The arena
// sketches ("Sketches/Level N") hold ordinary pickups as markers; the tool turns them into the
// level files ("Levels/Level N"), copies each level's boss health into its boss, builds every
// variant's missile from its pickup and the tool file ("Tools/LevelSpawner"), and assigns each
// weapon's variant-0 missile to all its variants in the catalogue. The selected variant is always
// 0: the tool reads no player store. Every operation either completes and writes its assets, or
// writes nothing and returns what is missing.
#include <string>
#include <vector>

#include "tools/levelspawner/ContentFiles.h"

namespace levelspawner {

inline constexpr int kTotalLevel = 30;
inline const std::string kSketchPrefix = "Sketches/Level ";
inline const std::string kLevelPrefix = "Levels/Level ";
inline const std::string kBossPrefix = "Bosses/Boss_";
inline const std::string kProjectileFolder = "Projectiles/";
inline const std::string kRegistryAsset = "Services/WeaponManager";
inline const std::string kToolAsset = "Tools/LevelSpawner";

class LevelSpawner {
public:
    explicit LevelSpawner(ContentFiles& files) : m_files(files) {}

    // Each returns an error text (empty on success); the assets are written only on success.
    std::string GetPosiitions(int level);
    std::string GetPosiitionsAll();
    std::string UpdateButtonDamageAndHealt();
    std::string SetBulletsMissile();
    std::string AssignPrefabsToWeaponManager();

    // The open scene: the working copies of the arenas authored so far.
    const std::vector<Json>& scene() const { return m_scene; }

private:
    std::string BuildLevel(int level);  // stages the level file, changes nothing on error
    std::string Finish(std::string error);

    ContentFiles& m_files;
    std::vector<Json> m_scene;
};

}  // namespace levelspawner

// levelgen CONTENT_DIR: writes the arena sketches with their pickups placed as markers
// (Sketches/Level 1 .. Level 30), the bosses (Bosses/Boss_1 .. Boss_30) and their animator
// controller (Animators/Boss), the weapon pickups (Weapons/<Type>_<variant>), the fire button
// (UI/WeaponButton), the weapon registry (Services/WeaponManager) and the authoring tool's file
// (Tools/LevelSpawner) below CONTENT_DIR. levelspawner then writes the level files, the bosses'
// health, the projectiles and the registry's projectile entries from them. Refuses to write a
// level that breaks the pickup rules.
#include <cstdio>
#include <string>

#include "tools/levelgen/ContentWriter.h"
#include "tools/levelgen/LevelDesign.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen CONTENT_DIR\n");
        return 2;
    }
    for (int n = 1; n <= levelgen::kLevelCount; ++n) {
        const levelgen::LevelDesign level = levelgen::DesignLevel(n);
        for (const levelgen::SpawnGroup& g : level.groups)
            if (static_cast<int>(g.points.size()) < levelgen::kMinPickupsPerType) {
                std::fprintf(stderr, "levelgen: Level %d: %s has %zu pickups, fewer than %d\n", n,
                             g.weapon->TypeName().c_str(), g.points.size(), levelgen::kMinPickupsPerType);
                return 1;
            }
        if (level.WorstGrowthStep() >= 0.5f) {
            std::fprintf(stderr, "levelgen: Level %d: a growth step reaches 0.5; the hole would not grow\n", n);
            return 1;
        }
    }
    const auto assets = levelgen::AllAssets();
    if (const std::string error = levelgen::WriteAssets(argv[1], assets); !error.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("levelgen: wrote %zu assets to %s\n", assets.size(), argv[1]);
    return 0;
}

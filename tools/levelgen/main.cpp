// levelgen CONTENT_DIR: writes the level arenas (Levels/Level 1 .. Level 30), their bosses
// (Bosses/Boss_1 .. Boss_30, each with its level's boss health) and the bosses' animator controller
// (Animators/Boss), the weapon pickup and projectile prefabs (Weapons/<Type>_<variant>,
// Projectiles/<Type>_<variant>), the fire button (UI/WeaponButton) and the weapon registry
// (Services/WeaponManager) below CONTENT_DIR. Refuses to write a level that breaks the
// pickup rules.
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

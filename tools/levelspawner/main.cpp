// levelspawner --content DIR OPERATION [LEVEL|all]: runs one of the designer's authoring
// operations over a content directory and writes what it changes back as assets.
//   GetPosiitions LEVEL|all        Sketches/Level N -> Levels/Level N (spawn groups, count, boss health)
//   UpdateButtonDamageAndHealt     each level's boss health into Bosses/Boss_N
//   SetBulletsMissile              every variant's missile into Projectiles/, catalogue entries emptied
//   AssignPrefabsToWeaponManager   each weapon's variant-0 missile into all its catalogue entries
// An operation whose needs are not met says what is missing, writes nothing and exits 1.
#include <cstdio>
#include <string>

#include "tools/levelspawner/LevelSpawner.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "levelspawner: %s\nusage: levelspawner --content DIR OPERATION [LEVEL|all]\n"
                 "  operations: GetPosiitions LEVEL|all, UpdateButtonDamageAndHealt, SetBulletsMissile,\n"
                 "              AssignPrefabsToWeaponManager\n",
                 why);
    return 2;
}

// A level number from 1 to the last level, or 0.
int LevelNumber(const std::string& text) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int n = std::stoi(text);
    return n >= 1 && n <= levelspawner::kTotalLevel ? n : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) != "--content") return Usage("expected --content DIR and an operation");
    levelspawner::ContentFiles files(argv[2]);
    levelspawner::LevelSpawner tool(files);
    const std::string op = argv[3];
    const std::string target = argc > 4 ? argv[4] : "";
    if (argc > 5) return Usage("too many arguments");

    std::string error;
    if (op == "GetPosiitions") {
        if (target == "all") error = tool.GetPosiitionsAll();
        else if (const int n = LevelNumber(target)) error = tool.GetPosiitions(n);
        else return Usage(("GetPosiitions: expected a level from 1 to 30 or all, not \"" + target + "\"").c_str());
    } else {
        // The other operations always cover every level and weapon.
        if (!target.empty() && target != "all")
            return Usage((op + ": works on every level; a level \"" + target + "\" is not taken").c_str());
        if (op == "UpdateButtonDamageAndHealt") error = tool.UpdateButtonDamageAndHealt();
        else if (op == "SetBulletsMissile") error = tool.SetBulletsMissile();
        else if (op == "AssignPrefabsToWeaponManager") error = tool.AssignPrefabsToWeaponManager();
        else return Usage(("no operation named \"" + op + "\"").c_str());
    }
    if (!error.empty()) {
        std::fprintf(stderr, "levelspawner: %s: %s\n", op.c_str(), error.c_str());
        return 1;
    }
    std::printf("levelspawner: %s done in %s\n", op.c_str(), argv[2]);
    return 0;
}

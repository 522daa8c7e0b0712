#pragma once
// The bosses as designed: one per level slot, built of a few coloured primitives whose colour,
// head, eyes, horns and size follow the boss portrait of the same number, and the fight layout
// they are made for. Every boss walks from kBossStartZ towards the hole, which ends its slide at
// z 1.5; the boss scene's content uses the same numbers.
#include <string>
#include <vector>

namespace levelgen {

inline constexpr int kBossStartZCm = 1400;  // where the boss stands when the fight starts
inline constexpr double kBossMoveSpeed = 3;
inline constexpr double kBossAttackRange = 2;
inline constexpr double kBossShootRange = 5;
inline constexpr double kBossStoppingDistance = 1.5;

struct Rgb {
    double r, g, b;
};

// One primitive of a boss, in the boss's own space (feet at the origin, facing +z).
struct BossPart {
    std::string name;
    std::string mesh;  // an engine PrimitiveMesh name
    double position[3];
    double scale[3];
    Rgb colour;
};

struct BossLook {
    int number = 0;
    double heightM = 0;  // feet to the top of the head
    double widthM = 0;   // across the body, arms excluded
    double depthM = 0;
    double aimHeightM = 0;
    double aimRadiusM = 0;
    std::vector<BossPart> parts;
};

BossLook DesignBoss(int number);

}  // namespace levelgen

#pragma once
// The level plan: which weapons each of the 30 levels holds, how many pickups of each, and where
// they lie. Pickups sit in small square clusters that a hole can sweep in one pass, laid out in a
// compact grid ahead of the hole's start at the origin, visited row by row in a serpentine.
//
// Growth rule: a catch moves the growth circle by 4 x damage x (weapon types) / boss health and a
// step of 0.5 or more is ignored, so every level holds enough pickups per type that the step of
// every variant of every weapon present stays below 0.5 (never fewer than 9 per type).
#include <vector>

#include "tools/levelgen/Catalogue.h"

namespace levelgen {

inline constexpr int kLevelCount = 30;
inline constexpr int kMinPickupsPerType = 9;

// Positions in whole centimetres, so that the files hold short, exact numbers.
struct PointCm {
    int x;
    int z;
};

struct SpawnGroup {
    const WeaponDesign* weapon;
    std::vector<PointCm> points;  // in placement order
};

struct LevelDesign {
    int number = 0;
    std::vector<SpawnGroup> groups;  // one per weapon type, in the level's order
    int floorWidthCm = 0;            // along x, centred on x = 0
    int floorDepthCm = 0;            // along z
    int floorCentreZCm = 0;

    int NumberOfObjects() const;
    // Pickup count times the mean variant-0 damage truncated to a whole number.
    double BossHealth() const;
    // The largest growth step any variant of any weapon present gives, in single precision as
    // the hole computes it.
    float WorstGrowthStep() const;
};

inline constexpr int kPickupHeightCm = 25;  // half the pickup's height: resting on the floor

LevelDesign DesignLevel(int number);

}  // namespace levelgen

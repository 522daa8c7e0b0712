#include "tools/levelgen/LevelDesign.h"

#include <algorithm>
#include <stdexcept>

namespace levelgen {
namespace {

using game::weaponType;

constexpr int kClusterSize = 9;        // 3 x 3 pickups
constexpr int kPickupSpacingCm = 80;   // within a cluster
constexpr int kClusterSpacingCm = 350; // between cluster centres
constexpr int kFirstRowZCm = 300;      // the nearest clusters, ahead of the hole's start
constexpr int kBackMarginCm = 300;     // floor behind the hole's start
constexpr int kEdgeMarginCm = 300;     // floor around the outer clusters

int TypeCount(int level) {
    if (level == 1) return 1;
    if (level <= 6) return 2;
    if (level <= 12) return 3;
    if (level <= 18) return 4;
    if (level <= 24) return 5;
    return 6;
}

// Level 1 teaches one weapon, level 2 adds a second; from then on the levels walk through the
// catalogue so that every weapon keeps coming back.
std::vector<weaponType> TypesOf(int level) {
    if (level == 1) return {weaponType::Gun};
    if (level == 2) return {weaponType::Shotgun, weaponType::Gun};
    const auto& catalogue = Catalogue();
    const int n = TypeCount(level);
    const int start = ((level - 3) * 3 + 2) % static_cast<int>(catalogue.size());
    std::vector<weaponType> types;
    for (int i = 0; i < n; ++i) types.push_back(catalogue[(start + i) % catalogue.size()].type);
    return types;
}

int BaseCountPerType(int level) { return level == 1 ? 24 : 12 + level / 3; }

float GrowthStep(float damage, float bossHealth, int types) {
    // As the hole computes it: d / (boss health / types) x 4, in single precision.
    return damage / (bossHealth / static_cast<float>(types)) * 4.0f;
}

}  // namespace

int LevelDesign::NumberOfObjects() const {
    int n = 0;
    for (const SpawnGroup& g : groups) n += static_cast<int>(g.points.size());
    return n;
}

double LevelDesign::BossHealth() const {
    const int count = NumberOfObjects();
    if (count == 0) return 0;
    double sum = 0;
    for (const SpawnGroup& g : groups) sum += static_cast<double>(g.weapon->damage[0]) * g.points.size();
    return count * static_cast<double>(static_cast<long long>(sum / count));
}

float LevelDesign::WorstGrowthStep() const {
    const float boss = static_cast<float>(BossHealth());
    float worst = 0;
    for (const SpawnGroup& g : groups)
        for (int d : g.weapon->damage)
            worst = std::max(worst, GrowthStep(static_cast<float>(d), boss, static_cast<int>(groups.size())));
    return worst;
}

LevelDesign DesignLevel(int number) {
    if (number < 1 || number > kLevelCount) throw std::out_of_range("no level " + std::to_string(number));
    LevelDesign level;
    level.number = number;
    for (weaponType t : TypesOf(number)) level.groups.push_back({&DesignOf(t), {}});

    // The fewest pickups per type, from the level's base count up, that keep every step small.
    int perType = std::max(BaseCountPerType(number), kMinPickupsPerType);
    for (;; ++perType) {
        for (SpawnGroup& g : level.groups) g.points.assign(perType, PointCm{0, 0});
        if (level.WorstGrowthStep() < 0.5f) break;
    }

    // Clusters: each type's pickups in runs of up to 9, dealt out round-robin across the types
    // so that neighbouring clusters hold different weapons.
    struct Cluster {
        int group;
        int first;  // index of its first point within the group
        int size;
    };
    std::vector<Cluster> clusters;
    for (int round = 0; round * kClusterSize < perType; ++round)
        for (int g = 0; g < static_cast<int>(level.groups.size()); ++g)
            clusters.push_back({g, round * kClusterSize, std::min(kClusterSize, perType - round * kClusterSize)});

    const int count = static_cast<int>(clusters.size());
    const int cols = count <= 4 ? 2 : count <= 9 ? 3 : 4;
    const int rows = (count + cols - 1) / cols;
    for (int c = 0; c < count; ++c) {
        const int row = c / cols;
        const int col = row % 2 == 0 ? c % cols : cols - 1 - c % cols;  // serpentine
        const int cx = col * kClusterSpacingCm - (cols - 1) * kClusterSpacingCm / 2;
        const int cz = kFirstRowZCm + row * kClusterSpacingCm;
        SpawnGroup& g = level.groups[static_cast<std::size_t>(clusters[c].group)];
        for (int i = 0; i < clusters[c].size; ++i) {
            const int gx = i % 3 - 1;
            const int gz = i / 3 - 1;
            g.points[static_cast<std::size_t>(clusters[c].first + i)] = {cx + gx * kPickupSpacingCm,
                                                                         cz + gz * kPickupSpacingCm};
        }
    }

    level.floorWidthCm = cols * kClusterSpacingCm + 2 * kEdgeMarginCm - kClusterSpacingCm;
    const int zMin = -kBackMarginCm;
    const int zMax = kFirstRowZCm + (rows - 1) * kClusterSpacingCm + kEdgeMarginCm;
    level.floorDepthCm = zMax - zMin;
    level.floorCentreZCm = (zMin + zMax) / 2;
    return level;
}

}  // namespace levelgen

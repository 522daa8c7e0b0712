#pragma once
// UpgradePrice: the coin price of an upgrade at a stored level, 250 x 1.6^(level - 1) truncated,
// held at the largest int where it no longer fits (level 35 on).
#include <cmath>
#include <limits>

namespace game {

inline int UpgradePrice(int level) {
    const double price = std::trunc(250.0 * std::pow(1.6, static_cast<double>(level) - 1.0));
    constexpr double kLimit = static_cast<double>(std::numeric_limits<int>::max());
    if (!(price < kLimit)) return std::numeric_limits<int>::max();
    return static_cast<int>(price);  // never below 0: the power of a positive number
}

}  // namespace game

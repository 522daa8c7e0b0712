/*
 * Computes sine and angle from basic arithmetic and exact helpers such as floor and fabs, so
 * results don't hang on a platform's own sin or atan2. Both functions first fold their input into
 * a small range where a short series is accurate.
 */
#include "DetMath.h"

#include <cmath>

namespace gen_media {

double SinTurns(double turns) {
    double y = turns - std::floor(turns) - 0.5;  // -0.5..0.5, and sin(2*pi*turns) = -sin(2*pi*y)
    if (y > 0.25) y = 0.5 - y;
    if (y < -0.25) y = -0.5 - y;
    const double z = 2 * kPi * y;
    const double z2 = z * z;
    double p = 1.0 / 6227020800.0;
    p = -1.0 / 39916800.0 + z2 * p;
    p = 1.0 / 362880.0 + z2 * p;
    p = -1.0 / 5040.0 + z2 * p;
    p = 1.0 / 120.0 + z2 * p;
    p = -1.0 / 6.0 + z2 * p;
    p = 1.0 + z2 * p;
    return -(z * p);
}

namespace {

// atan(t) for |t| <= tan(pi/8), by its Taylor series.
double AtanSmall(double t) {
    const double t2 = t * t;
    double p = 1.0 / 17.0;
    for (int k = 15; k >= 1; k -= 2) p = ((k / 2) % 2 == 0 ? 1.0 : -1.0) / k + t2 * p;
    return t * p;
}

// atan(t) for 0 <= t <= 1.
double AtanUnit(double t) {
    constexpr double kTanEighth = 0.41421356237309503;
    if (t <= kTanEighth) return AtanSmall(t);
    return kPi / 4 + AtanSmall((t - 1) / (t + 1));
}

}  // namespace

double AngleTurns(double x, double y) {
    if (x == 0 && y == 0) return 0;
    const double ax = std::fabs(x), ay = std::fabs(y);
    // Dividing by the larger side keeps the ratio in 0..1. For (-1, -1) this gives pi/4, the next
    // two lines make it 3pi/4 and then 5pi/4, and the result is 0.625.
    double a = ax >= ay ? AtanUnit(ay / ax) : kPi / 2 - AtanUnit(ax / ay);  // 0..pi/2
    if (x < 0) a = kPi - a;
    if (y < 0) a = 2 * kPi - a;
    const double turns = a / (2 * kPi);
    return turns >= 1 ? 0 : turns;
}

}  // namespace gen_media

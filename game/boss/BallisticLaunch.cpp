/*
 * Turns aim settings into launch velocities and sampled arcs, refusing input that has no finite
 * answer. LobVelocity and AimedVelocity check their arguments, compute in double and pass the
 * result through CheckFinal, which narrows it to float. ArcPoints validates its values, works out
 * how far the arc reaches and calls ArcPoint for each sample. The velocity functions log their
 * refusals themselves, while ArcPoints hands its own back to the caller as text.
 */
#include "game/boss/BallisticLaunch.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"

namespace game::ballistic {
namespace {

// Below this, sin(2 angle) or cos(angle) is a rounding of zero: the speed would be unbounded.
constexpr double kNearZero = 1e-6;

std::string Num(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    // std::to_string writes six decimals, so 45 arrives as 45.000000 and leaves as 45. The loop
    // stops at the dot, which keeps the zeros of a whole number such as 100.
    std::string s = std::to_string(x);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The horizontal (y dropped) or full direction, zero when too short to have one.
glm::vec3 Direction(glm::vec3 v) {
    const float length = glm::length(v);
    // Dividing by a length of zero would give NaN components, so coinciding points yield no
    // direction instead.
    return length <= 1e-5f ? glm::vec3(0.0f) : v / length;
}

// A velocity can be finite in double and still exceed the float range of about 3.4e38, so the test
// is made after narrowing. out is written even on failure; callers must use it only when this
// returns true.
bool CheckFinal(const std::string& who, const glm::dvec3& v, glm::vec3& out) {
    out = glm::vec3(v);
    if (Finite(out)) return true;
    engine::Log::Error(who + ": the launch velocity overflows (the distance times the speed is too large); nothing is launched");
    return false;
}

}  // namespace

std::optional<glm::vec3> LobVelocity(const std::string& who, const glm::vec3& from, const glm::vec3& to,
                                     float firingAngle, float projectileSpeed) {
    // Failures are gathered in ok instead of returning at once, so a call with a bad angle and a
    // bad speed reports both.
    bool ok = true;
    const double theta = double(firingAngle) * kDegToRad;
    const double sin2 = std::sin(2 * theta);
    // The sine of an infinite angle is NaN, which passes the near-zero comparison, hence the
    // separate finiteness test.
    if (!std::isfinite(firingAngle) || std::abs(sin2) < kNearZero) {
        engine::Log::Error(who + ": firingAngle " + Num(firingAngle) +
                           " makes sin(2 angle) zero or undefined, so the launch speed unbounded; use an angle "
                           "strictly between 0 and 90 degrees; nothing is launched");
        ok = false;
    }
    if (!std::isfinite(projectileSpeed)) {
        engine::Log::Error(who + ": projectileSpeed " + Num(projectileSpeed) + " is not a number; nothing is launched");
        ok = false;
    }
    // Measured in double because squaring float coordinates around 1e20 would overflow.
    const double distance = glm::distance(glm::dvec3(from), glm::dvec3(to));
    if (!Finite(from) || !Finite(to) || !std::isfinite(distance)) {
        engine::Log::Error(who + ": the distance to the target is " + Num(distance) + "; nothing is launched");
        ok = false;
    }
    if (!ok) return std::nullopt;
    // The distance includes any height difference, while the direction below is flattened to the
    // ground plane. For distance 10, projectileSpeed 2 and 45 degrees, sin2 is 1 and the speed 20,
    // split into about 14.14 forward and 14.14 up.
    const double speed = distance * projectileSpeed / sin2;
    const glm::vec3 h = Direction({to.x - from.x, 0.0f, to.z - from.z});
    glm::vec3 out;
    if (!CheckFinal(who, speed * std::cos(theta) * glm::dvec3(h) + speed * std::sin(theta) * glm::dvec3(0, 1, 0), out))
        return std::nullopt;
    return out;
}

std::optional<glm::vec3> AimedVelocity(const std::string& who, const glm::vec3& from, const glm::vec3& to,
                                       float throwAngle, float throwSpeed) {
    bool ok = true;
    if (!std::isfinite(throwAngle)) {
        engine::Log::Error(who + ": throwAngle " + Num(throwAngle) + " is not a number; nothing is thrown");
        ok = false;
    }
    if (!std::isfinite(throwSpeed)) {
        engine::Log::Error(who + ": throwSpeed " + Num(throwSpeed) + " is not a number; nothing is thrown");
        ok = false;
    }
    // Two finite positions can still be too far apart for a float difference, so the difference is
    // tested as well.
    if (!Finite(from) || !Finite(to) || !Finite(to - from)) {
        engine::Log::Error(who + ": the distance to the target is not a number; nothing is thrown");
        ok = false;
    }
    if (!ok) return std::nullopt;
    const glm::dvec3 d(Direction(to - from));
    // The lift comes on top of full speed along the aim line. A level target along z with
    // throwSpeed 10 and throwAngle 30 gives (0, 5, 10), which is faster than 10. If both positions
    // coincide, only the lift remains.
    const double up = double(throwSpeed) * std::sin(double(throwAngle) * kDegToRad);
    glm::vec3 out;
    if (!CheckFinal(who, d * double(throwSpeed) + glm::dvec3(0, up, 0), out)) return std::nullopt;
    return out;
}

std::optional<glm::vec3> ArcPoint(float speed, float radians, float g, float x) {
    const double vc = double(speed) * std::cos(double(radians));
    // Height is relative to the launch point. Speed 10 at 45 degrees with g 10 makes vc squared
    // 50, so x = 5 gives 5 - 250 / 100 = 2.5. A vanishing vc makes y non-finite and is refused
    // below.
    const double y = double(x) * std::tan(double(radians)) - double(g) * double(x) * x / (2 * vc * vc);
    if (!std::isfinite(y)) return std::nullopt;
    return glm::vec3(0.0f, float(y), x);
}

std::vector<glm::vec3> ArcPoints(float speed, float radians, float g, float h0, int resolution,
                                 std::vector<std::string>& problems) {
    const double v = speed, c = std::cos(double(radians)), s = std::sin(double(radians));
    if (!std::isfinite(speed) || !(speed > 0))
        problems.push_back("velocity " + Num(speed) + " gives no arc (it must be above 0)");
    if (!std::isfinite(radians) || std::abs(c) < kNearZero)
        problems.push_back("the aim's angle " + Num(double(radians) / kDegToRad) +
                           " degrees gives no arc (straight up or down, or not a number)");
    if (!std::isfinite(g) || !(g > 0)) problems.push_back("gravity " + Num(g) + " gives no arc (it must be above 0)");
    if (!std::isfinite(h0)) problems.push_back("the aim's height " + Num(h0) + " is not a number");
    if (resolution < 1) problems.push_back("resolution " + std::to_string(resolution) + " must be at least 1");
    // The list must arrive empty: an entry left from an earlier call also ends this one without
    // points.
    if (!problems.empty()) return {};
    // Negative when even the arc's peak stays below height zero, which would leave the square root
    // undefined. With speed 10, 45 degrees and g 10 the peak is 2.5 above the launch, so any h0
    // under -2.5 is refused.
    const double under = (v * s) * (v * s) + 2.0 * g * h0;
    if (under < 0) {
        problems.push_back("the aim's height " + Num(h0) + " is below where the arc could start");
        return {};
    }
    // This is the distance at which the arc has dropped h0 below its start, so the last point has
    // y near -h0. The values above with h0 = 0 give a range of 10, and resolution 2 samples x at
    // 0, 5 and 10.
    const double range = (v * c / g) * (v * s + std::sqrt(under));
    std::vector<glm::vec3> points;
    points.reserve(std::size_t(resolution) + 1);
    for (int i = 0; i <= resolution; ++i) {
        const std::optional<glm::vec3> p = ArcPoint(speed, radians, g, float(range * i / resolution));
        if (!p) {
            problems.push_back("velocity " + Num(speed) + " gives an arc too long to draw");
            return {};
        }
        points.push_back(*p);
    }
    return points;
}

}  // namespace game::ballistic

#pragma once
// The launch maths of the throwing helpers, with the refusals they share: a value that would make
// the velocity infinite or undefined is reported, one error line per bad value naming the
// component and its field, and no velocity is given.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace game::ballistic {

inline constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// ThrowingTutorial's launch: speed V = D * speedFactor / sin(2 angle), split between the
// horizontal aim and up. `who` names the component in the error lines.
std::optional<glm::vec3> LobVelocity(const std::string& who, const glm::vec3& from, const glm::vec3& to,
                                     float firingAngle, float projectileSpeed);

// ObjectThrower's throw: speed along the aim line plus speed * sin(angle) up.
std::optional<glm::vec3> AimedVelocity(const std::string& who, const glm::vec3& from, const glm::vec3& to,
                                       float throwAngle, float throwSpeed);

// Trajectory's arc: resolution + 1 points (0, y, x) forward along z for a launch at `speed` and
// `radians` from height h0 under gravity g. Empty when a value gives no defined arc, each bad value
// then listed in `problems` (one line each, for the caller to report).
std::vector<glm::vec3> ArcPoints(float speed, float radians, float g, float h0, int resolution,
                                 std::vector<std::string>& problems);
// One point of that arc at distance x along it; nothing when undefined.
std::optional<glm::vec3> ArcPoint(float speed, float radians, float g, float x);

}  // namespace game::ballistic

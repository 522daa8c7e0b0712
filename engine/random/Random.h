#pragma once
// Random: the one seeded generator every draw comes from, so that the same seed gives the same
// run. Integer ranges exclude the upper bound (Range(5, 10) yields 5 to 9); float ranges include
// both bounds. The draws are computed here, not by the standard distributions, so they are the
// same on every standard library.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    float Range(float minInclusive, float maxInclusive);
    float value();  // 0 to 1, both included
    glm::vec2 insideUnitCircle();
    glm::vec3 insideUnitSphere();
    glm::vec3 onUnitSphere();

private:
    std::uint64_t Next();
    std::uint64_t m_state[4];
};

}  // namespace engine

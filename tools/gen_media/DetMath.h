#pragma once
// Arithmetic-only maths for the generators: the same bits on every machine and every libm, so
// that generated files can be compared byte for byte.
#include <cstdint>

namespace gen_media {

inline constexpr double kPi = 3.14159265358979323846;

// sin(2*pi*turns), by a Taylor series on a folded quarter turn (error below 1e-7).
double SinTurns(double turns);
inline double CosTurns(double turns) { return SinTurns(turns + 0.25); }

// The angle of (x, y) in turns, 0..1, counter-clockwise from +x (error below 1e-4 turns).
double AngleTurns(double x, double y);

// A small deterministic generator (xorshift32).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    double Signed() { return double(Next()) / 2147483647.5 - 1.0; }  // -1..1

private:
    std::uint32_t m_state;
};

}  // namespace gen_media

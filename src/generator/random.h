#pragma once

#include <cstdint>
#include <random>

namespace velkoran {

// The random source of the draw. The engine (64-bit Mersenne Twister) and
// the bounded pick (Lemire's multiply-and-reject method) are both fully
// defined by their algorithms, so one seed gives the same numbers, and so the
// same teams, with every compiler and standard library. The standard
// distributions are avoided on purpose: their results differ between
// libraries.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // The engine's next 64-bit output.
    std::uint64_t next();

    // A uniform integer from 0 to n-1, without bias. n must be above 0; for
    // n = 0 the result is 0.
    std::uint64_t below(std::uint64_t n);

private:
    std::mt19937_64 m_engine;
};

// A fresh seed for each draw: the high-resolution clock and a process-wide
// counter, mixed through splitmix64, so that two calls made a microsecond
// apart (or within the same clock tick) still give unrelated seeds.
std::uint64_t clockSeed();

} // namespace velkoran

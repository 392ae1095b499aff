#include "generator/random.h"

#include <atomic>
#include <cassert>
#include <chrono>

namespace velkoran {

namespace {

// Full 64 x 64 -> 128-bit product, written out in 32-bit halves so that it
// needs no compiler extension.
void multiply128(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    low = (middle << 32) | (lowLow & 0xFFFFFFFFu);
    high = highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32);
}

std::uint64_t splitmix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

} // namespace

Random::Random(std::uint64_t seed) : m_engine(seed) {}

std::uint64_t Random::next() {
    return m_engine();
}

std::uint64_t Random::below(std::uint64_t n) {
    assert(n > 0);
    if (n == 0)
        return 0;
    std::uint64_t high = 0, low = 0;
    multiply128(next(), n, high, low);
    if (low < n) {
        // Products whose low half falls below 2^64 mod n would make some
        // results more likely than others; drawing again removes that bias.
        const std::uint64_t threshold = (0 - n) % n;
        while (low < threshold)
            multiply128(next(), n, high, low);
    }
    return high;
}

std::uint64_t clockSeed() {
    static std::atomic<std::uint64_t> counter{0};
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const std::uint64_t sequence = counter.fetch_add(1, std::memory_order_relaxed);
    return splitmix64(ticks ^ splitmix64(sequence));
}

} // namespace velkoran

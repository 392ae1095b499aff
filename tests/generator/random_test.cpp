#include "generator/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace velkoran {
namespace {

// An independent 128-bit product, to check the portable one in Random.
__extension__ typedef unsigned __int128 Wide;

TEST(Random, EngineIsTheStandardMersenneTwister) {
    // The C++ standard fixes the 10000th output of mt19937_64 with its
    // default seed; the same value on every platform is what makes a seed
    // repeatable.
    Random random(5489u);
    std::uint64_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = random.next();
    EXPECT_EQ(value, 9981545732273789042ull);
}

TEST(Random, BelowIsTheHighHalfOfTheProductUnlessRejected) {
    // For these bounds a rejection is so unlikely (below 2^-40 per draw) that
    // every result must equal the high half of next() * n.
    const std::uint64_t bounds[] = {1, 2, 3, 7, 25, 30, 1000003, 1ull << 20};
    for (const std::uint64_t n : bounds) {
        SCOPED_TRACE(n);
        Random random(1234u);
        Random twin(1234u);
        for (int i = 0; i < 200; ++i) {
            const std::uint64_t expected = static_cast<std::uint64_t>((Wide(twin.next()) * n) >> 64);
            EXPECT_EQ(random.below(n), expected);
        }
    }
}

TEST(Random, BelowStaysInRangeAndRejectsTheBiasedZone) {
    // n just above 2^63: about half of all raw values fall into the rejected
    // zone, so the loop is exercised and each result must still be below n.
    const std::uint64_t n = (1ull << 63) + 1;
    Random random(99u);
    Random twin(99u);
    int rejections = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t result = random.below(n);
        ASSERT_LT(result, n);
        // Replay with the twin to count how many raw values were consumed.
        const std::uint64_t threshold = (0 - n) % n;
        for (;;) {
            const Wide product = Wide(twin.next()) * n;
            if (static_cast<std::uint64_t>(product) >= threshold) {
                EXPECT_EQ(result, static_cast<std::uint64_t>(product >> 64));
                break;
            }
            ++rejections;
        }
    }
    EXPECT_GT(rejections, 100);
}

TEST(Random, SameSeedSameSequence) {
    Random first(42u), second(42u), other(43u);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t value = first.below(30);
        EXPECT_EQ(value, second.below(30));
        differs = differs || value != other.below(30);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, ClockSeedsDifferEvenWhenTakenBackToBack) {
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 10000; ++i)
        seeds.insert(clockSeed());
    EXPECT_EQ(seeds.size(), 10000u);
}

} // namespace
} // namespace velkoran

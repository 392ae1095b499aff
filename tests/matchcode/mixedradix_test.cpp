/*
 * Checks that a row of digits, each with its own radix, survives being packed into one number and
 * spelled as base 32 symbols. DigitWriter takes the digits in order and gives the symbols;
 * DigitReader takes those symbols and hands the digits back. The symbols do not carry the radices,
 * so the reader must be asked for the same ones in the same order. finishedCleanly() then tells
 * whether the number was used up without a refused digit. BigNumber is also tested directly, on a
 * value wider than 64 bits.
 */
#include "matchcode/mixedradix.h"

#include "generator/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velkoran::matchcode {
namespace {

// The 1 is made 64 bits wide first, since shifting a 32-bit int by 32 is undefined.
constexpr std::uint64_t TwoTo32 = std::uint64_t{1} << 32;

// A value must lie below its radix, from 0 to radix - 1.
struct Digit {
    std::uint64_t value;
    std::uint64_t radix;
};

std::vector<std::uint8_t> write(const std::vector<Digit>& digits) {
    DigitWriter out;
    for (const Digit& digit : digits)
        out.put(digit.value, digit.radix);
    return out.symbols();
}

TEST(MixedRadix, SmallRowsGiveTheirNumberInBase32) {
    struct Case {
        const char* what;
        std::vector<Digit> digits;
        std::vector<std::uint8_t> symbols;
    };
    // Symbols come highest first, while the first digit put is the lowest: {1, 32}, {2, 32} is 1 +
    // 32 * 2 = 65 = 2 * 32 + 1, so the symbols are 2, 1.
    const Case cases[] = {
        {"nothing is the number 0", {}, {0}},
        {"a digit of radix 1 costs nothing", {{0, 1}, {0, 1}}, {0}},
        {"one digit", {{31, 32}}, {31}},
        {"the first digit is the lowest", {{1, 32}, {2, 32}}, {2, 1}},
        // 2 + 3 * (4 + 5 * 6) = 104 = 3 * 32 + 8.
        {"mixed radices", {{2, 3}, {4, 5}, {6, 7}}, {3, 8}},
        {"zeros at the top cost nothing", {{5, 10}, {0, 1000}, {0, 77}}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(write(c.digits), c.symbols);
    }
}

TEST(MixedRadix, RandomRowsComeBackDigitForDigit) {
    // A fixed seed, so a failing row comes back on the next run.
    Random random(20240611);
    const std::uint64_t radixKinds[] = {2,
                                        3,
                                        26,
                                        31,
                                        32,
                                        1000,
                                        155117520,
                                        TwoTo32 - 1,
                                        TwoTo32,
                                        TwoTo32 + 1,
                                        std::uint64_t{107374182402},
                                        std::uint64_t{1} << 40};
    for (int round = 0; round < 2000; ++round) {
        std::vector<Digit> digits(1 + random.below(40));
        for (Digit& digit : digits) {
            digit.radix = radixKinds[random.below(std::size(radixKinds))];
            // The largest digit often: carries run through every limb.
            digit.value = random.below(4) == 0 ? digit.radix - 1 : random.below(digit.radix);
        }
        const std::vector<std::uint8_t> symbols = write(digits);
        // A 0 in front is allowed just for the number 0, which is spelled as a single 0.
        ASSERT_TRUE(symbols.size() == 1 || symbols[0] != 0) << "no 0 in front";
        DigitReader in(symbols);
        for (std::size_t k = 0; k < digits.size(); ++k) {
            SCOPED_TRACE(k);
            // Stops at the first wrong digit, as the later ones depend on what it leaves of the
            // number.
            ASSERT_EQ(in.take(digits[k].radix), digits[k].value);
        }
        EXPECT_TRUE(in.finishedCleanly());
    }
}

TEST(MixedRadix, ReaderRefusesWhatNoRowOfTheseRadicesPacks) {
    {
        // 33 = 1 + 2 * 16: a third digit is left over for radices 2, 16.
        DigitReader in(std::vector<std::uint8_t>{1, 1});
        // 33 leaves 1 for radix 2 and passes on 16; 16 leaves 0 for radix 16 and passes on 1,
        // which nobody takes.
        EXPECT_EQ(in.take(2), 1u);
        EXPECT_EQ(in.take(16), 0u);
        EXPECT_FALSE(in.finishedCleanly());
    }
    {
        // A radix above 2^32 is written as two digits, which together can
        // spell more than the radix holds: 2^32 + 5 for the radix 2^32 + 1.
        DigitWriter out;
        out.put(5, TwoTo32);
        out.put(1, 2);
        DigitReader in(out.symbols());
        EXPECT_EQ(in.take(TwoTo32 + 1), 0u) << "a refused digit reads as 0";
        EXPECT_FALSE(in.finishedCleanly());
    }
    {
        DigitReader in(std::vector<std::uint8_t>{0});
        EXPECT_EQ(in.take(7), 0u);
        EXPECT_TRUE(in.finishedCleanly());
        // A caller can refuse a row itself, even when the number is used up.
        in.refuse();
        EXPECT_FALSE(in.finishedCleanly());
    }
}

TEST(MixedRadix, BigNumberArithmeticAcrossLimbs) {
    // Thirteen symbols of 31 are 2^65 - 1: two limbs full and a third of 1.
    std::vector<std::uint8_t> ones(13, 31);
    BigNumber number = BigNumber::fromSymbols(ones);
    EXPECT_EQ(number.symbols(), ones);
    // divide() returns the remainder and keeps the quotient, so the limbs come out lowest first:
    // 2^65 - 1 becomes 2^33 - 1, then 1, then 0.
    EXPECT_EQ(number.divide(TwoTo32), TwoTo32 - 1);
    EXPECT_EQ(number.divide(TwoTo32), TwoTo32 - 1);
    EXPECT_EQ(number.divide(TwoTo32), 1u);
    EXPECT_TRUE(number.isZero());
    EXPECT_EQ(number.symbols(), std::vector<std::uint8_t>{0});
}

} // namespace
} // namespace velkoran::matchcode

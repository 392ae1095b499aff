#pragma once

// A row of digits, each with its own radix, packed into one whole number and
// written in base-32 symbols. The first digit is the lowest: the number is
// d0 + r0 * (d1 + r1 * (d2 + ...)), so a reader takes the digits back in
// the order they were written and may choose each radix from the digits
// before it. No digit wastes a fraction of a bit, and digits of 0 at the end
// of the row cost nothing at all, which keeps codes short when the rules
// that are usually off are written last.

#include <cstdint>
#include <span>
#include <vector>

namespace velkoran::matchcode {

// A whole number of any size, as 32-bit limbs, lowest first, with no
// limb of 0 at the top.
class BigNumber {
public:
    // this = this * radix + digit, for 1 <= radix <= 2^32 and digit < radix.
    void multiplyAdd(std::uint64_t radix, std::uint64_t digit);
    // Divides by radix (1 <= radix <= 2^32) and returns the remainder.
    std::uint64_t divide(std::uint64_t radix);
    bool isZero() const { return m_limbs.empty(); }

    // Base 32, highest symbol first; the number 0 is one symbol.
    std::vector<std::uint8_t> symbols() const;
    static BigNumber fromSymbols(std::span<const std::uint8_t> symbols);

private:
    std::vector<std::uint32_t> m_limbs;
};

// Collects digits and packs them.
class DigitWriter {
public:
    // A digit below its radix. A radix of 1 holds nothing and costs nothing;
    // radices above 2^32 are written as two digits.
    void put(std::uint64_t digit, std::uint64_t radix);
    std::vector<std::uint8_t> symbols() const;

private:
    struct Digit {
        std::uint64_t value;
        std::uint64_t radix;
    };
    std::vector<Digit> m_digits;
};

// Takes digits back in the order they were written. A reader that was
// given a number that no row of digits of these radices packs into (a
// digit of a split radix beyond the radix, or something left at the end)
// is not `finishedCleanly`.
class DigitReader {
public:
    explicit DigitReader(std::span<const std::uint8_t> symbols);

    std::uint64_t take(std::uint64_t radix);
    // Refuses the number from here on; the caller found a digit it does not
    // accept.
    void refuse() { m_refused = true; }
    bool finishedCleanly() const { return !m_refused && m_rest.isZero(); }

private:
    BigNumber m_rest;
    bool m_refused = false;
};

} // namespace velkoran::matchcode

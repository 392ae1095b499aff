/*
 * Packs digits of differing radices into one large whole number, spells it in base 32, and takes
 * the digits back out. The writer folds its digits from last to first, so the reader's divisions
 * return them in the order written. The reader must ask for the same radices in the same order,
 * and finishedCleanly has meaning only after the last take.
 */
#include "matchcode/mixedradix.h"

#include <algorithm>
#include <cassert>

namespace velkoran::matchcode {
namespace {

constexpr std::uint64_t LimbRadix = std::uint64_t{1} << 32;

} // namespace

void BigNumber::multiplyAdd(std::uint64_t radix, std::uint64_t digit) {
    assert(radix >= 1 && radix <= LimbRadix && digit < radix);
    // Each step stays within 64 bits: limb * radix + carry is at most
    // (2^32 - 1) * 2^32 + 2^32 - 1.
    std::uint64_t carry = digit;
    for (std::uint32_t& limb : m_limbs) {
        const std::uint64_t step = limb * radix + carry;
        limb = static_cast<std::uint32_t>(step);
        carry = step >> 32;
    }
    while (carry != 0) {
        m_limbs.push_back(static_cast<std::uint32_t>(carry));
        carry >>= 32;
    }
}

std::uint64_t BigNumber::divide(std::uint64_t radix) {
    assert(radix >= 1 && radix <= LimbRadix);
    std::uint64_t remainder = 0;
    // Long division from the top limb down. The remainder is below the radix, so each quotient
    // fits a 32-bit limb.
    for (auto limb = m_limbs.rbegin(); limb != m_limbs.rend(); ++limb) {
        const std::uint64_t current = (remainder << 32) | *limb;
        *limb = static_cast<std::uint32_t>(current / radix);
        remainder = current % radix;
    }
    // isZero only looks for limbs, so zeros at the top must go.
    while (!m_limbs.empty() && m_limbs.back() == 0)
        m_limbs.pop_back();
    return remainder;
}

std::vector<std::uint8_t> BigNumber::symbols() const {
    BigNumber rest = *this;
    std::vector<std::uint8_t> symbols;
    // The body runs once even for 0, which gives one symbol; 33 gives 1, 1.
    do {
        symbols.push_back(static_cast<std::uint8_t>(rest.divide(32)));
    } while (!rest.isZero());
    std::reverse(symbols.begin(), symbols.end());
    return symbols;
}

BigNumber BigNumber::fromSymbols(std::span<const std::uint8_t> symbols) {
    BigNumber number;
    for (const std::uint8_t symbol : symbols)
        number.multiplyAdd(32, symbol & 31u);
    return number;
}

void DigitWriter::put(std::uint64_t digit, std::uint64_t radix) {
    assert(radix >= 1 && digit < radix);
    if (radix == 1)
        return;
    if (radix <= LimbRadix) {
        m_digits.push_back({digit, radix});
        return;
    }
    // With radix 2^33, the digit 2^32 + 5 becomes 5 of radix 2^32 and then 1 of radix 2.
    m_digits.push_back({digit & (LimbRadix - 1), LimbRadix});
    m_digits.push_back({digit >> 32, ((radix - 1) >> 32) + 1});
}

std::vector<std::uint8_t> DigitWriter::symbols() const {
    BigNumber number;
    // Digits 2 of radix 3 and 1 of radix 4 give 1, then 1 * 3 + 2 = 5; reading takes 5 % 3 = 2
    // first.
    for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit)
        number.multiplyAdd(digit->radix, digit->value);
    return number.symbols();
}

DigitReader::DigitReader(std::span<const std::uint8_t> symbols) : m_rest(BigNumber::fromSymbols(symbols)) {}

std::uint64_t DigitReader::take(std::uint64_t radix) {
    assert(radix >= 1);
    if (radix <= 1)
        return 0;
    if (radix <= LimbRadix)
        return m_rest.divide(radix);
    const std::uint64_t low = m_rest.divide(LimbRadix);
    const std::uint64_t high = m_rest.divide(((radix - 1) >> 32) + 1);
    const std::uint64_t digit = (high << 32) | low;
    // The split digits can spell a number beyond the radix; the caller
    // still gets a digit within it, so that it never indexes out of range.
    if (digit >= radix) {
        // For radix 2^32 + 1, parts 7 and 1 would spell 2^32 + 7.
        m_refused = true;
        return 0;
    }
    return digit;
}

} // namespace velkoran::matchcode

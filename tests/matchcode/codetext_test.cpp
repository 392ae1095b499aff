/*
 * Checks how the text of a match code becomes symbols and back, and how its check is computed.
 * Reading maps each character to a value from 0 to 31, drops separators and reports the first
 * character that fits neither. Writing puts the symbols in groups of four, and the check is a CRC
 * of ten bits over the symbols. Most expected values are spelled as text and converted through
 * symbolValue, so the test of that function carries the others: if it fails, look there first.
 */
#include "matchcode/codetext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkoran::matchcode {
namespace {

// Meant for text made of symbols only. Any other character has the value -1, which the cast would
// turn into 255, and a separator is not skipped here as readSymbols does.
std::vector<std::uint8_t> symbolsOf(std::string_view text) {
    std::vector<std::uint8_t> symbols;
    for (const char c : text)
        symbols.push_back(static_cast<std::uint8_t>(symbolValue(static_cast<unsigned char>(c))));
    return symbols;
}

TEST(CodeText, SymbolsAreCrockfordsWithHisAliases) {
    for (std::size_t value = 0; value < Alphabet.size(); ++value) {
        const char upper = Alphabet[value];
        SCOPED_TRACE(std::string(1, upper));
        EXPECT_EQ(symbolValue(static_cast<unsigned char>(upper)), static_cast<int>(value));
        if (upper >= 'A' && upper <= 'Z') {
            EXPECT_EQ(symbolValue(static_cast<unsigned char>(upper - 'A' + 'a')), static_cast<int>(value));
        }
    }
    struct Case {
        char32_t c;
        int value;
    };
    const Case cases[] = {{'I', 1},  {'i', 1},  {'L', 1},  {'l', 1},  {'O', 0},  {'o', 0},   {'U', -1},
                          {'u', -1}, {'*', -1}, {'=', -1}, {'~', -1}, {'$', -1}, {0xC9, -1}, {0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(symbolValue(c.c), c.value);
    }
}

// Each text must give the same symbols as its plain spelling. In "vk1s-iLoO" the last four letters
// become 1, 1, 0 and 0.
TEST(CodeText, ReadsSymbolsAndSkipsSeparators) {
    struct Case {
        const char* what;
        std::string text;
        std::string symbols; // as the alphabet spells them
    };
    const Case cases[] = {
        {"groups", "VK1S-AB12", "VK1SAB12"},
        {"lower case and aliases", "vk1s-iLoO", "VK1S1100"},
        {"spaces, tabs and line breaks of a paste", " VK1S \tAB\r\n12\n", "VK1SAB12"},
        {"doubled and trailing dashes", "--VK--1S-", "VK1S"},
        {"no-break and narrow no-break spaces", "VK\u00A01S\u202FAB", "VK1SAB"},
        {"dashes of word processors", "VK\u20131S\u2014AB\u2212CD\u2010EF", "VK1SABCDEF"},
        {"a byte order mark in front", "\uFEFFVK1S", "VK1S"},
        {"only separators", " - \t", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = readSymbols(c.text);
        // Must pass before value() is read; on failure the message shows which character was
        // refused.
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(read.value(), symbolsOf(c.symbols));
    }
}

// Positions count from 1 and include separators: in "VK1S-AUB" the dash is the fifth character and
// U the seventh.
TEST(CodeText, NamesTheFirstCharacterThatIsNoSymbol) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // The no-break space takes two bytes but counts as one character, so the É after it is at
    // position 4, not 5. The text with a NUL passes its length, as the string would otherwise end
    // before it.
    const Case cases[] = {
        {"U", "VK1S-AUB", "The code has \"U\" at position 7, which no code holds."},
        {"Crockford's check symbol", "VK1*", "The code has \"*\" at position 4, which no code holds."},
        {"first of two", "VK.1U", "The code has \".\" at position 3, which no code holds."},
        {"a letter beyond ASCII", "ÄVK", "The code has \"Ä\" at position 1, which no code holds."},
        {"positions count characters, not bytes", "VK\u00A0É",
         "The code has \"É\" at position 4, which no code "
         "holds."},
        {"a character of four bytes", "VK-😀", "The code has \"😀\" at position 4, which no code holds."},
        {"a control character", std::string("VK\x01"),
         "The code has an unprintable character at position 3, "
         "which no code holds."},
        {"a NUL", std::string("VK1\0", 4),
         "The code has an unprintable character at position 4, "
         "which no code holds."},
        {"a byte that is no UTF-8", "V\xFFK",
         "The code has an unprintable character at position 2, "
         "which no code holds."},
        {"a Latin-1 control", "VK\u0085",
         "The code has an unprintable character at position 3, "
         "which no code holds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = readSymbols(c.text);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().message, c.message);
    }
}

// A dash stands only between groups: four symbols get none, and the fifth brings the first.
TEST(CodeText, GroupsOfFourInUpperCase) {
    EXPECT_EQ(groupedText(symbolsOf("")), "");
    EXPECT_EQ(groupedText(symbolsOf("VK1")), "VK1");
    EXPECT_EQ(groupedText(symbolsOf("VK1S")), "VK1S");
    EXPECT_EQ(groupedText(symbolsOf("VK1SA")), "VK1S-A");
    EXPECT_EQ(groupedText(symbolsOf("VK1SABCDEFGHJ")), "VK1S-ABCD-EFGH-J");
}

// The bits of some bytes, highest first, as symbols; zero bits in front
// fill the first symbol and leave a CRC without initial value unchanged.
std::vector<std::uint8_t> bytesAsSymbols(std::string_view bytes) {
    // Nine bytes are 72 bits, so three zeros go in front to make 75, or 15 symbols. The outer
    // remainder gives 0, not 5, when the bits already divide evenly.
    std::vector<int> bits((5 - bytes.size() * 8 % 5) % 5, 0);
    for (const char byte : bytes) {
        for (int bit = 7; bit >= 0; --bit)
            bits.push_back((static_cast<unsigned char>(byte) >> bit) & 1);
    }
    std::vector<std::uint8_t> symbols;
    // Relies on the padding, as it reads five bits at a time without checking the end. "1" is
    // 00110001, so after three zeros the first symbol is 00000 and the second 11000, or 24.
    for (std::size_t k = 0; k < bits.size(); k += 5) {
        int value = 0;
        for (std::size_t b = k; b < k + 5; ++b)
            value = value * 2 + bits[b];
        symbols.push_back(static_cast<std::uint8_t>(value));
    }
    return symbols;
}

TEST(CodeText, CheckIsTheAtmCrc10) {
    // The catalogue of CRCs gives 0x199 as CRC-10/ATM's value for "123456789".
    EXPECT_EQ(crc10(bytesAsSymbols("123456789")), 0x199);
    // With no input the register keeps its starting value, 0.
    EXPECT_EQ(crc10({}), 0);
}

TEST(CodeText, CheckAppendedLeavesNoRemainder) {
    // A codeword, the symbols followed by their check, divides by the
    // generator, which is what lets every short burst of errors show.
    const std::vector<std::vector<std::uint8_t>> rows = {symbolsOf("VK1S"), symbolsOf("VK1SABCDEFGHJKMNPQ"),
                                                         symbolsOf("0"), symbolsOf("ZZZZZZZZZZZZZZZZZZZ")};
    for (const auto& row : rows) {
        const std::uint16_t check = crc10(row);
        // Ten bits at most, so that the check splits into two symbols below 32.
        ASSERT_LT(check, 1024);
        std::vector<std::uint8_t> codeword = row;
        // The high five bits go first, in the order the CRC reads them. A check of 0x199, or 409,
        // becomes 12 and 25, since 12 * 32 + 25 = 409.
        codeword.push_back(static_cast<std::uint8_t>(check >> 5));
        codeword.push_back(static_cast<std::uint8_t>(check & 31));
        EXPECT_EQ(crc10(codeword), 0);
    }
}

} // namespace
} // namespace velkoran::matchcode

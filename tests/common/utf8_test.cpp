// The one UTF-8 decoder that the team files and the command-line tool share.

#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace velkoran::utf8 {
namespace {

// Each bad byte gets its own replacement character, rather than one for a whole broken sequence.
// The surrogate ED A0 80 therefore shows three of them, and the text after a bad byte is still
// read normally.
TEST(Utf8, DisplayTextShowsBytesThatAreNotUtf8AsReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"plain ASCII", "Scout", "Scout"},
        {"two-byte character", "Sp\xC3\xA4her", "Sp\xC3\xA4her"},
        {"four-byte character", "\xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80"},
        {"Latin-1 byte", "Sp\xE4her", "Sp" + r + "her"},
        {"lone continuation byte", "a\x80z", "a" + r + "z"},
        {"overlong slash", "\xC0\xAF", r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"cut-off sequence at the end", "ab\xE2\x82", "ab" + r + r},
        {"cut-off sequence before ASCII", "\xE2\x82x", r + r + "x"},
        {"NUL byte kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayText(c.bytes), c.shown);
    }
}

// The limit counts bytes, not characters. In "a" plus the euro sign, a limit of 3 would end inside
// the three-byte sign, so just "a" remains; at 4 the sign fits.
TEST(Utf8, CutAtCharacterBoundaryNeverSplitsACharacter) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    // Invalid bytes count as characters of one byte each. In the last case the two stray bytes
    // stay, but the euro sign after them needs bytes 3 to 5 and falls to the limit of 4.
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"abc", 0, ""},
        {"a\xC3\xA9", 2, "a"},
        {"a\xE2\x82\xAC", 3, "a"},
        {"a\xE2\x82\xAC", 4, "a\xE2\x82\xAC"},
        {"\xE2\x82", 2, "\xE2\x82"}, // a cut-short sequence is two invalid bytes
        {"\xE2\x82\xE2\x82\xAC", 4, "\xE2\x82"},
    };
    for (const Case& c : cases) {
        // Several cases share the text "abc", so the limit is needed to tell which one failed.
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.limit);
        EXPECT_EQ(cutAtCharacterBoundary(c.text, c.limit), c.expected);
    }
}

// Counting works on invalid text too, with each bad byte as one character: "ab" and a cut-off E2
// 82 make 4. This agrees with the number of characters that displayText shows.
TEST(Utf8, ValidityAndCharacterCounts) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
        std::size_t characters;
    };
    const Case cases[] = {
        {"empty", "", true, 0},
        {"ASCII", "Scout", true, 5},
        {"two-byte characters", "\xC3\xA4\xC3\xB6", true, 2},
        {"emoji", "\xF0\x9F\x9A\x80!", true, 2},
        {"Latin-1 byte", "Sp\xE4her", false, 6},
        {"overlong NUL", "\xC0\x80", false, 2},
        {"cut short at the end", "ab\xE2\x82", false, 4},
        {"NUL byte is a character", std::string("a\0b", 3), true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValid(c.bytes), c.valid);
        EXPECT_EQ(characterCount(c.bytes), c.characters);
    }
}

TEST(Utf8, DecodesCodePoints) {
    EXPECT_EQ(decodeFront("A").codePoint, U'A');
    EXPECT_EQ(decodeFront("\xC3\xA4").codePoint, U'\u00E4');
    EXPECT_EQ(decodeFront("\xE2\x82\xAC").codePoint, U'\u20AC');
    EXPECT_EQ(decodeFront("\xF0\x9F\x9A\x80").codePoint, U'\U0001F680');
    EXPECT_EQ(decodeFront("\xF0\x9F\x9A\x80").length, 4u);
    EXPECT_FALSE(decodeFront("\xED\xA0\x80").valid); // a surrogate
    // A length of 1 after a failure lets a caller step over the bad byte and try again at the next
    // one. That is how three bytes of a surrogate become three separate errors.
    EXPECT_EQ(decodeFront("\xED\xA0\x80").length, 1u);
}

TEST(Utf8, CaselessKeysMatchCapitalsAndSmallLettersOfTheNamesAlphabets) {
    struct Case {
        const char* what;
        std::string a, b;
        bool same;
    };
    // One fixed distance between capitals and small letters wouldn't pass these cases. U+0416 and
    // U+0436 are 0x20 apart, but U+0401 and U+0451 are 0x50 apart, and U+0386 and U+03AC are 0x26
    // apart. The bytes C4 and E4 would be a letter pair in Latin-1, but as invalid UTF-8 they must
    // not be folded.
    const Case cases[] = {
        {"ASCII", "Pkunk Fury", "pKUNK fURY", true},
        {"Latin-1", "\xC3\x84rger", "\xC3\xA4RGER", true}, // Ärger
        {"Latin Extended-A",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x82\xC3\x93"
         "D\xC5\xB9",
         true},                                                     // Łódź
        {"Greek with tonos", "\xCE\x86", "\xCE\xAC", true},         // Ά, ά
        {"final sigma", "\xCF\x82", "\xCE\xA3", true},              // ς, Σ
        {"Cyrillic", "\xD0\x81\xD0\x96", "\xD1\x91\xD0\xB6", true}, // ЁЖ, ёж
        {"Y with diaeresis", "\xC5\xB8", "\xC3\xBF", true},         // Ÿ, ÿ
        {"different letters", "Scout", "Skout", false},
        {"dotted capital I stands for itself", "\xC4\xB0", "i", false},
        {"a bad byte matches only itself", "a\xC4", "a\xE4", false},
        {"the same bad byte", "a\xFF", "A\xFF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys are compared with each other and not with fixed texts, so the form of a key may
        // change as long as the same names still match.
        EXPECT_EQ(caselessKey(c.a) == caselessKey(c.b), c.same);
    }
}

} // namespace
} // namespace velkoran::utf8

/*
 * Pins down, byte for byte, the two layouts in which a Team is written, and the text rules for the
 * names that go with it. The standard layout holds one byte per slot and then the name; the fleet
 * layout holds the name and then a count per ship number, so the order of the slots shows only in
 * the first. Expected bytes are put together from small helpers and compared with what
 * teamFileBytes and fleetFileBytes return. The name rules are tables of cases run in a loop, each
 * under a SCOPED_TRACE, so that a failure tells which row it came from.
 */
#include "teamfiles/teamfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velkoran {
namespace {

using Bytes = std::vector<unsigned char>;

// Takes int rather than unsigned char so that characters and computed values such as 0x80 + i can
// stand in braces without a narrowing error; the cast keeps the low eight bits.
Bytes bytesOf(std::initializer_list<int> values) {
    Bytes bytes;
    for (const int value : values)
        bytes.push_back(static_cast<unsigned char>(value));
    return bytes;
}

// The parentheses matter: with braces the compiler would choose the list constructor and take
// count and 0 as two elements.
Bytes zeros(std::size_t count) {
    return Bytes(count, 0);
}

// Joins the parts in the order given; an empty part adds nothing.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Copies the bytes unchanged and without a terminating zero. Callers also pass UTF-8 and stray
// bytes above 0x7F, which arrive as they stand.
Bytes ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(TeamFile, GoldenBytes) {
    Team team{};
    // Ship numbers 1, 25, 3, 3, 14 in slots 0-4, empty after; slot 20 lies
    // beyond the standard layout and must not appear.
    team[0] = 1;
    // Each slot is written as its ship number minus 1 in one byte: 25 gives 0x18, 14 gives 0x0D,
    // and the 0 of an empty slot wraps round to 0xFF. The two 3s stay two separate entries.
    team[1] = 25;
    team[2] = 3;
    team[3] = 3;
    team[4] = 14;
    team[20] = 7;
    // Fourteen slot bytes and a 55-byte name field, 69 bytes in all. The name takes 13 bytes and
    // zeros fill the other 42.
    const Bytes expected = concat({
        bytesOf({0x00, 0x18, 0x02, 0x02, 0x0D, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        bytesOf({'R', 'a', 'n', 'd', 'o', 'm', ' ', 'T', 'e', 'a', 'm', ' ', '1'}),
        zeros(55 - 13),
    });
    EXPECT_EQ(teamFileBytes(team, "Random Team 1"), expected);
}

TEST(TeamFile, EmptyTeamIsFourteenTimes255) {
    // The one-byte name leaves 54 of the 55 name bytes to be filled with zeros.
    const Bytes expected = concat({Bytes(14, 0xFF), ascii("x"), zeros(54)});
    EXPECT_EQ(teamFileBytes(Team{}, "x"), expected);
}

TEST(TeamFile, NamesAreCutAtTheThirtyBytesTheGameShowsOnACharacterBoundary) {
    const std::string thirty(30, 'a');
    struct Case {
        const char* what;
        std::string name;
        Bytes shownPart; // the first 30 name bytes; the 25 after them are always 0
    };
    // The cut moves back to the start of a character that would cross byte 30. After 29 letters
    // the two-byte character would end at 31, so it goes and one zero takes its place; after 27
    // letters the four-byte one would also end at 31, so three zeros follow. A stray 0x80 belongs
    // to no character, so the cut may fall between two of them: 29 + 1 bytes stay.
    const Case cases[] = {
        {"exactly 30 bytes are kept whole", thirty, ascii(thirty)},
        {"a 55-byte name keeps its first 30", std::string(55, 'a'), ascii(thirty)},
        {"a two-byte character across the limit is dropped whole", std::string(29, 'a') + "\xC3\xA9",
         concat({ascii(std::string(29, 'a')), zeros(1)})},
        {"a two-byte character ending at the limit stays", std::string(28, 'a') + "\xC3\xA9",
         ascii(std::string(28, 'a') + "\xC3\xA9")},
        {"a four-byte character across the limit is dropped whole", std::string(27, 'a') + "\xF0\x9F\x9A\x80",
         concat({ascii(std::string(27, 'a')), zeros(3)})},
        {"stray continuation bytes count as single characters", std::string(29, 'a') + "\x80\x80",
         ascii(std::string(29, 'a') + "\x80")},
        {"UTF-8 is written as it stands", "Zo\xC3\xAB", concat({ascii("Zo\xC3\xAB"), zeros(26)})},
        {"control characters pass through", std::string("\t\x01", 2), concat({bytesOf({9, 1}), zeros(28)})},
        {"an empty name gives zero bytes only", "", zeros(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = teamFileBytes(Team{}, c.name);
        // The size must be asserted before the name is taken out by iterator, as begin() + 14
        // would be out of range in a shorter result.
        ASSERT_EQ(bytes.size(), TeamFileSize);
        EXPECT_EQ(Bytes(bytes.begin() + 14, bytes.end()), concat({c.shownPart, zeros(25)}));
    }
}

TEST(FleetFile, GoldenBytes) {
    // Ship number 3 in three slots and ship number 1 in one: counts 1, 0, 3
    // at offsets 32 to 37. Ship 25 in the last slot sits at offsets 80-81.
    Team team{};
    team[0] = 3;
    team[1] = 1;
    team[5] = 3;
    team[6] = 3;
    team[24] = 25;
    // A count takes two bytes, low byte first, and ship n's pair starts at 32 + 2 * (n - 1): ship
    // 3 at 36, ship 25 at 80. With the 31-byte name and its separator that makes 32 + 50 = 82
    // bytes.
    const Bytes expected = concat({
        ascii("Fleet One"), zeros(31 - 9), // name field
        zeros(1),                          // separator
        bytesOf({1, 0, 0, 0, 3, 0}),       // ships 1 to 3
        zeros(2 * 21),                     // ships 4 to 24
        bytesOf({1, 0}),                   // ship 25
    });
    // The second argument is the index of the last slot counted, itself included: with 24, the
    // ship in slot 24 still appears.
    EXPECT_EQ(fleetFileBytes(team, 24, "Fleet One"), expected);
}

TEST(FleetFile, CountsOnlySlotsUpToLastSlotAndShipNumbersUpToTwentyFive) {
    Team team{};
    team.fill(2);
    team[3] = 26; // no entry for ship numbers above 25
    team[4] = 0;  // empty: counted nowhere
    const Bytes all = fleetFileBytes(team, 24, "n");
    // Ends the test on a wrong size, because the lines below index into the result directly.
    ASSERT_EQ(all.size(), FleetFileSize);
    EXPECT_EQ(all[32 + 2], 23); // 25 slots minus the 26 and the empty one
    // Offset 35 is the high byte of ship 2's count, which stays 0 for any count up to 255.
    EXPECT_EQ(all[32 + 3], 0);
    const Bytes fewer = fleetFileBytes(team, 13, "n");
    // Slots 0 to 13 are 14 slots; without the 26 in slot 3 and the empty slot 4, 12 remain.
    EXPECT_EQ(fewer[32 + 2], 12);
    // Before any generation every count is 0.
    const Bytes empty = fleetFileBytes(Team{}, 24, "Random Team 1");
    // From offset 31 on there are the separator and 25 two-byte counts, 51 bytes together.
    EXPECT_EQ(Bytes(empty.begin() + 31, empty.end()), zeros(51));
}

TEST(FleetFile, NamesAreWrittenInWindows1252AndCutAtThirtyOneBytes) {
    struct Case {
        const char* what;
        std::string name;
        Bytes nameField;
    };
    const Case cases[] = {
        {"ASCII as it stands", "Random Team 2", concat({ascii("Random Team 2"), zeros(18)})},
        {"Latin-1 letters and the euro sign", "Caf\xC3\xA9 \xE2\x82\xAC",
         concat({bytesOf({'C', 'a', 'f', 0xE9, ' ', 0x80}), zeros(25)})},
        {"typographic quotes and dashes", "\xE2\x80\x9Cx\xE2\x80\x9D\xE2\x80\x94",
         concat({bytesOf({0x93, 'x', 0x94, 0x97}), zeros(27)})},
        {"characters without a byte become ?", "\xE6\x97\xA5\xE6\x9C\xAC!",
         concat({ascii("?" "?!"), zeros(28)})},
        {"invalid UTF-8 becomes ? per byte", "a\xFF\xC3", concat({ascii("a??"), zeros(28)})},
        {"C1 control characters have no byte", "\xC2\x81", concat({ascii("?"), zeros(30)})},
        {"a 55-character name keeps its first 31", std::string(55, 'z'), ascii(std::string(31, 'z'))},
        {"the cut counts converted bytes, not UTF-8 bytes", std::string(30, 'a') + "\xC3\xA9\xC3\xA9",
         concat({ascii(std::string(30, 'a')), bytesOf({0xE9})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = fleetFileBytes(Team{}, 24, c.name);
        ASSERT_EQ(bytes.size(), FleetFileSize);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 31), c.nameField);
        // The separator stays 0 even when the name fills all 31 bytes before it.
        EXPECT_EQ(bytes[31], 0);
    }
}

TEST(Windows1252, EveryMappedCharacterOfTheUpperHalf) {
    // The 27 characters that Windows-1252 places at 0x80-0x9F, in byte order;
    // an empty entry marks the five unassigned bytes.
    const char32_t table[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i) {
        if (table[i] == 0)
            continue;
        const char32_t c = table[i];
        // Encodes the table entry as UTF-8. Two and three bytes are enough, as no entry exceeds
        // 0xFFFF: 0x0192 becomes C6 92 and 0x20AC becomes E2 82 AC.
        std::string utf8;
        if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
        SCOPED_TRACE(i);
        // The index is the distance from 0x80, so entry 2, U+201A, must give the byte 0x82.
        EXPECT_EQ(utf8ToWindows1252(utf8), bytesOf({0x80 + i}));
    }
    // The Latin-1 range maps to itself, the NUL character included.
    EXPECT_EQ(utf8ToWindows1252(std::string("\0\xC2\xA0\xC3\xBF", 5)), bytesOf({0, 0xA0, 0xFF}));
    // Overlong forms and surrogates are not characters.
    EXPECT_EQ(utf8ToWindows1252("\xC0\xAF"), ascii("??"));
    // These three bytes would decode to the surrogate U+D800. The sequence is refused as a whole
    // and each of its bytes gives its own ?.
    EXPECT_EQ(utf8ToWindows1252("\xED\xA0\x80"), ascii("???"));
}

TEST(IsValidFileName, NineCharactersAreRefusedInTheStandardLayoutOnly) {
    struct Case {
        const char* what;
        std::string name;
        // The expected answers for a second argument of false and of true.
        bool standard, sc3;
    };
    // A vector rather than an array, because the loop below adds a row for each forbidden
    // character.
    std::vector<Case> cases = {
        {"default name", "Random Team 1", true, true},
        {"empty name", "", false, false},
        {"spaces and dots at the ends", " .team. ", true, true},
        {"control characters", "\x01\x1F", true, true},
        {"reserved device name", "CON", true, true},
        {"UTF-8 letters", "\xC3\xA9quipe", true, true},
        {"a lone dot", ".", true, true},
    };
    for (const char forbidden : std::string("\"*/:<>?\\|"))
        cases.push_back({"forbidden character", std::string("a") + forbidden + "b", false, true});
    for (const Case& c : cases) {
        // The name is part of the trace because the nine added rows share one description.
        SCOPED_TRACE(testing::Message() << c.what << " [" << c.name << "]");
        EXPECT_EQ(IsValidFileName(c.name, false), c.standard);
        EXPECT_EQ(IsValidFileName(c.name, true), c.sc3);
    }
}

// Control characters, which IsValidFileName lets through, are refused here with a message that
// names the player's team. The first one in the text decides the wording; a name without any is
// then refused if it holds only blanks.
TEST(TeamNameRefusal, NamesTheTeamAndTheCharacterThatNoNameMayHold) {
    struct Case {
        const char* what;
        Player player;
        std::string name;
        std::optional<std::string> refusal;
    };
    const std::string noName = ", which no team name may hold.";
    // The empty name passes here because the other check already refuses it. C1 characters such as
    // U+0085 count neither as control characters nor as blanks, so a name made of one and a space
    // is accepted.
    const Case cases[] = {
        {"a plain name", Player::One, "Random Team 1", std::nullopt},
        {"an empty name is IsValidFileName's", Player::One, "", std::nullopt},
        {"a line feed", Player::One, "Team\nOne", "Team 1's name holds a line break" + noName},
        {"a carriage return", Player::Two, "Team\r", "Team 2's name holds a line break" + noName},
        {"a tab", Player::Two, "\tTeam", "Team 2's name holds a tab" + noName},
        {"an escape", Player::One, "\x1B[2JTeam", "Team 1's name holds an escape character" + noName},
        {"a bell, by its code", Player::One, "a\x07", "Team 1's name holds the control character U+0007" + noName},
        {"character 1", Player::Two, "\x01", "Team 2's name holds the control character U+0001" + noName},
        {"character 31", Player::Two, "x\x1F", "Team 2's name holds the control character U+001F" + noName},
        {"DEL", Player::One, "x\x7F", "Team 1's name holds the control character U+007F" + noName},
        {"the first of two is named", Player::One, "a\tb\nc", "Team 1's name holds a tab" + noName},
        {"spaces only", Player::One, "   ", "Team 1's name holds nothing but blanks. Please give the team a name."},
        {"no-break and ideographic spaces", Player::Two, "\xC2\xA0\xE3\x80\x80 ",
         "Team 2's name holds nothing but blanks. Please give the team a name."},
        {"spaces around a name", Player::One, "  A  ", std::nullopt},
        {"C1 characters and a space", Player::One, "\xC2\x85 ", std::nullopt},
        {"a stray byte is no blank", Player::One, " \xFF ", std::nullopt},
        {"an emoji", Player::One, "\xF0\x9F\x9A\x80", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Message> refusal = teamNameRefusal(c.player, c.name);
        // The message is turned into text only if there is one; comparing optionals keeps "no
        // refusal" apart from a refusal with empty text.
        EXPECT_EQ(refusal ? std::optional(messageText(*refusal)) : std::nullopt, c.refusal);
    }
}

TEST(IsListedFileName, NamesBeginningWithADotAreHiddenInTheStandardLayoutOnly) {
    struct Case {
        std::string name;
        bool standard;
    };
    // Only the very first character decides: a space before the dot makes the name visible, and an
    // empty name has no leading dot.
    const Case cases[] = {
        {".x", false}, {"..", false}, {".", false}, {"x.", true}, {" .x", true}, {"a.b", true}, {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isListedFileName(c.name, false), c.standard);
        EXPECT_TRUE(isListedFileName(c.name, true));
    }
}

TEST(IsSameTeamFile, CaseCountsOnPosixButNotOnWindows) {
    struct Case {
        const char* what;
        std::string name1, name2;
        bool posix, windows;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: "\xB3"
    // directly before d would be read as one escape. On Windows the three forms of sigma are
    // equal, as are U+00FF and its capital U+0178, but the sharp s is never expanded to two
    // letters. A byte outside UTF-8 equals only the same byte: 0xFF is not the letter U+00FF.
    const Case cases[] = {
        {"the same name", "Same", "Same", true, true},
        {"ASCII in other case", "Same", "sAME", false, true},
        {"Latin-1 letters", "\xC3\x84pfel \xC3\xBF", "\xC3\xA4PFEL \xC5\xB8", false, true},
        {"Latin Extended-A letters",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x82\xC3\x93"
         "D\xC5\xB9",
         false, true},
        {"Greek with a final sigma", "\xCE\xA3\xCE\x9F\xCE\xA3", "\xCF\x83\xCE\xBF\xCF\x82", false, true},
        {"Cyrillic", "\xD0\x96\xD1\x83\xD0\xBA \xD1\x91", "\xD0\xB6\xD0\xA3\xD0\x9A \xD0\x81", false, true},
        {"sharp s is no double s",
         "Stra\xC3\x9F"
         "e",
         "STRASSE", false, false},
        {"dotless i stays apart", "\xC4\xB1", "I", false, false},
        {"a byte outside UTF-8 is no letter", "\xFF", "\xC3\xBF", false, false},
        {"bytes outside UTF-8 beside letters", "x\xFF", "X\xFF", false, true},
        {"different names", "Team 1", "Team 2", false, false},
        {"a prefix", "Team", "Team ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The platform is an argument, so both rules are tested on whichever system runs the test.
        EXPECT_EQ(isSameTeamFile(c.name1, c.name2, Platform::Posix), c.posix);
        EXPECT_EQ(isSameTeamFile(c.name1, c.name2, Platform::Windows), c.windows);
    }
}

} // namespace
} // namespace velkoran

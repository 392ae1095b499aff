/*
 * Checks that a match, two teams plus settings, becomes a short text code and is read back against
 * a ship catalogue. Matches with fixed codes pin the format, while seeded random matches run
 * through normalising, encoding, reading and encoding again. Hand-built codes get a valid check
 * first, so that reading them fails or succeeds on their content and not on a typing error. Other
 * tests cover the catalogue fingerprint, the ranges that settings are normalised to and the
 * longest codes. Codes are compared in symbols, without their dashes, wherever length or position
 * counts. The golden matches are also the raw material of the tests for the fingerprint and for
 * wrong codes.
 */
#include "matchcode/matchcode.h"

#include "catalogue/catalogue.h"
#include "generator/generator.h"
#include "generator/random.h"
#include "matchcode/codetext.h"

#include "matchfixtures.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace velkoran {
namespace {

using testing::bansOf;
using testing::DefaultShipCount;
using testing::defaultShips;
using testing::Sc3ShipCount;
using testing::sc3Ships;
using testing::teamOf;
using testing::ThraddashTorch;

// Drops dashes and nothing else, so an index into the result counts symbols and its size can be
// compared with the length limits, which are in symbols too.
std::string withoutSeparators(std::string_view code) {
    std::string symbols;
    for (const char c : code) {
        if (c != '-')
            symbols += c;
    }
    return symbols;
}

// A code from its symbols as the alphabet spells them, with its check and
// groups, for codes that no match gives.
std::string codeFromSymbols(std::string_view spelled) {
    // The symbolValue result is narrowed without a look at it, so callers pass nothing but symbols
    // of the alphabet.
    std::vector<std::uint8_t> symbols;
    for (const char c : spelled)
        symbols.push_back(static_cast<std::uint8_t>(matchcode::symbolValue(static_cast<unsigned char>(c))));
    // The check covers the prefix and header as well as the number, and has to be taken before its
    // own two symbols are appended.
    const std::uint16_t check = matchcode::crc10(symbols);
    // Ten bits go into two symbols of five, the high half first: a check of 677 gives 677 >> 5 =
    // 21 and then 677 & 31 = 5.
    symbols.push_back(static_cast<std::uint8_t>(check >> 5));
    symbols.push_back(static_cast<std::uint8_t>(check & 31));
    return matchcode::groupedText(symbols);
}

// A whole number in symbols, highest first.
std::string spelledNumber(std::uint64_t number) {
    std::string text;
    // The remainder is the lowest digit, so each new symbol goes in front: 225 = 7 * 32 + 1 gives
    // Alphabet[7] and then Alphabet[1]. The body runs before the test so that 0 still gives one
    // symbol instead of an empty text.
    do {
        text.insert(text.begin(), matchcode::Alphabet[number % 32]);
        number /= 32;
    } while (number != 0);
    return text;
}

// Both players ban the same ship, so these codes take the short form in which player 2's bans are
// not written. The length test for arena draws passes the same 200 points, limit of 1 and banned
// ship to GenerateTeam by hand; change them together.
MatchSettings arenaSettings() {
    MatchSettings settings;
    settings.maxPoints = 200;
    settings.maxDupes = 1;
    settings.bans = {bansOf({ThraddashTorch}), bansOf({ThraddashTorch})};
    return settings;
}

// --- Golden codes --------------------------------------------------------------

struct Golden {
    // Shown by SCOPED_TRACE, so a failure inside a loop names its case.
    const char* what;
    // A function instead of a table, so each test builds its own copy; it has to be used with the
    // shipCount beside it.
    std::function<ShipTable()> ships;
    std::uint8_t shipCount;
    Match match; // normalised, so that reading the code gives it back
    const char* code;
};

// Other tests take entries 0 and 1 by index: entry 0 for its text, its header and its symbol
// positions, entry 1 for the header of the default catalogue. New entries therefore belong at the
// end.
std::vector<Golden> goldenCodes() {
    std::vector<Golden> goldens;
    {
        Match match;
        // Teams of 8 and 10 different ships without a gap, which are written by rank and not slot
        // by slot.
        match.teams = {teamOf({21, 4, 3, 24, 10, 17, 16, 7}), teamOf({8, 12, 2, 11, 23, 20, 13, 9, 14, 1})};
        match.settings = arenaSettings();
        goldens.push_back({"an arena draw", defaultShips, DefaultShipCount, match,
                           "VK1S-009B-148E-WE74-A5YK-QYNF-54EJ-V4AR-4"});
    }
    {
        Match match; // 200, 1, nothing drawn yet
        goldens.push_back(
            {"no teams, the window's defaults", defaultShips, DefaultShipCount, match, "VK1S-009B-4HHG-XR"});
    }
    {
        Match match;
        // All 14 slots are used and ships repeat, so both teams are written slot by slot. They
        // differ although mirror is set below: a code carries teams and rules side by side, and
        // reading does not test one against the other.
        match.teams = {teamOf({5, 5, 14, 25, 25, 25, 20, 20, 13, 6, 6, 7, 19, 19}),
                       teamOf({14, 14, 14, 14, 25, 25, 25, 25, 20, 20, 20, 20, 13, 13})};
        MatchSettings& s = match.settings;
        s.maxPoints = 420;
        s.maxDupes = 4;
        s.goals = {true, true};
        s.rules.handicap = Handicap{Player::One, -35};
        s.rules.cap = ShipCap{28, 2};
        s.rules.maxShips = 13;
        s.rules.margin = 5;
        s.rules.mirror = true;
        s.bans = {bansOf({4, 8, 21}), bansOf({2, 16, 19, 3, 11})};
        goldens.push_back({"full teams, every rule, bans for each", defaultShips, DefaultShipCount, match,
                           "VK1S-009B-ZDYT-XMVF-G4SB-CT3T-FWMQ-N49W-YM2J-KDJA-C96D-HJ3E-KN6F-VR"});
    }
    {
        Match match;
        // Team 2 equals team 1, which is written as one digit meaning "the same" instead of a
        // second team.
        match.teams = {teamOf({2, 13, 6, 25, 18, 15, 17, 11, 1, 23}),
                       teamOf({2, 13, 6, 25, 18, 15, 17, 11, 1, 23})};
        match.settings = arenaSettings();
        match.settings.goals.exact = true;
        match.settings.rules.cap = ShipCap{30, 1};
        match.settings.rules.mirror = true;
        goldens.push_back({"mirror teams, one 30-point ship", defaultShips, DefaultShipCount, match,
                           "VK1S-009B-2S6Q-GRTN-W2QX-71ZK-ZSJK-C"});
    }
    {
        Match match;
        // A slot re-rolled when no ship fitted stays empty.
        match.teams = {teamOf({9, 0, 22, 5, 12, 0, 24}), teamOf({3, 7, 1, 16, 10, 20, 2, 8})};
        match.settings.maxPoints = 190;
        match.settings.maxDupes = 2;
        match.settings.rules.handicap = Handicap{Player::Two, 15};
        match.settings.bans = {bansOf({1, 2, 3}), bansOf({})};
        goldens.push_back({"a handicap and a gap", defaultShips, DefaultShipCount, match,
                           "VK1S-009B-4MTY-044G-68EJ-5ABB-0ZBF-2SKN-ZB4M-5"});
    }
    {
        Match match;
        // Team 1 fills all 25 slots of this layout. Team 2 has a ship in the last slot after a
        // long run of empty ones, so its length is set by its last ship and not by how many ships
        // it has.
        match.teams = {teamOf({1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5}),
                       teamOf({4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3})};
        match.settings.maxPoints = 500;
        // 25 is the highest value normalising leaves here, one for each slot.
        match.settings.maxDupes = 25;
        match.settings.rules.maxShips = 20;
        goldens.push_back({"the Star Control 3 layout", sc3Ships, Sc3ShipCount, match,
                           "VK15-38R1-A18Z-NNEF-GDGG-FXR8-PXV2-VX12-XP0R-5DNC-6G3S-R"});
    }
    {
        Match match;
        // The defaults of 200 and 1 are replaced by values that normaliseSettings leaves alone
        // when no ship is loaded, as the golden test asserts.
        match.settings.maxPoints = 1;
        match.settings.maxDupes = 0;
        goldens.push_back(
            {"a catalogue without ships", [] { return ShipTable{}; }, 0, match, "VK10-0NWA-1X8"});
    }
    return goldens;
}

// Writing and reading are checked apart: a fault made the same way in both directions would
// survive a round trip but not the comparison with the fixed text. A different text here means
// that format 1 is written differently than before.
TEST(MatchCodeGolden, CodesOfFormatOneNeverChange) {
    for (const Golden& golden : goldenCodes()) {
        SCOPED_TRACE(golden.what);
        const ShipTable ships = golden.ships();
        // Reading gives normalised settings, so a golden match that is not normalised could never
        // equal what is read. The test stops here to show that the entry is wrong and not the
        // code.
        ASSERT_EQ(normaliseSettings(golden.match.settings, ships, golden.shipCount), golden.match.settings)
            << "a golden match is written normalised";
        EXPECT_EQ(encodeMatchCode(golden.match, ships, golden.shipCount), golden.code);
        const Result<Match> read = decodeMatchCode(golden.code, ships, golden.shipCount);
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(read.value(), golden.match);
    }
}

// Tries each single wrong symbol and each swap of two neighbours, in the prefix, header, number
// and check alike. Any refusal will do; which message it gives is not looked at.
TEST(MatchCodeGolden, EveryWrongSymbolAndEverySwapOfNeighboursIsRefused) {
    for (const Golden& golden : goldenCodes()) {
        SCOPED_TRACE(golden.what);
        const ShipTable ships = golden.ships();
        const std::string symbols = withoutSeparators(golden.code);
        int tried = 0;
        for (std::size_t at = 0; at < symbols.size(); ++at) {
            for (const char other : matchcode::Alphabet) {
                if (other == symbols[at])
                    continue;
                std::string wrong = symbols;
                wrong[at] = other;
                EXPECT_FALSE(decodeMatchCode(wrong, ships, golden.shipCount).ok()) << wrong;
                ++tried;
            }
            // Swapping two equal neighbours gives the same code, which has to be accepted, so such
            // pairs are left out.
            if (at + 1 < symbols.size() && symbols[at] != symbols[at + 1]) {
                std::string swapped = symbols;
                std::swap(swapped[at], swapped[at + 1]);
                EXPECT_FALSE(decodeMatchCode(swapped, ships, golden.shipCount).ok()) << swapped;
                ++tried;
            }
        }
        // 31 other symbols at every place, and the swaps.
        EXPECT_GE(tried, 31 * static_cast<int>(symbols.size()));

        // Swapping a symbol with a dash only moves a group's border, which
        // reading ignores: the code stays the same.
        const std::string text = golden.code;
        for (std::size_t at = 0; at + 1 < text.size(); ++at) {
            // Goes on only when exactly one of the two characters is a dash. "VK1S-009B" gives
            // "VK1-S009B" and "VK1S0-09B".
            if ((text[at] == '-') == (text[at + 1] == '-'))
                continue;
            std::string moved = text;
            std::swap(moved[at], moved[at + 1]);
            const Result<Match> read = decodeMatchCode(moved, ships, golden.shipCount);
            ASSERT_TRUE(read.ok()) << moved << ": " << read.error().message;
            EXPECT_EQ(read.value(), golden.match) << moved;
        }
    }
}

TEST(MatchCodeGolden, ReadInAnyCaseWithAliasesAndAnyGroups) {
    const Golden golden = goldenCodes()[0];
    const ShipTable ships = golden.ships();
    std::string lower = golden.code;
    // Changes the letters A to Z by their character values, so digits and dashes stay as they are
    // and the locale has no say.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    std::string aliased = golden.code;
    // The golden code holds both 1 and 0, so each alias is really used: l is read as 1 and O as 0.
    std::replace(aliased.begin(), aliased.end(), '1', 'l');
    std::replace(aliased.begin(), aliased.end(), '0', 'O');
    const std::string symbols = withoutSeparators(golden.code);
    // The line break falls after the tenth symbol, in the middle of the third group, so reading
    // cannot rely on breaks between groups.
    std::string pasted = "  " + symbols.substr(0, 10) + "\n" + symbols.substr(10) + "\t\r\n";
    for (const std::string& text : {lower, aliased, symbols, pasted}) {
        SCOPED_TRACE(text);
        const Result<Match> read = decodeMatchCode(text, ships, golden.shipCount);
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(read.value(), golden.match);
    }
}

// --- Catalogue fingerprint -----------------------------------------------------

struct LoadedShips {
    // Records from count onwards keep their value-initialised state.
    ShipTable ships{};
    std::uint8_t count = 0;
};

LoadedShips loadDataCatalogue(const std::string& file) {
    testing::ensureGuiApplication();
    const std::string data = std::string(VELKORAN_SOURCE_DIR) + "/data";
    Result<LoadedCatalogue> loaded = readCatalogue(data + "/ships/" + file, data);
    // An ASSERT would need a function that returns void, so a failure is recorded here and an
    // empty result goes back. The caller's ASSERT on the count then ends the test. The message is
    // read only when loading failed.
    EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
    LoadedShips result;
    if (!loaded.ok())
        return result;
    for (std::size_t k = 0; k < loaded.value().ships.size(); ++k)
        result.ships[k] = loaded.value().ships[k];
    result.count = static_cast<std::uint8_t>(loaded.value().ships.size());
    return result;
}

// The fingerprint has to agree between the default file, its translation and the table the
// fixtures build, or a code made by a player using one language would be refused for a player
// using the other.
TEST(CatalogueFingerprint, TheDefaultCatalogueAndItsTranslationAgree) {
    const LoadedShips english = loadDataCatalogue("uqm.csv");
    const LoadedShips translated = loadDataCatalogue("uqm-lang.csv");
    ASSERT_EQ(english.count, DefaultShipCount);
    ASSERT_EQ(translated.count, DefaultShipCount);
    // If the names were equal, the matching fingerprints below would not show that names are left
    // out.
    ASSERT_NE(english.ships[0].Name, translated.ships[0].Name) << "the translation's names differ";
    const std::uint32_t fingerprint = catalogueFingerprint(english.ships, english.count);
    EXPECT_EQ(catalogueFingerprint(translated.ships, translated.count), fingerprint);
    // The game's facts give it as well, and it is fixed for format 1.
    EXPECT_EQ(catalogueFingerprint(defaultShips(), DefaultShipCount), fingerprint);
    // Comparing the three tables with each other would miss a change to the fingerprint's own
    // calculation, since all three would move together. The fixed number catches it.
    EXPECT_EQ(fingerprint, 0x0012BFFEu);

    // A code made on the translated catalogue reads on the default one.
    const Golden golden = goldenCodes()[0];
    const std::string code = encodeMatchCode(golden.match, translated.ships, translated.count);
    const Result<Match> read = decodeMatchCode(code, english.ships, english.count);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value(), golden.match);
}

// Each change is made to a fresh copy of the default table, and differs says whether the
// fingerprint has to move. What a draw depends on must move it; what is only shown on screen must
// not.
TEST(CatalogueFingerprint, CoversWhatDecidesTheTeamsOnly) {
    const ShipTable base = defaultShips();
    const std::uint32_t fingerprint = catalogueFingerprint(base, DefaultShipCount);
    struct Case {
        const char* what;
        std::function<void(ShipTable&)> change;
        bool differs;
    };
    // Index 27 lies beyond the 25 loaded ships, so its cost must not count. Swapping indices 6 and
    // 18 must count although the set of ships stays the same: teams store ship numbers from 1, and
    // 7 and 19 would then name each other's ship.
    const Case cases[] = {
        {"a name", [](ShipTable& s) { s[3].Name = "Chmmr-Avatar"; }, false},
        {"a picture", [](ShipTable& s) { s[3].Picture = nullptr; }, false},
        {"a record beyond the catalogue", [](ShipTable& s) { s[27].Cost = 99; }, false},
        {"a cost", [](ShipTable& s) { s[18].Cost = 11; }, true},
        {"a cost's sign", [](ShipTable& s) { s[13].Cost = -5; }, true},
        {"a game", [](ShipTable& s) { s[0].Game = "sc2"; }, true},
        {"a game's case", [](ShipTable& s) { s[0].Game = "SC1"; }, true},
        {"Alliance", [](ShipTable& s) { s[0].Alliance = true; }, true},
        {"Hierarchy", [](ShipTable& s) { s[1].Hierarchy = true; }, true},
        {"Neutral", [](ShipTable& s) { s[2].Neutral = true; }, true},
        {"New Alliance", [](ShipTable& s) { s[4].NewAlliance = true; }, true},
        {"two ships swapped", [](ShipTable& s) { std::swap(s[6], s[18]); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShipTable changed = base;
        c.change(changed);
        EXPECT_EQ(catalogueFingerprint(changed, DefaultShipCount) != fingerprint, c.differs);
    }
    // The table is the same but its last ship is no longer loaded, so the count alone has to
    // change the result.
    EXPECT_NE(catalogueFingerprint(base, DefaultShipCount - 1), fingerprint) << "the ship count";
}

// --- Round trips ---------------------------------------------------------------

struct Catalogue {
    // The count says how many records at the start of ships are loaded. It can be smaller than
    // what the table holds, as in the case of one ship.
    const char* what;
    ShipTable ships;
    std::uint8_t count;
};

std::vector<Catalogue> roundTripCatalogues() {
    ShipTable wide{};
    for (std::size_t k = 0; k < ShipTableSize; ++k) {
        // The cast comes before the subtraction, so small values go below 0 instead of wrapping
        // round as unsigned. Index 0 costs -3, index 1 costs 7 - 3 = 4 and index 27 costs 189 % 31
        // - 3 = 0. As 7 and 31 share no factor, the 30 costs all differ.
        wide[k].Cost = static_cast<std::int32_t>(k * 7 % 31) - 3; // some at 0 and below
        // One Star Control 3 ship, here the last record, is enough to give the whole catalogue 25
        // slots.
        wide[k].Game = k == 29 ? GameSc3 : GameP6014;
    }
    ShipTable extreme = wide;
    // The difference between these two costs does not fit in 32 bits, so ranges worked out from
    // the cheapest and dearest ship need wider arithmetic.
    extreme[0].Cost = std::numeric_limits<std::int32_t>::min();
    extreme[1].Cost = std::numeric_limits<std::int32_t>::max();
    ShipTable free{};
    free[0].Cost = 0;
    free[1].Cost = -4;
    // The case of one ship uses the full default table with a count of 1, so the 24 records behind
    // it must have no effect.
    return {
        {"the default catalogue", defaultShips(), DefaultShipCount},
        {"a Star Control 3 catalogue", sc3Ships(), Sc3ShipCount},
        {"30 ships, costs at 0 and below, 25 slots", wide, ShipTableSize},
        {"costs at both ends of their range", extreme, ShipTableSize},
        {"ships without a positive cost", free, 2},
        {"one ship", defaultShips(), 1},
        {"no ships", ShipTable{}, 0},
    };
}

// Some value from a small range or, now and then, from far beyond it.
std::int64_t someValue(Random& random, std::int64_t low, std::int64_t high) {
    // Two draws in eight give an extreme, divided by 1, 2 or 3 so that it is not the same limit
    // each time. The other six fall in low to high, both included: -20 to 800 draws from 821
    // values. low must not exceed high.
    switch (random.below(8)) {
    case 0:
        return std::numeric_limits<std::int64_t>::min() / (1 + static_cast<std::int64_t>(random.below(3)));
    case 1:
        return std::numeric_limits<std::int64_t>::max() / (1 + static_cast<std::int64_t>(random.below(3)));
    default:
        return low + static_cast<std::int64_t>(random.below(static_cast<std::uint64_t>(high - low + 1)));
    }
}

// The same for the rules' int fields.
int someInt(Random& random, int low, int high) {
    // Has the same odds as someValue, but the extremes are the exact limits of int.
    switch (random.below(8)) {
    case 0:
        return std::numeric_limits<int>::min();
    case 1:
        return std::numeric_limits<int>::max();
    default:
        return low + static_cast<int>(random.below(static_cast<std::uint64_t>(high - low + 1)));
    }
}

Team randomTeam(Random& random, int ships, int slotCount) {
    Team team{};
    // Without ships there is nothing to draw, and the cases below would ask for a random number
    // below 0.
    if (ships == 0)
        return team;
    // The + 1 makes a full team possible: with 14 slots the result runs from 0 to 14. Slots from
    // used onwards stay 0, which means empty.
    const auto used = static_cast<int>(random.below(static_cast<std::uint64_t>(slotCount) + 1));
    switch (random.below(3)) {
    case 0: { // a plain draw: different ships without a gap
        std::vector<std::uint8_t> left;
        for (int ship = 1; ship <= ships; ++ship)
            left.push_back(static_cast<std::uint8_t>(ship));
        // Each ship drawn is taken out of left, so the number of draws is held to the number of
        // ships. With 5 ships and 20 slots asked for it stops at 5, before left runs empty.
        for (int k = 0; k < std::min(used, ships); ++k) {
            const auto at = left.begin() + static_cast<std::ptrdiff_t>(random.below(left.size()));
            team[static_cast<std::size_t>(k)] = *at;
            left.erase(at);
        }
        break;
    }
    // Starts at ship 1, so no slot among the used ones is empty, while ships may repeat.
    case 1: // duplicates
        for (int k = 0; k < used; ++k)
            team[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(1 + random.below(static_cast<std::uint64_t>(ships)));
        break;
    // Here 0 can be drawn too and leaves a gap. Zeros at the end simply make the team shorter.
    default: // gaps
        for (int k = 0; k < used; ++k)
            team[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(random.below(static_cast<std::uint64_t>(ships) + 1));
        break;
    }
    return team;
}

BannedShips randomBans(Random& random) {
    BannedShips bans{};
    const std::uint64_t density = random.below(5); // none, few, ..., all
    // Each record is banned with a chance of density in 4: 0 bans none, 1 about a quarter, and 4
    // all of them, as the draw is below 4 each time.
    for (int k = 0; k < ShipTableSize; ++k)
        bans[static_cast<std::size_t>(k)] = random.below(4) < density; // records beyond the catalogue too
    return bans;
}

// The five low bits of ruleSet switch on handicap, cap, team size, margin and mirror, from the
// lowest up: 10 = 2 + 8 sets a cap and a margin and nothing else. The values reach outside the
// useful ranges on purpose, so settings must be compared after normalising.
Match randomMatch(Random& random, const Catalogue& catalogue, unsigned ruleSet) {
    const int slotCount = matchLastSlot(catalogue.ships, catalogue.count) + 1;
    Match match;
    match.teams[0] = randomTeam(random, catalogue.count, slotCount);
    // Copies team 1 about once in four, since two separate draws would seldom be equal and the
    // short form for "the same" would go almost untried.
    match.teams[1] = random.below(4) == 0 ? match.teams[0] : randomTeam(random, catalogue.count, slotCount);
    MatchSettings& s = match.settings;
    s.maxPoints = someValue(random, -20, 800);
    s.maxDupes = someValue(random, -2, 30);
    // Braces evaluate their values from left to right, unlike the arguments of a function call, so
    // a seed gives the same match with any compiler.
    s.goals = {random.below(2) == 1, random.below(2) == 1};
    if (ruleSet & 1u)
        s.rules.handicap =
            Handicap{random.below(2) == 0 ? Player::One : Player::Two, someValue(random, -300, 300)};
    if (ruleSet & 2u) {
        s.rules.cap = ShipCap{someInt(random, -10, 40), someInt(random, -2, 30)};
    }
    if (ruleSet & 4u)
        s.rules.maxShips = someInt(random, -2, 30);
    if (ruleSet & 8u)
        s.rules.margin = someValue(random, -5, 1000);
    s.rules.mirror = (ruleSet & 16u) != 0;
    s.bans[0] = randomBans(random);
    // About half the matches have equal bans, which are written once, and the others mostly need
    // both sets.
    s.bans[1] = random.below(2) == 0 ? s.bans[0] : randomBans(random);
    return match;
}

// One generator with a fixed seed runs through 7 catalogues, 32 rule sets and 150 rounds, 33,600
// matches in all. A catalogue added in the middle changes the matches of those after it.
TEST(MatchCodeRoundTrip, RandomMatchesWithEveryHouseRuleComeBack) {
    Random random(19);
    for (const Catalogue& catalogue : roundTripCatalogues()) {
        SCOPED_TRACE(catalogue.what);
        const std::size_t longest = longestMatchCode(catalogue.ships, catalogue.count);
        for (unsigned ruleSet = 0; ruleSet < 32; ++ruleSet) {
            SCOPED_TRACE(ruleSet);
            for (int round = 0; round < 150; ++round) {
                const Match match = randomMatch(random, catalogue, ruleSet);
                const std::string code = encodeMatchCode(match, catalogue.ships, catalogue.count);
                ASSERT_LE(withoutSeparators(code).size(), longest);
                const Result<Match> read = decodeMatchCode(code, catalogue.ships, catalogue.count);
                ASSERT_TRUE(read.ok()) << code << ": " << read.error().message;
                // The code stores normalised settings, so these are what must come back. The teams
                // are compared with the original because they are stored as drawn, gaps included.
                const MatchSettings normalised =
                    normaliseSettings(match.settings, catalogue.ships, catalogue.count);
                ASSERT_EQ(read.value().settings, normalised) << code;
                ASSERT_EQ(read.value().teams, match.teams) << code;
                // Normalising twice must change nothing more, or settings read from a code would
                // shift when used again.
                ASSERT_EQ(normaliseSettings(normalised, catalogue.ships, catalogue.count), normalised);
                // Writing what was read gives the same text, so a match passed on repeatedly keeps
                // its one code.
                ASSERT_EQ(encodeMatchCode(read.value(), catalogue.ships, catalogue.count), code);
            }
        }
    }
}

// --- Settings as a code stores them --------------------------------------------

// Settings written as the changes from the window's defaults.
struct Settings : MatchSettings {
    Settings& points(std::int64_t value) {
        maxPoints = value;
        return *this;
    }
    Settings& dupes(std::int64_t value) {
        maxDupes = value;
        return *this;
    }
    Settings& handicap(Player player, std::int64_t points) {
        rules.handicap = Handicap{player, points};
        return *this;
    }
    Settings& cap(std::int32_t cost, int count) {
        rules.cap = ShipCap{cost, count};
        return *this;
    }
    Settings& size(int ships) {
        rules.maxShips = ships;
        return *this;
    }
    Settings& margin(std::int64_t points) {
        rules.margin = points;
        return *this;
    }
    Settings& player2Bans(const BannedShips& banned) {
        bans[1] = banned;
        return *this;
    }
};

TEST(MatchCodeSettings, NormalisedToTheRangeThatDrawsDifferently) {
    // The limits come from this catalogue: 14 slots and ships costing 5 to 30. The largest useful
    // budget is thus 14 * 30 = 420, and a cap's cost runs from 5, which counts every ship, to 31,
    // which counts none.
    const ShipTable ships = defaultShips();
    struct Case {
        const char* what;
        MatchSettings given;
        MatchSettings stored;
    };
    // A handicap is stored as the gap between the two budgets after each is held to 0 to 420. 200
    // + 500 is held to 420, which leaves 220. For 1000 with -700, player 1 gets 420 and player 2
    // gets 300, which leaves -120. For 1000 with -100 both end at 420, so the handicap disappears.
    const Case cases[] = {
        {"the window's defaults", Settings(), Settings()},
        {"a budget below 0 draws nothing, as 0", Settings().points(-40), Settings().points(0)},
        {"a full team of 30-point ships costs 420", Settings().points(421), Settings().points(420)},
        {"the field's largest value", Settings().points(10'000'000'000'000'000), Settings().points(420)},
        {"duplicates: at most every slot", Settings().dupes(15), Settings().dupes(14)},
        {"duplicates below 0", Settings().dupes(-1), Settings().dupes(0)},
        {"a handicap below 0 points of budget", Settings().handicap(Player::Two, -250),
         Settings().handicap(Player::Two, -200)},
        {"a handicap of 0 points", Settings().handicap(Player::One, 0), Settings()},
        {"a handicap beyond a full team", Settings().points(1000).handicap(Player::One, -100),
         Settings().points(420)},
        {"a handicap up to a full team", Settings().handicap(Player::One, 500),
         Settings().handicap(Player::One, 220)},
        {"a handicap's own budget within a full team", Settings().points(1000).handicap(Player::Two, -700),
         Settings().points(420).handicap(Player::Two, -120)},
        {"a cap below the cheapest ship counts every ship", Settings().cap(2, 3), Settings().cap(5, 3)},
        {"a cap above the dearest ship counts none", Settings().cap(99, 0), Settings().cap(31, 0)},
        {"a cap's count beyond the slots", Settings().cap(30, 20), Settings().cap(30, 14)},
        {"a cap's count below 0", Settings().cap(30, -1), Settings().cap(30, 0)},
        {"a team size of every slot is no limit", Settings().size(14), Settings()},
        {"a team size below 0", Settings().size(-3), Settings().size(0)},
        {"a margin below 0", Settings().margin(-5), Settings().margin(0)},
        {"a margin beyond any two totals", Settings().margin(1000), Settings().margin(420)},
        {"bans beyond the catalogue", Settings().player2Bans(bansOf({19, 26, 30})),
         Settings().player2Bans(bansOf({19}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(normaliseSettings(c.given, ships, DefaultShipCount), c.stored);
    }
}

TEST(MatchCodeSettings, FromTheWindowsFields) {
    HouseRules rules;
    rules.handicap = Handicap{Player::Two, -10};
    const std::array<BannedShips, 2> bans{bansOf({19}), bansOf({})};
    const MatchSettings settings = matchSettings(200.9, 2.5, DrawGoals{true, false}, rules, bans);
    EXPECT_EQ(settings.maxPoints, 200);
    EXPECT_EQ(settings.maxDupes, 2);
    EXPECT_TRUE(settings.goals.exact);
    EXPECT_FALSE(settings.goals.equal);
    EXPECT_EQ(settings.rules, rules);
    EXPECT_EQ(settings.bans, bans);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments. Player 2's budget is 200 - 10 = 190.
    EXPECT_EQ(settings.budgets(), (std::array<std::int64_t, 2>{200, 190}));
    // The fields' budget reaches 1e16; a NaN never comes from them.
    EXPECT_EQ(matchSettings(1e16, 1, {}, {}, {}).maxPoints, 10'000'000'000'000'000);
    // C++ leaves the conversion of a NaN to an integer undefined, so it has to be caught before
    // the cast and give 0. The infinite duplicate limit goes through the same call, but its result
    // is not compared.
    EXPECT_EQ(matchSettings(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            {}, {}, {})
                  .maxPoints,
              0);
    // Fractions are rounded down and not towards 0: -0.5 becomes -1, while 200.9 above becomes
    // 200.
    EXPECT_EQ(matchSettings(-0.5, -1, {}, {}, {}).maxPoints, -1);
}

// A handicap moves the budget of the player it names and leaves the other alone. The sum is held
// at 0 from below, as with 200 - 300, and at the largest 64-bit value from above, where plain
// addition would overflow.
TEST(MatchCodeSettings, EachPlayersBudgetAsTheDrawTakesIt) {
    MatchSettings settings;
    settings.maxPoints = 200;
    EXPECT_EQ(settings.budgets(), (std::array<std::int64_t, 2>{200, 200}));
    settings.rules.handicap = Handicap{Player::One, -15};
    EXPECT_EQ(settings.budgets(), (std::array<std::int64_t, 2>{185, 200}));
    settings.rules.handicap = Handicap{Player::Two, -300};
    EXPECT_EQ(settings.budgets(), (std::array<std::int64_t, 2>{200, 0}));
    settings.rules.handicap = Handicap{Player::Two, std::numeric_limits<std::int64_t>::max()};
    EXPECT_EQ(settings.budgets()[1], std::numeric_limits<std::int64_t>::max());
}

TEST(MatchCodeSettings, TheLayoutFollowsTheCatalogue) {
    // The result is the index of the last slot, not the number of slots: 13 means 14 slots and 24
    // means 25.
    EXPECT_EQ(matchLastSlot(defaultShips(), DefaultShipCount), 13);
    EXPECT_EQ(matchLastSlot(sc3Ships(), Sc3ShipCount), 24);
    EXPECT_EQ(matchLastSlot(sc3Ships(), 0), 13) << "only loaded ships count";
    ShipTable lateSc3 = defaultShips();
    lateSc3[29].Game = GameSc3;
    // The Star Control 3 ship sits at index 29, so it counts when all 30 records are loaded but
    // not when 25 are.
    EXPECT_EQ(matchLastSlot(lateSc3, DefaultShipCount), 13);
    EXPECT_EQ(matchLastSlot(lateSc3, ShipTableSize), 24);
}

// --- Wrong codes ---------------------------------------------------------------

TEST(MatchCodeErrors, EachWrongCodeGivesItsSentence) {
    const ShipTable ships = defaultShips();
    const std::string good = goldenCodes()[0].code;
    const std::string goodSymbols = withoutSeparators(good);

    // This table differs from the default one in both count and facts, and the expected message
    // names the count, so the count has to be reported first.
    ShipTable thirty{};
    for (Ship& ship : thirty) {
        ship.Cost = 10;
        ship.Game = GameP6014;
    }
    ShipTable dearerTorch = defaultShips();
    // Ship numbers start at 1 and records at 0. The count stays at 25, so the fingerprint alone
    // has to reveal this change.
    dearerTorch[ThraddashTorch - 1].Cost = 12;
    ShipTable one = defaultShips();
    Match empty;

    std::string mistyped = goodSymbols;
    // Picks a symbol sure to differ from the one there. Index 12 lies behind the eight symbols of
    // the header, so neither prefix, format nor catalogue is touched.
    mistyped[12] = mistyped[12] == 'A' ? 'B' : 'A';
    // Cuts off the two old check symbols; codeFromSymbols then adds a check that fits the changed
    // format symbol at index 2. Otherwise the code would be refused as mistyped before its format
    // mattered.
    std::string newer = goodSymbols.substr(0, goodSymbols.size() - 2);
    newer[2] = '2';
    // The header of the default catalogue and numbers that no match gives.
    const std::string header = goodSymbols.substr(0, 8);

    // Messages are compared word for word, so a new wording has to be changed here too. Positions
    // in them count characters from 1 and include dashes: the U placed at index 6 is reported at
    // position 7.
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"more text than a code", std::string(matchcode::MaxTextBytes + 1, ' '), "The code is too long."},
        {"a letter outside the alphabet", good.substr(0, 6) + "U" + good.substr(7),
         "The code has \"U\" at position 7, which no code holds."},
        {"nothing", "", "The code is empty."},
        {"separators only", " -\t", "The code is empty."},
        {"another prefix", "XK1S-0000-0000", "A match code begins with \"VK\"."},
        {"another prefix's second letter", "V1", "A match code begins with \"VK\"."},
        {"the prefix alone", "VK", "The code is too short."},
        {"the start of a code", good.substr(0, 12), "The code is too short."},
        {"more symbols than any code", "VK" + std::string(longestMatchCodeOfAnyCatalogue() - 1, '0'),
         "The code is too long."},
        {"a wrong symbol", mistyped, "The code is mistyped: its check does not match."},
        {"a symbol missing", goodSymbols.substr(0, 20) + goodSymbols.substr(21),
         "The code is mistyped: its check does not match."},
        {"a symbol too many", goodSymbols.substr(0, 20) + "7" + goodSymbols.substr(20),
         "The code is mistyped: its check does not match."},
        {"format 2", codeFromSymbols(newer), "The code was made by a newer Velkoran."},
        {"a catalogue of 30 ships", encodeMatchCode(empty, thirty, ShipTableSize),
         "The code was drawn from a catalogue of 30 ships; this one has 25."},
        {"a catalogue of one ship", encodeMatchCode(empty, one, 1),
         "The code was drawn from a catalogue of 1 ship; this one has 25."},
        {"a catalogue whose costs differ", encodeMatchCode(empty, dearerTorch, DefaultShipCount),
         "The code was drawn from another catalogue of 25 ships: their costs, games or factions differ from "
         "this one's."},
        {"a number that leaves digits over", codeFromSymbols(header + std::string(45, 'Z')),
         "The code is mistyped: it does not hold a match."},
        {"a 0 in front of the number",
         codeFromSymbols(header + "0" + goodSymbols.substr(8, goodSymbols.size() - 10)),
         "The code is mistyped: it does not hold a match."},
        // Team 1 empty (digit 0 of radix 15), team 2 "the same" (15 of 16).
        {"team 2 the same as an empty team 1", codeFromSymbols(header + spelledNumber(15 * 15)),
         "The code is mistyped: it does not hold a match."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<Match> read = decodeMatchCode(c.text, ships, DefaultShipCount);
        // Stops before error() is used, since there is no error to read when the code was
        // accepted.
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_EQ(read.error().message, c.message) << c.text;
    }
}

TEST(MatchCodeErrors, NonCanonicalFormsOfAMatchAreRefused) {
    // Each match has one code: a team of different ships without a gap is
    // only ever written by rank, and player 2's bans are only written when
    // they differ. The other spellings pass the check but hold no match.
    const ShipTable ships = sc3Ships();
    // Encoding an empty match is a simple way to get this catalogue's header, which the hand-made
    // numbers below need in order to get past the catalogue check.
    const std::string header = withoutSeparators(encodeMatchCode(Match{}, ships, Sc3ShipCount)).substr(0, 8);
    // Team 1 uses one slot (radix 26), written "by slot" (mode 1 of radix
    // 2) as ship 1 (radix 5, digit 0): the rank form must be used instead.
    const std::uint64_t bySlot = 1 + 26 * 1;
    const Result<Match> read =
        decodeMatchCode(codeFromSymbols(header + spelledNumber(bySlot)), ships, Sc3ShipCount);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, "The code is mistyped: it does not hold a match.");
    // The same team by rank is a match.
    const std::uint64_t byRank = 1;
    const Result<Match> rank =
        decodeMatchCode(codeFromSymbols(header + spelledNumber(byRank)), ships, Sc3ShipCount);
    ASSERT_TRUE(rank.ok()) << rank.error().message;
    EXPECT_EQ(rank.value().teams[0], teamOf({1}));

    // Player 2's bans said to differ, and then the same as player 1's.
    const std::string defaultHeader = withoutSeparators(goldenCodes()[1].code).substr(0, 8);
    // Both teams empty, 0 points, no duplicates, no bans, no goals, no cap:
    // radices 15, 16, 421, 15, 26, 4 and 406 below the flag.
    const std::uint64_t belowFlag = std::uint64_t{15} * 16 * 421 * 15 * 26 * 4 * 406;
    const Result<Match> sameBans = decodeMatchCode(codeFromSymbols(defaultHeader + spelledNumber(belowFlag)),
                                                   defaultShips(), DefaultShipCount);
    ASSERT_FALSE(sameBans.ok());
    EXPECT_EQ(sameBans.error().message, "The code is mistyped: it does not hold a match.");
    // With one ban for player 2 (digit 1 of radix 26, rank 0) they differ.
    const Result<Match> otherBans = decodeMatchCode(
        codeFromSymbols(defaultHeader + spelledNumber(belowFlag * 3)), defaultShips(), DefaultShipCount);
    // 3 = 1 + 2 * 1: the flag has radix 2 and stays 1, and the next digit, the number of ships
    // player 2 bans, becomes 1.
    ASSERT_TRUE(otherBans.ok()) << otherBans.error().message;
    EXPECT_EQ(otherBans.value().settings.bans, (std::array<BannedShips, 2>{BannedShips{}, bansOf({1})}));
}

// --- Length --------------------------------------------------------------------

std::size_t symbolCount(const std::string& code) {
    return withoutSeparators(code).size();
}

TEST(MatchCodeLength, ArenaDrawsOnTheDefaultCatalogueTakeAtMost44) {
    const ShipTable ships = defaultShips();
    Pool pool{};
    // Ship numbers are one above their index in the pool, so k + 1 is compared with the banned
    // ship.
    for (int k = 0; k < DefaultShipCount; ++k)
        pool[static_cast<std::size_t>(k)] = k + 1 != ThraddashTorch;
    std::size_t longest = 0;
    // Starts above any length expected here, so the first code replaces it.
    std::size_t shortest = 1000;
    for (std::uint64_t seed = 1; seed <= 20000; ++seed) {
        // A new generator for each seed lets a single draw be repeated without those before it.
        Random random(seed);
        Match match;
        match.settings = arenaSettings();
        // Both teams draw in turn from one generator. 13 is the index of the last slot, and the
        // points and limit repeat those of arenaSettings.
        for (Team& team : match.teams)
            team = GenerateTeam(pool, ships, DefaultShipCount, 13, 200, 1, random).team;
        const std::string code = encodeMatchCode(match, ships, DefaultShipCount);
        longest = std::max(longest, symbolCount(code));
        shortest = std::min(shortest, symbolCount(code));
        // Reads back one code in 500, which makes 40 of the 20,000.
        if (seed % 500 == 0) {
            const Result<Match> read = decodeMatchCode(code, ships, DefaultShipCount);
            ASSERT_TRUE(read.ok()) << read.error().message;
            ASSERT_EQ(read.value(), match);
        }
    }
    // The longest an arena draw can give: both teams of 14 different ships
    // at the highest ranks (team 2 cannot be team 1, which is shorter).
    Match widest;
    widest.settings = arenaSettings();
    // The teams differ in their last ship alone, 12 against 11, which is enough to have team 2
    // written out in full.
    widest.teams = {teamOf({25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12}),
                    teamOf({25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 11})};
    const std::size_t bound = symbolCount(encodeMatchCode(widest, ships, DefaultShipCount));
    RecordProperty("arena_draws_longest", static_cast<int>(longest));
    RecordProperty("arena_draws_shortest", static_cast<int>(shortest));
    RecordProperty("arena_bound", static_cast<int>(bound));
    std::cout << "Arena codes over 20000 draws: " << shortest << " to " << longest
              << " symbols; the longest any arena draw can give: " << bound << "\n";
    // The draws test the bound, and the bound tests the promise of 44: a longer draw would show
    // that the constructed match is not the widest after all.
    EXPECT_LE(longest, bound);
    EXPECT_LE(bound, 44u);
}

// Compares the computed bound with a match built to come near it, so the bound is shown to be
// neither too low nor needlessly high. Player bans of 13 and 12 ships are used because no other
// size out of 25 has more possible sets, 5,200,300 for each of the two.
TEST(MatchCodeLength, AnyDrawOnTheDefaultCatalogueTakesAtMost64) {
    const ShipTable ships = defaultShips();
    // Team 2 below begins with ship 24 and not 25, because equal teams would shrink to the short
    // form.
    Match worst;
    // Full teams with duplicates, by slot, each slot near its largest digit.
    worst.teams = {teamOf({25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25}),
                   teamOf({24, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25})};
    MatchSettings& s = worst.settings;
    s.maxPoints = 420;
    s.maxDupes = 14;
    s.goals = {true, true};
    s.rules.cap = ShipCap{31, 14};
    // The budget is already at its limit of 420, so a handicap above 0 would be normalised away;
    // it has to be negative to be written.
    s.rules.handicap = Handicap{Player::Two, -1};
    // 13 is the largest team size that is stored, since 14 equals the number of slots and counts
    // as no limit.
    s.rules.maxShips = 13;
    s.rules.mirror = true;
    s.rules.margin = 420;
    // The largest sets: 13 and 12 ships of the highest numbers.
    s.bans = {bansOf({13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}),
              bansOf({14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})};
    // If normalising cut any of these values, the code would be built from smaller ones and no
    // longer be the worst case.
    ASSERT_EQ(normaliseSettings(s, ships, DefaultShipCount), s) << "every value within its range";
    const std::string code = encodeMatchCode(worst, ships, DefaultShipCount);
    const std::size_t bound = longestMatchCode(ships, DefaultShipCount);
    RecordProperty("worst_case", static_cast<int>(symbolCount(code)));
    RecordProperty("bound", static_cast<int>(bound));
    std::cout << "The longest code on the default catalogue: " << symbolCount(code) << " symbols (" << code
              << "); no code can exceed " << bound << "\n";
    EXPECT_LE(symbolCount(code), bound);
    // Allows the bound one symbol of slack. A larger gap means that the bound has grown too loose
    // or that the match above no longer reaches the extremes.
    EXPECT_GE(symbolCount(code) + 1, bound)
        << "the constructed case is the longest, or within a symbol of it";
    EXPECT_LE(bound, 64u);
}

TEST(MatchCodeLength, TheLongestCodeOfAnyCatalogueFitsTheTextLimit) {
    const std::size_t longest = longestMatchCodeOfAnyCatalogue();
    for (const Catalogue& catalogue : roundTripCatalogues()) {
        SCOPED_TRACE(catalogue.what);
        EXPECT_LE(longestMatchCode(catalogue.ships, catalogue.count), longest);
    }
    // One dash follows each full group except at the end, hence the - 1: 14 symbols in groups of 4
    // take 13 / 4 = 3 dashes, and 16 symbols also take 3 and not 4.
    const std::size_t withSeparators = longest + (longest - 1) / matchcode::GroupSize;
    std::cout << "The longest code of any catalogue: " << longest << " symbols, " << withSeparators
              << " characters\n";
    EXPECT_LE(withSeparators, matchcode::MaxTextBytes / 2) << "room for spaces and line breaks of a paste";
}

} // namespace
} // namespace velkoran

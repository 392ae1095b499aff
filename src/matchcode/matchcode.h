#pragma once

// The match code: one line of text that holds a drawn match, both teams
// slot by slot and the settings they were drawn with, so that two players
// at two machines get the same teams without sending files. It holds the
// teams, not the seed, so a later version that draws differently reads
// today's codes alike, and a re-rolled slot is in the code like any other.
//
// What the window and the tool do with it:
//   - after a draw, a re-roll or an entered code, build the Match from the
//     teams on screen and the settings of their draw (matchSettings, then a
//     Match), and show encodeMatchCode's text;
//   - to enter a code, call decodeMatchCode with the loaded catalogue on
//     every change of the field: its Error is the sentence to show, and a
//     Match means the code is whole. Applying it sets "Max points" to
//     settings.maxPoints, "Max duplicate ships" to settings.maxDupes, the
//     goals, the house rules (the handicap included) and the bans, and puts
//     both teams in place. Nothing in this module changes any state.
//
// The text, format 1: the prefix "VK", the format version "1", the number
// of ships of the catalogue as one symbol, 20 bits of the catalogue's
// fingerprint as four symbols, the match as one whole number written in
// base 32 (see mixedradix.h), and two check symbols (codetext.h). Symbols
// are Crockford's base 32, written in upper case in groups of four joined
// by "-"; input is read in either case with I and L as 1 and O as 0, and
// separators, spaces and line breaks are ignored. The prefix, the version's
// place and the check stay the same in every later format, so that this
// version can tell a newer code from a mistyped one.
//
// The match's number holds, lowest digit first (the rules that are usually
// off come last, where a digit of 0 costs nothing):
//   1. team 1 and 2. team 2: how many slots the team uses up to its last
//      ship; then, when its ships are all different and without a gap, each
//      ship's rank among the ships not yet in the team, else each slot's
//      ship number (0 for an empty slot). Team 2 may instead say "the same
//      as team 1", as mirror teams are;
//   3. "Max points"; 4. "Max duplicate ships"; 5. player 1's bans, as their
//      number and their rank among all sets of that many ships, which never
//      takes more room than a list of them or a flag for every ship;
//   6. the two goals; 7. the cap on costly ships; 8. whether player 2's bans
//      are the same, and if not, the set; 9. the handicap: which player
//      holds it and that player's budget; 10. the team size; 11. mirror
//      teams; 12. the margin.
// Every digit's radix is the number of values it can take for the catalogue
// in hand, so a code cannot name a ship beyond the catalogue or fill a slot
// beyond its layout; a code for another catalogue is refused by its ship
// count or its fingerprint before its teams are read.
//
// Length, separators left out: an arena draw on the default catalogue takes
// at most 40 symbols, any draw on it at most 59 (the tests measure both).

#include "common/result.h"
#include "common/ship.h"
#include "common/team.h"
#include "generator/goals.h"
#include "generator/houserules.h"
#include "pools/poolfilter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkoran {

// The settings a match was drawn with, as whole numbers.
struct MatchSettings {
    std::int64_t maxPoints = 200; // "Max points": the budget of both players
    std::int64_t maxDupes = 1;    // "Max duplicate ships"
    DrawGoals goals{};
    HouseRules rules{}; // the handicap too: it moves one player's budget
    std::array<BannedShips, 2> bans{};

    // Each player's budget: maxPoints, and under a handicap that player's
    // maxPoints plus the handicap's points, at least 0 (as playerBudgets).
    std::array<std::int64_t, 2> budgets() const;

    bool operator==(const MatchSettings& other) const;
};

// A drawn match: both teams as they stand (player 1's is teams[0]) and the
// settings they were drawn with.
struct Match {
    std::array<Team, 2> teams{};
    MatchSettings settings;

    bool operator==(const Match&) const = default;
};

// The settings from the window's fields or the tool's options: the whole
// part of "Max points" and of "Max duplicate ships" (a NaN, which the fields
// never give, counts as 0, which draws alike: nothing). A budget whose
// fraction this drops draws alike whenever no ship of the catalogue costs 0
// or less, which holds for every game's catalogue; a limit's fraction never
// counts.
MatchSettings matchSettings(double maxPoints, double maxDupes, DrawGoals goals, const HouseRules& rules,
                            const std::array<BannedShips, 2>& bans);

// The settings as a code stores them for this catalogue. Each is kept
// within the range in which every value draws differently, and a value
// beyond it becomes the range's end, which draws alike:
//   - each budget lies from 0 to what a full team of the dearest ship
//     costs (the layout's slots times the highest cost; at least 1, since a
//     budget of 0 draws nothing at all): a larger budget affords any team;
//   - "Max duplicate ships" lies from 0 to the layout's slots;
//   - the handicap follows the two budgets: it is set, with that player's
//     budget minus the other's as its points, only when they still differ;
//   - the cap's count lies from 0 to the slots, its cost from the cheapest
//     ship's cost (below it every ship counts) to one above the dearest
//     (where none does);
//   - a team size of the slots or more is no limit, one below 0 is 0;
//   - the margin lies from 0 to the widest gap two totals can have (the
//     slots times the difference of the highest cost and the lowest, with 0
//     counted in both);
//   - bans beyond the catalogue are dropped.
MatchSettings normaliseSettings(const MatchSettings& settings, const ShipTable& ships,
                                std::uint8_t shipCount);

// The last slot of the catalogue's layout: 24 when one of its ships is a
// Star Control 3 ship, else 13 (the program's layout rule).
std::uint8_t matchLastSlot(const ShipTable& ships, std::uint8_t shipCount);

// What decides the teams and the team files of a catalogue: the number of
// ships and each ship's cost, game code and four faction flags, in order.
// Names and pictures are left out, so a catalogue and its translation give
// the same fingerprint. Fixed for format 1: FNV-1a over the ship count (one
// byte), then per ship its cost (four bytes, little-endian), its game
// code's length (four bytes, little-endian) and bytes, and its faction flags
// (one byte: 1 Alliance, 2 Hierarchy, 4 Neutral, 8 New Alliance), finished
// by MurmurHash3's 32-bit mix. A code keeps its highest 20 bits.
std::uint32_t catalogueFingerprint(const ShipTable& ships, std::uint8_t shipCount);

// The code of a match for this catalogue, in upper case and groups. The
// settings are stored normalised (normaliseSettings). The teams must hold
// ship numbers of the catalogue in the layout's slots, as every team the
// program draws does; anything else is a programmer's mistake (asserted),
// which a release build writes as an empty slot.
std::string encodeMatchCode(const Match& match, const ShipTable& ships, std::uint8_t shipCount);

// Reads a code for this catalogue. The match it gives has normalised
// settings and empty slots beyond the layout; encoding it again gives the
// code in its canonical form. A code that cannot be read gives one
// sentence, the first of these that applies:
//   - "The code is too long." (more text than matchcode::MaxTextBytes);
//   - a character that is neither a symbol nor a separator:
//     'The code has "U" at position 7, which no code holds.' (positions
//     count characters from 1, separators included; a control character
//     or a byte that is no UTF-8 is "an unprintable character");
//   - "The code is empty.";
//   - 'A match code begins with "VK".';
//   - "The code is too short." / "The code is too long." (fewer symbols
//     than the shortest code, more than the longest of any catalogue);
//   - "The code is mistyped: its check does not match.";
//   - "The code was made by a newer Velkoran.";
//   - "The code was drawn from a catalogue of 30 ships; this one has 25.";
//   - "The code was drawn from another catalogue of 25 ships: their costs,
//     games or factions differ from this one's.";
//   - "The code is mistyped: it does not hold a match." (a number that no
//     match gives, which the check lets through about once in a thousand
//     codes with several wrong symbols).
// While a code is being typed it is "too short" up to 10 symbols and
// "mistyped" after that until it is whole; the window may want to word
// the second case for a code that is still growing.
Result<Match> decodeMatchCode(std::string_view text, const ShipTable& ships, std::uint8_t shipCount);

// The most symbols a code for this catalogue can have, separators left
// out, and the most that any catalogue's code can have.
std::size_t longestMatchCode(const ShipTable& ships, std::uint8_t shipCount);
std::size_t longestMatchCodeOfAnyCatalogue();

} // namespace velkoran

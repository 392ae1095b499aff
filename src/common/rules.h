#pragma once

// The numbers of the rules that the window and the command-line tool share,
// each written once: the defaults and limits of the budget and the duplicate
// limit, the arena's rule with the sentence that says when its ban cannot
// apply, the numbers of the other built-in rule presets, and the length of
// a team name. The window's fields and the tool's
// options both take them from here, so the two programs cannot drift apart.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkoran {

// "Max points": 200 unless the user changes it. A budget below 0 counts as 0
// and one above 1e16 as 1e16, the limits of the window's field.
inline constexpr double DefaultBudget = 200;
inline constexpr double LowestBudget = 0;
inline constexpr double HighestBudget = 1e16;

// "Max duplicate ships": 1 unless the user changes it.
inline constexpr double DefaultMaxDupes = 1;

// The arena's standard rule: 200 points, no duplicate ships, and The
// Ur-Quan Masters' Thraddash Torch (ship number 19) banned for both players.
// The ban needs a catalogue that lists The Ur-Quan Masters' ships in their
// order: no Star Control 3 ship and at least 19 ships.
inline constexpr double ArenaBudget = 200;
inline constexpr double ArenaMaxDupes = 1;
inline constexpr int ArenaBannedShipNumber = 19;

// The built-in rule presets besides the arena (generator/presets.h): "Two
// of each" allows each ship twice; "No 30-point ships" and "One 30-point
// ship" cap the ships of this cost or more at none and at one.
inline constexpr double TwoOfEachMaxDupes = 2;
inline constexpr std::int32_t ThirtyPointCost = 30;

// What the window and the tool say when the arena's ban cannot apply; the
// budget and the duplicate limit apply all the same.
inline constexpr std::string_view ArenaBanRefused =
    "The Thraddash Torch is not banned: the arena's ban needs The Ur-Quan Masters' ships in their order, at "
    "least 19 ships and none from Star Control 3.";

// A team name has at most 55 characters: the window's name fields take no
// more, and the tool cuts a longer name there. (The team file's name field
// is 55 bytes, which the team file writer keeps apart.)
inline constexpr std::size_t TeamNameCharacters = 55;

} // namespace velkoran

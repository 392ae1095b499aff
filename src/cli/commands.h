#pragma once

#include "cli/options.h"

#include <istream>
#include <ostream>

namespace velkoran::cli {

// Exit codes of the tool.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1; // a failed load, a refused or failed save, no ship for a slot
inline constexpr int ExitUsage = 2;   // also a ship or slot that the loaded catalogue does not have

// velkoran-cli check: loads a catalogue with all its pictures, as the window
// would, and lists its ships. On failure, `err` receives the program's name
// and the error box's text.
int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

// velkoran-cli draw: loads a catalogue, computes both pools with their bans,
// draws both teams towards the goals and, with --save, writes them as "Save
// both teams" would. A missed goal is said on `err` and is no failure.
int runDraw(const DrawOptions& options, std::ostream& out, std::ostream& err);

// velkoran-cli reroll: loads a catalogue, computes the player's pool with its
// bans, and draws a new ship for one slot of the given team.
int runReroll(const RerollOptions& options, std::ostream& out, std::ostream& err);

// velkoran-cli match: loads a catalogue, reads a match code for it (from
// `in` for the code "-") and prints its teams and rules as draw prints a
// draw; with --save, writes both teams (or, with --only, one) as "Save both
// teams" (or "Save Team N") would. A code that cannot be read writes
// nothing and exits with 1.
int runMatch(const MatchOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace velkoran::cli

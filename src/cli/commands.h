#pragma once

#include "cli/options.h"

#include <ostream>

namespace velkoran::cli {

// Exit codes of the tool.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1; // a failed load, a refused or failed save
inline constexpr int ExitUsage = 2;

// velkoran-cli check: loads a catalogue with all its pictures, as the window
// would, and lists its ships. On failure, `err` receives exactly the error
// box's text.
int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

// velkoran-cli draw: loads a catalogue, computes both pools, draws both
// teams and, with --save, writes them as "Save both teams" would.
int runDraw(const DrawOptions& options, std::ostream& out, std::ostream& err);

} // namespace velkoran::cli

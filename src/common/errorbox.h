#pragma once

#include "common/result.h"

#include <string>
#include <string_view>

namespace velkoran {

// The error box shows a failure's message with a period added when the
// message's last character sorts after "." (so a message ending in ")" or
// "." gets none). The window's error box and the command-line tool's stderr
// both go through these functions.
std::string errorBoxText(std::string_view message);

// The whole text of the error box for a failure: its message with the box's
// period, then, on a line of its own, the file and line it was found at
// ("Line 5 of "/home/ann/ships.csv"."), when it names one, then its detail
// lines as they stand. The period rule touches the first line only.
std::string errorBoxText(const Error& error);

// The same failure as the command-line tool prints it, the way compilers
// name a place: "FILE:LINE: " before the message's line when the failure
// names a line of a file, then the detail lines. Without a line it is
// errorBoxText's text.
std::string errorLinesWithPlace(const Error& error);

} // namespace velkoran

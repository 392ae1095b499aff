#pragma once

#include <string>
#include <string_view>

namespace velkoran {

// The error box shows a failure's message with a period added when the
// message's last character sorts after "." (so a message ending in ")" or
// "." gets none). The window's error box and the command-line tool's stderr
// both go through this one function.
std::string errorBoxText(std::string_view message);

} // namespace velkoran

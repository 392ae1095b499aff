#pragma once

#include <string>
#include <string_view>

namespace velkoran::cli {

// Text for the terminal: a name from a catalogue, a team's name, a path or
// an argument, as the screen shows it (utf8::displayText, so always valid
// UTF-8), with every control character (C0, DEL and C1) escaped as the
// JSON escapes it ("\t", "\u001b", "\u009b"): no byte from outside moves the
// cursor, clears the screen or recolours it.
std::string terminalText(std::string_view bytes);

// The same for text of several lines, such as the lines of an error box:
// its line breaks stay, and every other control character is escaped.
std::string terminalLines(std::string_view bytes);

} // namespace velkoran::cli

#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace velkoran::cli {

// The most text that readCodeText keeps: far more than any code with its
// label, which the code's reader refuses long before.
inline constexpr std::size_t MaxCodeInput = 4096;

// A match code given as "-", read from standard input as a user pastes or
// pipes it: its words (text between blanks and line breaks) joined by single
// spaces, as the words of a code on the command line are. Reading stops past
// MaxCodeInput bytes of text, so an endless input ends too; the text is then
// one byte longer than that, which the code's reader refuses as too long.
std::string readCodeText(std::istream& in);

} // namespace velkoran::cli

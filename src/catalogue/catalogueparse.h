#pragma once

// The pieces of the catalogue text format, each small enough to test on its
// own: where the text ends, how it breaks into lines, how a ship line breaks
// into fields, how the cost column becomes a number and which extension a
// picture name has. None of them touches a file.

#include "common/result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// The catalogue text ends at the first NUL byte, or at the end of the file
// when there is none; bytes after a NUL are ignored.
std::string_view textBeforeNul(std::string_view bytes);

// Number of lines that splitLines would return. Counting first lets the
// loader refuse an oversized file without building a list of millions of
// empty lines.
std::size_t countLines(std::string_view text);

// A line ends at CR LF, at a lone CR or at a lone LF (so LF CR is two breaks
// with an empty line between them). A break at the very end of the text adds
// no further line, and an empty text has no line at all.
std::vector<std::string_view> splitLines(std::string_view text);

// Cuts a ship line into fields at semicolons. Spaces before a field are
// skipped; a double quote or an apostrophe opens a stretch, kept in the
// field, that runs to the next copy of the same character or to the end of
// the line, inside which a semicolon is text. Empty fields are dropped, and
// spaces at the end of a field remain. Splitting stops once maxFields fields
// are kept, so a line of millions of columns costs no more memory than the
// columns a reader uses.
std::vector<std::string> splitFields(std::string_view line,
                                     std::size_t maxFields = static_cast<std::size_t>(-1));

// Converts the cost column: optional leading spaces, one optional sign, then
// decimal digits or a hexadecimal prefix ("$", "x", "X", "0x", "0X") with at
// least one hex digit, and nothing after. Decimal values must fit the signed
// 32-bit range; hexadecimal ones may have at most 8 significant digits and
// spell a 32-bit pattern ("$FFFFFFFF" is -1) that a "-" negates.
// Fails with "'<text>' is not a valid integer value".
Result<std::int32_t> parseCost(std::string_view text);

// The extension of a picture name: the text after its last ".", or empty when
// there is no "." or a "\", "/" or ":" follows the last one. Returned as
// written; the caller lower-cases it for the lookup.
std::string_view pictureExtension(std::string_view name);

} // namespace velkoran

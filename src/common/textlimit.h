#pragma once

// Limits on the characters of a text that a player types: a team's name, a
// preset's name. Characters are Unicode code points, as the command-line
// tool counts them, so that a limit never splits one (an emoji takes two
// UTF-16 units in the window's fields, but is one character here).

#include <cstddef>
#include <string>
#include <string_view>

namespace velkoran {

// A field's text after an edit, and where its cursor stands, in characters.
struct LimitedEdit {
    std::u32string text;
    std::size_t cursor = 0;
};

// What a field that takes at most `limit` characters keeps of an edit that
// turned `before` into `after`, with the cursor at `cursor` in `after`
// (where typing or a paste leaves it, after what was put in). As a
// length-limited field does it: the text put in is cut to the room left,
// and what stood before and after it stays; a text past the limit in any
// other way keeps its first `limit` characters.
LimitedEdit limitEdit(std::u32string_view before, std::u32string_view after, std::size_t cursor,
                      std::size_t limit);

// UTF-8 text as it is shown where it may hold at most `limit` characters:
// as it stands when it fits, else its first `limit` - 1 characters and
// "…". A byte outside well-formed UTF-8 counts as a character of its own.
std::string shortenedText(std::string_view text, std::size_t limit);

} // namespace velkoran

/*
 * Squeezes the blanks out of a stream in one pass, taking bytes straight from its buffer, so the
 * stream's own state flags stay as they were.
 */
#include "cli/codeinput.h"

namespace velkoran::cli {

std::string readCodeText(std::istream& in) {
    std::string text;
    bool blank = false; // a blank was read since the last word
    std::streambuf* buffer = in.rdbuf();
    if (!buffer)
        return text;
    for (int c = buffer->sbumpc(); c != std::streambuf::traits_type::eof(); c = buffer->sbumpc()) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            blank = true;
            continue;
        }
        // The space waits until another word starts, so leading and trailing blanks vanish.
        if (blank && !text.empty())
            text += ' ';
        blank = false;
        text += static_cast<char>(c);
        if (text.size() > MaxCodeInput)
            break;
    }
    return text;
}

} // namespace velkoran::cli

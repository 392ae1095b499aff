/*
 * Rewrites bytes as text for the terminal: utf8::displayText makes them well-formed, then one pass
 * copies the printable characters and replaces controls with backslash escapes. The two public
 * functions differ only in whether a line feed passes unchanged.
 */
#include "cli/textout.h"

#include "common/utf8.h"

namespace velkoran::cli {
namespace {

std::string escapedControls(std::string_view bytes, bool keepLineBreaks) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text = utf8::displayText(bytes);
    std::string_view rest = text;
    std::string shown;
    shown.reserve(text.size());
    while (!rest.empty()) {
        // displayText leaves only well-formed characters.
        const utf8::Character character = utf8::decodeFront(rest);
        const char32_t c = character.codePoint;
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        if (!control || (keepLineBreaks && c == '\n')) {
            shown.append(rest.substr(0, character.length));
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\b') {
            shown += "\\b";
        } else if (c == '\f') {
            shown += "\\f";
        } else {
            shown += "\\u00";
            shown += Hex[(c >> 4) & 0xF];
            shown += Hex[c & 0xF];
        }
        rest.remove_prefix(character.length);
    }
    return shown;
}

} // namespace

std::string terminalText(std::string_view bytes) {
    return escapedControls(bytes, false);
}

std::string terminalLines(std::string_view bytes) {
    return escapedControls(bytes, true);
}

} // namespace velkoran::cli

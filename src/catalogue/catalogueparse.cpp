/*
 * Turns the raw bytes of a catalogue into lines, fields and numbers, keeping no state between
 * calls. readCatalogue cuts the bytes at the first NUL, counts the lines and then splits them;
 * each ship line goes through splitFields and its cost field through parseCost. Lines and the
 * picture extension are views into the caller's text, which must outlive them, whereas fields are
 * copies. Only parseCost can fail.
 */
#include "catalogue/catalogueparse.h"

#include <limits>

namespace velkoran {

std::string_view textBeforeNul(std::string_view bytes) {
    const auto nul = bytes.find('\0');
    return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

namespace {

// Calls onLine for every line of the text; shared by counting and splitting
// so that both agree on every kind of line end.
template <class OnLine> void forEachLine(std::string_view text, OnLine onLine) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        onLine(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of its
        // own: "a\r\n\nb" gives "a", "" and "b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        ++i;
        start = i;
    }
    // After a final break start equals the text's size, so nothing more is reported; otherwise the
    // unterminated rest is the last line.
    if (start < text.size())
        onLine(text.substr(start));
}

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Error notAnInteger(std::string_view text) {
    return errorOf({MessageId::NotAnInteger, {std::string(text)}});
}

} // namespace

std::size_t countLines(std::string_view text) {
    std::size_t count = 0;
    forEachLine(text, [&count](std::string_view) { ++count; });
    return count;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    forEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::vector<std::string> splitFields(std::string_view line, std::size_t maxFields) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size() && fields.size() < maxFields) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ';') {
            const char c = line[i];
            if (c == '"' || c == '\'') {
                // Jumping to the closing quote hides the semicolons between: a;"b;c";d gives three
                // fields, the second being "b;c" with its quotes. Without a closing quote the
                // field takes the rest of the line.
                const auto close = line.find(c, i + 1);
                i = close == std::string_view::npos ? line.size() : close + 1;
            } else {
                ++i;
            }
        }
        // Dropping an empty field moves the later ones down an index: "1;;5" gives "1" and "5",
        // with "5" at index 1.
        if (i > start)
            fields.emplace_back(line.substr(start, i - start));
        if (i < line.size())
            ++i; // past the semicolon
    }
    return fields;
}

Result<std::int32_t> parseCost(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Stays npos for a decimal number. A lone "0" has no x after it and so is decimal.
    std::size_t hexStart = std::string_view::npos;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X'))
        hexStart = i + 1;
    else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        hexStart = i + 2;

    if (hexStart != std::string_view::npos) {
        if (hexStart >= text.size())
            return notAnInteger(text);
        std::uint32_t pattern = 0;
        int significantDigits = 0;
        for (std::size_t k = hexStart; k < text.size(); ++k) {
            const int digit = hexDigitValue(text[k]);
            if (digit < 0)
                return notAnInteger(text);
            // Leading zeros don't count, so "$000000001" passes with one significant digit. The
            // limit of eight keeps the shift below from pushing set bits out of the 32-bit
            // pattern.
            if (significantDigits > 0 || digit != 0)
                ++significantDigits;
            if (significantDigits > 8)
                return notAnInteger(text);
            pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
        }
        // The pattern is taken as it stands, so negating 0x80000000 wraps back
        // to itself; unsigned arithmetic keeps that well defined.
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    // Reached by an empty text, by spaces alone and by a sign with nothing after it.
    if (i >= text.size())
        return notAnInteger(text);
    // Accumulate the magnitude in 64 bits and stop as soon as it leaves the
    // 32-bit range, so any number of digits is safe.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (!isDecimalDigit(text[k]))
            return notAnInteger(text);
        magnitude = magnitude * 10 + (text[k] - '0');
        if (magnitude > limit)
            return notAnInteger(text);
    }
    // The limit is one higher for negative numbers, so "-2147483648" is accepted while
    // "2147483648" fails. Negating in 64 bits keeps that magnitude representable before the cast.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string_view pictureExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    const std::string_view extension = name.substr(dot + 1);
    // In "pics.old/ship" the last dot belongs to a folder, so the name has no extension.
    if (extension.find_first_of("\\/:") != std::string_view::npos)
        return {};
    return extension;
}

} // namespace velkoran

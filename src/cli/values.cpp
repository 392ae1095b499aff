// The value syntax of the options, and the near-miss suggestions.

#include "cli/options.h"

#include "common/ascii.h"
#include "common/utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace velkoran::cli {
namespace {

// Compares with the ASCII digits directly, because std::isdigit is undefined for a negative char,
// which a byte of UTF-8 text can be.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The test for empty text is needed because std::all_of is true for an empty range; parseCap
// relies on it to refuse "20:".
bool allDigitsText(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

} // namespace

std::optional<double> parseDecimal(std::string_view text) {
    // The form is checked here, so that std::from_chars, which would also
    // take "inf", "nan" and hexadecimal floats, only ever sees a plain
    // decimal number. from_chars ignores the locale, so "," never counts as
    // the decimal point.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    // Counts the digits on both sides of the point together, so "5." and ".5" pass while "." and a
    // lone sign do not.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        // An exponent needs a digit of its own: "1e" and "1e+" are refused.
        if (i == exponentStart)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0;
    // Reading starts after the sign, since from_chars does not accept a "+"; a minus is put back
    // on the result.
    const char* first = text.data() + numberStart;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt; // also a number too large or too small for a double
    return negative ? -value : value;
}

// Takes digits only, without a sign, from 0 to 18446744073709551615. One more overflows, which
// from_chars reports as an error, and gives no value.
std::optional<std::uint64_t> parseSeed(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
    }
    // Read the magnitude wide, so that -2147483648 is in range.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // This bound keeps the cast and the negation below from overflowing; the exact limits are
    // tested after the sign is applied. 2147483648 gets past it, then is accepted with a minus and
    // refused without one.
    if (magnitude > std::uint64_t{1} << 32)
        return std::nullopt;
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Either end may be left out: "10..20", "10..", "..20" and ".." all parse, and a missing end is
// left unset. The text is split at the first "..", so "1...5" fails on the high end ".5".
std::optional<CostRange> parseCostRange(std::string_view text) {
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos)
        return std::nullopt;
    const std::string_view low = text.substr(0, dots);
    const std::string_view high = text.substr(dots + 2);
    CostRange range;
    if (!low.empty()) {
        range.lowest = parseInt32(low);
        if (!range.lowest)
            return std::nullopt;
    }
    if (!high.empty()) {
        range.highest = parseInt32(high);
        if (!range.highest)
            return std::nullopt;
    }
    return range;
}

std::optional<ShipCap> parseCap(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::int32_t> cost = parseInt32(text.substr(0, colon));
    const std::string_view countText = text.substr(colon + 1);
    // The count must be bare digits, while the cost may have a sign: "20:2" parses, "20:+2" does
    // not.
    const std::optional<std::int32_t> count = allDigitsText(countText) ? parseInt32(countText) : std::nullopt;
    if (!cost || !count)
        return std::nullopt;
    return ShipCap{*cost, *count};
}

// The limit counts characters, and the cut falls between two of them, so no multibyte character is
// split.
std::string cutTeamName(std::string_view name) {
    return std::string(name.substr(0, utf8::characterPrefixLength(name, TeamNameCharacters)));
}

// Counts insertions, deletions, substitutions and swaps of two neighbouring bytes as one step
// each: "darw" is 1 away from "draw", not 2.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Three rows of the distance table: the current one, the one above it
    // and the one above that (for the swap of two neighbours).
    std::vector<std::size_t> older(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], older[j - 2] + 1);
        }
        // Moves the rows up by one: previous becomes older, current becomes previous, and the
        // oldest row is reused for the next one. The last finished row is therefore in previous,
        // also when a is empty and the loop never ran.
        std::swap(older, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// Tries three kinds of likeness in turn and stops at the first that finds something: a difference
// in case only, a few typing errors, then a word cut short.
std::vector<std::string_view> nearestWords(std::string_view word,
                                           const std::vector<std::string_view>& known) {
    const auto core = [](std::string_view text) {
        const std::size_t start = text.find_first_not_of('-');
        return start == std::string_view::npos ? std::string_view() : text.substr(start);
    };
    std::vector<std::string_view> nearest;
    if (core(word).empty())
        return nearest;
    // "-v" for "-V", "DRAW" for "draw".
    for (const std::string_view candidate : known) {
        if (candidate != word && asciiLower(candidate) == asciiLower(word))
            nearest.push_back(candidate);
    }
    if (!nearest.empty())
        return nearest;
    std::size_t best = 3;
    for (const std::string_view candidate : known) {
        const std::size_t distance = editDistance(word, candidate);
        // At most one edit for every three characters after the hyphens, and never more than two:
        // "draw" allows one, "reroll" two, and "-h" none, as almost any short option would
        // otherwise match it.
        if (distance == 0 || distance > 2 || 3 * distance > core(candidate).size() || distance > best)
            continue;
        // A closer word drops those found before it, while words equally close are kept together.
        if (distance < best)
            nearest.clear();
        best = distance;
        nearest.push_back(candidate);
    }
    if (!nearest.empty())
        return nearest;
    for (const std::string_view candidate : known) {
        if (candidate.size() > word.size() && candidate.substr(0, word.size()) == word)
            nearest.push_back(candidate);
    }
    // A beginning shared by several words says nothing about which was meant, so it counts only
    // when it fits exactly one: "rer" gives "reroll".
    if (nearest.size() != 1)
        nearest.clear();
    return nearest;
}

} // namespace velkoran::cli

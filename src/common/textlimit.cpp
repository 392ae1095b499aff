/*
 * Keeps typed or shown text within a number of characters. An edit is split into an unchanged
 * prefix, the inserted part and an unchanged suffix, and only the inserted part gives way. Display
 * text is instead cut at its end, on character boundaries found by the utf8 functions.
 */
#include "common/textlimit.h"

#include "common/utf8.h"

#include <algorithm>

namespace velkoran {

LimitedEdit limitEdit(std::u32string_view before, std::u32string_view after, std::size_t cursor,
                      std::size_t limit) {
    if (after.size() <= limit)
        return {std::u32string(after), std::min(cursor, after.size())};
    // Keeps the subtraction below from wrapping when the cursor lies past the end.
    cursor = std::min(cursor, after.size());
    // What follows the cursor is what stood after the change; where it does
    // not match the old text's end, the common end of both texts is.
    std::size_t suffix = after.size() - cursor;
    if (suffix > before.size() || before.substr(before.size() - suffix) != after.substr(cursor)) {
        suffix = 0;
        while (suffix < before.size() && suffix < after.size() &&
               before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
            ++suffix;
    }
    // Prefix and suffix must not overlap: for "aa" to "aaa" with the cursor at 1, the suffix is 2,
    // so the prefix must stay 0.
    const std::size_t maxPrefix = std::min(before.size(), after.size()) - suffix;
    std::size_t prefix = 0;
    while (prefix < maxPrefix && before[prefix] == after[prefix])
        ++prefix;
    const std::u32string_view inserted = after.substr(prefix, after.size() - suffix - prefix);
    const std::size_t kept = prefix + suffix;
    // With limit 5, "abcd" to "abXYZcd" and the cursor at 5, prefix and suffix are 2 each, so room
    // is 1: the result is "abXcd" with the cursor at 3.
    const std::size_t room = kept < limit ? limit - kept : 0;
    const std::size_t taken = std::min(room, inserted.size());

    LimitedEdit edit;
    edit.text.reserve(std::min(after.size(), limit));
    edit.text.append(after.substr(0, prefix));
    edit.text.append(inserted.substr(0, taken));
    edit.text.append(after.substr(after.size() - suffix));
    if (edit.text.size() > limit)
        edit.text.resize(limit);
    edit.cursor = std::min(prefix + taken, edit.text.size());
    return edit;
}

std::string shortenedText(std::string_view text, std::size_t limit) {
    if (utf8::characterCount(text) <= limit)
        return std::string(text);
    // Without this, limit - 1 would wrap around; the 1 is the ellipsis's own place.
    if (limit == 0)
        return {};
    std::string shown(text.substr(0, utf8::characterPrefixLength(text, limit - 1)));
    shown += "\xE2\x80\xA6"; // …
    return shown;
}

} // namespace velkoran

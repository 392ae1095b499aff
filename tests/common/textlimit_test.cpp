// The limit on the characters of a typed name: what an edit keeps, and how
// a name too long to show is cut.

#include "common/textlimit.h"

#include <gtest/gtest.h>

#include <string>

namespace velkoran {
namespace {

TEST(LimitEdit, KeepsWhatFitsAndNeverSplitsACharacter) {
    // Each case: the text before, the edit's result with the cursor as "|",
    // and what the field keeps, with its cursor. A limit of 5 characters.
    struct Case {
        const char* what;
        std::u32string before, after;
        std::size_t cursor;
        std::u32string kept;
        std::size_t keptCursor;
    };
    const std::u32string rocket = U"\U0001F680";
    const Case cases[] = {
        {"within the limit", U"abc", U"abcd", 4, U"abcd", 4},
        {"typing at the end of a full field", U"abcde", U"abcdef", 6, U"abcde", 5},
        {"typing in the middle of a full field", U"abcde", U"abXcde", 3, U"abcde", 2},
        {"a paste cut to the room left", U"ab", U"ab123456", 8, U"ab123", 5},
        {"a paste in the middle", U"abcd", U"ab1234cd", 6, U"ab1cd", 3},
        {"an emoji is one character", U"abcd", U"abcd" + rocket, 5, U"abcd" + rocket, 5},
        {"an emoji past the limit is dropped whole", U"abcde", U"abcde" + rocket, 6, U"abcde", 5},
        {"a paste that replaces a selection", U"abcde", U"a123456e", 7, U"a123e", 4},
        {"a text set whole keeps its start", U"", U"abcdefgh", 8, U"abcde", 5},
        {"a cursor beyond the text", U"", U"abcdefgh", 99, U"abcde", 5},
        {"a cursor that matches nothing", U"xyz", U"abcdefgh", 2, U"abcde", 5},
        {"repeated letters", U"aaaaa", U"aaaaaa", 3, U"aaaaa", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LimitedEdit kept = limitEdit(c.before, c.after, c.cursor, 5);
        EXPECT_EQ(kept.text, c.kept);
        EXPECT_EQ(kept.cursor, c.keptCursor);
    }
}

TEST(ShortenedText, CutsWithAnEllipsisOnlyWhatIsTooLong) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t limit;
        std::string shown;
    };
    const std::string ellipsis = "\xE2\x80\xA6";
    const Case cases[] = {
        {"fits", "Mine", 4, "Mine"},
        {"one too many", "Mines", 4, "Min" + ellipsis},
        {"characters, not bytes", "\xC3\xA4\xC3\xB6\xC3\xBC", 3, "\xC3\xA4\xC3\xB6\xC3\xBC"},
        {"a cut before a four-byte character", "ab\xF0\x9F\x9A\x80" "cd", 3, "ab" + ellipsis},
        {"a stray byte is a character", "a\xFF" "bc", 3, "a\xFF" + ellipsis},
        {"a 32,767-character name", std::string(32767, 'w'), 40, std::string(39, 'w') + ellipsis},
        {"no room", "abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shortenedText(c.text, c.limit), c.shown);
    }
}

} // namespace
} // namespace velkoran

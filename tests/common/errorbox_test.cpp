/*
 * Pins how an error becomes text, both for the window's error box and for the tool's stderr.
 * Tables of cases run through errorBoxText, once with a bare message and once with a whole Error,
 * and through errorLinesWithPlace. The two outputs share the period rule for the message and
 * differ in where they put a file and line number: the box gives them a line of their own, the
 * tool puts them in front.
 */
#include "common/errorbox.h"

#include <gtest/gtest.h>

namespace velkoran {
namespace {

// The last byte is compared as an unsigned value. The final byte 0xA9 of the last case must count
// as 169, above '.' at 46; as a signed char it would be negative and the period would be missing.
TEST(ErrorBoxText, AddsPeriodOnlyAfterCharactersSortingAfterPeriod) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Bitmap image is not valid", "Bitmap image is not valid."},
        {"List index out of bounds (3)", "List index out of bounds (3)"},
        {"Ends with a period.", "Ends with a period."},
        {"I/O error 112", "I/O error 112."},
        {"ends in a dash -", "ends in a dash -"},    // '-' sorts before '.'
        {"ends in a slash /", "ends in a slash /."}, // '/' sorts after '.'
        {"", ""},
        {"\xc3\xa9", "\xc3\xa9."}, // a non-ASCII last byte sorts after '.'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(errorBoxText(c.message), c.shown);
    }
}

TEST(ErrorBoxText, ThePeriodRuleTouchesTheFirstLineOnly) {
    struct Case {
        const char* what;
        Error error;
        const char* box;  // the window's error box
        const char* tool; // the tool's stderr
    };
    // The four values of an Error are message, detail, file and line number. The box orders them
    // message, place, detail, so the place line moves an existing detail down to the third line.
    const Case cases[] = {
        {"a message alone", Error{"Invalid filename"}, "Invalid filename.", "Invalid filename."},
        {"a detail line below the message",
         Error{"File access denied",
               "Could not write \"/home/ann/.uqm/teams/Alpha.mle\": Permission denied."},
         "File access denied.\nCould not write \"/home/ann/.uqm/teams/Alpha.mle\": Permission denied.",
         "File access denied.\nCould not write \"/home/ann/.uqm/teams/Alpha.mle\": Permission denied."},
        {"two detail lines stand as they are", Error{"I/O error 112", "First line)\nSecond line"},
         "I/O error 112.\nFirst line)\nSecond line", "I/O error 112.\nFirst line)\nSecond line"},
        {"a line of a file", Error{"List index out of bounds (4)", "", "/home/ann/ships.csv", 5},
         "List index out of bounds (4)\nLine 5 of \"/home/ann/ships.csv\".",
         "/home/ann/ships.csv:5: List index out of bounds (4)"},
        {"a line of a file and a detail",
         Error{"Cannot open file \"/p/pics/a.bmp\". No such file or directory",
               "The picture \"a.bmp\" was looked for in \"/p/pics\" and \"/c\".", "/c/my.csv", 2},
         "Cannot open file \"/p/pics/a.bmp\". No such file or directory.\nLine 2 of \"/c/my.csv\".\n"
         "The picture \"a.bmp\" was looked for in \"/p/pics\" and \"/c\".",
         "/c/my.csv:2: Cannot open file \"/p/pics/a.bmp\". No such file or directory.\n"
         "The picture \"a.bmp\" was looked for in \"/p/pics\" and \"/c\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorBoxText(c.error), c.box);
        EXPECT_EQ(errorLinesWithPlace(c.error), c.tool);
    }
}

} // namespace
} // namespace velkoran

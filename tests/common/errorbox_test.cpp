#include "common/errorbox.h"

#include <gtest/gtest.h>

namespace velkoran {
namespace {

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
        {"ends in a dash -", "ends in a dash -"},   // '-' sorts before '.'
        {"ends in a slash /", "ends in a slash /."}, // '/' sorts after '.'
        {"", ""},
        {"\xc3\xa9", "\xc3\xa9."}, // a non-ASCII last byte sorts after '.'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(errorBoxText(c.message), c.shown);
    }
}

} // namespace
} // namespace velkoran

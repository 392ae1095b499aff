/*
 * Pins two helpers for messages with arguments: fillArguments, which puts texts in place of %1, %2
 * and so on, and argumentNumber with isCountOne, which read an argument back as a number. The
 * cases are mostly edges, such as a missing argument or a stray percent sign.
 */
#include "common/message.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velkoran {
namespace {

TEST(MessageArguments, FillInOnePass) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> args;
        const char* filled;
    };
    // One pass matters in the third case: the first argument itself holds %2, and a second pass
    // over the result would replace that with "x" and spoil the file name.
    const Case cases[] = {
        {"in order", "Team %1: %2 points.", {"1", "180"}, "Team 1: 180 points."},
        {"out of order", "%2 before %1", {"a", "b"}, "b before a"},
        {"an argument's own placeholder stays",
         "Saved as %1.",
         {"\"%2 100%.mle\"", "x"},
         "Saved as \"%2 100%.mle\"."},
        {"a missing argument leaves nothing", "%1 and %3", {"a", "b"}, "a and "},
        {"a percent sign without a digit", "100% of %1", {"it"}, "100% of it"},
        {"a percent sign at the end", "%1%", {"5"}, "5%"},
        {"%0 is not a placeholder", "%0%1", {"a"}, "%0a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fillArguments(c.text, c.args), c.filled);
    }
}

TEST(MessageArguments, NumbersAndTheCountOne) {
    struct Case {
        const char* text;
        std::optional<double> number;
        bool one;
    };
    // The whole text has to be a finite number, so "1 " fails for its trailing space, and "inf"
    // and "nan" fail although strtod would read them. The count goes by value, so "1.0" is one
    // just like "1".
    const Case cases[] = {
        {"1", 1.0, true},
        {"1.0", 1.0, true},
        {"2.5", 2.5, false},
        {"-1", -1.0, false},
        {"", std::nullopt, false},
        {"1 ", std::nullopt, false},
        {"one", std::nullopt, false},
        {"inf", std::nullopt, false},
        {"nan", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(argumentNumber(c.text), c.number);
        EXPECT_EQ(isCountOne(c.text), c.one);
    }
}

} // namespace
} // namespace velkoran

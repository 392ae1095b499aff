/*
 * Checks the functions that take a catalogue's text apart, on strings in memory and without any
 * file: cutting the text at a NUL byte, splitting it into lines and lines into fields, reading a
 * cost, and finding a picture's extension. Most tests run a table of inputs through one function
 * and compare each result exactly, with the input or its description as the trace. The rules fixed
 * here explain many of the messages that a whole catalogue load gives, such as the column numbers
 * that shift when a field is empty.
 */
#include "catalogue/catalogueparse.h"
#include "common/ascii.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkoran {
namespace {

using Lines = std::vector<std::string>;

// Copies the views into strings so that they can be compared with the expected Lines. The views
// themselves need the text they were split from to stay alive.
Lines toStrings(const std::vector<std::string_view>& views) { return Lines(views.begin(), views.end()); }

// The literals carry the s suffix because a plain one would lose what follows its first NUL byte,
// which is the very part under test.
TEST(CatalogueText, EndsAtTheFirstNulByte) {
    using namespace std::string_literals;
    EXPECT_EQ(textBeforeNul("head\nship"s), "head\nship");
    // The cut comes at the first of the two NUL bytes, and the line break before it stays.
    EXPECT_EQ(textBeforeNul("head\n\0ship;1\0more"s), "head\n");
    EXPECT_EQ(textBeforeNul("\0head"s), "");
    // A UTF-16 file ends at its first NUL byte, after its first character.
    EXPECT_EQ(textBeforeNul("h\0e\0a\0d\0"s), "h");
}

// A break ends a line and does not merely separate two, so a final break adds no line, while a
// second one adds an empty line.
TEST(CatalogueText, SplitsLinesAtEveryKindOfLineEnd) {
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    // CR LF counts as one break and LF CR as two, so "a\n\rb" has an empty line in the middle. In
    // "a\r\r\nb" the first CR stands alone and the second pairs with the LF, which also gives
    // three lines.
    const Case cases[] = {
        {"empty text has no line", "", {}},
        {"one line without a break", "abc", {"abc"}},
        {"final LF adds no line", "abc\n", {"abc"}},
        {"final CR LF adds no line", "abc\r\n", {"abc"}},
        {"final CR adds no line", "abc\r", {"abc"}},
        {"a lone break is one empty line", "\n", {""}},
        {"LF", "a\nb\nc", {"a", "b", "c"}},
        {"CR LF", "a\r\nb\r\nc", {"a", "b", "c"}},
        {"lone CR", "a\rb\rc", {"a", "b", "c"}},
        {"mixed ends", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF is two breaks", "a\r\r\nb", {"a", "", "b"}},
        {"two final breaks give an empty last line", "a\n\n", {"a", ""}},
        {"empty lines count", "\n\nx", {"", "", "x"}},
        {"blank line keeps its spaces", "h\n  \nx", {"h", "  ", "x"}},
        {"tab is not a line end", "a\tb", {"a\tb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toStrings(splitLines(c.text)), c.lines);
        // The count has to agree with the split for every text, since a load can refuse a
        // catalogue by its number of lines without building the list.
        EXPECT_EQ(countLines(c.text), c.lines.size());
    }
}

// Leading spaces of a field are skipped, and a field with nothing left is dropped, which moves the
// later ones to lower indexes. A quote of either kind protects semicolons until the same kind
// comes again, and the quotes remain in the field.
TEST(CatalogueText, SplitsFieldsAtSemicolonsWithSpacesAndQuotes) {
    struct Case {
        const char* what;
        const char* line;
        Lines fields;
    };
    // In "4;Zoq's;12;z.bmp" the apostrophe opens a stretch that never closes, so the rest of the
    // line becomes the second field. The field '' is kept because its quotes are text, whereas a
    // field of spaces is dropped. Tabs are not skipped as spaces are.
    const Case cases[] = {
        {"plain ship line", "4;Scout;12;scout.bmp;sc2;1;0;0;0",
         {"4", "Scout", "12", "scout.bmp", "sc2", "1", "0", "0", "0"}},
        {"empty line", "", {}},
        {"blank line", "   ", {}},
        {"leading spaces skipped, trailing kept", "  a ;  b  ;c", {"a ", "b  ", "c"}},
        {"inner spaces kept", "a b;c", {"a b", "c"}},
        {"empty fields dropped", "a;;b;", {"a", "b"}},
        {"fields of spaces dropped", "a; ;  ;b", {"a", "b"}},
        {"leading semicolon", ";a", {"a"}},
        {"only semicolons", ";;;", {}},
        {"tab is text", "\ta;\t", {"\ta", "\t"}},
        {"double quotes stay and protect semicolons", "1;\"a;b\";2", {"1", "\"a;b\"", "2"}},
        {"apostrophes stay and protect semicolons", "1;'a;b';2", {"1", "'a;b'", "2"}},
        {"quoted stretch in mid-field", "1;x\"a;b\"y;2", {"1", "x\"a;b\"y", "2"}},
        {"other quote is text inside", "\"it's;fine\";2", {"\"it's;fine\"", "2"}},
        {"apostrophe holds a double quote", "'say \"hi;\"';2", {"'say \"hi;\"'", "2"}},
        {"lone apostrophe swallows the line", "4;Zoq's;12;z.bmp", {"4", "Zoq's;12;z.bmp"}},
        {"lone double quote swallows the line", "4;\"Zoq;12", {"4", "\"Zoq;12"}},
        {"two quoted stretches", "'a;'\"b;\";c", {"'a;'\"b;\"", "c"}},
        {"quoted empty text is a field", "a;'';b", {"a", "''", "b"}},
        {"space then quote", "a; \"b;c\" ;d", {"a", "\"b;c\" ", "d"}},
        {"high bytes are text", "\xC3\xA4;\xD0\x96", {"\xC3\xA4", "\xD0\x96"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(splitFields(c.line), c.fields);
    }
}

// The limit counts the fields that are kept, not the semicolons passed: ";;a;;b;;c" with a limit
// of 2 still gives "a" and "b". A limit above the number of fields changes nothing, and 0 gives
// none.
TEST(CatalogueText, StopsSplittingAfterTheFieldsAskedFor) {
    // The parentheses around Lines{"a", "b"} are needed, as the macro would otherwise take the
    // comma inside the braces for one between its arguments.
    EXPECT_EQ(splitFields("a;b;c;d", 2), (Lines{"a", "b"}));
    EXPECT_EQ(splitFields(";;a;;b;;c", 2), (Lines{"a", "b"}));
    EXPECT_EQ(splitFields("a;'b;c';d", 2), (Lines{"a", "'b;c'"}));
    EXPECT_EQ(splitFields("a;b", 5), (Lines{"a", "b"}));
    EXPECT_EQ(splitFields("a;b", 0), Lines{});
}

TEST(CatalogueText, ConvertsValidCostTexts) {
    struct Case {
        const char* text;
        std::int32_t cost;
    };
    // Decimal texts must fit a signed 32-bit number, while hex texts may use all 32 bits and are
    // read as two's complement, so $FFFFFFFF is -1. A minus sign is applied after that: -$FFFFFFFF
    // gives 1, and -$80000000 wraps round to itself. Leading zeros do not count towards the size,
    // as $0FFFFFFFF shows.
    const Case cases[] = {
        {"12", 12},
        {"+12", 12},
        {"012", 12},
        {"-3", -3},
        {"0", 0},
        {"-0", 0},
        {"+0", 0},
        {"00000000000000000012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"+2147483647", 2147483647},
        {" 12", 12},
        {"  -7", -7},
        {"$1F", 31},
        {"x1F", 31},
        {"X1F", 31},
        {"0x1F", 31},
        {"0X1F", 31},
        {"$1f", 31},
        {"$aBc", 0xABC},
        {"-$1F", -31},
        {"+$1F", 31},
        {"-0x10", -16},
        {"$0", 0},
        {"$00000000000000000001", 1},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"-$FFFFFFFF", 1},
        {"-$80000000", -2147483647 - 1},
        {"$0FFFFFFFF", -1},
        {"0x0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto cost = parseCost(c.text);
        ASSERT_TRUE(cost.ok()) << cost.error().message;
        EXPECT_EQ(cost.value(), c.cost);
    }
}

TEST(CatalogueText, RefusesInvalidCostTextsWithTheirText) {
    // Spaces are allowed before the whole number but not after it, nor after a sign or a prefix,
    // and a tab is not a space. One sign at most may stand there, and it comes before the prefix.
    // A prefix needs at least one digit, and $100000000 needs a 33rd bit. The last text is a digit
    // outside ASCII, which does not count as one.
    const char* const cases[] = {
        "",          "12.5",       "1e3",        "12 ",        "+",          "-",         "$",
        "x",         "0x",         "-$",         "+0x",        "2147483648", "-2147483649",
        "99999999999999999999",    "$100000000", "$123456789", "-$100000000", "$G",        "0xG1",
        "12a",       "a12",        "+-3",        "--3",        "++3",        "- 3",       "$ 1",
        "00x1F",     "1x1F",       "$-1",        "0x$1",       "\"12\"",     "'12'",      "\t12",
        "12;",       "1 2",        "$1F ",       "٣",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto cost = parseCost(text);
        ASSERT_FALSE(cost.ok());
        // The message quotes the text unchanged, so the space in "12 " can be seen between the
        // quotes.
        EXPECT_EQ(cost.error().message, "'" + std::string(text) + "' is not a valid integer value");
    }
}

// The extension is what follows the last dot in the last part of the name, where a slash, a
// backslash or a colon ends a folder part. It comes back without the dot and with its case kept.
TEST(CatalogueText, FindsThePictureExtension) {
    struct Case {
        const char* name;
        const char* extension;
    };
    // A dot in a folder does not count, so "sub.d/scout" has no extension. A trailing space or
    // quote stays in the result, which therefore equals no known extension. Unknown ones such as
    // "png" are returned too, since judging them is not this function's task.
    const Case cases[] = {
        {"scout.bmp", "bmp"},
        {"SCOUT.BMP", "BMP"},
        {"Scout.Jpeg", "Jpeg"},
        {"scout", ""},
        {"scout.", ""},
        {"a.b.jpg", "jpg"},
        {"scout.bmp ", "bmp "},
        {"sub\\scout.ico", "ico"},
        {"sub/scout.wmf", "wmf"},
        {"sub.d\\scout", ""},
        {"sub.d/scout", ""},
        {"c.x:scout", ""},
        {".bmp", "bmp"},
        {"scout.png", "png"},
        {"'scout.bmp'", "bmp'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictureExtension(c.name), c.extension);
    }
}

TEST(CatalogueText, LowersOnlyAsciiLetters) {
    EXPECT_EQ(asciiLower("JPEG"), "jpeg");
    EXPECT_EQ(asciiLower("BmP1"), "bmp1");
    // These two bytes are a capital letter in UTF-8. They must pass unchanged, because lowering
    // single bytes outside ASCII could damage a multi-byte character.
    EXPECT_EQ(asciiLower("\xC3\x84"), "\xC3\x84");
}

} // namespace
} // namespace velkoran

/*
 * Loads whole catalogues from disk and checks the ships they give, the cost range and game flags
 * derived from them, the reason given for a list without ships, and the messages of loads that
 * fail. Most tests build a text and pass it to load(), which writes it as a file in the scratch
 * folder and reads it back through readCatalogue. Pictures named by the ship lines are opened
 * during that load, so a test writes its own picture files before it calls load(). Success or
 * failure is asserted before value() or error() is read, since each result holds one or the other.
 * The default data is read from the source tree instead of the scratch folder.
 */
#include "catalogue/catalogue.h"

#include "pictures/picturereaders.h"
#include "catalogueload.h"
#include "support/imagefixtures.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <jerror.h>

#include <filesystem>
#include <optional>
#include <string>

namespace velkoran {
namespace {

using namespace velkoran::testing;
using namespace std::string_literals;

// The first ship line is plain, the second has quotes, outer spaces and two columns too many, and
// the third has a byte that is not UTF-8 and flag texts that come close to "1".
TEST_F(CatalogueLoad, ReadsEveryColumnOfEveryShip) {
    // The escape \xC4 ends at the semicolon because that is no hex digit. A letter from a to f put
    // right after it would be taken into the escape.
    const auto loaded = load("Nr;Name;Cost;Picture;Game;Alliance;Hierarchy;Neutral;NewAlliance\n"
                             "1;Androsynth Guardian;15;a.bmp;sc1;0;1;0;0\n"
                             "2; \"Arilou\" Skiff ;16;b.jpg;sc2;1;1;1;1;extra;columns\n"
                             "3;Chenjesu \xC4;28;c.ico; p6014 ;01;1 ;yes;1\n");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const LoadedCatalogue& catalogue = loaded.value();
    // The checks below index up to ships[2], so a wrong count has to end the test here.
    ASSERT_EQ(catalogue.ships.size(), 3u);

    const Ship& first = catalogue.ships[0];
    EXPECT_EQ(first.Name, "Androsynth Guardian");
    EXPECT_EQ(first.Cost, 15);
    EXPECT_EQ(first.Game, "sc1");
    EXPECT_FALSE(first.Alliance);
    EXPECT_TRUE(first.Hierarchy);
    EXPECT_FALSE(first.Neutral);
    EXPECT_FALSE(first.NewAlliance);
    ASSERT_NE(first.Picture, nullptr);
    // The class of the picture shows which kind of reader made it: bitmaps and JPEGs give a
    // StretchedPicture, icons an IconPicture.
    EXPECT_NE(dynamic_cast<const StretchedPicture*>(first.Picture.get()), nullptr);

    const Ship& second = catalogue.ships[1];
    // The space before the opening quote is dropped, while the quotes and the space before the
    // semicolon stay part of the name.
    EXPECT_EQ(second.Name, "\"Arilou\" Skiff ");
    EXPECT_EQ(second.Cost, 16);
    // All four flags are "1" here, and the columns "extra" and "columns" after them change
    // nothing.
    EXPECT_TRUE(second.Alliance && second.Hierarchy && second.Neutral && second.NewAlliance);
    EXPECT_NE(dynamic_cast<const StretchedPicture*>(second.Picture.get()), nullptr);

    const Ship& third = catalogue.ships[2];
    // A lone byte C4 is not valid UTF-8. The load neither refuses nor converts it.
    EXPECT_EQ(third.Name, "Chenjesu \xC4");
    EXPECT_EQ(third.Game, "p6014 "); // the trailing space stays
    EXPECT_FALSE(third.Alliance);    // "01"
    EXPECT_FALSE(third.Hierarchy);   // "1 "
    EXPECT_FALSE(third.Neutral);     // "yes"
    EXPECT_TRUE(third.NewAlliance);
    EXPECT_NE(dynamic_cast<const IconPicture*>(third.Picture.get()), nullptr);

    // The costs are 15, 16 and 28. All lie between 0 and 10000, so the bounds are costs of real
    // ships.
    EXPECT_EQ(catalogue.lowestCost, 15);
    EXPECT_EQ(catalogue.highestCost, 28);
    EXPECT_FALSE(catalogue.hasP6014); // "p6014 " is not "p6014"
    EXPECT_FALSE(catalogue.hasSc3);
}

// The lowest cost is the least of 10000 and the ships' costs, the highest the greatest of 0 and
// those costs. A bound therefore need not be the cost of a ship in the list.
TEST_F(CatalogueLoad, DerivesTheCostRangeFromTenThousandAndZero) {
    struct Case {
        const char* what;
        std::vector<std::string> costs;
        std::int32_t lowest, highest;
    };
    // Costs 12000 and 15000 leave the lowest at 10000, and -5 and -2 leave the highest at 0. The
    // least 32-bit value is written as -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus applies to it.
    const Case cases[] = {
        {"header only", {}, 10000, 0},
        {"costs above 10000", {"12000", "15000"}, 10000, 15000},
        {"only negative costs", {"-5", "-2"}, -5, 0},
        {"ordinary costs", {"30", "5", "17"}, 5, 30},
        {"extremes", {"$80000000", "$7FFFFFFF"}, -2147483647 - 1, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "header\n";
        // The case without costs adds no line here, so its text is the header alone, which loads
        // as an empty list.
        for (const std::string& cost : c.costs)
            text += shipLine(cost) + "\n";
        const auto loaded = load(text);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        EXPECT_EQ(loaded.value().ships.size(), c.costs.size());
        EXPECT_EQ(loaded.value().lowestCost, c.lowest);
        EXPECT_EQ(loaded.value().highestCost, c.highest);
    }
}

// The game flags compare the code exactly, after leading spaces are gone. A code that matches
// neither flag still loads and is kept in the ship.
TEST_F(CatalogueLoad, SetsTheGameFlagsOnExactCodesOnly) {
    struct Case {
        const char* what;
        std::vector<std::string> games;
        bool hasP6014, hasSc3;
    };
    const Case cases[] = {
        {"standard games", {"sc1", "sc2"}, false, false},
        {"Star Control 3", {"sc2", "sc3"}, false, true},
        {"Project 6014", {"p6014"}, true, false},
        {"both", {"sc3", "p6014"}, true, true},
        {"capitals do not count", {"SC3", "P6014"}, false, false},
        {"leading space is dropped", {" sc3"}, false, true},
        {"unknown codes are kept", {"sc4"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "header\n";
        for (const std::string& game : c.games)
            text += shipLine("10", "a.bmp", game) + "\n";
        const auto loaded = load(text);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        EXPECT_EQ(loaded.value().hasP6014, c.hasP6014);
        EXPECT_EQ(loaded.value().hasSc3, c.hasSc3);
        // Expects the last game without its leading space, so " sc3" becomes "sc3". It removes one
        // space at most and needs at least one game in each case.
        EXPECT_EQ(loaded.value().ships.back().Game, c.games.back().substr(c.games.back()[0] == ' ' ? 1 : 0));
    }
}

// Two ships with the costs 7 and 9 show that both lines were found and that their order was kept.
TEST_F(CatalogueLoad, GivesTheSameShipsForEveryLineEnd) {
    const std::string lines[] = {"header", shipLine("7"), shipLine("9", "b.jpg")};
    struct Case {
        const char* what;
        std::string text;
    };
    // The text with a NUL needs the s suffix, as a plain literal would be cut at that byte before
    // it reached the file. The byte-order mark and the unclosed apostrophe do no harm because they
    // stand in the header line, whose fields are not read.
    const Case cases[] = {
        {"LF", lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n"},
        {"CR LF", lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n"},
        {"CR", lines[0] + "\r" + lines[1] + "\r" + lines[2] + "\r"},
        {"no final break", lines[0] + "\n" + lines[1] + "\n" + lines[2]},
        {"text after a NUL is ignored", lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n\0garbage\n"s},
        {"UTF-8 byte-order mark in the header", "\xEF\xBB\xBF" + lines[0] + "\n" + lines[1] + "\n" + lines[2]},
        {"header is never parsed", "'unclosed;quote\n" + lines[1] + "\n" + lines[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto loaded = load(c.text);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        ASSERT_EQ(loaded.value().ships.size(), 2u);
        EXPECT_EQ(loaded.value().ships[0].Cost, 7);
        EXPECT_EQ(loaded.value().ships[1].Cost, 9);
    }
}

// The extension chooses the reader without regard to case, but the files are written with the same
// capitals as in the ship lines, since the file system may tell "SCOUT.BMP" from "scout.bmp". The
// third name mixes both separators and must reach pics/sub/deep/ship.ICO.
TEST_F(CatalogueLoad, AcceptsExtensionsInAnyCaseAndBackslashFolders) {
    m_folder.write("pics/SCOUT.BMP", bmpFile(2, 2, {1, 2, 3}));
    m_folder.write("pics/Scout.Jpeg", jpegFile({}));
    m_folder.write("pics/sub/deep/ship.ICO", icoFile(16, 16, {1, 2, 3}));
    const auto loaded = load("header\n" + shipLine("1", "SCOUT.BMP") + "\n" + shipLine("2", "Scout.Jpeg") + "\n" +
                             shipLine("3", "sub\\deep/ship.ICO") + "\n");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    ASSERT_EQ(loaded.value().ships.size(), 3u);
    for (const Ship& ship : loaded.value().ships)
        EXPECT_NE(ship.Picture, nullptr);
}

// Columns are read from left to right and the first failure is the one reported. For example,
// "1;Ship;x" has no picture column either, yet the message is about the cost "x".
TEST_F(CatalogueLoad, FailsWithTheMessageOfTheFirstFailingStep) {
    // A folder with a picture's extension passes the extension check and fails when it is opened.
    std::filesystem::create_directory(m_folder / "pics/folder.bmp");
    // This is a sound JPEG under a bitmap's name. It must fail, because the extension and not the
    // content picks the reader.
    m_folder.write("pics/jpeg-inside.bmp", jpegFile({}));
    m_folder.write("pics/broken.bmp", "BM broken"s);
    m_folder.write("pics/broken.ico", "not an icon"s);
    m_folder.write("pics/broken.jpg", "not a jpeg"s);
    // An empty file and a file of other text fail in libjpeg with different codes,
    // JERR_INPUT_EMPTY and JERR_NO_SOI, so both are kept as cases.
    m_folder.write("pics/broken.jpeg", ""s);
    m_folder.write("pics/broken.wmf", "not a metafile"s);
    m_folder.write("pics/broken.emf", "not a metafile"s);

    // The number in "List index out of bounds" is the zero-based index of the first column that is
    // needed and absent. "1;Ship" has columns 0 and 1, so it gives 2. An empty line gives 1 and
    // not 0, because column 0 is not asked for. In "4;;12;scout.bmp" the empty field is dropped,
    // which puts "12" in the name's place and "scout.bmp" in the cost's. The extension is checked
    // before the file is looked for, so missing.gif is reported for its extension.
    expectFailures({
        {"empty line", "", "List index out of bounds (1)"},
        {"blank line", "   ", "List index out of bounds (1)"},
        {"only semicolons", ";;;", "List index out of bounds (1)"},
        {"column 0 only", "1", "List index out of bounds (1)"},
        {"no cost", "1;Ship", "List index out of bounds (2)"},
        {"no picture", "1;Ship;12", "List index out of bounds (3)"},
        {"no game", "1;Ship;12;a.bmp", "List index out of bounds (4)"},
        {"no Alliance", "1;Ship;12;a.bmp;sc2", "List index out of bounds (5)"},
        {"no Hierarchy", "1;Ship;12;a.bmp;sc2;1", "List index out of bounds (6)"},
        {"no Neutral", "1;Ship;12;a.bmp;sc2;1;0", "List index out of bounds (7)"},
        {"no New Alliance", "1;Ship;12;a.bmp;sc2;1;0;0", "List index out of bounds (8)"},
        {"apostrophe swallows the line", "1;Zoq's;12;a.bmp;sc2;1;0;0;0", "List index out of bounds (2)"},
        {"empty column moves the rest left", "4;;12;scout.bmp;sc2;1;0;0;0",
         "'scout.bmp' is not a valid integer value"},
        {"cost with a trailing space", "1;Ship;12 ;a.bmp;sc2;1;0;0;0", "'12 ' is not a valid integer value"},
        {"quoted cost", "1;Ship;\"12\";a.bmp;sc2;1;0;0;0", "'\"12\"' is not a valid integer value"},
        {"decimal point", "1;Ship;12.5;a.bmp;sc2;1;0;0;0", "'12.5' is not a valid integer value"},
        {"cost out of range", "1;Ship;2147483648;a.bmp;sc2", "'2147483648' is not a valid integer value"},
        {"bad cost before a missing picture", "1;Ship;x", "'x' is not a valid integer value"},
        {"unknown extension", shipLine("1", "scout.png"), "Unknown picture file extension (.png)"},
        {"extension as written", shipLine("1", "SCOUT.PNG"), "Unknown picture file extension (.PNG)"},
        {"no extension", shipLine("1", "scout"), "Unknown picture file extension (.)"},
        {"dot in a folder only", shipLine("1", "sub.d\\scout"), "Unknown picture file extension (.)"},
        {"trailing space after the extension", shipLine("1", "a.bmp "), "Unknown picture file extension (.bmp )"},
        {"unknown extension of a missing file", shipLine("1", "missing.gif"),
         "Unknown picture file extension (.gif)"},
        {"picture is a folder", shipLine("1", "folder.bmp"),
         "Cannot open file \"" + picture("folder.bmp") + "\". It is not a regular file"},
        {"JPEG named as a bitmap", shipLine("1", "jpeg-inside.bmp"), "Bitmap image is not valid"},
        {"broken bitmap", shipLine("1", "broken.bmp"), "Bitmap image is not valid"},
        {"broken icon", shipLine("1", "broken.ico"), "Icon image is not valid"},
        {"broken JPEG", shipLine("1", "broken.jpg"), "JPEG error #" + std::to_string(JERR_NO_SOI)},
        {"empty JPEG", shipLine("1", "broken.jpeg"), "JPEG error #" + std::to_string(JERR_INPUT_EMPTY)},
        {"broken WMF", shipLine("1", "broken.wmf"), "Metafile is not valid"},
        {"broken EMF by its own name", shipLine("1", "broken.emf"), "Metafile is not valid"},
    });
}

// Columns after the ninth have no effect, however many there are.
TEST_F(CatalogueLoad, IgnoresAnyNumberOfFurtherColumns) {
    std::string line = shipLine("3");
    for (int i = 0; i < 200000; ++i)
        line += ";x";
    // An unclosed apostrophe would swallow the rest of a line, but here it stands behind the
    // columns that are read.
    line += ";'unclosed";
    const auto loaded = load("header\n" + line + "\n");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    ASSERT_EQ(loaded.value().ships.size(), 1u);
    // The two flags differ in shipLine(), Alliance "1" and NewAlliance "0", so a shift of the
    // columns would show.
    EXPECT_FALSE(loaded.value().ships[0].NewAlliance);
    EXPECT_TRUE(loaded.value().ships[0].Alliance);
}

// The first of the two final breaks ends the ship line, and the second makes an empty line of its
// own. That line counts as a ship and fails for want of column 1.
TEST_F(CatalogueLoad, EmptyLineAtTheEndCountsAsAShip) {
    const auto loaded = load("header\n" + shipLine("5") + "\n\n");
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().message, "List index out of bounds (1)");
}

// A catalogue needs a header line and may have up to 30 ship lines. These refusals name the file
// and, where there are too many lines, how many were found.
TEST_F(CatalogueLoad, RefusesFilesOutsideTheTablesLimits) {
    std::string thirtyShips = "header\n";
    // The costs run from 1 to 30, so a ship's cost tells its place in the list.
    for (int i = 0; i < 30; ++i)
        thirtyShips += shipLine(std::to_string(i + 1)) + "\n";

    const auto largest = load(thirtyShips);
    ASSERT_TRUE(largest.ok()) << largest.error().message;
    EXPECT_EQ(largest.value().ships.size(), 30u);
    EXPECT_EQ(largest.value().ships[29].Cost, 30);

    // A 32nd line, even an empty one left by a doubled final break.
    const std::string tooMany =
        "The ship catalogue \"" + catalogueFile() + "\" has 31 ship lines; at most 30 are allowed";
    // The second text adds an empty line, which would fail with "List index out of bounds (1)" if
    // it were parsed. The expected message shows that the limit is checked before the ship lines
    // are.
    for (const std::string& extra : {shipLine("31") + "\n", "\n"s}) {
        SCOPED_TRACE(extra);
        const auto refused = load(thirtyShips + extra);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message, tooMany);
    }

    // Many lines are counted without a list of them being built.
    const auto huge = load(std::string(1000000, '\n'));
    // A million line breaks make a million empty lines. The first is the header, which leaves
    // 999999 ship lines.
    ASSERT_FALSE(huge.ok());
    EXPECT_EQ(huge.error().message,
              "The ship catalogue \"" + catalogueFile() + "\" has 999999 ship lines; at most 30 are allowed");

    const std::string noLines = "The ship catalogue \"" + catalogueFile() +
                                "\" has no lines; it needs a header line followed by at most 30 ship lines";
    // The text ends at its first NUL byte, so a file that begins with one has no lines, just like
    // an empty file.
    for (const std::string& text : {""s, "\0header\nship"s}) {
        // The length, 0 or 12, names the case in place of a text that holds a NUL byte.
        SCOPED_TRACE(text.size());
        const auto empty = load(text);
        ASSERT_FALSE(empty.ok());
        EXPECT_EQ(empty.error().message, noLines);
    }

    // A single line break is one empty header line and no ship.
    const auto headerOnly = load("\n");
    ASSERT_TRUE(headerOnly.ok());
    EXPECT_TRUE(headerOnly.value().ships.empty());
}

// An empty list is a success, not an error, and noShipsReason tells the two causes apart: a NUL
// byte inside the first line, or a header with nothing after it.
TEST_F(CatalogueLoad, SaysWhyAListThatLoadedHoldsNoShips) {
    // A file that is no ship list loads as the empty list all the same; the
    // reason goes with it, naming the file.
    const std::string file = "\"" + catalogueFile() + "\" holds no ships: ";
    const std::string binary = file + "it ends at a NUL byte in its first line: not a text ship list.";
    const std::string header = file + "it has a header line and no ship lines.";
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> reason;
    };
    // The lengths are given because a string built from a bare literal would stop at its first
    // NUL, so a changed literal needs its length counted again. In the binary junk the NUL comes
    // before the first line break, at offset 5, and in the UTF-16 text at offset 1. In
    // "header\n\0junk" it comes after the break, so the header line is whole and the other reason
    // applies.
    const Case cases[] = {
        {"binary junk", std::string("\x89PNG\x1A\0\0\0\rIHDR\n\0\x01", 16), binary},
        {"UTF-16 text", std::string("i\0n\0d\0e\0x\0;\0\r\0\n\0", 16), binary},
        {"a header line", "index;name;cost;picture;game;alliance;hierarchy;neutral;newalliance\r\n", header},
        {"a header without a line break", "index;name", header},
        {"a NUL byte after the header's line break", std::string("header\n\0junk", 12), header},
        {"one empty line", "\n", header},
        {"a list with ships", "header\n" + shipLine("5") + "\n", std::nullopt},
        {"ships before a NUL byte", "header\n" + shipLine("5") + std::string("\0junk", 5), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto loaded = load(c.text);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        const std::optional<Message>& reason = loaded.value().noShipsReason;
        // Both sides are optionals, so a reason that is absent where one is expected fails here,
        // and so does one that is present where none is.
        EXPECT_EQ(reason ? std::optional(messageText(*reason)) : std::nullopt, c.reason);
        EXPECT_EQ(loaded.value().ships.empty(), c.reason.has_value());
    }
}

// Reads the data in the source tree, with the data folder standing in for the program folder.
TEST_F(CatalogueLoad, LoadsTheDefaultCatalogueBesideTheProgram) {
    // The build copies the default data beside every executable.
    const std::string folder = VELKORAN_SOURCE_DIR "/data";
    const auto loaded = readCatalogue(folder + "/ships/uqm.csv", folder);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    // The count is fixed, so adding a ship to the default list or removing one means changing it
    // here and for the translated list below.
    EXPECT_EQ(loaded.value().ships.size(), 25u);
    // Neither flag may be set, which agrees with the check below that each ship's game is "sc1" or
    // "sc2".
    EXPECT_FALSE(loaded.value().hasSc3);
    EXPECT_FALSE(loaded.value().hasP6014);
    for (const Ship& ship : loaded.value().ships) {
        SCOPED_TRACE(ship.Name);
        EXPECT_NE(ship.Picture, nullptr);
        EXPECT_TRUE(ship.Game == "sc1" || ship.Game == "sc2");
    }
    // The translated list has to load with the same folder and keep the same number of ships.
    const auto translated = readCatalogue(folder + "/ships/uqm-lang.csv", folder);
    ASSERT_TRUE(translated.ok()) << translated.error().message;
    EXPECT_EQ(translated.value().ships.size(), 25u);
}

} // namespace
} // namespace velkoran

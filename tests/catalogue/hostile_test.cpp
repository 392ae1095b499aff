// Hostile input through the whole load: every case is a catalogue naming a
// picture (or a catalogue that is itself broken), read with readCatalogue as
// the window and the command-line tool read it, and answered either by a
// loaded picture or by the exact message the error box shows. The small
// broken pictures live in tests/data/hostile/pics (see make_hostile.py
// there); files that are large, odd or not files at all are made here at run
// time.

#include "catalogue/catalogue.h"

#include "catalogue/fileread.h"
#include "pictures/picturereaders.h"
#include "hostileinput.h"
#include "support/imagefixtures.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <jerror.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::testing;
using namespace std::string_literals;

TEST_F(HostileInput, BrokenBitmapsFailAsBitmaps) {
    const std::string invalid = "Bitmap image is not valid";
    const PictureCase cases[] = {
        {"the valid bitmap beside them loads", "valid.bmp", "", 16, 16},
        {"empty file", "empty.bmp", invalid},
        {"cut in the file header", "cut-in-file-header.bmp", invalid},
        {"cut in the info header", "cut-in-info-header.bmp", invalid},
        {"100000 x 100000 pixels claimed", "huge-100000x100000.bmp", invalid},
        {"100000 x 1 pixels claimed, none given", "wide-100000x1-no-pixels.bmp", invalid},
        {"run-length coded 30000 x 30000", "rle8-30000x30000.bmp", invalid},
        {"top-down 30000 x 30000", "top-down-30000x30000.bmp", invalid},
        {"height of -2^31", "height-int-min.bmp", invalid},
        {"zero width", "zero-width.bmp", invalid},
        {"palette of 4 billion colours", "palette-of-4-billion.bmp", invalid},
        {"64 bits a pixel", "bits-per-pixel-64.bmp", invalid},
    };
    m_folder.write("pics/empty.bmp", "");
    for (const PictureCase& c : cases)
        expectPictureCase(c, loadPictureNamed(c.picture));
}

TEST_F(HostileInput, BrokenIconsFailAsIcons) {
    const std::string invalid = "Icon image is not valid";
    const PictureCase cases[] = {
        {"the valid icon beside them loads", "valid.ico", "", 16, 16},
        {"a directory claiming 65535 images reads its first", "65535-images-claimed.ico", "", 16, 16},
        {"empty file", "empty.ico", invalid},
        {"cut in the directory", "cut-in-directory.ico", invalid},
        {"cut in the image", "cut-in-image.ico", invalid},
        {"100000 x 100000 pixels claimed", "huge-100000x100000.ico", invalid},
        {"image offset past the end", "image-beyond-the-file.ico", invalid},
        {"no images", "no-images.ico", invalid},
    };
    m_folder.write("pics/empty.ico", "");
    for (const PictureCase& c : cases)
        expectPictureCase(c, loadPictureNamed(c.picture));
}

TEST_F(HostileInput, BrokenJpegsFailWithLibjpegsCode) {
    const PictureCase cases[] = {
        {"the valid JPEG beside them loads", "valid.jpg", "", 8, 8},
        // libjpeg pads a scan that ends early and only warns: the picture
        // loads with what it has.
        {"cut in the scan", "cut-in-scan.jpg", "", 8, 8},
        {"empty file", "empty.jpg", jpegError(JERR_INPUT_EMPTY)},
        {"start marker only", "start-marker-only.jpg", jpegError(JERR_NO_IMAGE)},
        {"cut in the tables", "cut-in-tables.jpg", jpegError(JERR_SOF_NO_SOS)},
        {"frame without a scan", "frame-without-scan.jpg", jpegError(JERR_SOF_NO_SOS)},
        {"65500 x 65500 pixels claimed", "huge-65500x65500.jpg", jpegError(JERR_IMAGE_TOO_BIG)},
        {"4097 x 4096 pixels, just past the 64 MB cap", "just-over-the-cap-4097x4096.jpg",
         jpegError(JERR_IMAGE_TOO_BIG)},
        {"zero width", "zero-width.jpg", jpegError(JERR_EMPTY_IMAGE)},
    };
    m_folder.write("pics/empty.jpg", "");
    for (const PictureCase& c : cases)
        expectPictureCase(c, loadPictureNamed(c.picture));
}

// A progressive JPEG may repeat scans without end, each costing a pass over
// the image; the decoder stops counting at its scan budget (1000 for a small
// image) instead of working through all of them.
TEST_F(HostileInput, EndlessProgressiveScansAreCut) {
    JpegOptions options;
    options.progressive = true;
    const Bytes progressive = jpegFile(options);
    m_folder.write("pics/few-scans.jpg", withLastScanRepeated(progressive, 20));
    m_folder.write("pics/many-scans.jpg", withLastScanRepeated(progressive, 1200));

    // Repeated refinement scans are bogus progressions, which libjpeg only
    // warns about.
    const PictureCase cases[] = {
        {"twenty repeated scans load", "few-scans.jpg", "", options.width, options.height},
        {"1200 repeated scans are refused", "many-scans.jpg", jpegError(JERR_BAD_PROGRESSION)},
    };
    for (const PictureCase& c : cases)
        expectPictureCase(c, loadPictureNamed(c.picture));
}

TEST_F(HostileInput, BrokenMetafilesFailAsMetafiles) {
    const std::string invalid = "Metafile is not valid";
    const PictureCase cases[] = {
        {"the valid metafile beside them loads", "valid.wmf", ""},
        {"empty WMF", "empty.wmf", invalid},
        {"empty EMF", "empty.emf", invalid},
        {"WMF cut in its header", "cut-in-header.wmf", invalid},
        {"EMF cut in its header", "cut-in-header.emf", invalid},
        {"WMF record running past the end", "record-past-the-end.wmf", invalid},
        {"EMF header with absurd sizes and counts", "absurd-header.emf", invalid},
        {"a bitmap named as a metafile", "valid.bmp.wmf", invalid},
    };
    m_folder.write("pics/empty.wmf", "");
    m_folder.write("pics/empty.emf", "");
    std::filesystem::copy_file(picturePath("valid.bmp"), picturePath("valid.bmp.wmf"));
    for (const PictureCase& c : cases)
        expectPictureCase(c, loadPictureNamed(c.picture));
}

// Files past the 16 MB limit are refused from their size, before a byte is
// read, whatever their format; a picture with trailing bytes loads as long
// as its format ignores them.
TEST_F(HostileInput, OversizedFilesAreRefusedFromTheirSize) {
    const std::uintmax_t overLimit = MaxInputFileBytes + 1;
    for (const char* name : {"huge.bmp", "huge.ico", "huge.jpg", "huge.jpeg", "huge.emf", "huge.wmf"}) {
        SCOPED_TRACE(name);
        const std::string path = sparseFile("pics/"s + name, overLimit);
        const auto loaded = loadPictureNamed(name);
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().message, "Cannot open file \"" + testing::nativePath(path) + "\". It is larger than 16 MB");
    }

    const std::string catalogue = sparseFile("ships/huge.csv", overLimit);
    const auto refused = readCatalogue(catalogue, m_folder.path());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "Cannot open file \"" + catalogue + "\". It is larger than 16 MB");

    // 16 MB of NUL bytes: the text ends at the first one, leaving no line.
    const std::string zeros = sparseFile("ships/zeros.csv", MaxInputFileBytes);
    const auto empty = readCatalogue(zeros, m_folder.path());
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error().message, "The ship catalogue \"" + zeros +
                                         "\" has no lines; it needs a header line followed by at most 30 ship lines");

    // A megabyte of junk after the image does not matter to these formats.
    const std::vector<std::string> padded = {"valid.bmp", "valid.ico", "valid.jpg"};
    for (const std::string& name : padded) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> bytes = committed(name);
        bytes.insert(bytes.end(), std::size_t{1} << 20, 0xA5);
        m_folder.write("pics/padded-" + name, bytes);
        const auto loaded = loadPictureNamed("padded-" + name);
        EXPECT_TRUE(loaded.ok()) << loaded.error().message;
    }
}

TEST_F(HostileInput, CatalogueLineCountLimits) {
    const std::string header = "Nr;Name;Cost;Picture;Game;Alliance;Hierarchy;Neutral;New Alliance\r\n";
    const auto catalogueOf = [&](int ships, const std::string& picture) {
        std::string text = header;
        for (int i = 1; i <= ships; ++i)
            text += std::to_string(i) + ";Ship " + std::to_string(i) + ";" + std::to_string(i) + ";" + picture +
                    ";sc2;1;0;0;0\r\n";
        return text;
    };

    const auto largest = load(catalogueOf(30, "valid.bmp"));
    ASSERT_TRUE(largest.ok()) << largest.error().message;
    EXPECT_EQ(largest.value().ships.size(), 30u);
    EXPECT_EQ(largest.value().ships[29].Name, "Ship 30");

    // Refused before any ship line is read: every line names a missing
    // picture, and the message is still the refusal.
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const auto tooMany = [&](int ships) {
        return "The ship catalogue \"" + catalogueFile() + "\" has " + std::to_string(ships) +
               " ship lines; at most 30 are allowed";
    };
    const Case cases[] = {
        {"32 lines", catalogueOf(31, "missing.bmp"), tooMany(31)},
        {"10,000 lines", catalogueOf(9999, "missing.bmp"), tooMany(9999)},
        {"10,000 empty lines", std::string(10000, '\n'), tooMany(9999)},
        {"32 lone carriage returns", std::string(32, '\r'), tooMany(31)},
        {"31 lines then a NUL before the 32nd", catalogueOf(30, "valid.bmp") + "\0"s + "31;x;1;missing.bmp\r\n",
         ""},
        {"no line at all", "\0"s + catalogueOf(3, "valid.bmp"),
         "The ship catalogue \"" + catalogueFile() +
             "\" has no lines; it needs a header line followed by at most 30 ship lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto loaded = load(c.text);
        if (c.message.empty()) {
            EXPECT_TRUE(loaded.ok()) << loaded.error().message;
            continue;
        }
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().message, c.message);
    }
}

// Texts are bytes: names that are not valid in any encoding, made of control
// characters or a megabyte long load and keep every byte; a lone quote in
// the last column stays in its field and is just not "1".
TEST_F(HostileInput, OddTextsLoadWithTheirBytesKept) {
    struct Case {
        const char* what;
        std::string name;
        std::string picture;
        std::string game;
    };
    const std::string megabyteName(std::size_t{1} << 20, 'N');
    const Case cases[] = {
        {"bytes that do not decode", "\xFF\xFEShip\x80\xC3", "valid.bmp", "sc2"},
        {"control characters", "\x01\x02\x07\x1B[31m\x7F\t\x0B\x0C", "valid.bmp", "sc2"},
        {"a megabyte-long name", megabyteName, "valid.bmp", "sc2"},
#ifndef _WIN32
        // A file name of any bytes is a POSIX notion; Windows names are UTF-16.
        {"undecodable bytes in the picture name", "Ship", "\xFF\xFE\x80.bmp", "sc2"},
#endif
        {"a megabyte-long game code", "Ship", "valid.bmp", megabyteName},
    };
#ifndef _WIN32
    std::filesystem::copy_file(picturePath("valid.bmp"), picturePath("\xFF\xFE\x80.bmp"));
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto loaded = load("header\n1;" + c.name + ";12;" + c.picture + ";" + c.game + ";1;0;0;\"1\n");
        ASSERT_TRUE(loaded.ok()) << loaded.error().message.substr(0, 200);
        ASSERT_EQ(loaded.value().ships.size(), 1u);
        const Ship& ship = loaded.value().ships[0];
        EXPECT_EQ(ship.Name, c.name);
        EXPECT_EQ(ship.Game, c.game);
        EXPECT_TRUE(ship.Alliance);
        EXPECT_FALSE(ship.NewAlliance);
        EXPECT_FALSE(loaded.value().hasSc3);
    }
}

// Qt's bitmap reader stops at the end of the data and keeps the rows it
// never wrote, holding whatever the heap held, and reads a pixel offset past
// the end of the file as the current position; the decoder refuses both,
// before Qt allocates the pixels where the header tells, or else as soon as
// Qt asks for bytes past the end.
TEST_F(HostileInput, BitmapsWithoutTheirPixelsFail) {
    const std::string invalid = "Bitmap image is not valid";
    const PictureCase cases[] = {
        {"cut in the pixels", "cut-in-pixels.bmp", invalid},
        {"pixel offset past the end", "pixels-beyond-the-file.bmp", invalid},
        // Qt reads an unknown header size as the old 12-byte header: here
        // 1280 x 2049 pixels from a 36-byte file.
        {"odd header size, no pixels", "odd-header-size-no-pixels.bmp", invalid},
        {"pixels read from the end of the header run past the end", "pixel-offset-inside-header.bmp", invalid},
        {"a whole top-down bitmap with the old header loads", "old-header-top-down.bmp", "", 16, 16},
    };
    for (const PictureCase& c : cases)
        expectPictureCase(c, loadPictureNamed(c.picture));
}

} // namespace
} // namespace velkoran

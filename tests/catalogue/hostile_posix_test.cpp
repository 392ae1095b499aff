// Hostile input on POSIX systems: FIFOs, devices and links named as
// pictures or catalogues, and the texts of errno values in the messages.

#include "catalogue/catalogue.h"

#include "hostileinput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace velkoran {
namespace {

using namespace velkoran::testing;
using namespace std::string_literals;

// Each line breaks in one place, and the message shows which step met it first. The cost is
// converted before the picture column is fetched, and the picture is loaded before the game column
// is.
TEST_F(HostileInput, OddShipLinesGiveTheFirstFailingStepsMessage) {
    const std::string megabyte(std::size_t{1} << 20, '7');
    struct Case {
        const char* what;
        std::string line;
        std::string message;
    };
    // The s suffix keeps a NUL inside the literal; a plain literal would be cut before it reached
    // the loader. Cut at its NUL, the first line has seven fields, 0 to 6, so index 7 fails; the
    // second has three, so index 3 fails. A lone quote of either kind makes the rest of the line
    // one field: after "1;" only fields 0 and 1 remain, and index 2 fails. An unknown extension is
    // refused before any file is opened, as the row with "." shows.
    const Case cases[] = {
        {"NUL inside a ship line cuts it", "1;Ship;12;valid.bmp;sc2;1;0\0;0;0"s, "List index out of bounds (7)"},
        {"NUL right after the cost", "1;Ship;12\0;valid.bmp;sc2;1;0;0;0"s, "List index out of bounds (3)"},
        {"lone double quote in the name", "1;\"Ship;12;valid.bmp;sc2;1;0;0;0", "List index out of bounds (2)"},
        {"lone apostrophe in the cost", "1;Ship;12';valid.bmp;sc2;1;0;0;0",
         "'12';valid.bmp;sc2;1;0;0;0' is not a valid integer value"},
        {"lone apostrophe in the picture name", "1;Ship;12;valid'.bmp;sc2;1;0;0;0",
         "Unknown picture file extension (.bmp;sc2;1;0;0;0)"},
        {"a megabyte of digits as the cost", "1;Ship;1" + megabyte + ";valid.bmp;sc2;1;0;0;0",
         "'1" + megabyte + "' is not a valid integer value"},
        {"a megabyte-long extension", "1;Ship;12;valid." + megabyte + ";sc2;1;0;0;0",
         "Unknown picture file extension (." + megabyte + ")"},
        {"a picture name longer than any path", "1;Ship;12;" + megabyte + ".bmp;sc2;1;0;0;0",
         "Cannot open file \"" + picturePath(megabyte + ".bmp") + "\". File name too long"},
        {"control characters in the picture name", "1;Ship;12;\x01\x1B[2J.bmp;sc2;1;0;0;0",
         "Cannot open file \"" + picturePath("\x01\x1B[2J.bmp") + "\". No such file or directory"},
        {"column 3 names a folder", "1;Ship;12;folder.bmp;sc2;1;0;0;0",
         "Cannot open file \"" + picturePath("folder.bmp") + "\". It is not a regular file"},
        {"column 3 names the pics folder itself", "1;Ship;12;.;sc2;1;0;0;0", "Unknown picture file extension (.)"},
    };
    // The folder's name ends in .bmp so that it passes the extension check and fails only when it
    // is opened as a file.
    std::filesystem::create_directory(picturePath("folder.bmp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same catalogue file, with the odd line as its only ship line.
        const auto loaded = load("header\n" + c.line + "\n");
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().message, c.message);
    }
}

// Names that are not regular files fail at once with a reason instead of
// blocking on a FIFO without a writer or reading a device without end.
TEST_F(HostileInput, PathsThatAreNotFilesFailWithoutBlocking) {
    const std::string fifo = picturePath("pipe.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The links carry different picture extensions, and the expected message is the same for both
    // devices: the file's type is checked before any decoder sees the data.
    ASSERT_EQ(::symlink("/dev/zero", picturePath("zero.jpg").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/urandom", picturePath("random.wmf").c_str()), 0);
    // A relative target is resolved from the link's own folder, so this link leads back to itself
    // and the system gives up with ELOOP.
    ASSERT_EQ(::symlink("loop.ico", picturePath("loop.ico").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere.bmp", picturePath("dangling.bmp").c_str()), 0);
    // The target is one of the committed pictures that SetUp copies. It shows that links are
    // followed, so the refusals above come from what a link leads to and not from its being a
    // link.
    ASSERT_EQ(::symlink("valid.bmp", picturePath("link.bmp").c_str()), 0);

    const PictureCase cases[] = {
        {"FIFO", "pipe.bmp", "Cannot open file \"" + fifo + "\". It is not a regular file"},
        {"/dev/zero through a link", "zero.jpg",
         "Cannot open file \"" + picturePath("zero.jpg") + "\". It is not a regular file"},
        {"/dev/urandom through a link", "random.wmf",
         "Cannot open file \"" + picturePath("random.wmf") + "\". It is not a regular file"},
        {"link to itself", "loop.ico",
         "Cannot open file \"" + picturePath("loop.ico") + "\". Too many levels of symbolic links"},
        {"link to nothing", "dangling.bmp",
         "Cannot open file \"" + picturePath("dangling.bmp") + "\". No such file or directory"},
        {"link to a valid bitmap loads", "link.bmp", "", 16, 16},
    };
    // Each row writes its own one-ship catalogue. For the last row the empty message means
    // success, and the picture must measure 16 x 16.
    for (const PictureCase& c : cases)
        expectPictureCase(c, loadPictureNamed(c.picture));

    // The catalogue itself as a FIFO or a device.
    const std::string catalogueFifo = m_folder / "ships-pipe.csv";
    ASSERT_EQ(::mkfifo(catalogueFifo.c_str(), 0600), 0);
    const std::string catalogueDevice = m_folder / "ships-zero.csv";
    ASSERT_EQ(::symlink("/dev/zero", catalogueDevice.c_str()), 0);
    // readCatalogue is called directly here because load() writes a regular file as the catalogue,
    // while these paths must reach the reader as they are.
    for (const std::string& path : {catalogueFifo, catalogueDevice}) {
        SCOPED_TRACE(path);
        const auto loaded = readCatalogue(path, m_folder.path());
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().message, "Cannot open file \"" + path + "\". It is not a regular file");
    }
}

} // namespace
} // namespace velkoran

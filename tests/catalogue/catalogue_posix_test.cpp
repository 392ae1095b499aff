// Catalogue loads on POSIX systems: FIFOs, devices and the texts of errno
// values in the messages.

#include "catalogue/catalogue.h"

#include "catalogueload.h"

#include <gtest/gtest.h>

#include <jerror.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace velkoran {
namespace {

using namespace velkoran::testing;
using namespace std::string_literals;

TEST_F(CatalogueLoad, FailsWithTheMessageOfTheFirstFailingStep) {
    const std::string fifo = m_folder.file("pics/pipe.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(m_folder.file("pics/folder.bmp"));
    std::filesystem::create_symlink("/dev/zero", m_folder.file("pics/zero.jpg"));
    m_folder.write("pics/jpeg-inside.bmp", jpegFile({}));
    m_folder.write("pics/broken.bmp", "BM broken"s);
    m_folder.write("pics/broken.ico", "not an icon"s);
    m_folder.write("pics/broken.jpg", "not a jpeg"s);
    m_folder.write("pics/broken.jpeg", ""s);
    m_folder.write("pics/broken.wmf", "not a metafile"s);
    m_folder.write("pics/broken.emf", "not a metafile"s);

    struct Case {
        const char* what;
        std::string line;
        std::string message;
    };
    const Case cases[] = {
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
        {"missing picture", shipLine("1", "missing.bmp"),
         "Cannot open file \"" + picture("missing.bmp") + "\". No such file or directory"},
        {"missing picture in a backslash folder", shipLine("1", "sub\\missing.jpg"),
         "Cannot open file \"" + picture("sub/missing.jpg") + "\". No such file or directory"},
        {"picture is a FIFO", shipLine("1", "pipe.bmp"),
         "Cannot open file \"" + picture("pipe.bmp") + "\". It is not a regular file"},
        {"picture is a folder", shipLine("1", "folder.bmp"),
         "Cannot open file \"" + picture("folder.bmp") + "\". It is not a regular file"},
        {"picture is a device", shipLine("1", "zero.jpg"),
         "Cannot open file \"" + picture("zero.jpg") + "\". It is not a regular file"},
        {"picture fails before the missing game column", "1;Ship;12;missing.bmp",
         "Cannot open file \"" + picture("missing.bmp") + "\". No such file or directory"},
        {"JPEG named as a bitmap", shipLine("1", "jpeg-inside.bmp"), "Bitmap image is not valid"},
        {"broken bitmap", shipLine("1", "broken.bmp"), "Bitmap image is not valid"},
        {"broken icon", shipLine("1", "broken.ico"), "Icon image is not valid"},
        {"broken JPEG", shipLine("1", "broken.jpg"), "JPEG error #" + std::to_string(JERR_NO_SOI)},
        {"empty JPEG", shipLine("1", "broken.jpeg"), "JPEG error #" + std::to_string(JERR_INPUT_EMPTY)},
        {"broken WMF", shipLine("1", "broken.wmf"), "Metafile is not valid"},
        {"capital extension reads the name as written", shipLine("1", "BROKEN.EMF"),
         "Cannot open file \"" + picture("BROKEN.EMF") + "\". No such file or directory"},
        {"broken EMF by its own name", shipLine("1", "broken.emf"), "Metafile is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The failing line comes after a good one, which must not keep the
        // load from failing as a whole.
        const auto loaded = load("header\n" + shipLine("5") + "\n" + c.line + "\n" + shipLine("6") + "\n");
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().message, c.message);
    }
}

TEST_F(CatalogueLoad, CatalogueThatCannotBeOpened) {
    const std::string missing = m_folder.file("ships/none.csv");
    const auto absent = readCatalogue(missing, m_folder.path());
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error().message, "Cannot open file \"" + missing + "\". No such file or directory");

    const std::string folder = m_folder.file("pics");
    const auto notAFile = readCatalogue(folder, m_folder.path());
    ASSERT_FALSE(notAFile.ok());
    EXPECT_EQ(notAFile.error().message, "Cannot open file \"" + folder + "\". It is not a regular file");

    const std::string fifo = m_folder.file("ships.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto pipe = readCatalogue(fifo, m_folder.path());
    ASSERT_FALSE(pipe.ok());
    EXPECT_EQ(pipe.error().message, "Cannot open file \"" + fifo + "\". It is not a regular file");
}

} // namespace
} // namespace velkoran

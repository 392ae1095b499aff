// Catalogue loads on POSIX systems: FIFOs, devices and the texts of errno
// values in the messages.

#include "catalogue/catalogue.h"

#include "catalogueload.h"

#include "common/errorbox.h"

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

// A missing file's reason is the system's text, FIFOs and devices are no
// regular files, and names are compared with their case.
TEST_F(CatalogueLoad, PicturesThatAreMissingOrNoFilesGiveTheirReason) {
    const std::string fifo = m_folder / "pics/pipe.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", m_folder / "pics/zero.jpg");
    m_folder.write("pics/broken.emf", "not a metafile"s);

    expectFailures({
        {"missing picture", shipLine("1", "missing.bmp"),
         "Cannot open file \"" + picture("missing.bmp") + "\". No such file or directory",
         searched("missing.bmp")},
        {"missing picture in a backslash folder", shipLine("1", "sub\\missing.jpg"),
         "Cannot open file \"" + picture("sub/missing.jpg") + "\". No such file or directory",
         searched("sub\\missing.jpg")},
        {"picture is a FIFO", shipLine("1", "pipe.bmp"),
         "Cannot open file \"" + picture("pipe.bmp") + "\". It is not a regular file"},
        {"picture is a device", shipLine("1", "zero.jpg"),
         "Cannot open file \"" + picture("zero.jpg") + "\". It is not a regular file"},
        {"picture fails before the missing game column", "1;Ship;12;missing.bmp",
         "Cannot open file \"" + picture("missing.bmp") + "\". No such file or directory",
         searched("missing.bmp")},
        {"capital extension reads the name as written", shipLine("1", "BROKEN.EMF"),
         "Cannot open file \"" + picture("BROKEN.EMF") + "\". No such file or directory",
         searched("BROKEN.EMF")},
    });
}

TEST_F(CatalogueLoad, APictureFoundNowhereNamesEveryFolderSearched) {
    // A catalogue in a folder of its own, beside "pics" of its own, three
    // places in all: the program folder's pics, the pics beside the
    // catalogue's folder, the catalogue's own folder.
    const std::string catalogue =
        m_folder.write("mod/ships/mod.csv",
                       "header\n" + shipLine("3", "a.bmp") + "\n" + shipLine("4", "nowhere.jpg") + "\n");
    const auto loaded = readCatalogue(catalogue, m_folder.path());
    ASSERT_FALSE(loaded.ok());
    const Error& error = loaded.error();
    EXPECT_EQ(error.message,
              "Cannot open file \"" + picture("nowhere.jpg") + "\". No such file or directory");
    EXPECT_EQ(error.detail, "The picture \"nowhere.jpg\" was looked for in \"" + (m_folder / "pics") +
                                "\", \"" + (m_folder / "mod/pics") + "\" and \"" +
                                (m_folder / "mod/ships") + "\".");
    EXPECT_EQ(error.file, catalogue);
    EXPECT_EQ(error.line, 3u);
    // As the window's box and the tool show it.
    EXPECT_EQ(errorBoxText(error),
              errorBoxText(error.message) + "\nLine 3 of \"" + catalogue + "\".\n" + error.detail);
    EXPECT_EQ(errorLinesWithPlace(error),
              catalogue + ":3: " + errorBoxText(error.message) + "\n" + error.detail);

    // A picture that stands in one of them but cannot be read names only
    // itself.
    m_folder.write("mod/pics/nowhere.jpg", "not a JPEG"s);
    ASSERT_EQ(::chmod((m_folder / "mod/pics/nowhere.jpg").c_str(), 0), 0);
    if (::geteuid() != 0) {
        const auto unreadable = readCatalogue(catalogue, m_folder.path());
        ASSERT_FALSE(unreadable.ok());
        EXPECT_EQ(unreadable.error().message,
                  "Cannot open file \"" + (m_folder / "mod/pics/nowhere.jpg") + "\". Permission denied");
        EXPECT_EQ(unreadable.error().detail, "");
    }
}

TEST_F(CatalogueLoad, CatalogueThatCannotBeOpened) {
    const std::string missing = m_folder / "ships/none.csv";
    const auto absent = readCatalogue(missing, m_folder.path());
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error().message, "Cannot open file \"" + missing + "\". No such file or directory");

    const std::string folder = m_folder / "pics";
    const auto notAFile = readCatalogue(folder, m_folder.path());
    ASSERT_FALSE(notAFile.ok());
    EXPECT_EQ(notAFile.error().message, "Cannot open file \"" + folder + "\". It is not a regular file");

    const std::string fifo = m_folder / "ships.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto pipe = readCatalogue(fifo, m_folder.path());
    ASSERT_FALSE(pipe.ok());
    EXPECT_EQ(pipe.error().message, "Cannot open file \"" + fifo + "\". It is not a regular file");
}

} // namespace
} // namespace velkoran

// Reading files on POSIX systems: FIFOs, devices, sparse files, modes, and
// the texts of errno values.

#include "catalogue/fileread.h"

#include "support/childprocess.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velkoran {
namespace {

using testing::ScratchFolder;

// ASSERT_FALSE ends the test when the read succeeds, so error() is reached only for a failed
// result. The reason after the path is the text of ENOENT.
TEST(InputFile, MissingFileGivesTheSystemsReason) {
    const ScratchFolder folder;
    const std::string path = folder / "missing.csv";
    const auto read = readInputFile(path);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, "Cannot open file \"" + path + "\". No such file or directory");
}

// The name is passed without a folder, and the message must still tell the user where the program
// looked. The expected text therefore puts the current folder and a slash before the name.
TEST(InputFile, NamesARelativePathByItsFullPath) {
    const std::string relative = "velkoran-no-such-catalogue.csv";
    const auto read = readInputFile(relative);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, "Cannot open file \"" + std::filesystem::current_path().string() + "/" +
                                        relative + "\". No such file or directory");
}

TEST(InputFile, RefusesWhatIsNotARegularFile) {
    const ScratchFolder folder;
    const std::string fifo = folder / "pipe.csv";
    // Mode 0600 lets the owner read and write the FIFO, so its type is what gets it refused, not
    // its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string directory = folder.makeFolder("pics");
    struct Case {
        const char* what;
        std::string path;
    };
    // None of these may block or read without end: a FIFO has no writer, and
    // /dev/zero never ends.
    const Case cases[] = {{"FIFO", fifo}, {"folder", directory}, {"character device", "/dev/zero"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = readInputFile(c.path);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().message, "Cannot open file \"" + c.path + "\". It is not a regular file");
    }
}

TEST(InputFile, RefusesFilesOverSixteenMegabytes) {
    // Sparse files: nothing of their size is written to disk.
    const ScratchFolder folder;
    // Both files start empty and are then stretched by truncate, which changes the size and leaves
    // a hole that reads as zero bytes.
    const std::string exact = folder.write("exact.bin", std::string());
    const std::string over = folder.write("over.bin", std::string());
    ASSERT_EQ(::truncate(exact.c_str(), static_cast<off_t>(MaxInputFileBytes)), 0);
    // One byte more than the file above: the limit itself is still accepted, and the first size
    // past it is refused.
    ASSERT_EQ(::truncate(over.c_str(), static_cast<off_t>(MaxInputFileBytes + 1)), 0);
    const auto read = readInputFile(exact);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().size(), MaxInputFileBytes);
    const auto refused = readInputFile(over);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "Cannot open file \"" + over + "\". It is larger than 16 MB");
}

TEST(InputFile, UnreadableFileGivesTheSystemsReason) {
    const ScratchFolder folder;
    const std::string path = folder.write("locked.csv", std::string("x"));
    // The folder stays open to everyone, so only the file's own mode refuses.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    // Mode 0 takes read permission from everyone, the owner included. It has to come after the
    // file is written.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // The child hands its outcome back as text, so the lambda turns a success into a string too.
    // An unexpected success then shows up in the comparison below as "read succeeded" instead of
    // calling error() on a good result.
    const std::string message = velkoran::testing::inChildProcess(true, [&path] {
        const auto read = readInputFile(path);
        return read.ok() ? std::string("read succeeded") : read.error().message;
    });
    EXPECT_EQ(message, "Cannot open file \"" + path + "\". Permission denied");
}

TEST(InputFile, PathThroughAFileGivesTheSystemsReason) {
    const ScratchFolder folder;
    const std::string file = folder.write("plain.txt", std::string("x"));
    // The parent of inner.csv exists but is a plain file, so the system answers ENOTDIR here, not
    // the ENOENT of a missing name.
    const std::string path = file + "/inner.csv";
    const auto read = readInputFile(path);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, "Cannot open file \"" + path + "\". Not a directory");
}

} // namespace
} // namespace velkoran

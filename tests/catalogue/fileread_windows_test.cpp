// Reading files on Windows: names in any script, folders and devices, files
// that another program holds open, and the system's own reasons.

#include "catalogue/fileread.h"

#include "support/scratchfolder.h"

#include "common/widetext.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace velkoran {
namespace {

using velkoran::testing::ScratchFolder;

// Expected reasons are looked up from the error code at run time, since Windows words them in the
// system's language and a fixed English text would fail elsewhere.
std::string reasonOf(unsigned long code) {
    return systemErrorText(code);
}

TEST(WindowsInputFile, ReadsFilesNamedInAnyScript) {
    const ScratchFolder folder("velkoran-\xE8\x88\xB9-");
    const std::string bytes("head\0tail\r\n", 11);
    // The second name is split into two literals because a hex escape takes in every hex digit
    // that follows: joined, \xA4 would swallow the "fc" of "fchen".
    for (const std::string name : {"uqm.csv", "Sch\xC3\xA4" "fchen.bmp", "\xD0\xBA\xD0\xBE\xD1\x80\xD0\xB0\xD0\xB1\xD0\xBB\xD1\x8C.jpg"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.write(name, bytes);
        const auto read = readInputFile(path);
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(std::string(read.value().begin(), read.value().end()), bytes);
    }
}

TEST(WindowsInputFile, FailuresGiveTheSystemsReasonOrTheirOwn) {
    const ScratchFolder folder;
    const std::string file = folder.write("plain.txt", "x");
    // Paths are UTF-8 in these tests, so they are converted to wide text before they go to a
    // Windows call directly.
    ASSERT_TRUE(::CreateDirectoryW(wideText(folder / "pics").c_str(), nullptr));
    struct Case {
        const char* what;
        std::string path;
        std::string reason;
    };
    // Windows tells a missing last part (ERROR_FILE_NOT_FOUND) from a missing folder on the way to
    // it (ERROR_PATH_NOT_FOUND). The folder and the device do exist, so they get the reader's own
    // reason instead of a system text.
    const Case cases[] = {
        {"missing file", folder / "missing.csv", reasonOf(ERROR_FILE_NOT_FOUND)},
        {"missing folder", folder / "gone\\uqm.csv", reasonOf(ERROR_PATH_NOT_FOUND)},
        {"folder", folder / "pics", "It is not a regular file"},
        {"device", "\\\\.\\NUL", "It is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = readInputFile(c.path);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().message, "Cannot open file \"" + c.path + "\". " + c.reason);
    }
}

TEST(WindowsInputFile, AFileOpenForWritingElsewhereCannotBeRead) {
    const ScratchFolder folder;
    const std::string path = folder.write("uqm.csv", "x");
    // The writer shares both reading and writing, so it does not forbid a second open. The
    // violation comes from the other side: the reader does not agree to share the file with
    // someone who is writing it.
    const HANDLE writer = ::CreateFileW(wideText(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // The read happens while the writer is open, but its result is checked only after the handle
    // is closed, so a failing assertion cannot leave the file held open.
    const auto read = readInputFile(path);
    ::CloseHandle(writer);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, "Cannot open file \"" + path + "\". " + reasonOf(ERROR_SHARING_VIOLATION));
    // Once the writer is gone, the file reads.
    EXPECT_TRUE(readInputFile(path).ok());
}

// A path that starts with a single backslash belongs to the current drive, which differs between
// machines. The test therefore checks the text around the drive letter and leaves the letter
// itself open.
TEST(WindowsInputFile, APathWithoutItsDriveIsShownWithIt) {
    const std::string path = "\\velkoran-no-such-folder\\uqm.csv";
    const auto read = readInputFile(path);
    ASSERT_FALSE(read.ok());
    const std::string& message = read.error().message;
    // "Cannot open file "C:\velkoran-no-such-folder\uqm.csv". ..."
    ASSERT_GT(message.size(), 20u);
    // The opening text with its quote takes positions 0 to 17, and the drive letter stands at 18.
    // The comparison below starts at 19 and takes one character more than the path, for the colon.
    // The size check above keeps substr from throwing on a short message.
    EXPECT_EQ(message.substr(0, 18), "Cannot open file \"");
    EXPECT_EQ(message.substr(19, path.size() + 1), ":" + path);
}

TEST(WindowsInputFile, RefusesFilesOverSixteenMegabytes) {
    const ScratchFolder folder;
    const std::string over = folder.write("over.bin", "");
    // Share mode 0 keeps every other open out, so this handle must be closed before readInputFile
    // runs. Otherwise the result would be a sharing violation, not the size refusal.
    const HANDLE file = ::CreateFileW(wideText(over).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size{};
    size.QuadPart = static_cast<LONGLONG>(MaxInputFileBytes + 1);
    // SetEndOfFile sets the file's end at the current file pointer, so the pointer is moved first.
    // The file grows to one byte past the limit without a write call.
    ASSERT_TRUE(::SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(file));
    ::CloseHandle(file);
    const auto refused = readInputFile(over);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "Cannot open file \"" + over + "\". It is larger than 16 MB");
}

} // namespace
} // namespace velkoran

/*
 * Checks that readInputFile gives back a file's bytes unchanged, an empty file included, and that
 * the size limit passed as its second argument still admits a file of exactly that size.
 */
#include "catalogue/fileread.h"

#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace velkoran {
namespace {

using testing::ScratchFolder;

TEST(InputFile, ReadsAWholeRegularFile) {
    const ScratchFolder folder;
    // The explicit length keeps the NUL inside the string: 4 + 1 + 4 + 2 = 11 bytes. Without it
    // the text would end after "head".
    const std::string bytes("head\0tail\r\n", 11);
    const std::string path = folder.write("a.csv", bytes);
    const auto read = readInputFile(path);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(std::string(read.value().begin(), read.value().end()), bytes);
}

TEST(InputFile, ReadsAnEmptyFile) {
    const ScratchFolder folder;
    const auto read = readInputFile(folder.write("empty.csv", std::string()));
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.value().empty());
}

TEST(InputFile, ReadsUpToTheSizeLimitAndNoFurther) {
    const ScratchFolder folder;
    const std::string atLimit = folder.write("at.bin", std::string(100, 'x'));
    const std::string overLimit = folder.write("over.bin", std::string(101, 'x'));
    const auto read = readInputFile(atLimit, 100);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().size(), 100u);
    // With a limit of 100, the 101-byte file is refused, and the message gives this limit in
    // bytes.
    const auto refused = readInputFile(overLimit, 100);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "Cannot open file \"" + overLimit + "\". It is larger than 100 bytes");
}

} // namespace
} // namespace velkoran

#include "teamfiles/fileio.h"

#include "common/errorbox.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace velkoran {
namespace {

// The messages of the Windows error codes, which every system's saves use.
TEST(WindowsErrorMessage, NamedCodesAndTheRest) {
    struct Case {
        unsigned long code;
        const char* message;
    };
    const Case cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {0, "I/O error 0"},
        {1, "I/O error 1"},
        {6, "I/O error 6"},
        {32, "I/O error 32"},
        {112, "I/O error 112"},
        {123, "I/O error 123"},
        {206, "I/O error 206"},
        {1117, "I/O error 1117"},
        {4294967295ul, "I/O error 4294967295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(windowsErrorMessage(c.code), c.message);
    }
    // The error box adds its period to every one of them.
    EXPECT_EQ(errorBoxText(windowsErrorMessage(3)), "Invalid filename.");
    EXPECT_EQ(errorBoxText(windowsErrorMessage(112)), "I/O error 112.");
}

// A save writes a temporary file beside its target first: the game must
// never list it, and two saves of one process must not pick the same name.
TEST(TemporaryFileName, IsHiddenFromTheGameAndNewEachTime) {
    const std::regex shape(R"(\.velkoran-[0-9a-f]{16}\.tmp)");
    std::set<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = temporaryFileName(4242);
        ASSERT_TRUE(std::regex_match(name, shape)) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 1000u);
}

} // namespace
} // namespace velkoran

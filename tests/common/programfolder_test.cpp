#include "common/programfolder.h"

#include <gtest/gtest.h>

namespace velkoran {
namespace {

TEST(JoinPath, PutsExactlyOneSeparatorBetweenFolderAndName) {
    struct Case {
        Platform platform;
        const char* folder;
        const char* relative;
        const char* joined;
    };
    const Case cases[] = {
        {Platform::Posix, "/opt/v", "ships/uqm.csv", "/opt/v/ships/uqm.csv"},
        {Platform::Posix, "/home/u/.uqm/teams/", "Random Team 1.mle", "/home/u/.uqm/teams/Random Team 1.mle"},
        {Platform::Posix, "/tmp/x//", "T.mle", "/tmp/x/T.mle"},
        {Platform::Posix, "/", "teams", "/teams"},
        {Platform::Posix, "", "T.mle", "/T.mle"},
        {Platform::Posix, "relative", "a\\b", "relative/a\\b"}, // a backslash is a name character here
        {Platform::Windows, "C:\\Velkoran", "ships/uqm.csv", "C:\\Velkoran\\ships\\uqm.csv"},
        {Platform::Windows, "C:\\Users\\u\\AppData\\Roaming\\uqm\\teams\\", "T.mle",
         "C:\\Users\\u\\AppData\\Roaming\\uqm\\teams\\T.mle"},
        {Platform::Windows, "C:\\", "teams", "C:\\teams"},
        {Platform::Windows, "D:/games/", "T.mle", "D:/games\\T.mle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(joinPath(c.folder, c.relative, c.platform), c.joined);
    }
}

} // namespace
} // namespace velkoran

// Saves on Windows: team names in any script naming their files, names
// that differ only in case, and the folders a save makes. Windows's own
// refusals are in the tables of saveerrors_test.cpp.

#include "teamfiles/savecommands.h"

#include "savetests.h"
#include "support/scratchfolder.h"

#include "common/system.h"
#include "common/widetext.h"
#include "teamfiles/fileio.h"
#include "teamfiles/teamfile.h"

#include <gtest/gtest.h>

#include <set>
#include <windows.h>

namespace velkoran {
namespace {

using namespace savetests;
using velkoran::testing::ScratchFolder;

// Takes names in several scripts through a whole save and looks for the file through Windows
// itself, so that a wrong conversion of the UTF-8 name cannot go unnoticed.
TEST(WindowsSaveCommands, NamesInAnyScriptRoundTripToTheirFiles) {
    // The names are spelled as UTF-8 bytes, which keeps them independent of the source file's
    // encoding. The first one is cut before "fchen" because a hexadecimal escape runs on for as
    // long as digits follow: the "f" would otherwise become part of \xA4.
    const std::string names[] = {
        "Zw\xC3\xB6lf Sch\xC3\xA4"
        "fchen",                            // Zwölf Schäfchen
        "\xD0\xA4\xD0\xBB\xD0\xBE\xD1\x82", // Флот
        "\xE8\x89\xA6\xE9\x9A\x8A",         // 艦隊
        "Rocket \xF0\x9F\x9A\x80",          // a character beyond UTF-16's first plane
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The folder's own name holds a letter outside ASCII too, so the conversion has to work
        // for the whole path and not just for its last part.
        ScratchFolder folder("velkoran-save-\xC3\xA9-");
        const Team team = sampleTeam(7);
        const SaveOutcome outcome = saveOneTeam(Player::One, team, name, {folder.path(), false, 13});
        ASSERT_EQ(describe(outcome), "Saved: Team 1 saved.");
        // The expected path is put together by hand with a backslash and not with the folder's "/"
        // operator, so the separator that the save uses is checked as well.
        const std::string path = folder.path() + "\\" + name + ".mle";
        EXPECT_EQ(outcome.written, std::vector<std::string>{path});
        // The file carries the name as Windows spells it, and nothing else is
        // left in the folder.
        EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{name + ".mle"});
        // The wide call asks Windows for the UTF-16 name. Had the save passed the UTF-8 bytes to a
        // narrow call, the file would exist under a garbled name and this would not find it.
        EXPECT_NE(::GetFileAttributesW(wideText(path).c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(folder.read(name + ".mle"), teamFileBytes(team, name));
    }
}

// "Fleet.mle" and "FLEET.mle" are different strings but one file on Windows. The second write
// would replace the first, so the save is refused with team 1's spelling in the message.
TEST(WindowsSaveCommands, NamesThatDifferOnlyInCaseAreOneFile) {
    ScratchFolder folder;
    const SaveOutcome outcome =
        saveBothTeams(sampleTeam(1), "Fleet", sampleTeam(2), "FLEET", {folder.path(), false, 13});
    EXPECT_EQ(
        describe(outcome),
        "Refused: Both teams would be saved as \"Fleet.mle\", and team 2 would replace team 1. Please give "
        "the teams different names.");
    EXPECT_TRUE(entriesOf(folder.path()).empty());
}

// Tries createFolder directly. LastPart makes a single folder inside an existing one, WithParents
// also makes what is missing above it, and Never makes nothing.
TEST(WindowsCreateFolder, MakesTheLastPartOrEveryMissingParent) {
    ScratchFolder folder;
    const std::string game = folder / "uqm";
    // The first two rows need this folder: one makes "teams" inside it, the other finds it there
    // already and has to succeed without changing it.
    ASSERT_TRUE(::CreateDirectoryW(wideText(game).c_str(), nullptr));
    struct Case {
        const char* what;
        std::string folder;
        FolderCreation creation;
        std::string error; // empty: made
    };
    // The trailing backslash in the first and third row must not count as another, empty part. In
    // the third row "gone" is missing as well, and LastPart does not make it; the error names
    // "gone" and not "teams", because that is the folder to look for.
    const Case cases[] = {
        {"a game's teams folder", game + "\\teams\\", FolderCreation::LastPart, ""},
        {"an existing folder", game, FolderCreation::LastPart, ""},
        {"a missing parent", folder / "gone\\teams\\", FolderCreation::LastPart,
         "Invalid filename\nThe folder \"" + (folder / "gone") + "\" does not exist."},
        {"with parents, in any script", folder / "d\xC3\xA4ta\\velkoran\\teams", FolderCreation::WithParents,
         ""},
        {"with parents and forward slashes", folder / "a/b/c", FolderCreation::WithParents, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Status made = createFolder(c.folder, c.creation);
        if (c.error.empty()) {
            EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
            const DWORD attributes = ::GetFileAttributesW(wideText(c.folder).c_str());
            // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included. Without this
            // check, the next line would pass for a folder that does not exist.
            EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
            EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
        } else {
            ASSERT_FALSE(made.ok());
            // Message and detail are joined with a line break, so a row can hold both in one
            // string and an empty string can stand for success.
            EXPECT_EQ(made.error().message + "\n" + made.error().detail, c.error);
        }
    }
    // With Never, a missing folder is no error at this step. The function reports success and
    // leaves the disk alone, which the next line confirms.
    EXPECT_TRUE(createFolder(folder / "never", FolderCreation::Never).ok());
    EXPECT_EQ(::GetFileAttributesW(wideText(folder / "never").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
} // namespace velkoran

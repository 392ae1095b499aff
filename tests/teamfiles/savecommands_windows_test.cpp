// Saves on Windows: the messages of Windows's own refusals, read-only
// files, and team names in any script naming their files.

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

void makeReadOnly(const std::string& path) {
    ASSERT_TRUE(::SetFileAttributesW(wideText(path).c_str(), FILE_ATTRIBUTE_READONLY));
}

TEST(WindowsIoErrorMessage, IsTheMessageOfTheWindowsCode) {
    const std::pair<int, const char*> cases[] = {
        {ERROR_FILE_NOT_FOUND, "File not found"},
        {ERROR_PATH_NOT_FOUND, "Invalid filename"},
        {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        {ERROR_ACCESS_DENIED, "File access denied"},
        {ERROR_SHARING_VIOLATION, "I/O error 32"},
        {ERROR_DISK_FULL, "I/O error 112"},
        {ERROR_INVALID_NAME, "I/O error 123"},
        {ERROR_FILENAME_EXCED_RANGE, "I/O error 206"},
    };
    for (const auto& [code, message] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ioErrorMessage(code), message);
    }
}

TEST(WindowsSaveCommands, NamesInAnyScriptRoundTripToTheirFiles) {
    const std::string names[] = {
        "Zw\xC3\xB6lf Sch\xC3\xA4"
        "fchen",                            // Zwölf Schäfchen
        "\xD0\xA4\xD0\xBB\xD0\xBE\xD1\x82", // Флот
        "\xE8\x89\xA6\xE9\x9A\x8A",         // 艦隊
        "Rocket \xF0\x9F\x9A\x80",          // a character beyond UTF-16's first plane
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ScratchFolder folder("velkoran-save-\xC3\xA9-");
        const Team team = sampleTeam(7);
        const SaveOutcome outcome = saveOneTeam(Player::One, team, name, {folder.path(), false, 13});
        ASSERT_EQ(describe(outcome), "Saved: Team 1 saved.");
        const std::string path = folder.path() + "\\" + name + ".mle";
        EXPECT_EQ(outcome.written, std::vector<std::string>{path});
        // The file carries the name as Windows spells it, and nothing else is
        // left in the folder.
        EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{name + ".mle"});
        EXPECT_NE(::GetFileAttributesW(wideText(path).c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(folder.read(name + ".mle"), teamFileBytes(team, name));
    }
}

TEST(WindowsSaveCommands, FailuresGiveTheMessagesOfTheirWindowsCodesWithThePathAndTheReason) {
    ScratchFolder folder;
    folder.write("plain-file", "x");
    folder.write("game\\teams", "x");
    ASSERT_TRUE(::CreateDirectoryW(wideText(folder / "Folder.mle").c_str(), nullptr));
    // The system's own text, in the language of Windows.
    const std::string accessDenied = systemErrorReason(ERROR_ACCESS_DENIED);
    struct Case {
        const char* what;
        std::string savingFolder;
        FolderCreation creation;
        std::string name;
        std::string message, detail;
    };
    const Case cases[] = {
        {"a chosen folder that is missing", folder / "missing", FolderCreation::Never, "T",
         "Invalid filename", "The folder \"" + (folder / "missing") + "\" does not exist."},
        {"the topmost missing folder is named", folder / "uqm\\teams\\", FolderCreation::Never, "T",
         "Invalid filename", "The folder \"" + (folder / "uqm") + "\" does not exist."},
        {"a game folder that vanished", folder / "uqm\\teams\\", FolderCreation::LastPart, "T",
         "Invalid filename", "The folder \"" + (folder / "uqm") + "\" does not exist."},
        {"the saving folder is a file", folder / "plain-file", FolderCreation::Never, "T", "Invalid filename",
         "\"" + (folder / "plain-file") + "\" is a file, not a folder."},
        {"a game's teams path is a file", folder / "game\\teams\\", FolderCreation::LastPart, "T",
         "Invalid filename", "\"" + (folder / "game\\teams") + "\" is a file, not a folder."},
        {"no saving folder known", "", FolderCreation::Never, "T", "Invalid filename",
         "No saving folder is set."},
        {"the target is a folder", folder.path(), FolderCreation::Never, "Folder", "File access denied",
         couldNotWrite(folder / "Folder.mle", accessDenied)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveOutcome outcome =
            saveOneTeam(Player::One, Team{}, c.name, {c.savingFolder, false, 13, c.creation});
        EXPECT_EQ(describe(outcome), "Failed: " + c.message + "\n" + c.detail);
        EXPECT_TRUE(outcome.written.empty());
    }
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"plain-file", "game", "Folder.mle"}));
}

TEST(WindowsSaveStepError, NamesThePathAndTheSystemsOwnReason) {
    const PathInspector allFolders = [](const std::string&) { return PathKind::Folder; };
    const std::string target = "C:\\Users\\Ann\\AppData\\Roaming\\uqm\\teams\\Alpha.mle";
    // A full disk reads the same as on every other system.
    const Error full = saveStepError(SaveStep::WriteFile, target, "C:\\x", ERROR_DISK_FULL, allFolders);
    EXPECT_EQ(full.message, "I/O error 112");
    EXPECT_EQ(full.detail, couldNotWrite(target, "No space left on device"));
    EXPECT_EQ(systemErrorReason(ERROR_HANDLE_DISK_FULL), "No space left on device");
    // Any other reason is the system's text, without its period and line
    // break, so that the line ends in exactly one period.
    for (const DWORD code :
         {DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_SHARING_VIOLATION}, DWORD{ERROR_WRITE_PROTECT}}) {
        SCOPED_TRACE(code);
        const std::string reason = systemErrorReason(static_cast<int>(code));
        ASSERT_FALSE(reason.empty());
        EXPECT_NE(reason.back(), '.');
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos);
        const Error error =
            saveStepError(SaveStep::WriteFile, target, "C:\\x", static_cast<int>(code), allFolders);
        EXPECT_EQ(error.message, ioErrorMessage(static_cast<int>(code)));
        EXPECT_EQ(error.detail, couldNotWrite(target, reason));
    }
    const Error folder = saveStepError(SaveStep::MakeFolder, "C:\\x\\teams", "C:\\x\\teams\\",
                                       ERROR_ACCESS_DENIED, allFolders);
    EXPECT_EQ(folder.detail,
              "Could not make the folder \"C:\\x\\teams\": " + systemErrorReason(ERROR_ACCESS_DENIED) + ".");
}

TEST(WindowsSaveCommands, AReadOnlyFileIsRefusedAndKept) {
    struct Case {
        const char* what;
        bool sc3;
        std::string fileName;
    };
    const Case cases[] = {
        {"team file", false, "Locked.mle"},
        {"fleet file", true, "FLEET000.SAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder.write(c.fileName, "earlier");
        makeReadOnly(path);
        const SaveOutcome outcome =
            saveOneTeam(Player::One, sampleTeam(3), "Locked",
                        {folder.path(), c.sc3, c.sc3 ? std::uint8_t{24} : std::uint8_t{13}});
        EXPECT_EQ(describe(outcome), "Failed: File access denied\n" +
                                         couldNotWrite(path, systemErrorReason(ERROR_ACCESS_DENIED)));
        const Bytes earlier{'e', 'a', 'r', 'l', 'i', 'e', 'r'};
        EXPECT_EQ(folder.read(c.fileName), earlier);
        EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{c.fileName});
        ::SetFileAttributesW(wideText(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(WindowsSaveCommands, SavingAgainReplacesTheFile) {
    ScratchFolder folder;
    folder.write("Team.mle", std::string(300, 'x'));
    ASSERT_EQ(describe(saveOneTeam(Player::Two, sampleTeam(4), "Team", {folder.path(), false, 13})),
              "Saved: Team 2 saved.");
    EXPECT_EQ(folder.read("Team.mle"), teamFileBytes(sampleTeam(4), "Team"));
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"Team.mle"});
}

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

TEST(WindowsCreateFolder, MakesTheLastPartOrEveryMissingParent) {
    ScratchFolder folder;
    const std::string game = folder / "uqm";
    ASSERT_TRUE(::CreateDirectoryW(wideText(game).c_str(), nullptr));
    struct Case {
        const char* what;
        std::string folder;
        FolderCreation creation;
        std::string error; // empty: made
    };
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
            EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
            EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
        } else {
            ASSERT_FALSE(made.ok());
            EXPECT_EQ(made.error().message + "\n" + made.error().detail, c.error);
        }
    }
    EXPECT_TRUE(createFolder(folder / "never", FolderCreation::Never).ok());
    EXPECT_EQ(::GetFileAttributesW(wideText(folder / "never").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
} // namespace velkoran

// Where the session saves on Windows: the games' folders under %APPDATA%,
// whose "teams" folder the first save makes, and the program folder.

#include "session/session.h"

#include "support/scratchfolder.h"

#include "common/widetext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <windows.h>

namespace velkoran {
namespace {

using velkoran::testing::ScratchFolder;

// APPDATA for one test; the earlier value comes back afterwards.
class AppData {
public:
    explicit AppData(const std::string& value) {
        wchar_t buffer[32768];
        const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", buffer, 32768);
        if (length > 0)
            m_saved = std::wstring(buffer, length);
        ::SetEnvironmentVariableW(L"APPDATA", wideText(value).c_str());
    }
    ~AppData() { ::SetEnvironmentVariableW(L"APPDATA", m_saved ? m_saved->c_str() : nullptr); }
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;

private:
    std::optional<std::wstring> m_saved;
};

bool isFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(wideText(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

TEST(WindowsSessionSaving, AGameFolderUnderAppDataGetsItsTeamsFolder) {
    const ScratchFolder scratch("velkoran-saving-\xC3\xB8-");
    const std::string roaming = scratch / "Roaming";
    for (const std::string& folder : {scratch / "program", roaming, roaming + "\\uqm"})
        ASSERT_TRUE(::CreateDirectoryW(wideText(folder).c_str(), nullptr));
    const AppData appData(roaming);

    Session session(scratch / "program");
    session.readEnvironment();
    const SavingFolderChoice choice = session.detectSavingFolder();
    EXPECT_EQ(choice.label, "Ur-Quan Masters");
    EXPECT_EQ(choice.folder, roaming + "\\uqm\\teams\\");
    const SaveOutcome outcome = session.saveBothTeams("Fl\xC3\xB6tte", "B");
    EXPECT_EQ(outcome.message, "Both teams saved.");
    EXPECT_EQ(outcome.written, (std::vector<std::string>{roaming + "\\uqm\\teams\\Fl\xC3\xB6tte.mle",
                                                         roaming + "\\uqm\\teams\\B.mle"}));
    EXPECT_TRUE(isFolder(roaming + "\\uqm\\teams"));
    EXPECT_EQ(scratch.read("Roaming\\uqm\\teams\\Fl\xC3\xB6tte.mle").size(), 69u);
}

TEST(WindowsSessionSaving, AChosenFolderAndTeamsBesideTheProgramAreNeverMade) {
    const ScratchFolder scratch;
    ASSERT_TRUE(::CreateDirectoryW(wideText(scratch / "program").c_str(), nullptr));
    const AppData appData(scratch / "no-appdata-here");
    Session session(scratch / "program");
    session.readEnvironment();
    const SavingFolderChoice choice = session.detectSavingFolder();
    EXPECT_EQ(choice.folder, scratch / "program");
    EXPECT_EQ(choice.label, "Can not autodetect. All will be saved in program folder.");
    session.setSavingFolder(scratch / "chosen");
    EXPECT_EQ(session.saveTeam(Player::One, "A").message, "Invalid filename");
    EXPECT_FALSE(isFolder(scratch / "chosen"));
    EXPECT_FALSE(isFolder(scratch / "program\\teams"));
}

} // namespace
} // namespace velkoran

// Where the session saves on Windows: the games' folders under %APPDATA%,
// whose "teams" folder the first save makes, and the program folder.

#include "session/session.h"

#include "support/scratchfolder.h"
#include "support/testsupport.h"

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
    // Keeps the earlier value before setting the new one. Windows limits a variable to 32767
    // characters, so with the closing null any value fits the buffer. A length of 0 means an unset
    // variable as well as an empty one, and leaves m_saved empty.
    explicit AppData(const std::string& value) {
        wchar_t buffer[32768];
        const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", buffer, 32768);
        if (length > 0)
            m_saved = std::wstring(buffer, length);
        ::SetEnvironmentVariableW(L"APPDATA", wideText(value).c_str());
    }
    // A null pointer removes the variable, so an APPDATA that was unset before the test is unset
    // again after it.
    ~AppData() { ::SetEnvironmentVariableW(L"APPDATA", m_saved ? m_saved->c_str() : nullptr); }
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;

private:
    std::optional<std::wstring> m_saved;
};

bool isFolder(const std::string& path) {
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first
    // comparison a path that does not exist would pass as a folder.
    const DWORD attributes = ::GetFileAttributesW(wideText(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

TEST(WindowsSessionSaving, AGameFolderUnderAppDataGetsItsTeamsFolder) {
    // The two bytes are "ø" in UTF-8, which puts a letter outside ASCII into every path of this
    // test.
    const ScratchFolder scratch("velkoran-saving-\xC3\xB8-");
    const std::string roaming = scratch / "Roaming";
    // CreateDirectoryW makes just the last folder of a path, so roaming has to come before its uqm
    // folder.
    for (const std::string& folder : {scratch / "program", roaming, roaming + "\\uqm"})
        ASSERT_TRUE(::CreateDirectoryW(wideText(folder).c_str(), nullptr));
    // Has to stand before readEnvironment, since the session works with the APPDATA it read there.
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

TEST(WindowsSessionSaving, ProjectShipsAreNeverSavedWhereTheUrQuanMastersDropsThem) {
    velkoran::testing::ensureGuiApplication();
    const ScratchFolder scratch;
    const std::string roaming = scratch / "Roaming";
    for (const std::string& folder : {scratch / "program", roaming, roaming + "\\uqmhd"})
        ASSERT_TRUE(::CreateDirectoryW(wideText(folder).c_str(), nullptr));
    const AppData appData(roaming);
    Session session(scratch / "program");
    session.readEnvironment();
    ASSERT_TRUE(session.loadCatalogue(VELKORAN_TEST_DATA "/p6014/ships/uqm.csv").ok());
    // Ship number 27 (Ion Lancer) is Project 6014's own.
    ASSERT_TRUE(session.setTeam(Player::Two, Team{27, 1}).ok());
    EXPECT_EQ(session.detectSavingFolder().label, "Ur-Quan Masters HD");
    // One ship in team 2 is enough to refuse both teams, and the refusal comes before the teams
    // folder is made.
    const SaveOutcome refused = session.saveBothTeams("A", "B");
    EXPECT_EQ(refused.kind, SaveOutcome::Kind::Refused);
    EXPECT_EQ(
        refused.message,
        "Team 2 holds a Project 6014 ship (Ion Lancer), which The Ur-Quan Masters HD cannot load: its teams "
        "folder would get an empty slot instead. Start Project 6014 once, so that its folder exists, or "
        "untick autodetect and choose a folder.");
    EXPECT_FALSE(isFolder(roaming + "\\uqmhd\\teams"));
    // With Project 6014's folder, its teams folder takes them.
    ASSERT_TRUE(::CreateDirectoryW(wideText(roaming + "\\uqmmod").c_str(), nullptr));
    // Both game folders exist now and uqmmod wins over uqmhd. The new folder is found without
    // reading the environment again.
    EXPECT_EQ(session.detectSavingFolder().label, "Project 6014");
    EXPECT_EQ(session.saveBothTeams("A", "B").message, "Both teams saved.");
    EXPECT_EQ(scratch.read("Roaming\\uqmmod\\teams\\B.mle").size(), 69u);
}

} // namespace
} // namespace velkoran

// Detection on the disk and the environment of Windows: the games' folders
// under %APPDATA%.

#include "teamfiles/savingfolder.h"

#include "support/scratchfolder.h"

#include "common/widetext.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <windows.h>

namespace velkoran {
namespace {

using velkoran::testing::ScratchFolder;

const char* const TeamsLabel = "Can not autodetect. All will be saved in \"teams\" folder.";
const char* const ProgramLabel = "Can not autodetect. All will be saved in program folder.";

// APPDATA for one test; the earlier value comes back afterwards.
class AppData {
public:
    // No value means that the variable is removed, which is what a null pointer asks of
    // SetEnvironmentVariableW. The wide text is a temporary that lives until that call has
    // returned, so its pointer stays valid.
    explicit AppData(const std::optional<std::string>& value) {
        wchar_t buffer[32768];
        // On success the length does not count the closing null, so it is the exact number of
        // characters to keep.
        const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", buffer, 32768);
        if (length > 0)
            m_saved = std::wstring(buffer, length);
        ::SetEnvironmentVariableW(L"APPDATA", value ? wideText(*value).c_str() : nullptr);
    }
    ~AppData() { ::SetEnvironmentVariableW(L"APPDATA", m_saved ? m_saved->c_str() : nullptr); }
    // A copy would put the earlier value back a second time, at the wrong moment.
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;

private:
    std::optional<std::wstring> m_saved;
};

TEST(WindowsSavingFolder, ReadsAppDataAndNothingOfPosix) {
    // The name holds an o with two dots as UTF-8 bytes, so the test also covers the way from wide
    // text back to UTF-8.
    const std::string roaming = "C:\\Users\\Bj\xC3\xB6rn\\AppData\\Roaming";
    const AppData appData(roaming);
    const SavingEnvironment environment = currentSavingEnvironment();
    EXPECT_TRUE(environment.platform == Platform::Windows);
    EXPECT_EQ(environment.appDataDir, roaming);
    EXPECT_EQ(environment.uqmConfigDir, "");
    EXPECT_EQ(environment.home, "");
    EXPECT_EQ(environment.dataHome, "");

    // The first object is still alive here. The two are destroyed in reverse order: this one
    // brings back the roaming folder, then the first brings back the value from before the test.
    const AppData unset(std::nullopt);
    EXPECT_EQ(currentSavingEnvironment().appDataDir, "");
}

TEST(WindowsSavingFolder, DetectionOnARealFolderTree) {
    struct Case {
        const char* what;
        std::set<std::string> folders; // below the scratch folder
        std::set<std::string> files;
        bool hasSc3, hasP6014;
        std::string folder; // below the scratch folder
        std::string label;
    };
    // A space and accented letters in the folder name take the real folder tests through paths
    // that are not plain ASCII.
    const std::string app = "Roaming \xC3\xA9t\xC3\xA9";
    const Case cases[] = {
        {"nothing", {}, {}, false, false, "program", ProgramLabel},
        {"teams beside the program", {"program\\teams"}, {}, false, false, "program\\teams", TeamsLabel},
        {"The Ur-Quan Masters", {app + "\\uqm"}, {}, false, false, app + "\\uqm\\teams\\", "Ur-Quan Masters"},
        {"the HD edition wins", {app + "\\uqm", app + "\\uqmhd"}, {}, false, false, app + "\\uqmhd\\teams\\",
         "Ur-Quan Masters HD"},
        {"Project 6014 with its ships", {app + "\\uqm", app + "\\uqmmod"}, {}, false, true,
         app + "\\uqmmod\\teams\\", "Project 6014"},
        {"Project 6014 without its ships", {app + "\\uqmmod"}, {}, false, false, "program", ProgramLabel},
        {"a file named uqm is no folder", {}, {app + "\\uqm"}, false, false, "program", ProgramLabel},
        {"Star Control 3 stays beside the program", {"program\\teams", app + "\\uqm"}, {}, true, false,
         "program\\teams", TeamsLabel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a new scratch folder, so folders made for one row can not decide the
        // next.
        ScratchFolder scratch;
        // CreateDirectoryW makes one level at a time, so the program folder and the APPDATA folder
        // have to exist before the folders of the row, which lie directly below them.
        ASSERT_TRUE(::CreateDirectoryW(wideText(scratch / "program").c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryW(wideText(scratch / app).c_str(), nullptr));
        for (const std::string& folder : c.folders)
            ASSERT_TRUE(::CreateDirectoryW(wideText(scratch / folder).c_str(), nullptr));
        for (const std::string& file : c.files)
            scratch.write(file, "x");
        // Declared after scratch and so destroyed before it: APPDATA has its earlier value back by
        // the time the scratch folder goes.
        const AppData appData(scratch / app);
        const SavingFolderChoice choice = AutoDetectSavingFolder(
            scratch / "program", currentSavingEnvironment(), c.hasSc3, c.hasP6014, isExistingFolder, isWritableFolder);
        EXPECT_EQ(choice.folder, scratch / c.folder);
        EXPECT_EQ(choice.label, c.label);
    }
}

} // namespace
} // namespace velkoran

// The Windows answers of common/system.h and the UTF-16 seam.

#include "common/programfolder.h"
#include "common/system.h"
#include "common/widetext.h"

#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <windows.h>

namespace velkoran {
namespace {

using velkoran::testing::ScratchFolder;

// Sets an environment variable for one test and puts back its value.
class EnvironmentVariable {
public:
    // Saves the old value before setting the new one. Windows limits a value to 32,767 characters,
    // so the buffer holds the longest one with its terminating null.
    EnvironmentVariable(const char* name, std::optional<std::string> value) : m_name(wideText(name)) {
        wchar_t buffer[32768];
        const DWORD length = ::GetEnvironmentVariableW(m_name.c_str(), buffer, 32768);
        if (length > 0 || ::GetLastError() != ERROR_ENVVAR_NOT_FOUND)
            m_saved = std::wstring(buffer, length);
        set(value);
    }
    ~EnvironmentVariable() {
        ::SetEnvironmentVariableW(m_name.c_str(), m_saved ? m_saved->c_str() : nullptr);
    }
    // A copy would write the saved value back a second time, at the end of its own lifetime, and
    // could undo a value set in between.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    // No value passes a null pointer, which deletes the variable. The temporary wide string lives
    // until the call returns, so its pointer stays valid.
    void set(const std::optional<std::string>& value) {
        ::SetEnvironmentVariableW(m_name.c_str(), value ? wideText(*value).c_str() : nullptr);
    }

private:
    std::wstring m_name;
    // Stays empty when the lookup reports ERROR_ENVVAR_NOT_FOUND; the destructor then deletes the
    // variable instead of setting it.
    std::optional<std::wstring> m_saved;
};

TEST(WideText, RoundTripsAndReadsOtherTextInTheAnsiCodePage) {
    const std::string texts[] = {
        "", "plain", "Sch\xC3\xA4" "fchen", "\xD0\xA4\xD0\xBB\xD0\xBE\xD1\x82", "\xF0\x9F\x9A\x80 rocket",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(utf8Text(wideText(text)), text);
    }
    // A round trip would also pass if both directions made the same mistake, so fixed UTF-16
    // values are compared too.
    EXPECT_EQ(wideText("\xC3\xA4"), std::wstring(L"\u00E4"));
    // Beyond U+FFFF a character takes two units: 0x1F680 less 0x10000 is 0xF680, whose upper ten
    // bits 0x3D give D83D and whose lower ten bits 0x280 give DE80.
    EXPECT_EQ(wideText("\xF0\x9F\x9A\x80"), std::wstring(L"\xD83D\xDE80"));
    // Not UTF-8: the ANSI code page's characters, one for each byte.
    const std::wstring ansi = wideText("A\xE4Z");
    // 0xE4 would open a three-byte sequence, but 'Z' can't continue it. The middle character
    // depends on the machine's code page, so just the length and the two ASCII ends are checked.
    ASSERT_EQ(ansi.size(), 3u);
    EXPECT_EQ(ansi.front(), L'A');
    EXPECT_EQ(ansi.back(), L'Z');
}

// Windows ends its message texts with a period and a line break, which have to be stripped here.
TEST(SystemErrorText, HasNoTrailingPeriodOrLineBreak) {
    for (const unsigned long code : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
                                     ERROR_SHARING_VIOLATION}) {
        SCOPED_TRACE(code);
        const std::string text = systemErrorText(code);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.back(), '.');
        EXPECT_NE(text.back(), '\n');
        EXPECT_NE(text.back(), ' ');
    }
}

TEST(WindowsSystem, ExecutableFolderIsTheProgramFolderWithBackslashes) {
    wchar_t buffer[32768];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, 32768);
    ASSERT_GT(length, 0u);
    const std::string executable = utf8Text(std::wstring(buffer, length));
    const std::string folder = executableFolder();
    ASSERT_FALSE(folder.empty());
    // Together these two checks prove that the folder is the direct parent: the executable's path
    // starts with the folder and one backslash, and no further backslash follows. With
    // "C:\a\b.exe" and "C:\a" the search starts at index 5, at "b.exe".
    EXPECT_EQ(executable.substr(0, folder.size() + 1), folder + "\\");
    EXPECT_EQ(executable.find('\\', folder.size() + 1), std::string::npos);
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(isExistingFolder(folder));
    // The program folder is the executable's folder, and paths below it are
    // joined with "\".
    EXPECT_EQ(programFolder(), folder);
    EXPECT_EQ(joinPath(programFolder(), "ships/uqm.csv"), folder + "\\ships\\uqm.csv");
}

TEST(WindowsSystem, FolderAndPathTestsFollowTheAttributes) {
    // The Cyrillic folder name and the "ä" below it guard the wide calls: code page 1252 lacks the
    // first and 1251 the second.
    ScratchFolder scratch("velkoran-\xD0\xBF\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0-");
    scratch.write("file", "x");
    ASSERT_TRUE(::CreateDirectoryW(wideText(scratch / "\xC3\xA4rger").c_str(), nullptr));
    struct Case {
        std::string path;
        bool folder, exists;
    };
    const Case cases[] = {
        {scratch.path(), true, true},
        {scratch.path() + "\\", true, true},
        {scratch / "\xC3\xA4rger", true, true},
        {scratch.path() + "/\xC3\xA4rger", true, true},
        {scratch / "file", false, true},
        {scratch / "missing", false, false},
        {scratch / "file\\below", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isExistingFolder(c.path), c.folder);
        EXPECT_EQ(pathExists(c.path), c.exists);
        // The test created these folders itself, so being a folder and being writable coincide; a
        // file and a missing path must be refused.
        EXPECT_EQ(isWritableFolder(c.path), c.folder);
    }
    // The writability test leaves nothing behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(utf8Path(scratch.path())))
        ++entries;
    // The two are "file" and the subfolder. The iterator doesn't descend, so the count covers the
    // scratch folder's own level.
    EXPECT_EQ(entries, 2u);
}

TEST(WindowsSystem, EnvironmentVariablesAndTheHomeFolder) {
    EnvironmentVariable value("VELKORAN_TEST_VALUE", "C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming");
    EXPECT_EQ(environmentVariable("VELKORAN_TEST_VALUE"), "C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming");
    // Long enough to fail if the value were read into a small fixed buffer and cut.
    value.set(std::string(1000, 'v'));
    EXPECT_EQ(environmentVariable("VELKORAN_TEST_VALUE"), std::string(1000, 'v'));
    value.set(std::nullopt);
    EXPECT_EQ(environmentVariable("VELKORAN_TEST_VALUE"), "");

    // All three variables are replaced, so the real home folder of the machine can't leak into the
    // results. USERPROFILE wins while it is set; without it HOMEDRIVE and HOMEPATH are joined, and
    // a drive alone gives no home.
    EnvironmentVariable profile("USERPROFILE", "C:\\Users\\\xC3\x85sa");
    EnvironmentVariable drive("HOMEDRIVE", "D:");
    EnvironmentVariable path("HOMEPATH", "\\Home");
    EXPECT_EQ(homeFolder(), "C:\\Users\\\xC3\x85sa");
    profile.set(std::nullopt);
    EXPECT_EQ(homeFolder(), "D:\\Home");
    path.set(std::nullopt);
    EXPECT_EQ(homeFolder(), "");
}

} // namespace
} // namespace velkoran

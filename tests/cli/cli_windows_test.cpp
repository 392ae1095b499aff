// velkoran-cli on Windows, run as its own process: team names in any script
// on its command line name their files, and the games' folders under
// %APPDATA% receive the teams.

#include "common/system.h"
#include "common/utf8path.h"
#include "common/widetext.h"

#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace velkoran {
namespace {

using velkoran::testing::ScratchFolder;

struct CliRun {
    std::string out;
    std::string err;
    // Stays at this value when the program could not be started, so a test that expects 0 fails as
    // well.
    DWORD exitCode = 0xFFFFFFFF;
};

// One argument as the C runtime of the started program splits it again.
std::wstring quoted(const std::wstring& argument) {
    std::wstring text = L"\"";
    // Backslashes are held back until the next character shows what they mean: only a run that
    // ends at a quote is an escape. In front of a quote inside the argument, n of them become
    // 2n+1, so a\"b is written as "a\\\"b".
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

// This process's environment with the changes: a value sets a variable,
// nullopt removes it.
std::wstring environmentBlock(const std::map<std::string, std::optional<std::string>>& changes) {
    std::map<std::wstring, std::wstring> variables;
    wchar_t* strings = ::GetEnvironmentStringsW();
    // The block is a row of zero-terminated strings, and an empty one ends it. The 1 added to
    // wcslen steps over the terminator.
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::wstring text = entry;
        const std::size_t equals = text.find(L'=', 1); // "=C:=C:\..." entries begin with "="
        if (equals != std::wstring::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    ::FreeEnvironmentStringsW(strings);
    // The keys compare with case, so a change replaces or removes an inherited variable only when
    // it spells the name in the same way.
    for (const auto& [name, value] : changes) {
        if (value)
            variables[wideText(name)] = wideText(*value);
        else
            variables.erase(wideText(name));
    }
    std::wstring block;
    for (const auto& [name, value] : variables)
        block += name + L"=" + value + L'\0';
    // Each entry has brought its own terminator; this further one is the empty string that ends
    // the block.
    return block + L'\0';
}

// The TRUE lets a child process inherit the handle, which a redirected standard stream needs. An
// existing file is emptied, and the caller closes the handle.
HANDLE inheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(wideText(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// What the tool prints comes in text mode: its lines end with "\r\n".
CliRun runCli(const std::vector<std::string>& arguments,
              const std::map<std::string, std::optional<std::string>>& changes = {}) {
    const std::string program = joinPath(executableFolder(), "velkoran-cli.exe");
    // Not const, because CreateProcessW may write into the command line it is given.
    std::wstring commandLine = quoted(wideText(program));
    for (const std::string& argument : arguments)
        commandLine += L" " + quoted(wideText(argument));
    std::wstring environment = environmentBlock(changes);

    // Files take the output instead of pipes, so the child can't block on a full pipe while this
    // process only waits for it to end.
    const ScratchFolder output("velkoran-cli-output-");
    const HANDLE out = inheritableFile(output / "out");
    const HANDLE err = inheritableFile(output / "err");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    CliRun run;
    const BOOL started = ::CreateProcessW(wideText(program).c_str(), commandLine.data(), nullptr, nullptr,
                                          TRUE, CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                                          environment.data(), nullptr, &startup, &process);
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (!started) {
        ADD_FAILURE() << "cannot start " << program << ": " << systemErrorText(::GetLastError());
        return run;
    }
    // A run that hangs is ended after 60,000 ms and marked as failed; the code still goes on to
    // read whatever reached the files, so the caller's checks can show it.
    if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 124);
        ADD_FAILURE() << program << " did not end within 60 s";
    }
    ::GetExitCodeProcess(process.hProcess, &run.exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    const auto text = [&output](const char* name) {
        const std::vector<unsigned char> bytes = output.read(name);
        return std::string(bytes.begin(), bytes.end());
    };
    run.out = text("out");
    run.err = text("err");
    return run;
}

bool isFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(wideText(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

TEST(WindowsCli, TeamNamesInAnyScriptNameTheirFiles) {
    // The folder's own name has a Cyrillic letter too, and name1 mixes Cyrillic with an umlaut,
    // which no single-byte Windows code page holds together.
    const ScratchFolder folder("velkoran-cli-\xD0\xB4-");
    const std::string name1 = "\xD0\xA4\xD0\xBB\xD0\xBE\xD1\x82 \xC3\xA4"; // Флот ä
    const std::string name2 = "\xE8\x89\xA6\xE9\x9A\x8A";                  // 艦隊
    const CliRun run = runCli(
        {"draw", "--seed", "1", "--save", "--folder", folder.path(), "--name1", name1, "--name2", name2},
        {{"APPDATA", std::nullopt}});
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const std::string file1 = folder.path() + "\\" + name1 + ".mle";
    const std::string file2 = folder.path() + "\\" + name2 + ".mle";
    EXPECT_TRUE(isFile(file1));
    EXPECT_TRUE(isFile(file2));
    EXPECT_EQ(folder.read(name1 + ".mle").size(), 69u);
    EXPECT_NE(run.out.find("Saved: " + file1 + "\r\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Saved: " + file2 + "\r\n"), std::string::npos) << run.out;
}

// Only uqmhd is created here. The teams folder below it has to come from the tool, and without
// --name1 and --name2 the files get the default names checked in the loop.
TEST(WindowsCli, TheGamesFolderUnderAppDataReceivesTheTeams) {
    const ScratchFolder appData("velkoran-cli-appdata-\xC3\xA9-");
    ASSERT_TRUE(::CreateDirectoryW(wideText(appData / "uqmhd").c_str(), nullptr));
    const CliRun run = runCli({"draw", "--seed", "2", "--save"}, {{"APPDATA", appData.path()}});
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    for (const char* name : {"Random Team 1.mle", "Random Team 2.mle"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isFile(appData / (std::string("uqmhd\\teams\\") + name)));
        EXPECT_NE(run.out.find("Saved: " + appData.path() + "\\uqmhd\\teams\\" + name + "\r\n"),
                  std::string::npos)
            << run.out;
    }
}

} // namespace
} // namespace velkoran

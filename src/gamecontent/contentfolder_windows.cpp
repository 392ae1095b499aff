// The Windows answers for the content search: the App Paths entry of
// uqm.exe (the user's own, then the machine's), %ProgramFiles% and
// %ProgramFiles(x86)%, and the file tests.

#include "gamecontent/contentfolder.h"

#include "common/system.h"
#include "common/widetext.h"

#include <windows.h>

#include <string>

namespace velkoran {

namespace {

// The default value of App Paths\uqm.exe under `root`: the executable's
// path, maybe in quotes, maybe with variables such as %ProgramFiles%.
std::string appPathOf(HKEY root) {
    const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\uqm.exe";
    DWORD bytes = 0;
    if (RegGetValueW(root, key, nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        bytes == 0 || bytes > 64 * 1024)
        return {};
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(root, key, nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr, value.data(), &bytes) !=
        ERROR_SUCCESS)
        return {};
    value.resize(wcsnlen(value.c_str(), value.size()));
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
        value = value.substr(1, value.size() - 2);
    return utf8Text(value);
}

} // namespace

ContentSearch systemContentSearch(std::string chosen) {
    ContentSearch search;
    search.platform = Platform::Windows;
    search.chosen = std::move(chosen);
    search.home = homeFolder();
    search.registryExecutable = appPathOf(HKEY_CURRENT_USER);
    if (search.registryExecutable.empty())
        search.registryExecutable = appPathOf(HKEY_LOCAL_MACHINE);
    search.programFiles = environmentVariable("ProgramFiles");
    search.programFilesX86 = environmentVariable("ProgramFiles(x86)");
    search.exists = [](const std::string& path) { return pathExists(path); };
    search.isFile = [](const std::string& path) {
        const DWORD attributes = GetFileAttributesW(wideText(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    };
    return search;
}

} // namespace velkoran

// UTF-8 and UTF-16 at the Windows seam (common/widetext.h).

#include "common/widetext.h"

#include <climits>
#include <windows.h>

namespace velkoran {

namespace {

// Converts in two calls, the first for the size and the second for the text. The valid flag tells
// a failure from an empty text, as both return an empty string.
std::wstring convertToWide(UINT codePage, DWORD flags, std::string_view text, bool& valid) {
    valid = true;
    if (text.empty())
        return {};
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        valid = false;
        return {};
    }
    const int length = static_cast<int>(text.size());
    // Because the length is passed explicitly, the count includes no ending null and the string
    // gets exactly the converted size.
    const int needed = ::MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
    if (needed <= 0) {
        valid = false;
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), needed);
    return wide;
}

} // namespace

std::wstring wideText(std::string_view utf8) {
    bool valid = true;
    // The strict flag makes malformed UTF-8 fail instead of being replaced, and that failure is
    // what leads to the ANSI reading below.
    std::wstring wide = convertToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, valid);
    if (valid)
        return wide;
    return convertToWide(CP_ACP, 0, utf8, valid);
}

std::string utf8Text(std::wstring_view wide) {
    // The Windows call takes int lengths and treats a length of 0 as an error, so both ends are
    // settled before the cast.
    if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX))
        return {};
    const int length = static_cast<int>(wide.size());
    const int needed = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string text(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), needed, nullptr, nullptr);
    return text;
}

std::string systemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the function stores a pointer to memory of its own in buffer, hence the
    // cast of its address. IGNORE_INSERTS leaves marks such as %1 as they stand, since no
    // arguments are passed for them.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length > 0 && buffer != nullptr)
        text.assign(buffer, length);
    // The text has been copied by now; memory from FormatMessageW must be released with LocalFree.
    if (buffer != nullptr)
        ::LocalFree(buffer);
    // Windows ends its texts with a period and a line break.
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.'))
        text.pop_back();
    // A code without a system message ends here, for example as "System error 12345".
    if (text.empty())
        return "System error " + std::to_string(code);
    return utf8Text(text);
}

} // namespace velkoran

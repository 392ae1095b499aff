#pragma once

// std::filesystem paths from and to the program's UTF-8 text. A path made
// from a plain std::string takes the text in the system's narrow encoding,
// which on Windows is the ANSI code page, not UTF-8; these go through
// char8_t, which means UTF-8 on every system. On POSIX systems both are
// plain copies of the bytes.

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace velkoran {

// Text that is not valid UTF-8 is taken in the narrow encoding instead, as
// the Windows file functions of the program do (common/widetext.h); what
// cannot be read either way gives an empty path.
inline std::filesystem::path utf8Path(std::string_view text) {
    try {
        return std::filesystem::path(std::u8string(text.begin(), text.end()));
    } catch (const std::exception&) {
    }
    try {
        return std::filesystem::path(std::string(text));
    } catch (const std::exception&) {
    }
    return {};
}

// A path that UTF-8 cannot spell (a lone UTF-16 surrogate on Windows) gives
// the empty text.
inline std::string utf8String(const std::filesystem::path& path) {
    try {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    } catch (const std::exception&) {
    }
    return {};
}

} // namespace velkoran

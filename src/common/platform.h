#pragma once

// The one place that says which system the program runs on. Rules that
// differ between systems (where the games keep their folders, how paths are
// joined, whether two file names name one file) take a Platform as an
// argument, so that the tests on any system can check every platform's rules;
// the program passes RunningPlatform. What the program asks of the system
// itself (files, folders, the environment) lives in the *_posix.cpp and
// *_windows.cpp files beside their interface headers; each build compiles
// its own system's files (cmake/Velkoran.cmake).

namespace velkoran {

enum class Platform { Posix, Windows };

#ifdef _WIN32
inline constexpr Platform RunningPlatform = Platform::Windows;
#else
inline constexpr Platform RunningPlatform = Platform::Posix;
#endif

// The separator that paths built by the program use on a platform. Windows
// accepts "/" as well, so both count as separators there when a path is read.
constexpr char pathSeparator(Platform platform) {
    return platform == Platform::Windows ? '\\' : '/';
}

constexpr bool isPathSeparator(char c, Platform platform) {
    return c == '/' || (platform == Platform::Windows && c == '\\');
}

} // namespace velkoran

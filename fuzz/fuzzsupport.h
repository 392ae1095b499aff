#pragma once

// Pieces shared by the fuzz targets: a GUI application on the offscreen
// platform (Qt's icon reader is a plugin, and text in metafiles needs the
// font database), and a hard stop that libFuzzer records as a crash when a
// promise of the code under test is broken.

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace velkoran::fuzzing {

// Qt gets an argument list of its own: it removes the options it knows from
// the list it is given, and libFuzzer's flags must reach libFuzzer intact.
inline void startGuiApplication() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's own warnings about broken images would flood the fuzzer's output.
    ::setenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.critical=false", 0);
    static int argc = 1;
    static char name[] = "velkoran-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// Stops the run with a message; abort() is what libFuzzer saves a reproducer
// for.
[[noreturn]] inline void broken(std::string_view what) {
    std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void require(bool condition, std::string_view what) {
    if (!condition)
        broken(what);
}

} // namespace velkoran::fuzzing

#pragma once

// Helpers shared by the tests that read catalogues and pictures: paths as
// the program joins them, and the GUI application that the picture readers
// need. Their program folders are ScratchFolders (support/scratchfolder.h).

#include <QGuiApplication>

#include <string>

namespace velkoran::testing {

// A path as the program joins it: on Windows with "\\" between its parts.
inline std::string nativePath(std::string path) {
#ifdef _WIN32
    for (char& c : path)
        if (c == '/')
            c = '\\';
#endif
    return path;
}

// Qt's icon reader is a plugin, and painting wants a GUI application; the
// command-line tool runs one on the offscreen platform, and so do these
// tests. The application lives until the program ends and is never
// destroyed: as a static object it would be destroyed after Qt's own global
// objects that were made after it (the font database among them), and its
// destructor would use them.
inline void ensureGuiApplication() {
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "catalogue_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* const application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}

} // namespace velkoran::testing

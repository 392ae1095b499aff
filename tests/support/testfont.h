#pragma once

// The font that tests which draw text draw it in, whatever fonts the machine
// has: a player's desktop often has a font that fontconfig gives for any
// family a test would name ("Arial" is Nimbus Sans where ImageMagick is
// installed, Liberation Sans elsewhere, DejaVu Sans on a bare machine), each
// with its own line height. The tests bring their own instead: DejaVu Sans
// from Debian's fonts-dejavu-core, which scripts/setup.sh installs, embedded
// into each test program marked DRAWS_TEXT under :/testfonts/ (velkoran_gtest
// in cmake/Velkoran.cmake) and registered as an application font, so that the
// Windows build under Wine draws with the very same font.

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace velkoran::testing {

// The family the tests ask for, by name, in their fonts and records.
inline QString testFontFamily() {
    return QStringLiteral("DejaVu Sans");
}

namespace detail {
inline QList<int>& testFontIds() {
    static QList<int> ids;
    return ids;
}
} // namespace detail

// Registers the embedded regular and bold faces, unless they are registered
// already, and makes the test font the application's default font, which a
// font that names no family takes. Needs the GUI application; false when a
// face is missing from the program or is not the family the tests ask for.
inline bool useTestFont() {
    QList<int>& ids = detail::testFontIds();
    if (ids.isEmpty()) {
        for (const char* face : {":/testfonts/DejaVuSans.ttf", ":/testfonts/DejaVuSans-Bold.ttf"})
            ids.append(QFontDatabase::addApplicationFont(QString::fromLatin1(face)));
    }
    bool ok = true;
    for (const int id : ids)
        ok = ok && QFontDatabase::applicationFontFamilies(id).contains(testFontFamily());
    QGuiApplication::setFont(QFont(testFontFamily()));
    return ok;
}

} // namespace velkoran::testing

#pragma once

// Shared pieces of the window tests: a recording stand-in for the box layer,
// a temporary program folder with small catalogues and one-colour bitmap
// pictures, and small helpers to act on the window as a user would.

#include "app/programstate.h"
#include "ui/appstyle.h"
#include "ui/captionlabel.h"
#include "ui/dialogs.h"
#include "ui/form1.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Records every box and answers the dialogs from queued replies (cancel when
// none is queued), so a test can check exactly what the user would have read.
class FakeDialogs : public Dialogs {
public:
    QStringList messages;
    std::vector<std::string> errors;
    QStringList folderStarts;
    QStringList catalogueStarts;
    std::deque<std::optional<QString>> folderReplies;
    std::deque<std::optional<QString>> catalogueReplies;

    void showMessage(QWidget*, const QString& text) override { messages << text; }
    void showError(QWidget*, std::string_view message) override { errors.emplace_back(message); }
    std::optional<QString> chooseFolder(QWidget*, const QString& start) override {
        folderStarts << start;
        return next(folderReplies);
    }
    std::optional<QString> openCatalogue(QWidget*, const QString& initialFolder) override {
        catalogueStarts << initialFolder;
        return next(catalogueReplies);
    }

private:
    static std::optional<QString> next(std::deque<std::optional<QString>>& replies) {
        if (replies.empty())
            return std::nullopt;
        // Taken apart rather than copied as an optional: GCC 12's optimizer
        // warns falsely ("may be used uninitialized") on the copy.
        const bool confirmed = replies.front().has_value();
        const QString value = confirmed ? *replies.front() : QString();
        replies.pop_front();
        if (!confirmed)
            return std::nullopt;
        return value;
    }
};

// A ship line of a catalogue: index;name;cost;picture;game;alliance;hierarchy;neutral;newalliance.
inline QString shipLine(int index, const QString& name, int cost, const QString& game,
                        const QString& factions = QStringLiteral("1;0;0;0"),
                        const QString& picture = QStringLiteral("red.bmp")) {
    return QStringLiteral("%1;%2;%3;%4;%5;%6").arg(index).arg(name).arg(cost).arg(picture, game, factions);
}

// A program folder of the test's own: ships/ and pics/ with one-colour
// bitmaps ("red.bmp", "blue.bmp"), and an APPDATA tree beside it.
class ProgramFolder {
public:
    ProgramFolder() {
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("program/ships"));
        root.mkpath(QStringLiteral("program/pics"));
        root.mkpath(QStringLiteral("appdata"));
        writePicture(QStringLiteral("red.bmp"), Qt::red);
        writePicture(QStringLiteral("blue.bmp"), Qt::blue);
        qputenv("APPDATA", QFile::encodeName(appData()));
    }

    QString path() const { return m_dir.path() + QStringLiteral("/program"); }
    std::string folder() const { return QFile::encodeName(path()).toStdString(); }
    QString appData() const { return m_dir.path() + QStringLiteral("/appdata"); }
    QString catalogue(const QString& name) const { return path() + QStringLiteral("/ships/") + name; }

    void writePicture(const QString& name, const QColor& colour) const {
        QImage image(34, 34, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(path() + QStringLiteral("/pics/") + name, "BMP"));
    }

    // Writes a catalogue below ships/: the header line and the ship lines,
    // CR LF between them.
    void writeCatalogue(const QString& name, const QStringList& shipLines) const {
        QFile file(catalogue(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringList lines{QStringLiteral("index;name;cost;picture;game;alliance;hierarchy;neutral;newalliance")};
        lines += shipLines;
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }

    void makeAppDataFolder(const QString& relative) const { QDir(appData()).mkpath(relative); }

private:
    QTemporaryDir m_dir;
};

// The window under test with its state and recording box layer.
struct FormUnderTest {
    velkoran::ProgramState state;
    FakeDialogs dialogs;
    TForm1 form;

    explicit FormUnderTest(const ProgramFolder& folder) : form(state, dialogs, folder.folder()) {}

    bool load(const QString& path) { return form.LoadMainFleet(QFile::encodeName(path).toStdString()); }
};

// The application's look, as main() installs it, before any widget exists.
inline void installLookOnce() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QApplication::setApplicationName(QStringLiteral("Velkoran"));
        installVelkoranLook(*qApp);
    }
}

// A mouse move with no button held, delivered as the window system would.
inline void moveMouse(QWidget* widget, const QPoint& point) {
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

inline QString captionOf(const CaptionLabel* label) {
    return label->caption();
}

#pragma once

// Shared pieces of the window tests: a recording stand-in for the box layer,
// a temporary program folder with small catalogues and one-colour bitmap
// pictures, and small helpers to act on the window as a user would.

#include "common/errorbox.h"
#include "session/session.h"
#include "ui/appstyle.h"
#include "ui/calcedit.h"
#include "ui/captionlabel.h"
#include "ui/dialogs.h"
#include "ui/drawgrid.h"
#include "ui/form1.h"
#include "ui/spinedit.h"
#include "ui/wrapbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#ifdef _WIN32
#include "common/widetext.h"
#endif

#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Records every box and answers the dialogs from queued replies (cancel when
// none is queued), so a test can check exactly what the user would have read.
class FakeDialogs : public Dialogs {
public:
    QStringList messages;
    std::vector<std::string> errors;     // each failure's message
    std::vector<std::string> errorTexts; // the whole text of each error box
    QStringList folderStarts;
    QStringList catalogueStarts;
    QStringList openedFolders; // each folder shown in the file manager
    std::deque<std::optional<QString>> folderReplies;
    std::deque<std::optional<QString>> catalogueReplies;
    bool fileManagerOpens = true; // whether the desktop has a file manager to ask
    // The questions asked, and the answers to give them (No when none is
    // queued).
    QStringList questions;
    std::deque<bool> confirmReplies;

    void showMessage(QWidget*, const QString& text) override { messages << text; }
    void showError(QWidget*, const velkoran::Error& error) override {
        errors.push_back(error.message);
        errorTexts.push_back(velkoran::errorBoxText(error));
    }
    std::optional<QString> chooseFolder(QWidget*, const QString& start) override {
        folderStarts << start;
        return next(folderReplies);
    }
    std::optional<QString> openCatalogue(QWidget*, const QString& initialFolder) override {
        catalogueStarts << initialFolder;
        return next(catalogueReplies);
    }
    bool openInFileManager(QWidget*, const QString& folder) override {
        openedFolders << folder;
        return fileManagerOpens;
    }
    bool confirm(QWidget*, const QString& question) override {
        questions << question;
        if (confirmReplies.empty())
            return false;
        const bool yes = confirmReplies.front();
        confirmReplies.pop_front();
        return yes;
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

// Twenty-five ships in the order of The Ur-Quan Masters, as far as the
// arena's rule reads it: ship 19 is the Thraddash Torch. Ships 1 to 4 cost
// 30, the others 10, so a cap of 30-point ships binds.
inline QStringList arenaShips() {
    QStringList ships;
    for (int number = 1; number <= 25; ++number) {
        const QString name =
            number == 19 ? QStringLiteral("Thraddash Torch") : QStringLiteral("Ship %1").arg(number);
        ships << shipLine(number, name, number <= 4 ? 30 : 10, QStringLiteral("sc2"));
    }
    return ships;
}

// A program folder of the test's own: ships/ and pics/ with one-colour
// bitmaps ("red.bmp", "blue.bmp"), a home folder of its own and an APPDATA
// folder beside it; the games' folders are in the one that the running
// system reads (gameFolder).
// It also moves the settings store into a folder of its own, so no test
// reads or writes the user's settings, and every test starts from none;
// windows built one after the other on the same folder share their
// settings, as two runs of the program do.
class ProgramFolder {
public:
    ProgramFolder() : m_home(qgetenv("HOME")) {
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("program/ships"));
        root.mkpath(QStringLiteral("program/pics"));
        root.mkpath(QStringLiteral("appdata"));
        root.mkpath(QStringLiteral("settings"));
        root.mkpath(QStringLiteral("home"));
        writePicture(QStringLiteral("red.bmp"), Qt::red);
        writePicture(QStringLiteral("blue.bmp"), Qt::blue);
        qputenv("APPDATA", QFile::encodeName(appData()));
        qputenv("HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/home")));
        qunsetenv("UQM_CONFIG_DIR");
        qunsetenv("XDG_DATA_HOME");
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, settingsFolder());
        // Windows keeps native settings in the registry, which no path
        // moves; the tests keep theirs in files there too.
        if (velkoran::RunningPlatform == velkoran::Platform::Windows)
            QSettings::setDefaultFormat(QSettings::IniFormat);
    }
    ~ProgramFolder() { qputenv("HOME", m_home); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // The program folder, and paths below it joined as the program joins
    // them, with the system's separators.
    QString path() const { return QDir::toNativeSeparators(m_dir.path() + QStringLiteral("/program")); }
    QString below(const QString& relative) const {
        return path() + QDir::separator() + QDir::toNativeSeparators(relative);
    }
    std::string folder() const { return QFile::encodeName(path()).toStdString(); }
    // With the system's separators, as Windows gives APPDATA.
    QString appData() const { return QDir::toNativeSeparators(m_dir.path() + QStringLiteral("/appdata")); }
    QString catalogue(const QString& name) const { return below(QStringLiteral("ships/") + name); }
    QString settingsFolder() const { return m_dir.path() + QStringLiteral("/settings"); }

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
        QStringList lines{
            QStringLiteral("index;name;cost;picture;game;alliance;hierarchy;neutral;newalliance")};
        lines += shipLines;
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }

    // A game's folder ("uqm", "uqmhd", "uqmmod"), or a path below it, where
    // the game keeps it on this system: a folder under APPDATA on Windows,
    // else a dot-folder of the home folder.
    QString gameFolder(const QString& relative) const {
        if (velkoran::RunningPlatform == velkoran::Platform::Windows)
            return appData() + QDir::separator() + QDir::toNativeSeparators(relative);
        return m_dir.path() + QStringLiteral("/home/.") + relative;
    }
    void makeGameFolder(const QString& relative) const { QDir().mkpath(gameFolder(relative)); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
};

// The window's controls, found by their design names as the window's
// object tree holds them (the window keeps them private).
struct Controls {
    explicit Controls(const QWidget& window) : m_window(window) {}

    template <class Widget> Widget* find(const char* name) const {
        auto* widget = m_window.findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr)
            qFatal("the window has no control named %s", name);
        return widget;
    }

private:
    const QWidget& m_window; // first, so that the lookups below can use it

public:
    QPushButton* btnLoadEng = find<QPushButton>("btnLoadEng");
    QPushButton* btnLoadFile = find<QPushButton>("btnLoadFile");
    QPushButton* btn1 = find<QPushButton>("btn1");
    QPushButton* btnGenerate = find<QPushButton>("btnGenerate");
    QPushButton* btnSave = find<QPushButton>("btnSave");
    QGroupBox* grpPlayer1 = find<QGroupBox>("grpPlayer1");
    QGroupBox* grpPlayer2 = find<QGroupBox>("grpPlayer2");
    QGroupBox* grp1 = find<QGroupBox>("grp1");
    QGroupBox* grp2 = find<QGroupBox>("grp2");
    QLineEdit* edtP1name = find<QLineEdit>("edtP1name");
    QLineEdit* edtP2name = find<QLineEdit>("edtP2name");
    WrapButton* btnSave1 = find<WrapButton>("btnSave1");
    WrapButton* btnSave2 = find<WrapButton>("btnSave2");
    DrawGrid* drwgrdP1fleet = find<DrawGrid>("drwgrdP1fleet");
    DrawGrid* drwgrdP2fleet = find<DrawGrid>("drwgrdP2fleet");
    DrawGrid* drwgrd1 = find<DrawGrid>("drwgrd1");
    DrawGrid* drwgrd2 = find<DrawGrid>("drwgrd2");
    CaptionLabel* lblP1Points = find<CaptionLabel>("lblP1Points");
    CaptionLabel* lblP2Points = find<CaptionLabel>("lblP2Points");
    CaptionLabel* lblP1ShipInfo = find<CaptionLabel>("lblP1ShipInfo");
    CaptionLabel* lblP2ShipInfo = find<CaptionLabel>("lblP2ShipInfo");
    CaptionLabel* lblSavingFolder = find<CaptionLabel>("lblSavingFolder");
    QCheckBox* chkP1sc1 = find<QCheckBox>("chkP1sc1");
    QCheckBox* chkP1sc2 = find<QCheckBox>("chkP1sc2");
    QCheckBox* chkP1sc3 = find<QCheckBox>("chkP1sc3");
    QCheckBox* chkP1p6014 = find<QCheckBox>("chkP1p6014");
    QCheckBox* chkP1alliance = find<QCheckBox>("chkP1alliance");
    QCheckBox* chkP1newalliance = find<QCheckBox>("chkP1newalliance");
    QCheckBox* chkP1hierarchy = find<QCheckBox>("chkP1hierarchy");
    QCheckBox* chkP1Neutral = find<QCheckBox>("chkP1Neutral");
    QCheckBox* chkP2sc1 = find<QCheckBox>("chkP2sc1");
    QCheckBox* chkP2sc2 = find<QCheckBox>("chkP2sc2");
    QCheckBox* chkP2sc3 = find<QCheckBox>("chkP2sc3");
    QCheckBox* chkP2p6014 = find<QCheckBox>("chkP2p6014");
    QCheckBox* chkP2alliance = find<QCheckBox>("chkP2alliance");
    QCheckBox* chkP2newalliance = find<QCheckBox>("chkP2newalliance");
    QCheckBox* chkP2hierarchy = find<QCheckBox>("chkP2hierarchy");
    QCheckBox* chkP2neutral = find<QCheckBox>("chkP2neutral");
    QCheckBox* chkAutoFolder = find<QCheckBox>("chkAutoFolder");
    SpinEdit* edtP1CostMin = find<SpinEdit>("edtP1CostMin");
    SpinEdit* edtP1CostMax = find<SpinEdit>("edtP1CostMax");
    SpinEdit* edtP2CostMin = find<SpinEdit>("edtP2CostMin");
    SpinEdit* edtP2CostMax = find<SpinEdit>("edtP2CostMax");
    QLabel* lbl2 = find<QLabel>("lbl2");
    QLabel* lbl4 = find<QLabel>("lbl4");
    QLabel* lbl5 = find<QLabel>("lbl5");
    QLabel* lbl6 = find<QLabel>("lbl6");
    QLabel* lbl1 = find<QLabel>("lbl1");
    QLabel* lbl3 = find<QLabel>("lbl3");
    CalcEdit* edtPoints = find<CalcEdit>("edtPoints");
    CalcEdit* edtMaxDupe = find<CalcEdit>("edtMaxDupe");
    // Not of the design: the client area that holds the designed controls,
    // and the menu bar above it.
    QWidget* clientArea = find<QWidget>("clientArea");
    QMenuBar* menuBar = find<QMenuBar>("menuBar");
    // Not of the design either: the status bar below the client area, and
    // its field for the match code.
    QStatusBar* statusBar = find<QStatusBar>("statusBar");
    QLabel* matchCodeField = find<QLabel>("matchCodeField");

    // A command of the menu bar by its object name (actGenerate, ...).
    QAction* action(const char* name) const { return find<QAction>(name); }
};

// The window under test with its session and recording box layer. The
// session starts from the empty state of a new run, or from one that the
// test builds; from then on only the session's operations change it.
struct FormUnderTest {
    velkoran::Session session;
    const velkoran::ProgramState& state;
    FakeDialogs dialogs;
    TForm1 form;
    Controls c{form};

    explicit FormUnderTest(const ProgramFolder& folder, velkoran::ProgramState start = {})
        : session(folder.folder(), std::move(start)), state(session.state()), form(session, dialogs) {}

    bool load(const QString& path) { return form.LoadMainFleet(QFile::encodeName(path).toStdString()); }
    // Loads as the program loads ships/uqm.csv and its translation.
    bool loadDefault(const QString& path) {
        return form.LoadMainFleet(QFile::encodeName(path).toStdString(), TForm1::CatalogueKind::Default);
    }
};

// The application's look, as main() installs it, before any widget exists.
inline void installLookOnce() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QApplication::setApplicationName(QStringLiteral("Velkoran"));
        QApplication::setOrganizationName(QStringLiteral("Velkoran"));
        installVelkoranLook(*qApp);
    }
}

// A mouse move with no button held, delivered as the window system would.
inline void moveMouse(QWidget* widget, const QPoint& point) {
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A right click as the window system delivers it: through the window, which
// turns the press into a context menu request (QTest's clicks on a widget go
// to the widget directly and never ask for one). The widget's window must be
// shown.
inline void rightClick(QWidget* widget, const QPoint& point) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, point));
}

// The menu that is open now (a context menu or a menu of the menu bar), or
// nullptr.
inline QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The menu that a right-click has just asked for, once it is open: some
// window systems (Wine) open it a moment after the click. Null when none
// opens within five seconds.
inline QMenu* poppedUpMenu() {
    if (!QTest::qWaitFor([] { return openMenu() != nullptr; }, 5000))
        return nullptr;
    return openMenu();
}

// The texts of a menu's commands, separators left out.
inline QStringList menuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// Clicks a menu's command by its text, as the user does, and waits for the
// menu to close.
inline void clickMenuItem(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no menu item \"%1\"").arg(text)));
}

// A player by the number that a test table holds.
inline velkoran::Player playerOf(int number) {
    return number == 1 ? velkoran::Player::One : velkoran::Player::Two;
}

// The system's text for a missing file, in the messages language the
// application runs with (QApplication takes the locale from the environment).
inline QString noSuchFile() {
#ifdef _WIN32
    return QString::fromStdString(velkoran::systemErrorText(2)); // ERROR_FILE_NOT_FOUND
#else
    return QString::fromLocal8Bit(std::strerror(ENOENT));
#endif
}

inline QString captionOf(const CaptionLabel* label) {
    return label->caption();
}

// The help window: its text, its placement over the main window and its keys.

#include "tst_form_support.h"

#include "ui/form2.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <functional>

// Checks the help window on its own for its design, its text and the fit of its button, and
// through the main window for its placement, its keys and the ways to close it. The tests that go
// through the main window hand it the help window with setHelpWindow(), show it, and then call
// openHelp(), which runs the checks while the help window is open. One help window may be opened
// several times in a test, and its position carries over between openings. The metatype declared
// here lets the test tables hold a SavingEnvironment as a column.
Q_DECLARE_METATYPE(velkoran::SavingEnvironment)

class TestForm2 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installLookOnce(); }

    void design();
    void helpText_data();
    void helpText();
    void helpTextOfThisSystem();
    void placement_data();
    void placement();
    void keys_data();
    void keys();
    void okButtonCloses();
    void captionFits();
};

namespace {

// Opens the help window through the main window's "?" button and runs
// `whileOpen` once it shows; returns the dialog result.
int openHelp(TForm1& main, TForm2& help, const std::function<void()>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, &help, [&] {
        QTRY_VERIFY(help.isVisible());
        ran = true;
        whileOpen();
        if (help.isVisible())
            help.reject(); // a failed check must not leave the window open
    });
    Controls(main).btn1->click();
    if (!ran)
        qWarning("help window never showed");
    // A window that `whileOpen` left open was closed by reject() above, so it reports Rejected
    // just as a cancelled one does.
    return help.result();
}

} // namespace

void TestForm2::design() {
    TForm2 help;
    QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
    QCOMPARE(help.size(), QSize(409, 350));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(help.minimumSize(), QSize(409, 350));
    QCOMPARE(help.maximumSize(), QSize(409, 350));
    QVERIFY(help.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(help.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(help.lbl1->objectName(), QStringLiteral("lbl1"));
    // helpText() measures the wrapped text against this width and height, so the numbers there
    // have to change along with these.
    QCOMPARE(help.lbl1->geometry(), QRect(8, 8, 392, 286));
    QVERIFY(help.lbl1->wordWrap());
    QCOMPARE(help.btn1->objectName(), QStringLiteral("btn1"));
    QCOMPARE(help.btn1->geometry(), QRect(168, 312, 75, 25));
    QCOMPARE(help.btn1->text(), QStringLiteral("OK"));
    // As OK is not preset as the default button, keys() first waits until it has the focus.
    QVERIFY(!help.btn1->isDefault());
}

void TestForm2::helpText_data() {
    using velkoran::Platform;
    QTest::addColumn<velkoran::SavingEnvironment>("environment");
    QTest::addColumn<QStringList>("folderLines");
    QTest::addColumn<QString>("advice");
    const QString posixAdvice =
        QStringLiteral("If program cannot save in default folder, start the game once so "
                       "that it makes its folder, and check that you may write in it.");
    // The fields after the platform are the values of APPDATA, UQM_CONFIG_DIR and the home folder;
    // the last one is empty in each row. The APPDATA path given here does not appear in the
    // expected lines, which name the variable itself.
    QTest::newRow("Windows: the original text")
        << velkoran::SavingEnvironment{Platform::Windows, "C:\\Users\\u\\AppData\\Roaming", "", "", ""}
        << QStringList{"\"%APPDATA%\\uqm\\teams\" for Ur-Quan Masters",
                       "\"%APPDATA%\\uqmhd\\teams\" for Ur-Quan Masters HD",
                       "\"%APPDATA%\\uqmmod\\teams\" for Project 6014 (v0.2.1)"}
        << QStringLiteral(
               "If program cannot save in default folder, run program as administrator, disable UAC "
               "and remove non-english characters from %APPDATA%.");
    // The home folder /home/u is shortened to "~" in the lines.
    QTest::newRow("POSIX: the games' folders in the home folder")
        << velkoran::SavingEnvironment{Platform::Posix, "", "", "/home/u", ""}
        << QStringList{"\"~/.uqm/teams\" for Ur-Quan Masters", "\"~/.uqmhd/teams\" for Ur-Quan Masters HD",
                       "\"~/.uqmmod/teams\" for Project 6014 (v0.2.1)"}
        << posixAdvice;
    // The variable moves only the first game's folder; the other two stay in the home folder. A
    // path outside the home folder is written in full.
    QTest::newRow("POSIX: UQM_CONFIG_DIR in place of ~/.uqm")
        << velkoran::SavingEnvironment{Platform::Posix, "", "/srv/games/ur-quan-masters/config", "/home/u",
                                       ""}
        << QStringList{"\"/srv/games/ur-quan-masters/config/teams\" for Ur-Quan Masters",
                       "\"~/.uqmhd/teams\" for Ur-Quan Masters HD",
                       "\"~/.uqmmod/teams\" for Project 6014 (v0.2.1)"}
        << posixAdvice;
}

void TestForm2::helpText() {
    QFETCH(velkoran::SavingEnvironment, environment);
    QFETCH(QStringList, folderLines);
    QFETCH(QString, advice);
    const QString text = TForm2::helpText(velkoran::savingFolderHelp(environment));
    // The length is fixed for the Windows text alone, with each line break counted as two
    // characters.
    if (environment.platform == velkoran::Platform::Windows)
        QCOMPARE(text.size(), 866);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 18);
    // Every other line is the same on every system.
    const QStringList windowsLines = TForm2::helpText(velkoran::savingFolderHelp(velkoran::SavingEnvironment{
                                                          velkoran::Platform::Windows, "", "", "", ""}))
                                         .split(QStringLiteral("\r\n"));
    for (int i = 0; i < 17; ++i) {
        if (i < 11 || i > 13)
            QCOMPARE(lines[i], windowsLines[i]);
    }
    QVERIFY(!text.endsWith('\n'));
    // Eighteen lines have 17 breaks between them. Exactly 17 of each character therefore means
    // that no CR or LF stands alone.
    QCOMPARE(text.count('\r'), 17);
    QCOMPARE(text.count('\n'), 17);
    QCOMPARE(lines.first(), QStringLiteral("Supported games:"));
    QCOMPARE(lines[5], QString());
    QCOMPARE(lines[10], QStringLiteral("Autodetected saving folders are:"));
    QCOMPARE(lines.mid(11, 3), folderLines);
    QCOMPARE(lines[15], QStringLiteral("For choose Custom folder uncheck \"Autodetect\"."));
    QCOMPARE(lines.last(), advice);
    // The whole text fits the label once wrapped at its width.
    TForm2 help;
    const QFontMetrics metrics(help.lbl1->font());
    // The height of 10000 leaves room for the text to wrap freely, so the result is the height it
    // needs, not one cut to the label.
    const QRect needed = metrics.boundingRect(QRect(0, 0, 392, 10000), Qt::TextWordWrap, text);
    QVERIFY2(needed.height() <= 286, qPrintable(QString::number(needed.height())));
    QVERIFY(needed.width() <= 392);
}

void TestForm2::helpTextOfThisSystem() {
    // The window shows the text of the system it runs on, with the games'
    // folders that detection uses here.
    if constexpr (velkoran::RunningPlatform == velkoran::Platform::Windows) {
        TForm2 help;
        QVERIFY(help.lbl1->caption().contains(QStringLiteral("\"%APPDATA%\\uqm\\teams\" for Ur-Quan Masters")));
        return;
    }
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", "/home/player");
    qputenv("UQM_CONFIG_DIR", "/home/player/uqm-config");
    TForm2 help;
    // The variables are put back as soon as the window is built, so the text must be settled in
    // its constructor. Doing it before the checks also means that a failing check cannot leave the
    // changed HOME to later tests.
    qputenv("HOME", home);
    qunsetenv("UQM_CONFIG_DIR");
    const QString text = help.lbl1->caption();
    QCOMPARE(text, TForm2::helpText(velkoran::savingFolderHelp(velkoran::SavingEnvironment{
                       velkoran::Platform::Posix, "", "/home/player/uqm-config", "/home/player", ""})));
    // A configured folder inside the home folder is shortened too: /home/player/uqm-config becomes
    // ~/uqm-config.
    QVERIFY(text.contains(QStringLiteral("\"~/uqm-config/teams\" for Ur-Quan Masters")));
}

void TestForm2::placement_data() {
    QTest::addColumn<QPoint>("mainAt");
    QTest::addColumn<QPoint>("helpAt"); // (-1, -1): centred over the main window
    QTest::newRow("centred over the main window") << QPoint(100, 50) << QPoint(-1, -1);
    // Centring would put the left edge at -400 + 109 = -291, which is raised to 0.
    QTest::newRow("never left of or above the screen's origin") << QPoint(-400, -400) << QPoint(0, 0);
}

void TestForm2::placement() {
    QFETCH(QPoint, mainAt);
    QFETCH(QPoint, helpAt);
    ProgramFolder folder;
    FormUnderTest t(folder);
    TForm2 help(&t.form);
    t.form.setHelpWindow(&help);
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    t.form.move(mainAt);
    // The window system may carry out a move later, and the expected position is worked out from
    // where the main window really is.
    QTRY_COMPARE(t.form.frameGeometry().topLeft(), mainAt);
    if (helpAt == QPoint(-1, -1)) {
        // Left: main left + (628 - 409) / 2 = main left + 109; top: half the
        // difference of the outer heights, which the main window's menu bar
        // and status bar add to: (614 + menu bar + status bar - 350) / 2.
        // Both windows have the same frame, so the inner sizes give the
        // same differences.
        helpAt = mainAt + QPoint((t.form.width() - help.width()) / 2, (t.form.height() - help.height()) / 2);
        QCOMPARE(helpAt.x(), mainAt.x() + 109);
        // 132 is (614 - 350) / 2, the offset without the two bars; their height pushes the help
        // window further down.
        QVERIFY(helpAt.y() > mainAt.y() + 132);
    }

    openHelp(t.form, help, [&] { QCOMPARE(help.frameGeometry().topLeft(), helpAt); });

    // Moved elsewhere, it reopens where it was, wherever the main window is.
    openHelp(t.form, help, [&] {
        help.move(30, 40);
        // Waits for the move to take effect before the window closes, since this is the position
        // that the next opening has to keep.
        QTRY_COMPARE(help.frameGeometry().topLeft(), QPoint(30, 40));
    });
    // Moving the main window tells the two cases apart: a help window centred anew would not come
    // up at (30, 40).
    t.form.move(mainAt + QPoint(20, 20));
    openHelp(t.form, help, [&] { QCOMPARE(help.frameGeometry().topLeft(), QPoint(30, 40)); });
    // The main window did not load again on returning from the help window
    // (its first activation did, and found no catalogue).
    QCOMPARE(t.dialogs.errors.size(), std::size_t(1));
}

void TestForm2::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("result");
    // The Rejected here comes from openHelp(), which closes the window that Escape left open. What
    // shows that Escape did nothing is the `closes` column.
    QTest::newRow("Escape does nothing") << int(Qt::Key_Escape) << false << int(QDialog::Rejected);
    QTest::newRow("Enter presses OK") << int(Qt::Key_Return) << true << int(QDialog::Accepted);
    QTest::newRow("keypad Enter presses OK") << int(Qt::Key_Enter) << true << int(QDialog::Accepted);
    QTest::newRow("Space presses OK") << int(Qt::Key_Space) << true << int(QDialog::Accepted);
}

void TestForm2::keys() {
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(int, result);
    ProgramFolder folder;
    FormUnderTest t(folder);
    TForm2 help(&t.form);
    t.form.setHelpWindow(&help);
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    bool stillOpen = false;
    const int shown = openHelp(t.form, help, [&] {
        // A window system may take seconds to hand a new window the focus
        // (Wine does).
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(help.btn1), 20000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCoreApplication::processEvents();
        // Has to be read inside the callback, because openHelp() closes a window that is still
        // open right after it.
        stillOpen = help.isVisible();
    });
    QCOMPARE(!stillOpen, closes);
    QCOMPARE(shown, result);
}

void TestForm2::okButtonCloses() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    TForm2 help(&t.form);
    t.form.setHelpWindow(&help);
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    const int shown = openHelp(t.form, help, [&] { QTest::mouseClick(help.btn1, Qt::LeftButton); });
    QCOMPARE(shown, int(QDialog::Accepted));
    QVERIFY(!help.isVisible());
    // The close box closes it too, with the result cancel.
    const int closed = openHelp(t.form, help, [&] { help.close(); });
    QCOMPARE(closed, int(QDialog::Rejected));
}

void TestForm2::captionFits() {
    TForm2 help;
    // Asks the style how much room it leaves inside the button's frame. initFrom() takes over the
    // widget's general state and size but not the caption, so the text is set by hand.
    QStyleOptionButton option;
    option.initFrom(help.btn1);
    option.text = help.btn1->text();
    const QRect contents = help.btn1->style()->subElementRect(QStyle::SE_PushButtonContents, &option, help.btn1);
    QVERIFY(help.btn1->fontMetrics().horizontalAdvance(help.btn1->text()) <= contents.width());
}

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"

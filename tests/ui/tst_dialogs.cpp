/*
 * Tests the dialogs that SystemDialogs opens, by answering them from inside the event loop. Such a
 * call blocks until its dialog closes, so a test first arms whenShown(), then makes the call. The
 * timer finds the dialog, lets the test's lambda copy its state into local variables and closes
 * it; only then does the call return and the test compare the copies. The seen flag tells whether
 * the lambda ran at all, so it is checked before the copies are relied on.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Runs `inspect` on the modal dialog once it is up; the inspector must close
// it. Looks again every few milliseconds until the dialog has appeared.
template <class Dialog>
void whenShown(std::function<void(Dialog*)> inspect, bool* seen, int triesLeft = 500) {
    *seen = false;
    // The first look comes as soon as the event loop runs, later ones 10 ms apart, which makes
    // about five seconds in all. The lambda captures by value because whenShown() has returned
    // long before the timer fires. The inspector may still hold references to the test's locals,
    // since the test is waiting in the dialog call meanwhile.
    QTimer::singleShot(triesLeft == 500 ? 0 : 10, [=] {
        // No modal widget and a modal widget of another type both give null here, and both lead to
        // another try.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // When the tries run out, seen stays false and the caller's QVERIFY(seen) reports it.
            if (triesLeft > 0)
                whenShown<Dialog>(inspect, seen, triesLeft - 1);
            return;
        }
        *seen = true;
        inspect(dialog);
    });
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void messageBox_data();
    void messageBox();
    void folderChooserStart_data();
    void folderChooserStart();
    void folderChooserReturnsChoice();
    void openCatalogue();
    void confirm_data();
    void confirm();
};

void TestDialogs::messageBox_data() {
    // The error and detail columns together pick the call: a plain message, an error text alone,
    // or an error with its detail.
    QTest::addColumn<bool>("error");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QByteArray>("detail");

    QTest::newRow("plain box shows the text as it stands")
        << false << QByteArray("Team 1 saved.") << "Team 1 saved." << int(QMessageBox::NoIcon)
        << QByteArray();
    QTest::newRow("plain box adds no period")
        << false << QByteArray("Invalid name") << "Invalid name" << int(QMessageBox::NoIcon) << QByteArray();
    QTest::newRow("plain box shows markup as text")
        << false << QByteArray("<b>Team</b>") << "<b>Team</b>" << int(QMessageBox::NoIcon) << QByteArray();
    QTest::newRow("error box adds the period")
        << true << QByteArray("Invalid filename") << "Invalid filename." << int(QMessageBox::Critical)
        << QByteArray();
    QTest::newRow("error box: no period after a closing parenthesis")
        << true << QByteArray("I/O error (5)") << "I/O error (5)" << int(QMessageBox::Critical)
        << QByteArray();
    // The bytes c3 a4 are the UTF-8 form of one letter. Read as Latin-1 they would show as two
    // characters.
    QTest::newRow("error box: UTF-8 text")
        << true << QByteArray("Datei \xc3\xa4") << QString::fromUtf8("Datei \xc3\xa4.")
        << int(QMessageBox::Critical) << QByteArray();
    // The detail ends in a period of its own, so only the first line gets one added.
    QTest::newRow("error box: the period goes on the first line, the detail below it")
        << true << QByteArray("File access denied")
        << "File access denied.\nCould not write \"/home/ann/.uqm/teams/Alpha.mle\": Permission denied."
        << int(QMessageBox::Critical)
        << QByteArray("Could not write \"/home/ann/.uqm/teams/Alpha.mle\": Permission denied.");
}

void TestDialogs::messageBox() {
    QFETCH(bool, error);
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    QFETCH(int, icon);
    QFETCH(QByteArray, detail);

    QString title, text;
    // The starting values differ from what the box should report, so a copy that was never made
    // cannot pass for a right answer.
    int shownIcon = -1, buttons = 0;
    Qt::TextFormat format = Qt::AutoText;
    QPoint centre, screenCentre;
    bool seen = false;
    whenShown<QMessageBox>(
        [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            shownIcon = box->icon();
            format = box->textFormat();
            buttons = int(box->buttons().size());
            // The centre is taken with the window frame, as the user sees the box. The screen's
            // available area leaves out task bars and the like.
            centre = box->frameGeometry().center();
            screenCentre = box->screen()->availableGeometry().center();
            // Pressing OK ends the modal loop and lets the show call below return.
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        },
        &seen);

    // The owner sits in a corner: the box still centres on the screen, not
    // over its owner.
    QWidget owner;
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    SystemDialogs dialogs;
    // The length goes along with the pointer, so the text does not depend on a terminating null.
    if (error && detail.isEmpty())
        dialogs.showError(&owner, std::string_view(message.constData(), message.size()));
    else if (error)
        dialogs.showError(&owner, velkoran::Error{message.toStdString(), detail.toStdString()});
    else
        dialogs.showMessage(&owner, QString::fromUtf8(message));

    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Velkoran"));
    QCOMPARE(text, shown);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, 1);
    // Halving odd widths and heights can move a centre by a pixel, so two pixels in x and y
    // together are allowed.
    QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centre %1,%2").arg(centre.x()).arg(centre.y())));
}

void TestDialogs::folderChooserStart_data() {
    QTest::addColumn<bool>("startExists");
    QTest::newRow("existing start folder") << true;
    QTest::newRow("missing start folder opens at the current folder") << false;
}

void TestDialogs::folderChooserStart() {
    QFETCH(bool, startExists);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The missing path lies two levels below an existing folder. The chooser is expected to fall
    // back to the current folder, not to the nearest parent that exists.
    const QString start = startExists ? temp.path() : temp.filePath(QStringLiteral("missing/teams"));

    QString directory;
    QFileDialog::Options options;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool newFolderOffered = true;
    bool seen = false;
    whenShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            directory = dialog->directory().absolutePath();
            options = dialog->options();
            mode = dialog->fileMode();
            // The button is found by the object name that Qt's own dialog gives it, which works
            // only because the native dialog is turned off.
            auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
            // The read-only option disables Qt's "Create New Folder" button.
            newFolderOffered = !newFolder || newFolder->isEnabled();
            dialog->reject();
        },
        &seen);

    SystemDialogs dialogs;
    const std::optional<QString> chosen = dialogs.chooseFolder(nullptr, start);
    QVERIFY(seen);
    // A rejected dialog must give an empty optional, not an empty string or the start folder.
    QVERIFY(!chosen);
    QCOMPARE(directory, startExists ? QDir(temp.path()).absolutePath() : QDir::currentPath());
    QCOMPARE(mode, QFileDialog::Directory);
    QVERIFY(options.testFlag(QFileDialog::ShowDirsOnly));
    QVERIFY(options.testFlag(QFileDialog::ReadOnly));
    QVERIFY(options.testFlag(QFileDialog::DontUseNativeDialog));
    QVERIFY(!newFolderOffered);
}

void TestDialogs::folderChooserReturnsChoice() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The folder has to exist before the dialog opens, because directory mode accepts only
    // existing folders.
    QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("teams")));
    const QString teams = QDir(temp.path()).absoluteFilePath(QStringLiteral("teams"));
    bool seen = false;
    whenShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            dialog->selectFile(teams);
            // QFileDialog declares accept() protected, while in QDialog it is public, hence the
            // cast. The call is virtual, so the file dialog's own checks still run.
            static_cast<QDialog*>(dialog)->accept(); // as the Open or Choose button does
        },
        &seen);
    SystemDialogs dialogs;
    const std::optional<QString> chosen = dialogs.chooseFolder(nullptr, temp.path());
    QVERIFY(seen);
    QVERIFY(chosen);
    // The chosen folder reaches the core in the system's own notation.
    QCOMPARE(*chosen, QDir::toNativeSeparators(teams));
}

void TestDialogs::openCatalogue() {
#ifdef _WIN32
    QSKIP("On Windows the catalogue is opened with the system's own file dialog, which no test can answer");
#endif
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString file = QDir(temp.path()).absoluteFilePath(QStringLiteral("mine.csv"));
    {
        // The inner block closes the file before the dialog opens, so it is on disk when
        // existing-file mode looks for it.
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("Name;Cost;Picture;Game;A;H;N;NA\r\n");
    }
    QStringList filters;
    QString directory;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool seen = false;
    whenShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            directory = dialog->directory().absolutePath();
            mode = dialog->fileMode();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept(); // as the Open or Choose button does
        },
        &seen);
    SystemDialogs dialogs;
    const std::optional<QString> chosen = dialogs.openCatalogue(nullptr, temp.path());
    QVERIFY(seen);
    QCOMPARE(filters, QStringList{QStringLiteral("Ur-Quan Masters Ships List (*.csv)")});
    QCOMPARE(directory, QDir(temp.path()).absolutePath());
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QVERIFY(chosen);
    QCOMPARE(*chosen, QDir::toNativeSeparators(file));

    // Cancelling gives nothing.
    whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); }, &seen);
    // Arming whenShown() again has set seen back to false, so the check after this call speaks for
    // the second dialog alone.
    QVERIFY(!dialogs.openCatalogue(nullptr, temp.path()));
    QVERIFY(seen);
}

void TestDialogs::confirm_data() {
    QTest::addColumn<int>("press"); // the button pressed, or 0 for Escape
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    QTest::newRow("Escape answers No") << 0 << false;
}

void TestDialogs::confirm() {
    QFETCH(int, press);
    QFETCH(bool, yes);
    QString title, text;
    int icon = -1;
    QMessageBox::StandardButtons buttons;
    // The two buttons belong to the box, which may be gone once confirm() returns. They are only
    // compared with each other and never dereferenced.
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* noButton = nullptr;
    Qt::TextFormat format = Qt::AutoText;
    bool seen = false;
    whenShown<QMessageBox>(
        [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            format = box->textFormat();
            buttons = box->standardButtons();
            defaultButton = box->defaultButton();
            noButton = box->button(QMessageBox::No);
            // The key goes to the box itself, as no button stands for Escape. In the other rows
            // the number is the value of the standard button to click.
            if (press == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(box->button(QMessageBox::StandardButton(press)), Qt::LeftButton);
        },
        &seen);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    SystemDialogs dialogs;
    // The markup in the question must come back unchanged and be shown as plain text.
    const bool answer = dialogs.confirm(&owner, QStringLiteral("Replace <b>it</b>?"));
    QVERIFY(seen);
    QCOMPARE(answer, yes);
    QCOMPARE(title, QStringLiteral("Velkoran"));
    QCOMPARE(text, QStringLiteral("Replace <b>it</b>?"));
    QCOMPARE(icon, int(QMessageBox::Question));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    // Enter, like Escape, takes the answer that changes nothing.
    QVERIFY(defaultButton != nullptr && defaultButton == noButton);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"

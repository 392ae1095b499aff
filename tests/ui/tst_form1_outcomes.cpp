// What the window tells the user besides its boxes: the status bar below the
// client area with its passing notices and its match code field, where the
// teams go (the saving folder's tooltip, "Open teams folder", the files each
// save wrote, the notice when no game folder was found), why a team came out
// empty, and the lines of the error boxes below their first.

#include "tst_form_support.h"

#include "common/errorbox.h"

#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

class TestForm1Outcomes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installLookOnce(); }

    void statusBarBelowClientArea();
    void noticesPass();
    void savingFolderTooltip();
    void openTeamsFolder();
    void openTeamsFolderFollowsTheFolder();
    void noGameFolderNotice_data();
    void noGameFolderNotice();
    void saveNotices_data();
    void saveNotices();
    void emptyTeamsSaidNotSilent_data();
    void emptyTeamsSaidNotSilent();
    void emptyTeamSavedAsDrawn();
    void saveFailureAfterTeam1ShowsThreeLines();
    void catalogueFailureNamesFileLineAndFolders();
};

namespace {

void showActivated(FormUnderTest& t) {
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_VERIFY(t.form.activated());
}

QString statusNotice(const FormUnderTest& t) {
    return t.c.statusBar->currentMessage();
}

// A path as the program shows it: the system's separators.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The Ur-Quan Masters' teams folder in place, and a default catalogue of one
// ship of 10 points.
void withGameFolderAndOneShip(const ProgramFolder& folder) {
    folder.makeGameFolder("uqm/teams");
    folder.writeCatalogue("uqm.csv", {shipLine(1, "A", 10, "sc2")});
}

// The Teams menu shown as the menu bar shows it, then closed again.
void showTeamsMenu(FormUnderTest& t) {
    auto* teams = t.form.findChild<QMenu*>(QStringLiteral("mnuTeams"));
    QVERIFY(teams != nullptr);
    teams->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitFor([teams] { return teams->isVisible(); }));
    teams->close();
}

} // namespace

void TestForm1Outcomes::statusBarBelowClientArea() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    showActivated(t);
    const Controls& c = t.c;
    QCOMPARE(c.statusBar->parentWidget(), &t.form);
    QCOMPARE(c.statusBar->geometry(), QRect(0, c.clientArea->geometry().bottom() + 1, 628, 20));
    QCOMPARE(t.form.height(), c.menuBar->height() + 614 + 20);
    QVERIFY(!c.statusBar->isSizeGripEnabled());
    // The match code's field is on the right and empty until a code is set.
    QCOMPARE(c.matchCodeField->parentWidget(), c.statusBar);
    QCOMPARE(c.matchCodeField->text(), QString());
    t.form.setMatchCode(QStringLiteral("VK1-ABCD-EFGH"));
    QCOMPARE(c.matchCodeField->text(), QStringLiteral("VK1-ABCD-EFGH"));
    QVERIFY(c.matchCodeField->geometry().left() > 628 / 2);
    QVERIFY(c.statusBar->rect().contains(c.matchCodeField->geometry()));
    t.form.setMatchCode(QString());
    QCOMPARE(c.matchCodeField->text(), QString());
    // Nothing in the status bar moves or resizes the window.
    t.form.showNotice(QString(400, QLatin1Char('x')));
    QCOMPARE(t.form.height(), c.menuBar->height() + 614 + 20);
    QCOMPARE(t.form.width(), 628);
}

void TestForm1Outcomes::noticesPass() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    showActivated(t);
    t.form.showNotice(QStringLiteral("First"));
    t.form.showNotice(QStringLiteral("Second"));
    QCOMPARE(statusNotice(t), QStringLiteral("Second"));
    // A notice cut off at the bar's end can be read whole on hover.
    QCOMPARE(t.c.statusBar->toolTip(), QStringLiteral("Second"));
    QTRY_VERIFY_WITH_TIMEOUT(statusNotice(t).isEmpty(), TForm1::NoticeDuration + 2000);
    QCOMPARE(t.c.statusBar->toolTip(), QString());
}

void TestForm1Outcomes::savingFolderTooltip() {
    ProgramFolder folder;
    folder.makeGameFolder("uqm");
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    // Before any detection there is no folder to name.
    QCOMPARE(c.lblSavingFolder->toolTip(), QString());
    t.session.readEnvironment();
    QVERIFY(t.load(folder.catalogue("test.csv")));
    // The label keeps its described text; the tooltip gives the full path.
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Ur-Quan Masters"));
    QCOMPARE(c.lblSavingFolder->toolTip(), shown(folder.gameFolder("uqm/teams/")));

    const QString custom = folder.appData();
    t.dialogs.folderReplies.push_back(custom);
    QTest::mouseClick(c.chkAutoFolder, Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Custom"));
    QCOMPARE(c.lblSavingFolder->toolTip(), custom);

    // Ticking the box again detects, and the tooltip follows.
    QTest::mouseClick(c.chkAutoFolder, Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(c.lblSavingFolder->toolTip(), shown(folder.gameFolder("uqm/teams/")));
}

void TestForm1Outcomes::openTeamsFolder() {
    ProgramFolder folder;
    withGameFolderAndOneShip(folder);
    FormUnderTest t(folder);
    showActivated(t);
    QAction* open = t.c.action("actOpenTeamsFolder");
    // It stands right after the three save commands.
    auto* teams = t.form.findChild<QMenu*>(QStringLiteral("mnuTeams"));
    QVERIFY(teams != nullptr);
    QCOMPARE(teams->actions().indexOf(open), teams->actions().indexOf(t.c.action("actSaveBoth")) + 1);
    QVERIFY(open->isEnabled());
    open->trigger();
    QCOMPARE(t.dialogs.openedFolders, QStringList{shown(folder.gameFolder("uqm/teams/"))});
    QVERIFY(t.dialogs.errors.empty());

    // A desktop without a file manager gets the error box.
    t.dialogs.fileManagerOpens = false;
    open->trigger();
    QCOMPARE(t.dialogs.openedFolders.size(), 2);
    QCOMPARE(
        t.dialogs.errorTexts,
        std::vector<std::string>{"Cannot open the teams folder.\n\"" +
                                 QFile::encodeName(shown(folder.gameFolder("uqm/teams/"))).toStdString() +
                                 "\" could not be shown in a file manager."});
}

void TestForm1Outcomes::openTeamsFolderFollowsTheFolder() {
    // The game was started once, so its folder exists, but it has not made
    // its teams folder yet: there is nothing to open until a save makes it.
    ProgramFolder folder;
    folder.makeGameFolder("uqm");
    folder.writeCatalogue("uqm.csv", {shipLine(1, "A", 10, "sc2")});
    FormUnderTest t(folder);
    QAction* open = t.c.action("actOpenTeamsFolder");
    // Before any folder is known.
    QVERIFY(!open->isEnabled());
    showActivated(t);
    QCOMPARE(t.c.lblSavingFolder->caption(), QStringLiteral("Ur-Quan Masters"));
    QVERIFY(!open->isEnabled());
    t.c.btnSave1->click();
    QCOMPARE(t.dialogs.messages, QStringList{"Team 1 saved."});
    QVERIFY(open->isEnabled());

    // The folder goes while the window is open: the menu finds out as it
    // opens, and the command does nothing meanwhile.
    QVERIFY(QDir(folder.gameFolder("uqm/teams")).removeRecursively());
    open->trigger();
    QVERIFY(t.dialogs.openedFolders.isEmpty());
    QVERIFY(t.dialogs.errors.empty());
    QVERIFY(!open->isEnabled());
    folder.makeGameFolder("uqm/teams");
    showTeamsMenu(t);
    QVERIFY(open->isEnabled());

    // A chosen folder that exists may be opened at once.
    const QString custom = folder.appData();
    t.dialogs.folderReplies.push_back(custom);
    QTest::mouseClick(t.c.chkAutoFolder, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(open->isEnabled());
    open->trigger();
    QCOMPARE(t.dialogs.openedFolders, QStringList{custom});
}

void TestForm1Outcomes::noGameFolderNotice_data() {
    QTest::addColumn<QString>("gameFolder"); // made before the start; "" for none
    QTest::addColumn<QString>("game");       // the default catalogue's game
    QTest::addColumn<bool>("said");
    QTest::newRow("no game folder") << ""
                                    << "sc2" << true;
    QTest::newRow("Project 6014's folder, but no ship of it") << "uqmmod"
                                                              << "sc2" << true;
    QTest::newRow("The Ur-Quan Masters' folder") << "uqm"
                                                 << "sc2" << false;
    QTest::newRow("the HD edition's folder") << "uqmhd"
                                             << "sc2" << false;
    QTest::newRow("Star Control 3 keeps no game folder") << ""
                                                         << "sc3" << false;
}

void TestForm1Outcomes::noGameFolderNotice() {
    QFETCH(QString, gameFolder);
    QFETCH(QString, game);
    QFETCH(bool, said);
    ProgramFolder folder;
    if (!gameFolder.isEmpty())
        folder.makeGameFolder(gameFolder);
    folder.writeCatalogue("uqm.csv", {shipLine(1, "A", 10, game)});
    FormUnderTest t(folder);
    showActivated(t);
    QVERIFY(t.dialogs.errors.empty());
    const QString expected =
        said
            ? QStringLiteral("No game folder found: the game lists only its own teams folder. Start the game "
                             "once, or untick autodetect and choose it.")
            : QString();
    QCOMPARE(statusNotice(t), expected);
    // The "?" help keeps its described text; the notice is said once, after
    // the detection at start-up, and no later detection repeats it.
    t.c.statusBar->clearMessage();
    t.c.btnLoadEng->click(); // a failed switch: no translated catalogue
    t.dialogs.catalogueReplies.push_back(folder.catalogue("uqm.csv"));
    t.c.btnLoadFile->click();
    QCOMPARE(statusNotice(t), QString());
}

void TestForm1Outcomes::saveNotices_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("notice"); // %1: the saving folder
    QTest::newRow("Save Team 1") << "btnSave1"
                                 << "Alpha"
                                 << "Team 1 saved as \"Alpha.mle\" in \"%1\".";
    QTest::newRow("Save Team 2") << "btnSave2"
                                 << "Alpha"
                                 << "Team 2 saved as \"Random Team 2.mle\" in \"%1\".";
    QTest::newRow("Save both teams")
        << "btnSave"
        << "Alpha"
        << "Team 1 saved as \"Alpha.mle\" and team 2 as \"Random Team 2.mle\" in \"%1\".";
    // The box says why; the status bar keeps what it said.
    QTest::newRow("a refused name writes nothing") << "btnSave"
                                                   << "a?b"
                                                   << "earlier";
}

void TestForm1Outcomes::saveNotices() {
    QFETCH(QString, button);
    QFETCH(QString, name1);
    QFETCH(QString, notice);
    ProgramFolder folder;
    withGameFolderAndOneShip(folder);
    FormUnderTest t(folder);
    showActivated(t);
    t.c.btnGenerate->click();
    t.c.edtP1name->setText(name1);
    // A save's notice replaces an earlier one.
    t.form.showNotice(QStringLiteral("earlier"));
    t.form.findChild<QPushButton*>(button)->click();
    QCOMPARE(t.dialogs.messages.size(), 1);
    const QString teams = shown(folder.gameFolder("uqm/teams"));
    QCOMPARE(statusNotice(t), notice.contains(QStringLiteral("%1")) ? notice.arg(teams) : notice);
}

void TestForm1Outcomes::emptyTeamsSaidNotSilent_data() {
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("dupes");
    QTest::addColumn<bool>("player1Filtered"); // player 1 unticks Star Control 2
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("points1");
    QTest::newRow("no duplicates allowed")
        << "200"
        << "0" << false << "Max duplicate ships is 0, so no ship may be drawn."
        << "0";
    QTest::newRow("player 1's pool is empty")
        << "200"
        << "1" << true << "Player 1's pool is empty: every ship is banned or filtered out."
        << "0";
    QTest::newRow("no ship within the budget")
        << "4.5"
        << "1" << false
        << "No ship of player 1's pool costs 4 points or less. No ship of player 2's pool costs 4 points or "
           "less."
        << "0";
    QTest::newRow("both teams hold ships") << "200"
                                           << "1" << false << ""
                                           << "10";
}

void TestForm1Outcomes::emptyTeamsSaidNotSilent() {
    QFETCH(QString, budget);
    QFETCH(QString, dupes);
    QFETCH(bool, player1Filtered);
    QFETCH(QString, notice);
    QFETCH(QString, points1);
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "A", 10, "sc2", "1;0;0;0", "blue.bmp")});
    FormUnderTest t(folder);
    showActivated(t);
    t.c.edtPoints->setText(budget);
    t.c.edtMaxDupe->setText(dupes);
    if (player1Filtered)
        QTest::mouseClick(t.c.chkP1sc2, Qt::LeftButton, {}, QPoint(6, 8));
    // A notice of another kind stands through a draw that empties no team.
    t.form.showNotice(QStringLiteral("earlier"));
    t.c.btnGenerate->click();
    QCOMPARE(statusNotice(t), notice.isEmpty() ? QStringLiteral("earlier") : notice);
    // Generate shows the teams as described, the empty one too: no box, the
    // total 0 and white cells.
    QVERIFY(t.dialogs.messages.isEmpty());
    QCOMPARE(t.c.lblP1Points->caption(), points1);
    const QImage grid = t.c.drwgrdP1fleet->grab().toImage();
    const QRect cell =
        t.c.drwgrdP1fleet->cellRect(0, 0).translated(t.c.drwgrdP1fleet->contentsRect().topLeft());
    QCOMPARE(grid.pixelColor(cell.center()), points1 == "0" ? QColor(Qt::white) : QColor(Qt::blue));
    if (notice.isEmpty())
        return;

    // The reason goes with the next draw that gives both teams a ship.
    t.c.edtPoints->setText(QStringLiteral("200"));
    t.c.edtMaxDupe->setText(QStringLiteral("1"));
    if (player1Filtered)
        QTest::mouseClick(t.c.chkP1sc2, Qt::LeftButton, {}, QPoint(6, 8));
    t.c.btnGenerate->click();
    QCOMPARE(statusNotice(t), QString());
    QCOMPARE(t.c.lblP1Points->caption(), QStringLiteral("10"));
}

void TestForm1Outcomes::emptyTeamSavedAsDrawn() {
    ProgramFolder folder;
    withGameFolderAndOneShip(folder);
    FormUnderTest t(folder);
    showActivated(t);
    QTest::mouseClick(t.c.chkP1sc2, Qt::LeftButton, {}, QPoint(6, 8));
    t.c.btnGenerate->click();
    // The described save commands neither ask nor refuse.
    t.c.btnSave->click();
    QCOMPARE(t.dialogs.messages, QStringList{"Both teams saved."});
    const QString teams = shown(folder.gameFolder("uqm/teams"));
    QCOMPARE(statusNotice(t),
             QStringLiteral("Team 1 saved as \"Random Team 1.mle\" and team 2 as \"Random Team 2.mle\" "
                            "in \"%1\". Team 1 was saved empty.")
                 .arg(teams));
    {
        // Closed again before the next save replaces it: Windows refuses to
        // replace a file that is open.
        QFile file(folder.gameFolder("uqm/teams/Random Team 1.mle"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(14), QByteArray(14, '\xFF'));
    }

    // Team 2 alone holds its ship. Both files are there from the save
    // before, and each single save says that it replaced its file.
    t.c.btnSave2->click();
    QCOMPARE(statusNotice(t),
             QStringLiteral("Team 2 saved as \"Random Team 2.mle\" in \"%1\"; it replaced the earlier file.")
                 .arg(teams));
    t.c.btnSave1->click();
    QCOMPARE(t.dialogs.messages, (QStringList{"Both teams saved.", "Team 2 saved.", "Team 1 saved."}));
    QCOMPARE(statusNotice(t),
             QStringLiteral("Team 1 saved as \"Random Team 1.mle\" in \"%1\"; it replaced the earlier file. "
                            "Team 1 was saved empty.")
                 .arg(teams));
}

void TestForm1Outcomes::saveFailureAfterTeam1ShowsThreeLines() {
    // A folder where team 2's file belongs: team 1 is saved, team 2 fails.
    ProgramFolder folder;
    folder.makeGameFolder("uqm/teams/Random Team 2.mle");
    folder.writeCatalogue("uqm.csv", {shipLine(1, "A", 10, "sc2")});
    FormUnderTest t(folder);
    showActivated(t);
    t.c.btnGenerate->click();
    t.c.btnSave->click();
    QVERIFY(t.dialogs.messages.isEmpty());
    QCOMPARE(t.dialogs.errorTexts.size(), std::size_t(1));
    const QStringList lines = QString::fromStdString(t.dialogs.errorTexts[0]).split(QLatin1Char('\n'));
    const QString team1 = shown(folder.gameFolder("uqm/teams/Random Team 1.mle"));
    const QString team2 = shown(folder.gameFolder("uqm/teams/Random Team 2.mle"));
    QCOMPARE(lines.size(), 3);
    // The described message with the box's period, the path concerned with
    // the system's reason, then where team 1 went.
    QCOMPARE(lines[0], QStringLiteral("File access denied."));
    QVERIFY2(lines[1].contains(QStringLiteral("\"%1\"").arg(team2)), qPrintable(lines[1]));
    QVERIFY2(lines[1].endsWith(QLatin1Char('.')), qPrintable(lines[1]));
    QCOMPARE(lines[2], QStringLiteral("Team 1 was saved as \"%1\".").arg(team1));
    QVERIFY(QFileInfo(team1).isFile());
    // The status bar says the same of the file that was written.
    QCOMPARE(statusNotice(t), QStringLiteral("Team 1 saved as \"Random Team 1.mle\" in \"%1\".")
                                  .arg(shown(folder.gameFolder("uqm/teams"))));
}

void TestForm1Outcomes::catalogueFailureNamesFileLineAndFolders() {
    // The catalogue lies outside the program folder, so each of the three
    // places a picture is looked for is a folder of its own.
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "A", 10, "sc2")});
    const QString mod = folder.appData() + QDir::separator() + QStringLiteral("mod");
    QVERIFY(QDir().mkpath(mod + QStringLiteral("/ships")));
    const QString catalogue =
        mod + QDir::separator() + QStringLiteral("ships") + QDir::separator() + QStringLiteral("mine.csv");
    QFile file(catalogue);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("h\r\n1;A;10;red.bmp;sc2;1;0;0;0\r\n2;B;10;nothere.bmp;sc2;1;0;0;0\r\n");
    file.close();
    FormUnderTest t(folder);
    showActivated(t);
    QVERIFY(!t.load(catalogue));
    QCOMPARE(t.dialogs.errorTexts.size(), std::size_t(1));
    const QString pictures = folder.below(QStringLiteral("pics"));
    const QString missing =
        QStringLiteral("Cannot open file \"%1\". %2")
            .arg(pictures + QDir::separator() + QStringLiteral("nothere.bmp"), noSuchFile());
    const QString expected =
        QString::fromStdString(velkoran::errorBoxText(missing.toStdString())) +
        QStringLiteral(
            "\nLine 3 of \"%1\".\nThe picture \"nothere.bmp\" was looked for in \"%2\", \"%3\" and \"%4\".")
            .arg(catalogue, pictures, mod + QDir::separator() + QStringLiteral("pics"),
                 mod + QDir::separator() + QStringLiteral("ships"));
    QCOMPARE(QString::fromStdString(t.dialogs.errorTexts[0]), expected);
    // The failed load changed nothing: the default catalogue stands.
    QCOMPARE(t.state.ShipCount, 1);
}

QTEST_MAIN(TestForm1Outcomes)
#include "tst_form1_outcomes.moc"

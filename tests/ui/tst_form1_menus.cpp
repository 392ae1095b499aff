// The main window's menu bar: its menus, each command against the handler
// of its button, the two goals, the arena's rules, the bans by keyboard, and
// what the window remembers between runs.

#include "tst_form_support.h"

#include "common/version.h"
#include "ui/form2.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>

// Drives the main window through its menu commands, shortcuts and controls, then checks the
// program state, the session, the recorded dialogs and the files on disk. A test first fills a
// temporary program folder with small catalogues, then builds the window on it. Some tests show
// the window, whose first activation loads the folder's catalogue; others leave it hidden and load
// one themselves. Methods ending in _data supply the rows for the test of the same name. The
// restart tests let a first window go out of scope before they build a second on the same folder,
// so only what was stored passes between them.
class TestForm1Menus : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test, so the look is in place when the first
    // window is built.
    void initTestCase() { installLookOnce(); }

    void menusAboveClientArea();
    // Qt Test pairs this with commands() by name and runs that test once for each row. Renaming
    // one without the other would leave the test without its data.
    void commands_data();
    void commands();
    void loadCommandsFollowButton();
    void teamCommands_data();
    void teamCommands();
    void quitClosesWindow();
    void helpCommandOpensHelp();
    void aboutShowsVersion();
    void goalsReachTheDraw_data();
    void goalsReachTheDraw();
    void arenaRules_data();
    void arenaRules();
    void allowAllShipsForBoth();
    void banMenusListShips();
    void bansByKeyboard();
    void rememberedAcrossRestart();
    void customCatalogueBansNotRemembered();
    void restartStartsAsDesigned();
};

namespace {

// Twenty-five ships in the order of The Ur-Quan Masters, as far as the
// arena's rule reads it: ship 19 is the Thraddash Torch.
QStringList uqmShips(int count = 25, const QString& game = QStringLiteral("sc2")) {
    QStringList ships;
    for (int number = 1; number <= count; ++number) {
        // Costs rise with the number: ship 1 costs 11 points, ship 19 costs 29 and ship 25 costs
        // 35.
        const QString name =
            number == 19 ? QStringLiteral("Thraddash Torch") : QStringLiteral("Ship %1").arg(number);
        // The game argument reaches only the last ship, so uqmShips(25, "sc3") gives 24 ships of
        // sc2 and a single one of sc3.
        ships << shipLine(number, name, 10 + number, number == count ? game : QStringLiteral("sc2"));
    }
    return ships;
}

// The window shown with its first activation done.
void showActivated(FormUnderTest& t) {
    t.form.show();
    // QVERIFY leaves the function it stands in with a plain return, so this helper has to return
    // void.
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_VERIFY(t.form.activated());
}

// Shows one of the window's menus as the menu bar would and returns its
// commands, after the menu has filled itself.
QList<QAction*> shownMenu(QMenu* menu) {
    // The bans menus build their items when they are about to show, so the list has to be read
    // after this call. Read earlier, it would hold the items of the last showing.
    menu->popup(QPoint(0, 0));
    // This function returns a list, so QVERIFY with its plain return would not compile here. A
    // menu that fails to show gives a warning instead, and the caller's own checks decide.
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        qWarning("the menu did not show");
    return menu->actions();
}

bool anyBan(const velkoran::Session& session) {
    // Compares each player's set with an empty one and stops at the first that differs, so one ban
    // of either player is enough for true.
    for (const velkoran::Player player : velkoran::BothPlayers)
        if (session.bans(player) != velkoran::BannedShips{})
            return true;
    return false;
}

} // namespace

void TestForm1Menus::menusAboveClientArea() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    showActivated(t);
    QStringList titles;
    for (const QAction* menu : t.c.menuBar->actions())
        titles << menu->text();
    // Titles are compared with their ampersands, which mark the Alt keys. Bans is not among them
    // because it opens from within Teams.
    QCOMPARE(titles, (QStringList{"&Ships", "&Teams", "&Help"}));
    // Shown, the menu bar is the top of the window and the designed client
    // area fills the rest at its designed size.
    QCOMPARE(t.c.menuBar->geometry(), QRect(0, 0, 628, t.c.menuBar->height()));
    // The three parts are stacked without gaps. With a menu bar 22 pixels high, for example, the
    // client area starts at 22, the status bar at 22 + 614 = 636, and the window is 636 + 20 = 656
    // high.
    QCOMPARE(t.c.clientArea->geometry(), QRect(0, t.c.menuBar->height(), 628, 614));
    QCOMPARE(t.c.statusBar->geometry(), QRect(0, t.c.menuBar->height() + 614, 628, 20));
    QCOMPARE(t.form.size(), QSize(628, 614 + t.c.menuBar->height() + 20));
    // Measured from the window, the button moves down by the menu bar's height; btn1 below is
    // measured from the client area, so its designed position holds unchanged.
    QCOMPARE(t.c.btnLoadEng->mapTo(&t.form, QPoint(0, 0)), QPoint(8, 8 + t.c.menuBar->height()));
    QCOMPARE(t.c.btn1->mapTo(t.c.clientArea, QPoint(0, 0)), QPoint(568, 552));
    // Every control lies inside the client area.
    for (const QWidget* control : t.c.clientArea->findChildren<QWidget*>()) {
        // findChildren searches the whole tree and also returns pop-ups, which are child objects
        // but windows of their own with screen positions, so the containment rule does not apply
        // to them.
        if (control->isWindow())
            continue; // the calculators' pop-ups and the context menus
        const QRect inClient(control->mapTo(t.c.clientArea, QPoint(0, 0)), control->size());
        QVERIFY2(t.c.clientArea->rect().contains(inClient), qPrintable(control->objectName()));
    }
}

void TestForm1Menus::commands_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    // The command's object name serves both as the row's label in the test output and as the name
    // to look up. The values must be streamed in the order of the columns above.
    const auto row = [](const char* action, const char* menu, const char* text,
                        const QKeySequence& shortcut) {
        QTest::newRow(action) << QString::fromLatin1(action) << QString::fromLatin1(menu)
                              << QString::fromLatin1(text) << shortcut;
    };
    row("actLoadEng", "mnuShips", "Load &translated ships", QKeySequence(Qt::CTRL | Qt::Key_T));
    // A standard key stands for the platform's own binding, so this row, Save and Help expect
    // whatever the platform uses instead of fixed letters.
    row("actLoadFile", "mnuShips", "Load ships from &file...", QKeySequence(QKeySequence::Open));
    row("actQuit", "mnuShips", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    row("actGenerate", "mnuTeams", "&Generate Random", QKeySequence(Qt::CTRL | Qt::Key_G));
    row("actSave1", "mnuTeams", "Save Team &1", QKeySequence(Qt::CTRL | Qt::Key_1));
    row("actSave2", "mnuTeams", "Save Team &2", QKeySequence(Qt::CTRL | Qt::Key_2));
    row("actSaveBoth", "mnuTeams", "&Save both teams", QKeySequence(QKeySequence::Save));
    // An empty key sequence states that the command has no shortcut; giving it one later makes
    // this row fail.
    row("actOpenTeamsFolder", "mnuTeams", "&Open teams folder", QKeySequence());
    row("actCopyMatchCode", "mnuTeams", "&Copy match code", QKeySequence());
    row("actCopyTeamsAsText", "mnuTeams", "Copy teams as te&xt", QKeySequence());
    row("actEnterMatchCode", "mnuTeams", "E&nter match code...", QKeySequence());
    row("actSpendBudget", "mnuTeams", "Spend the &whole budget", QKeySequence());
    row("actEqualTotals", "mnuTeams", "&Equal totals", QKeySequence());
    row("actArenaRules", "mnuTeams", "&Arena rules", QKeySequence(Qt::CTRL | Qt::Key_R));
    row("actAllowAll", "mnuTeams", "A&llow all ships", QKeySequence());
    row("actHelp", "mnuHelp", "&Help", QKeySequence(QKeySequence::HelpContents));
    row("actAbout", "mnuHelp", "&About Velkoran", QKeySequence());
}

void TestForm1Menus::commands() {
    QFETCH(QString, action);
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    ProgramFolder folder;
    FormUnderTest t(folder);
    // The window is never shown here: the commands, their texts and shortcuts must be complete
    // once it is constructed.
    QAction* command = t.c.action(qPrintable(action));
    QCOMPARE(command->text(), text);
    QCOMPARE(command->shortcut(), shortcut);
    auto* owner = t.form.findChild<QMenu*>(menu);
    QVERIFY(owner != nullptr);
    QVERIFY(owner->actions().contains(command));
    // Only the two goals are switches. A command that runs something must not be checkable, or
    // triggering it would also toggle a tick.
    QCOMPARE(command->isCheckable(), action == "actSpendBudget" || action == "actEqualTotals");
    // Both goals start off.
    QVERIFY(!command->isChecked());
}

void TestForm1Menus::loadCommandsFollowButton() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Earthling Cruiser", 11, "sc1")});
    folder.writeCatalogue("uqm-lang.csv", {shipLine(1, "Erdling-Kreuzer", 11, "sc1")});
    FormUnderTest t(folder);
    showActivated(t);
    QAction* loadEng = t.c.action("actLoadEng");
    // Activation has loaded the original catalogue, so this first trigger switches to the
    // translated one. The caption then names what the next press would load, which is why it
    // changes to the original ships.
    loadEng->trigger();
    QCOMPARE(t.state.Ships[0].Name, std::string("Erdling-Kreuzer"));
    QCOMPARE(t.c.btnLoadEng->text(), QStringLiteral("Load original ships"));
    QCOMPARE(loadEng->text(), QStringLiteral("Load &original ships"));
    // The button and the command take turns on the same switch.
    t.c.btnLoadEng->click();
    QCOMPARE(t.state.Ships[0].Name, std::string("Earthling Cruiser"));
    QCOMPARE(loadEng->text(), QStringLiteral("Load &translated ships"));
    // A failed switch leaves both captions.
    QVERIFY(QFile::remove(folder.catalogue("uqm-lang.csv")));
    // With its file gone, the switch to the translated catalogue fails and reports one error. The
    // captions must still offer the translated ships, since the original ones stay loaded.
    loadEng->trigger();
    QCOMPARE(t.dialogs.errors.size(), std::size_t(1));
    QCOMPARE(loadEng->text(), QStringLiteral("Load &translated ships"));
    QCOMPARE(t.c.btnLoadEng->text(), QStringLiteral("Load translated ships"));

    // The answer to the file question has to be queued before the command runs, because the
    // command asks for it while it is being triggered.
    t.dialogs.catalogueReplies.push_back(folder.catalogue("uqm.csv"));
    t.c.action("actLoadFile")->trigger();
    QCOMPARE(t.dialogs.catalogueStarts, QStringList{folder.below("ships")});
    QCOMPARE(t.state.ShipCount, 1);
}

void TestForm1Menus::teamCommands_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("files");
    // Each row lists every file expected in the teams folder, so saving one team also has to leave
    // the other's file unwritten.
    QTest::newRow("Save Team 1") << "actSave1" << QStringList{"Team 1 saved."}
                                 << QStringList{"Random Team 1.mle"};
    QTest::newRow("Save Team 2") << "actSave2" << QStringList{"Team 2 saved."}
                                 << QStringList{"Random Team 2.mle"};
    QTest::newRow("Save both teams") << "actSaveBoth" << QStringList{"Both teams saved."}
                                     << QStringList{"Random Team 1.mle", "Random Team 2.mle"};
}

void TestForm1Menus::teamCommands() {
    QFETCH(QString, action);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, files);
    ProgramFolder folder;
    folder.makeGameFolder("uqm/teams");
    // One ship of 10 points, with the designed limits of 200 points and one of each ship, leaves a
    // single possible full team. The draw is random, yet both totals must be 10.
    folder.writeCatalogue("uqm.csv", {shipLine(1, "A", 10, "sc2")});
    FormUnderTest t(folder);
    showActivated(t);
    t.c.action("actGenerate")->trigger();
    QCOMPARE(t.c.lblP1Points->caption(), QStringLiteral("10"));
    QCOMPARE(t.c.lblP2Points->caption(), QStringLiteral("10"));
    // Teams hold ship numbers counted from 1, whereas bans and pools are indexed from 0. This 1 is
    // the ship at index 0.
    QCOMPARE(t.state.team(velkoran::Player::Two)[0], 1);
    t.c.action(qPrintable(action))->trigger();
    QCOMPARE(t.dialogs.messages, messages);
    // Hidden files are listed too, so a temporary file left behind by saving would make the
    // comparison fail.
    QStringList written = QDir(folder.gameFolder("uqm/teams")).entryList(QDir::Files | QDir::Hidden);
    written.sort();
    QCOMPARE(written, files);
}

void TestForm1Menus::quitClosesWindow() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    showActivated(t);
    // Through its shortcut, as a keyboard user quits.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    // Waits while events are processed, since the window may close only after the key press has
    // been handled.
    QTRY_VERIFY(!t.form.isVisible());
}

void TestForm1Menus::helpCommandOpensHelp() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    // Declared after t and so destroyed before it. In the other order the parent window would
    // delete this object, which lives on the stack.
    TForm2 help(&t.form);
    t.form.setHelpWindow(&help);
    showActivated(t);
    bool shown = false;
    // The timer must be armed before the command is triggered. The command returns only after the
    // help window closes, so this code runs inside the help window's own event loop, sees it
    // visible and rejects it to let the command finish.
    QTimer::singleShot(0, &help, [&] {
        QTRY_VERIFY(help.isVisible());
        shown = true;
        help.reject();
    });
    t.c.action("actHelp")->trigger();
    // Stays false if the help window never became visible, because the check inside the timer's
    // code returns before the flag is set.
    QVERIFY(shown);
    QVERIFY(!help.isVisible());
}

void TestForm1Menus::aboutShowsVersion() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    t.c.action("actAbout")->trigger();
    QCOMPARE(t.dialogs.messages.size(), 1);
    // The text must contain exactly one line break: the name with the version before it, the
    // description after it.
    const QStringList lines = t.dialogs.messages.first().split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Velkoran %1").arg(velkoran::ProgramVersion));
    QVERIFY(lines[1].contains("Super Melee"));
}

void TestForm1Menus::goalsReachTheDraw_data() {
    QTest::addColumn<bool>("spend");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<QStringList>("messages");
    // Player 1 can draw Alpha (10) only, player 2 nothing at all within 15.
    QTest::newRow("no goal: no notice") << false << false << QStringList{};
    // The two literals join into one string, so a single message of two lines is expected. Team 1
    // is 15 - 10 = 5 points short and team 2 is 15 - 0 = 15 short.
    QTest::newRow("whole budget missed")
        << true << false
        << QStringList{"Team 1 falls 5 points short of the budget: it has 10 of 15 points.\n"
                       "Team 2 falls 15 points short of the budget: it has 0 of 15 points."};
    QTest::newRow("equal totals missed")
        << false << true
        << QStringList{"No total was drawn for both teams: team 1 has 10 points and team 2 has 0."};
}

void TestForm1Menus::goalsReachTheDraw() {
    QFETCH(bool, spend);
    QFETCH(bool, equal);
    QFETCH(QStringList, messages);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "Alpha", 10, "sc1"), shipLine(2, "Beta", 20, "sc2")});
    FormUnderTest t(folder);
    QVERIFY(t.load(folder.catalogue("test.csv")));
    // The box starts ticked, so this click takes the sc1 ships from player 2. That leaves Beta,
    // whose 20 points exceed the 15 set below, and the team stays empty.
    QTest::mouseClick(t.c.chkP2sc1, Qt::LeftButton, {}, QPoint(6, 8));
    t.c.edtPoints->setText("15");
    // Both goals are set before Generate is clicked, because the draw reads them at that moment.
    t.c.action("actSpendBudget")->setChecked(spend);
    t.c.action("actEqualTotals")->setChecked(equal);
    t.c.btnGenerate->click();
    QCOMPARE(t.dialogs.messages, messages);
    // The totals are the same in every row: a goal that cannot be met adds a notice but still
    // leaves the drawn teams on screen.
    QCOMPARE(t.c.lblP1Points->caption(), QStringLiteral("10"));
    QCOMPARE(t.c.lblP2Points->caption(), QStringLiteral("0"));
}

void TestForm1Menus::arenaRules_data() {
    QTest::addColumn<QStringList>("ships");
    QTest::addColumn<bool>("banned");
    QTest::newRow("The Ur-Quan Masters' 25 ships: the Torch is banned") << uqmShips() << true;
    // The smallest catalogue that has a ship 19. Together with the next row it fixes the limit on
    // both sides.
    QTest::newRow("19 ships are enough") << uqmShips(19) << true;
    QTest::newRow("18 ships: no ship 19 to ban") << uqmShips(18) << false;
    // Only ship 25 comes from sc3 here, and that single ship is enough to withhold the ban even
    // though ship 19 bears the right name.
    QTest::newRow("a Star Control 3 ship: another order") << uqmShips(25, "sc3") << false;
}

void TestForm1Menus::arenaRules() {
    QFETCH(QStringList, ships);
    QFETCH(bool, banned);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", ships);
    FormUnderTest t(folder);
    QVERIFY(t.load(folder.catalogue("test.csv")));
    // Both fields are moved away from 200 and 1 first; otherwise the checks after the command
    // would pass even if it changed nothing.
    t.c.edtPoints->setText("350");
    t.c.edtMaxDupe->setText("3");
    t.c.action("actArenaRules")->trigger();
    QCOMPARE(t.c.edtPoints->text(), QStringLiteral("200"));
    QCOMPARE(t.c.edtMaxDupe->text(), QStringLiteral("1"));
    for (const velkoran::Player player : velkoran::BothPlayers) {
        QCOMPARE(t.session.isBanned(player, 18), banned);
        // Index 18 is ship 19. It is in the pool only if it exists and is not banned: false for
        // the 25 and 19 ships with the ban, false for 18 ships, true for the catalogue with an sc3
        // ship.
        QCOMPARE(t.state.pool(player)[18], !banned && ships.size() >= 19);
        QVERIFY(t.state.pool(player)[0]);
    }
    if (banned) {
        QVERIFY(t.dialogs.messages.isEmpty());
        // The Torch never joins a team.
        t.c.edtMaxDupe->setText("20");
        // With 20 duplicates allowed, the budget is the only limit left: at most 18 copies of the
        // cheapest ship fit, 18 x 11 = 198 of 200 points. The banned ship must be absent although
        // nothing else keeps it out.
        t.c.btnGenerate->click();
        for (const velkoran::Player player : velkoran::BothPlayers)
            QVERIFY(!t.state.team(player).empty() &&
                    std::count(t.state.team(player).begin(), t.state.team(player).end(), std::uint8_t(19)) ==
                        0);
    } else {
        // The tool says the same reason (CliArena), after what the window
        // changed all the same.
        QCOMPARE(t.dialogs.messages,
                 QStringList{"Max points is now 200 and Max duplicate ships 1. The Thraddash Torch is not "
                             "banned: the arena's ban needs The Ur-Quan Masters' ships in their order, at "
                             "least 19 ships and none from Star Control 3."});
        // A refused ban must leave no trace for either player, even though the points and
        // duplicates were changed.
        QVERIFY(!anyBan(t.session));
    }
}

void TestForm1Menus::allowAllShipsForBoth() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", uqmShips());
    FormUnderTest t(folder);
    QVERIFY(t.load(folder.catalogue("test.csv")));
    t.session.setBanned(velkoran::Player::One, 3, true);
    t.session.setBanned(velkoran::Player::Two, 7, true);
    // Confirms that the ban really took the ship out of the pool, so that its return below is the
    // command's doing.
    QVERIFY(!t.state.Pool2[7]);
    t.c.action("actAllowAll")->trigger();
    QVERIFY(!anyBan(t.session));
    QVERIFY(t.state.Pool1[3]);
    QVERIFY(t.state.Pool2[7]);
}

void TestForm1Menus::banMenusListShips() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "Alpha", 5, "sc2"), shipLine(2, "Beta & Co", 7, "sc2")});
    FormUnderTest t(folder);
    auto* player1 = t.form.findChild<QMenu*>("mnuP1Bans");
    auto* player2 = t.form.findChild<QMenu*>("mnuP2Bans");
    QVERIFY(player1 != nullptr && player2 != nullptr);
    QCOMPARE(player1->title(), QStringLiteral("Player &1"));
    QCOMPARE(t.form.findChild<QMenu*>("mnuBans")->title(), QStringLiteral("&Bans"));

    // Before any load there is nothing to ban.
    QList<QAction*> actions = shownMenu(player1);
    QCOMPARE(menuTexts(player1), (QStringList{"No ships loaded", "&Allow all ships"}));
    QVERIFY(!actions.first()->isEnabled());
    player1->close();

    QVERIFY(t.load(folder.catalogue("test.csv")));
    // Set in the session while the menu is closed: the tick must come from the session at the next
    // showing, not from clicks in the menu.
    t.session.setBanned(velkoran::Player::One, 1, true);
    actions = shownMenu(player1);
    // A single ampersand in a menu text marks a shortcut letter, so the one in the ship's name is
    // doubled to appear as itself.
    QCOMPARE(menuTexts(player1), (QStringList{"Alpha", "Beta && Co", "&Allow all ships"}));
    QVERIFY(actions[0]->isCheckable() && !actions[0]->isChecked());
    QVERIFY(actions[1]->isCheckable() && actions[1]->isChecked());
    clickMenuItem(player1, "Alpha");
    QTRY_VERIFY(!player1->isVisible());
    QVERIFY(t.session.isBanned(velkoran::Player::One, 0));
    QVERIFY(!t.state.Pool1[0]);
    QVERIFY(!t.session.isBanned(velkoran::Player::Two, 0));

    // Player 2's menu shows player 2's bans; its last item allows all.
    t.session.setBanned(velkoran::Player::Two, 0, true);
    actions = shownMenu(player2);
    QVERIFY(actions[0]->isChecked());
    QVERIFY(!actions[1]->isChecked());
    clickMenuItem(player2, "&Allow all ships");
    QTRY_VERIFY(!player2->isVisible());
    // Allowing all from a player's own menu clears that player only, unlike the command in the
    // Teams menu, which clears both.
    QCOMPARE(t.session.bans(velkoran::Player::Two), velkoran::BannedShips{});
    QVERIFY(t.session.isBanned(velkoran::Player::One, 0)); // player 1's stay

    // Unticking a ship allows it again.
    actions = shownMenu(player1);
    clickMenuItem(player1, "Beta && Co");
    QTRY_VERIFY(!player1->isVisible());
    QVERIFY(!t.session.isBanned(velkoran::Player::One, 1));
}

void TestForm1Menus::bansByKeyboard() {
    // Alt+T opens the Teams menu, B its bans, 1 player 1's list, whose first
    // ship Enter bans.
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Alpha", 5, "sc2"), shipLine(2, "Beta", 7, "sc2")});
    FormUnderTest t(folder);
    showActivated(t);
    t.form.activateWindow();
    // The application has no focus widget until one of its windows is active, and the key press
    // below is sent to that widget.
    QVERIFY(QTest::qWaitForWindowActive(&t.form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(openMenu() != nullptr);
    QCOMPARE(openMenu()->objectName(), QStringLiteral("mnuTeams"));
    QTest::keyClick(openMenu(), Qt::Key_B);
    // Each key goes to the menu that is open at that moment, so the test waits for the submenu
    // before it sends the next one. Sent too early, the key would reach the menu above.
    QTRY_COMPARE(openMenu()->objectName(), QStringLiteral("mnuBans"));
    QTest::keyClick(openMenu(), Qt::Key_1);
    QTRY_COMPARE(openMenu()->objectName(), QStringLiteral("mnuP1Bans"));
    QTest::keyClick(openMenu(), Qt::Key_Down);
    QTest::keyClick(openMenu(), Qt::Key_Return);
    QTRY_VERIFY(openMenu() == nullptr);
    // Adds the two bans as 0 or 1. The sum must be 1: exactly one ship is banned, whichever of the
    // two rows the Down key reached.
    QCOMPARE(int(t.session.isBanned(velkoran::Player::One, 0)) +
                 int(t.session.isBanned(velkoran::Player::One, 1)),
             1);
    QVERIFY(!t.session.isBanned(velkoran::Player::Two, 0));
}

void TestForm1Menus::rememberedAcrossRestart() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", uqmShips());
    folder.writeCatalogue("uqm-lang.csv", uqmShips());
    {
        // This window lives only within the block. It must be gone before the second is built, as
        // it would be after a real restart.
        FormUnderTest first(folder);
        showActivated(first);
        first.c.action("actSpendBudget")->setChecked(true);
        first.c.action("actEqualTotals")->setChecked(true);
        first.c.action("actArenaRules")->trigger();
        auto* player1Bans = first.form.findChild<QMenu*>("mnuP1Bans");
        shownMenu(player1Bans);
        clickMenuItem(player1Bans, "Ship 3");
        QTRY_VERIFY(!player1Bans->isVisible());
        // Switched on above and off again here, so the stored value has to follow the last change
        // and not just the first.
        first.c.action("actSpendBudget")->setChecked(false);
        // A ban through the grid, in the translated catalogue, which lists
        // the same ships.
        first.c.btnLoadEng->click();
        // Column 4 of the first row is the fifth ship. cellRect counts from the grid's contents,
        // so their top left corner is added to get a position in the widget.
        rightClick(first.c.drwgrd2,
                   first.c.drwgrd2->cellRect(4, 0).center() + first.c.drwgrd2->contentsRect().topLeft());
        QMenu* menu = poppedUpMenu();
        QVERIFY(menu != nullptr);
        clickMenuItem(menu, "Ban Ship 5");
        QTRY_VERIFY(openMenu() == nullptr);
    }
    // As the desktop keeps them.
    {
        const QSettings settings;
        QCOMPARE(settings.value("goals/spendWholeBudget").toBool(), false);
        QCOMPARE(settings.value("goals/equalTotals").toBool(), true);
        // Bans are stored as ship numbers, not indices, and in numeric order: sorted as text, 19
        // would come before 5.
        QCOMPARE(settings.value("bans/player2").toStringList(), (QStringList{"5", "19"}));
    }

    FormUnderTest second(folder);
    // The goals need no catalogue and are checked before the window is activated; the bans are
    // checked after it, once the ships are loaded.
    QVERIFY(!second.c.action("actSpendBudget")->isChecked());
    QVERIFY(second.c.action("actEqualTotals")->isChecked());
    showActivated(second);
    QCOMPARE(second.state.ShipCount, 25);
    // Goes through all 25 ships, so a ban that was lost and one that appeared from nowhere both
    // fail. Player 1 keeps ships 3 and 19, player 2 ships 5 and 19, each one less as an index.
    for (int index = 0; index < 25; ++index) {
        QCOMPARE(second.session.isBanned(velkoran::Player::One, index), index == 2 || index == 18);
        QCOMPARE(second.session.isBanned(velkoran::Player::Two, index), index == 4 || index == 18);
        QCOMPARE(second.state.Pool1[static_cast<std::size_t>(index)], index != 2 && index != 18);
    }
    // The remembered goal reaches the draw: equal totals within 200.
    second.c.btnGenerate->click();
    QCOMPARE(second.c.lblP1Points->caption(), second.c.lblP2Points->caption());
}

void TestForm1Menus::customCatalogueBansNotRemembered() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", uqmShips());
    folder.writeCatalogue("mine.csv", uqmShips(5));
    {
        FormUnderTest first(folder);
        showActivated(first);
        first.session.setBanned(velkoran::Player::One, 0, true);
        // Stores an empty list of bans while the standard catalogue is loaded, so a ban found
        // after the restart could only come from the custom one.
        first.c.action("actAllowAll")->trigger(); // remembered: no bans
        first.dialogs.catalogueReplies.push_back(folder.catalogue("mine.csv"));
        first.c.btnLoadFile->click();
        QCOMPARE(first.state.ShipCount, 5);
        // Five ships have no ship 19, so no ban is set here, and the ban made through the grid
        // below is the only one.
        first.c.action("actArenaRules")->trigger(); // refused: 5 ships
        rightClick(first.c.drwgrd1,
                   first.c.drwgrd1->cellRect(1, 0).center() + first.c.drwgrd1->contentsRect().topLeft());
        QMenu* menu = poppedUpMenu();
        QVERIFY(menu != nullptr);
        clickMenuItem(menu, "Ban for both players");
        QTRY_VERIFY(openMenu() == nullptr);
        // The ban is in force for this session, for player 2 as well, though it was made in player
        // 1's grid. Only its storage is ruled out.
        QVERIFY(first.session.isBanned(velkoran::Player::Two, 1));
    }
    FormUnderTest second(folder);
    showActivated(second);
    QCOMPARE(second.state.ShipCount, 25);
    QVERIFY(!anyBan(second.session));
}

void TestForm1Menus::restartStartsAsDesigned() {
    // Only the goals and the bans are remembered; the fields, names, boxes
    // and the load button start as designed.
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", uqmShips());
    folder.writeCatalogue("uqm-lang.csv", uqmShips());
    {
        FormUnderTest first(folder);
        showActivated(first);
        // Every value here differs from its designed one, so each check on the second window would
        // notice a value that was carried over.
        first.c.edtPoints->setText("150");
        first.c.edtMaxDupe->setText("2");
        first.c.edtP1name->setText("Mine");
        QTest::mouseClick(first.c.chkP1sc1, Qt::LeftButton, {}, QPoint(6, 8));
        first.c.btnLoadEng->click();
        QCOMPARE(first.c.btnLoadEng->text(), QStringLiteral("Load original ships"));
    }
    FormUnderTest second(folder);
    showActivated(second);
    QCOMPARE(second.c.edtPoints->text(), QStringLiteral("200"));
    QCOMPARE(second.c.edtMaxDupe->text(), QStringLiteral("1"));
    QCOMPARE(second.c.edtP1name->text(), QStringLiteral("Random Team 1"));
    QVERIFY(second.c.chkP1sc1->isChecked());
    // Back to offering the translated ships: the second window has loaded the original catalogue,
    // although the first ended on the translated one.
    QCOMPARE(second.c.btnLoadEng->text(), QStringLiteral("Load translated ships"));
    // This test sets no goal and no ban, so these checks need settings without those that other
    // tests store.
    QVERIFY(!second.c.action("actSpendBudget")->isChecked());
    QVERIFY(!second.c.action("actEqualTotals")->isChecked());
    QVERIFY(!anyBan(second.session));
}

// Generates the main function, which creates the application and runs the private slots. The
// include after it is needed because a class with Q_OBJECT is defined in a source file, not in a
// header.
QTEST_MAIN(TestForm1Menus)
#include "tst_form1_menus.moc"

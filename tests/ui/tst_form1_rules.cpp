// The house rules in the main window: Teams > Rules..., the presets in the
// Teams menu, the budgets in the totals' tooltips, the re-roll under the
// rules, and a new run that starts without any.

#include "tst_form_support.h"

#include "settings/presetstore.h"
#include "ui/rulesdialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>

// Drives the main window as a user would and checks that house rules reach the drawn teams, the
// totals, the menus and the session. Each test builds its own program folder first, then a window
// on top of it, and goes through showLoaded() before it touches a control. Rules come in through
// the dialog (openRules(), the named controls, accept()) or through a preset command
// (menuCommand()). The outcome is read from the controls, from the session's state or, for the
// rules in force, from a freshly opened dialog.
class TestForm1Rules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the tests, so the application names by which QSettings
    // finds its store are set before a preset is saved or a window is built.
    void initTestCase() { installLookOnce(); }

    void rulesDialogSetsTheRules();
    void cancelledDialogChangesNothing();
    void presetMenuAppliesPresets_data();
    void presetMenuAppliesPresets();
    void playerPresetsFollowTheBuiltInOnes();
    void arenaRulesClearTheHouseRules();
    void rerollNamesTheRuleThatStopsIt();
    void mirrorRerollChangesBothTeams();
    void newRunStartsWithoutHouseRules();
};

namespace {

// Waits for the window's first activation before loading, because that activation loads a
// catalogue by itself and could otherwise replace test.csv. A failed QVERIFY here returns only
// from this helper; the test is marked as failed but its caller goes on.
void showLoaded(FormUnderTest& t, const ProgramFolder& folder) {
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_VERIFY(t.form.activated());
    QVERIFY(t.load(folder.catalogue("test.csv")));
}

// Opens Teams > Rules... and returns the dialog, once the one opened
// before, which deletes itself when it closes, is gone.
RulesDialog* openRules(FormUnderTest& t) {
    // While a closing dialog is still a child of the window, findChild() below could return that
    // one instead of the new one.
    if (!QTest::qWaitFor([&t] { return t.form.findChild<RulesDialog*>() == nullptr; }))
        qWarning("the rules dialog opened before is still there");
    // The command returns with the dialog still open, so the dialog can be looked up at once and
    // the test can go on working with it.
    t.c.action("actRules")->trigger();
    auto* dialog = t.form.findChild<RulesDialog*>();
    if (dialog == nullptr)
        qWarning("no rules dialog");
    return dialog;
}

// Finds a child by both type and object name, and gives nullptr if either differs. The callers use
// the result unchecked, so the name has to match the dialog's exactly.
template <class Widget> Widget* in(RulesDialog* dialog, const char* name) {
    return dialog->findChild<Widget*>(QString::fromLatin1(name));
}

// Presses OK and waits until the dialog, which deletes itself, is gone.
void accept(RulesDialog* dialog) {
    // QPointer turns null when the dialog is destroyed, which is what the wait below looks for.
    // The caller's plain pointer dangles afterwards and has to be fetched again with openRules().
    QPointer<RulesDialog> open(dialog);
    in<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    if (!QTest::qWaitFor([&open] { return open.isNull(); }))
        qWarning("the rules dialog stays");
}

// The command of a menu by its text, once the menu has filled itself.
QAction* menuCommand(QMenu* menu, const QString& text) {
    // The signal alone makes the menu fill itself, without showing it. The texts are then compared
    // with their ampersands, so a literal "&" has to be passed as "&&".
    emit menu->aboutToShow();
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    qWarning("no command %s", qPrintable(text));
    return nullptr;
}

// Right-clicks a slot of the first row of a team grid and returns the
// context menu that opened, or nullptr.
QMenu* slotMenu(DrawGrid* grid, int slot) {
    // cellRect() counts from the grid's contents, while rightClick() wants a point of the widget,
    // hence the added corner of contentsRect().
    rightClick(grid, grid->cellRect(slot, 0).center() + grid->contentsRect().topLeft());
    return poppedUpMenu();
}

// Counts the 30-point ships by number, which holds only for the catalogue of arenaShips(), where
// ships 1 to 4 cost 30. An empty slot holds 0 and is not counted.
int costlyShips(const velkoran::Team& team) {
    return static_cast<int>(
        std::count_if(team.begin(), team.end(), [](std::uint8_t n) { return n >= 1 && n <= 4; }));
}

int shipCount(const velkoran::Team& team) {
    return static_cast<int>(std::count_if(team.begin(), team.end(), [](std::uint8_t n) { return n != 0; }));
}

} // namespace

void TestForm1Rules::rulesDialogSetsTheRules() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", arenaShips());
    FormUnderTest t(folder);
    showLoaded(t, folder);
    // Set before the dialog opens, so that the dialog has a goal to mirror and the handicap has
    // one to take away.
    t.c.action("actEqualTotals")->setChecked(true);
    QVERIFY(t.c.lblP1Points->toolTip().isEmpty());

    RulesDialog* dialog = openRules(t);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isModal());
    QVERIFY(in<QCheckBox>(dialog, "chkEqualTotals")->isChecked()); // mirrors the menu's goal
    in<QCheckBox>(dialog, "chkHandicap")->setChecked(true);
    // The handicap's player is left as the dialog presets it; the tooltips below show that it is
    // player two, with 200 - 60 = 140 points.
    in<QSpinBox>(dialog, "spnHandicapPoints")->setValue(-60);
    in<QCheckBox>(dialog, "chkCap")->setChecked(true);
    // A cap of 0 allows no ship of the capped cost at all, so costlyShips() must give 0 for both
    // teams.
    in<QSpinBox>(dialog, "spnCapCount")->setValue(0);
    in<QCheckBox>(dialog, "chkMaxShips")->setChecked(true);
    in<QSpinBox>(dialog, "spnMaxShips")->setValue(5);
    accept(dialog);
    // accept() only warns when the dialog stays; this check makes the test fail.
    QTRY_VERIFY(t.form.findChild<RulesDialog*>() == nullptr);

    // The handicap took the equal goal away, and keeps it away.
    QAction* equal = t.c.action("actEqualTotals");
    QVERIFY(!equal->isChecked());
    QVERIFY(!equal->isEnabled());
    // Each total's tooltip gives that player's budget; the totals stay bare.
    QCOMPARE(t.c.lblP1Points->toolTip(), QStringLiteral("Budget: 200 points"));
    QCOMPARE(t.c.lblP2Points->toolTip(), QStringLiteral("Budget: 140 points"));
    // The budget follows the points field without another visit to the dialog: 250 - 60 = 190. The
    // field then goes back to 200, on which the limit of 140 in the loop rests.
    t.c.edtPoints->setText("250");
    QCOMPARE(t.c.lblP2Points->toolTip(), QStringLiteral("Budget: 190 points"));
    t.c.edtPoints->setText("200");
    // A single draw could keep the rules by chance, so many are made.
    for (int press = 0; press < 30; ++press) {
        t.c.btnGenerate->click();
        QCOMPARE(t.c.lblP2Points->caption(), QString::number(t.session.teamTotal(velkoran::Player::Two)));
        QVERIFY(t.session.teamTotal(velkoran::Player::Two) <= 140);
        for (const velkoran::Player player : velkoran::BothPlayers) {
            QCOMPARE(costlyShips(t.state.team(player)), 0);
            QVERIFY(shipCount(t.state.team(player)) <= 5);
        }
    }
    // No draw, out of thirty, ended in a message box instead of a team.
    QVERIFY(t.dialogs.messages.isEmpty());

    // The dialog opens with the rules in force, and without the handicap
    // the goal may come back.
    dialog = openRules(t);
    QVERIFY(dialog != nullptr);
    QVERIFY(in<QCheckBox>(dialog, "chkHandicap")->isChecked());
    QCOMPARE(in<QSpinBox>(dialog, "spnHandicapPoints")->value(), -60);
    in<QCheckBox>(dialog, "chkHandicap")->setChecked(false);
    in<QCheckBox>(dialog, "chkEqualTotals")->setChecked(true);
    accept(dialog);
    QVERIFY(equal->isEnabled());
    QVERIFY(equal->isChecked());
    QVERIFY(t.c.lblP1Points->toolTip().isEmpty());
}

void TestForm1Rules::cancelledDialogChangesNothing() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", arenaShips());
    FormUnderTest t(folder);
    showLoaded(t, folder);
    // The trailing ".0" is there to be lost: if accepting wrote the number back, the field would
    // read "150" and the last comparison but one would fail.
    t.c.edtPoints->setText("150.0");
    RulesDialog* dialog = openRules(t);
    QVERIFY(dialog != nullptr);
    in<QCheckBox>(dialog, "chkHandicap")->setChecked(true);
    dialog->reject();
    QTRY_VERIFY(t.form.findChild<RulesDialog*>() == nullptr);
    QVERIFY(t.c.action("actEqualTotals")->isEnabled());
    QVERIFY(t.c.lblP2Points->toolTip().isEmpty());

    // Accepted unchanged, the fields keep their text as typed.
    dialog = openRules(t);
    accept(dialog);
    QCOMPARE(t.c.edtPoints->text(), QStringLiteral("150.0"));
    // isBanned() counts ships from 0, so 18 means ship 19, the Torch. Accepting the dialog
    // unchanged must not ban it.
    QVERIFY(!t.session.isBanned(velkoran::Player::One, 18));
}

// Each row is named after the preset's menu text. The limit on duplicates is kept as text because
// it is compared with the edit field; the 200 points are the same for each preset and stand in the
// test itself.
void TestForm1Rules::presetMenuAppliesPresets_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("dupes");
    QTest::addColumn<int>("mostCostly"); // -1: no cap
    QTest::newRow("Arena") << "Arena"
                           << "1" << -1;
    QTest::newRow("Two of each") << "Two of each"
                                 << "2" << -1;
    QTest::newRow("No 30-point ships") << "No 30-point ships"
                                       << "1" << 0;
    QTest::newRow("One 30-point ship") << "One 30-point ship"
                                       << "1" << 1;
}

void TestForm1Rules::presetMenuAppliesPresets() {
    QFETCH(QString, preset);
    QFETCH(QString, dupes);
    QFETCH(int, mostCostly);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", arenaShips());
    FormUnderTest t(folder);
    showLoaded(t, folder);
    // The starting values differ from those of the four presets (200 points, 1 or 2 duplicates),
    // so a field that the preset failed to set would show.
    t.c.edtPoints->setText("350");
    t.c.edtMaxDupe->setText("3");
    t.c.action("actSpendBudget")->setChecked(true);
    auto* menu = t.form.findChild<QMenu*>("mnuRulePresets");
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->title(), QStringLiteral("Rule &presets"));
    QAction* command = menuCommand(menu, preset);
    QVERIFY(command != nullptr);
    command->trigger();
    QCOMPARE(t.c.edtPoints->text(), QStringLiteral("200"));
    QCOMPARE(t.c.edtMaxDupe->text(), dupes);
    for (const velkoran::Player player : velkoran::BothPlayers)
        QVERIFY(t.session.isBanned(player, 18));
    // The goals stay as they were.
    QVERIFY(t.c.action("actSpendBudget")->isChecked());
    for (int press = 0; press < 30; ++press) {
        t.c.btnGenerate->click();
        for (const velkoran::Player player : velkoran::BothPlayers) {
            const velkoran::Team& team = t.state.team(player);
            // A team stores ship numbers counted from 1, so the Torch is 19 here, although
            // isBanned() above takes 18 for it.
            QVERIFY(std::count(team.begin(), team.end(), std::uint8_t(19)) == 0);
            if (mostCostly >= 0)
                QVERIFY(costlyShips(team) <= mostCostly);
        }
    }
}

void TestForm1Rules::playerPresetsFollowTheBuiltInOnes() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", arenaShips());
    // 170 points, at most 2 of a ship, no ban on the arena's ship; the handicap follows on the
    // next line.
    velkoran::RuleSet league{170, 2, false, {}};
    league.rules.handicap = velkoran::Handicap{velkoran::Player::Two, -20};
    // Saved after ProgramFolder has moved the settings store, so it lands in the test's own
    // folder, and before the window that reads it exists.
    velkoran::presetstore::savePreset("League & friends", league);
    {
        QSettings settings;
        // A stored preset that breaks off after "points="; the list of commands expected below
        // leaves it out.
        settings.setValue("presets/Broken", "v1 points=");
    }
    FormUnderTest t(folder);
    showLoaded(t, folder);
    // The ban is put in force first, so that the preset has one to lift.
    t.session.setArenaShipBanned(true);
    t.c.action("actEqualTotals")->setChecked(true);
    auto* menu = t.form.findChild<QMenu*>("mnuRulePresets");
    emit menu->aboutToShow();
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The player's preset comes after a separator, with its "&" doubled, since a single one in a
    // menu text would mark a shortcut letter.
    QCOMPARE(texts, (QStringList{"Arena", "Two of each", "No 30-point ships", "One 30-point ship", "-",
                                 "League && friends"}));
    menuCommand(menu, "League && friends")->trigger();
    QCOMPARE(t.c.edtPoints->text(), QStringLiteral("170"));
    QCOMPARE(t.c.edtMaxDupe->text(), QStringLiteral("2"));
    // It does not ban the Torch, so it allows it for both.
    for (const velkoran::Player player : velkoran::BothPlayers)
        QVERIFY(!t.session.isBanned(player, 18));
    // The preset's own points and handicap: 170 - 20 = 150.
    QCOMPARE(t.c.lblP2Points->toolTip(), QStringLiteral("Budget: 150 points"));
    // Its handicap turns the equal goal off.
    QVERIFY(!t.c.action("actEqualTotals")->isChecked());
    QVERIFY(!t.c.action("actEqualTotals")->isEnabled());
}

void TestForm1Rules::arenaRulesClearTheHouseRules() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", arenaShips());
    FormUnderTest t(folder);
    showLoaded(t, folder);
    RulesDialog* dialog = openRules(t);
    in<QCheckBox>(dialog, "chkHandicap")->setChecked(true);
    in<QCheckBox>(dialog, "chkMirror")->setChecked(true);
    accept(dialog);
    // Proves that the house rules were in force; without this the checks after actArenaRules would
    // pass even if the dialog had done nothing.
    QVERIFY(!t.c.action("actEqualTotals")->isEnabled());
    t.c.action("actArenaRules")->trigger();
    QVERIFY(t.c.action("actEqualTotals")->isEnabled());
    QVERIFY(t.c.lblP2Points->toolTip().isEmpty());
    dialog = openRules(t);
    // The dialog opens with the rules in force, so its untouched choice shows them. Comparing the
    // whole HouseRules value covers the mirror rule too, which the checks on the window leave out.
    QVERIFY(dialog->choice().values.rules == velkoran::HouseRules{});
    QVERIFY(dialog->choice().values.arenaShipBanned);
    dialog->reject();
}

void TestForm1Rules::rerollNamesTheRuleThatStopsIt() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", arenaShips());
    FormUnderTest t(folder);
    showLoaded(t, folder);
    RulesDialog* dialog = openRules(t);
    in<QCheckBox>(dialog, "chkMaxShips")->setChecked(true);
    in<QSpinBox>(dialog, "spnMaxShips")->setValue(2);
    in<QCheckBox>(dialog, "chkCap")->setChecked(true); // at most one of 30 points
    accept(dialog);
    // Ship 1 (30 points) uses up the cap and the two ships together reach the maximum, so each
    // rule is at its limit before the menus open.
    QVERIFY(t.session.setTeam(velkoran::Player::One, velkoran::Team{1, 5}).ok());

    // Slots count from 0. Slot 2 is the first empty one, and a ship there would be the third of
    // two allowed, so its command is disabled and says why. Slot 1 holds ship 5; replacing it
    // leaves the count at 2, so its command stays enabled.
    struct Case {
        int slot;
        QString text;
        bool enabled;
    };
    const Case cases[] = {
        {2, QStringLiteral("Draw another ship here (no ship can be added: the team already has 2 ships)"),
         false},
        {1, QStringLiteral("Draw another ship here"), true},
    };
    for (const Case& c : cases) {
        QMenu* menu = slotMenu(t.c.drwgrdP1fleet, c.slot);
        QVERIFY(menu != nullptr);
        QCOMPARE(menuTexts(menu), QStringList{c.text});
        QCOMPARE(menu->actions().first()->isEnabled(), c.enabled);
        menu->close();
        // poppedUpMenu() takes whichever menu is open, so the old one must be gone before the next
        // right-click.
        QTRY_VERIFY(openMenu() == nullptr);
    }
    // Slot 2 (Ship 5) re-rolled never takes a second ship of 30 points.
    for (int press = 0; press < 20; ++press) {
        // Puts ship 5 back each time, so that every press re-rolls from the same team.
        QVERIFY(t.session.setTeam(velkoran::Player::One, velkoran::Team{1, 5}).ok());
        QMenu* menu = slotMenu(t.c.drwgrdP1fleet, 1);
        QVERIFY(menu != nullptr);
        clickMenuItem(menu, "Draw another ship here");
        QTRY_VERIFY(openMenu() == nullptr);
        QCOMPARE(costlyShips(t.state.team(velkoran::Player::One)), 1);
        // Above 4 means both that the slot is not empty and that its ship costs 10 points.
        QVERIFY(t.state.team(velkoran::Player::One)[1] > 4);
    }
}

void TestForm1Rules::mirrorRerollChangesBothTeams() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", arenaShips());
    FormUnderTest t(folder);
    showLoaded(t, folder);
    RulesDialog* dialog = openRules(t);
    in<QCheckBox>(dialog, "chkMirror")->setChecked(true);
    accept(dialog);
    t.c.btnGenerate->click();
    QCOMPARE(t.state.team(velkoran::Player::One), t.state.team(velkoran::Player::Two));
    // Read from player two's team because the re-roll is asked for in that player's grid; player
    // one's team then has to follow.
    const std::uint8_t before = t.state.team(velkoran::Player::Two)[0];
    QMenu* menu = slotMenu(t.c.drwgrdP2fleet, 0);
    QVERIFY(menu != nullptr);
    clickMenuItem(menu, "Draw another ship here");
    QTRY_VERIFY(openMenu() == nullptr);
    QVERIFY(t.state.team(velkoran::Player::Two)[0] != before);
    QCOMPARE(t.state.team(velkoran::Player::One), t.state.team(velkoran::Player::Two));
    // One total serves for both labels: the label of the player whose grid was not clicked must be
    // refreshed as well.
    const QString total = QString::number(t.session.teamTotal(velkoran::Player::One));
    QCOMPARE(t.c.lblP1Points->caption(), total);
    QCOMPARE(t.c.lblP2Points->caption(), total);
}

void TestForm1Rules::newRunStartsWithoutHouseRules() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", arenaShips());
    folder.writeCatalogue("uqm.csv", arenaShips());
    {
        // The inner scope destroys the first window and its session before the second is built.
        // Both use the same program folder, so the settings store is what links the two runs.
        FormUnderTest first(folder);
        showLoaded(first, folder);
        first.c.action("actSpendBudget")->setChecked(true);
        menuCommand(first.form.findChild<QMenu*>("mnuRulePresets"), "One 30-point ship")->trigger();
        RulesDialog* dialog = openRules(first);
        in<QCheckBox>(dialog, "chkHandicap")->setChecked(true);
        in<QCheckBox>(dialog, "chkMirror")->setChecked(true);
        accept(dialog);
    }
    FormUnderTest second(folder);
    showLoaded(second, folder);
    // The goals are remembered, the house rules are not.
    QVERIFY(second.c.action("actSpendBudget")->isChecked());
    QVERIFY(second.c.action("actEqualTotals")->isEnabled());
    QVERIFY(second.c.lblP1Points->toolTip().isEmpty());
    QCOMPARE(second.c.edtPoints->text(), QStringLiteral("200"));
    QCOMPARE(second.c.edtMaxDupe->text(), QStringLiteral("1"));
    RulesDialog* dialog = openRules(second);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->choice().values.rules == velkoran::HouseRules{});
    dialog->reject();
}

// Creates the QApplication and runs the private slots. The .moc file has to be included after it
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestForm1Rules)
#include "tst_form1_rules.moc"

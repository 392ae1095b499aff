// The match code in the main window: the status bar's field after every
// Generate, re-roll and code, the two copies to the clipboard, and Teams >
// Enter match code... with its states, its summary and its application.

#include "tst_form_support.h"

#include "matchcode/matchcode.h"
#include "matchcode/matchtext.h"
#include "ui/matchcodedialog.h"
#include "ui/noticebar.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

class TestForm1Match : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installLookOnce(); }

    void codeFieldFollowsTheTeams();
    void copiesGoToTheClipboard();
    void longNoticeLeavesTheCodeWhole();
    void dialogStates_data();
    void dialogStates();
    void appliedCodeSetsTheWindowButNotTheRememberedBans();
    void wrongCodeChangesNothing();
};

namespace {

// The program folder with the default catalogue above and the game's teams
// folder, and the window on it, shown and activated (which loads the
// catalogue).
void showActivated(FormUnderTest& t) {
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_VERIFY(t.form.activated());
    QCOMPARE(t.state.ShipCount, 25);
}

void prepare(const ProgramFolder& folder) {
    folder.makeGameFolder("uqm/teams");
    folder.writeCatalogue("uqm.csv", arenaShips());
}

QString codeOf(const velkoran::Match& match, const velkoran::ProgramState& state) {
    return QString::fromStdString(velkoran::encodeMatchCode(match, state.Ships, state.ShipCount));
}

// A match of the test catalogue: ships 1 to 3 and 5 to 6, 180 points, two of
// each, the Thraddash Torch banned for both, the whole budget to spend.
velkoran::Match testMatch() {
    velkoran::Match match;
    match.teams[0] = {1, 2, 3};
    match.teams[1] = {5, 6};
    match.settings.maxPoints = 180;
    match.settings.maxDupes = 2;
    match.settings.goals.exact = true;
    match.settings.bans[0][18] = true;
    match.settings.bans[1][18] = true;
    return match;
}

// Opens Teams > Enter match code... and returns its dialog, once the one
// opened before, which deletes itself when it closes, is gone.
MatchCodeDialog* openDialog(FormUnderTest& t) {
    if (!QTest::qWaitFor([&t] { return t.form.findChild<MatchCodeDialog*>() == nullptr; }))
        qWarning("the match code dialog opened before is still there");
    t.c.action("actEnterMatchCode")->trigger();
    auto* dialog = t.form.findChild<MatchCodeDialog*>();
    if (dialog == nullptr)
        qWarning("no match code dialog");
    return dialog;
}

template <class Widget> Widget* in(MatchCodeDialog* dialog, const char* name) {
    return dialog->findChild<Widget*>(QString::fromLatin1(name));
}

QPushButton* okButton(MatchCodeDialog* dialog) {
    return in<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
}

// Right-clicks a slot of the first row of a team grid and returns the
// context menu that opened, or nullptr.
QMenu* slotMenu(DrawGrid* grid, int slot) {
    rightClick(grid, grid->cellRect(slot, 0).center() + grid->contentsRect().topLeft());
    return poppedUpMenu();
}

QStringList rememberedBans(velkoran::Player player) {
    return QSettings()
        .value(QStringLiteral("bans/player%1").arg(velkoran::playerNumber(player)))
        .toStringList();
}

} // namespace

void TestForm1Match::codeFieldFollowsTheTeams() {
    ProgramFolder folder;
    prepare(folder);
    folder.writeCatalogue("uqm-lang.csv", arenaShips());
    FormUnderTest t(folder);
    showActivated(t);
    QCOMPARE(t.c.matchCodeField->text(), QString());
    QVERIFY(!t.c.action("actCopyMatchCode")->isEnabled());
    QVERIFY(!t.c.action("actCopyTeamsAsText")->isEnabled());
    QVERIFY(t.c.action("actEnterMatchCode")->isEnabled());

    t.c.btnGenerate->click();
    const QString drawn = t.c.matchCodeField->text();
    QVERIFY(drawn.startsWith(QStringLiteral("VK1")));
    QCOMPARE(drawn.toStdString(), t.session.matchCode());
    const velkoran::Result<velkoran::Match> read = t.session.readMatchCode(drawn.toStdString());
    QVERIFY(read.ok());
    QCOMPARE(read.value().teams, t.state.Teams);
    QVERIFY(t.c.action("actCopyMatchCode")->isEnabled());
    QVERIFY(t.c.action("actCopyTeamsAsText")->isEnabled());

    // A re-roll gives another code, which the other player then needs.
    const velkoran::Team before = t.state.team(velkoran::Player::One);
    QMenu* menu = slotMenu(t.c.drwgrdP1fleet, 0);
    QVERIFY(menu != nullptr);
    menu->actions().first()->trigger();
    menu->close();
    QVERIFY(t.state.team(velkoran::Player::One) != before);
    QCOMPARE(t.c.matchCodeField->text().toStdString(), t.session.matchCode());
    QVERIFY(t.c.matchCodeField->text() != drawn);

    // A load empties the teams, and the code goes with them.
    t.c.btnLoadEng->click();
    QCOMPARE(t.c.matchCodeField->text(), QString());
    QVERIFY(!t.c.action("actCopyMatchCode")->isEnabled());
    QVERIFY(!t.c.action("actCopyTeamsAsText")->isEnabled());
}

void TestForm1Match::longNoticeLeavesTheCodeWhole() {
    // Without a game's folder the window greets with its longest notice,
    // which stands beside the code of the drawn teams: the code stays whole
    // inside the window, and the notice gives way, cut short with an
    // ellipsis (its tooltip holds it whole).
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", arenaShips());
    FormUnderTest t(folder);
    showActivated(t);
    t.c.btnGenerate->click();
    const QString notice = t.c.statusBar->currentMessage();
    QVERIFY2(notice.startsWith(QStringLiteral("No game folder found")), qPrintable(notice));
    QCOMPARE(t.c.statusBar->toolTip(), notice);
    QApplication::processEvents();

    QCOMPARE(t.form.width(), 628);
    QLabel* code = t.c.matchCodeField;
    QVERIFY(!code->text().isEmpty());
    const QRect codeRect(code->mapTo(&t.form, QPoint(0, 0)), code->size());
    QVERIFY2(t.form.rect().contains(codeRect), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(codeRect.x())
                                                              .arg(codeRect.y())
                                                              .arg(codeRect.width())
                                                              .arg(codeRect.height())));
    QVERIFY(code->fontMetrics().horizontalAdvance(code->text()) <= code->contentsRect().width());
    // The code ends as far from the window's right edge as the notice
    // starts from its left, so its last group never looks cut off.
    const int codeEnd =
        codeRect.x() + code->contentsRect().x() + code->fontMetrics().horizontalAdvance(code->text());
    QVERIFY2(codeEnd <= t.form.width() - 6, qPrintable(QString::number(codeEnd)));

    auto* bar = qobject_cast<NoticeBar*>(t.c.statusBar);
    QVERIFY(bar != nullptr);
    const QString shown = bar->shownNotice();
    QVERIFY(shown != notice);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(notice.startsWith(shown.chopped(1)));
    QVERIFY(bar->fontMetrics().horizontalAdvance(shown) <= code->x() - 2 - bar->noticeRect().left());
}

void TestForm1Match::copiesGoToTheClipboard() {
    ProgramFolder folder;
    prepare(folder);
    FormUnderTest t(folder);
    showActivated(t);
    t.c.btnGenerate->click();
    const QString code = t.c.matchCodeField->text();

    QGuiApplication::clipboard()->clear();
    t.c.action("actCopyMatchCode")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), code);
    QCOMPARE(t.c.statusBar->currentMessage(),
             QStringLiteral("Match code copied: the other player enters it in Teams > Enter match code..."));

    t.c.action("actCopyTeamsAsText")->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    QCOMPARE(text, QString::fromStdString(t.session.matchText()));
    QVERIFY(text.startsWith(
        QStringLiteral("Player 1 (%1 points): ").arg(t.session.teamTotal(velkoran::Player::One))));
    QVERIFY(text.contains(
        QStringLiteral("\nRules: Each player: 200 points. Max duplicate ships: 1. No bans.\n")));
    QVERIFY(text.endsWith(QStringLiteral("\nMatch code: ") + code + QLatin1Char('\n')));
    QCOMPARE(t.c.statusBar->currentMessage(),
             QStringLiteral("The teams, the rules and the match code were copied as text."));

    // The chat text pasted whole into the dialog reads as its code.
    MatchCodeDialog* dialog = openDialog(t);
    QVERIFY(dialog != nullptr);
    in<QLineEdit>(dialog, "edtMatchCode")->setText(text);
    QCOMPARE(dialog->code(), code);
    QVERIFY(okButton(dialog)->isEnabled());
    dialog->reject();
}

void TestForm1Match::dialogStates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("field"); // what the field shows
    velkoran::ProgramState state;
    const QStringList ships = arenaShips();
    for (int k = 0; k < 25; ++k) {
        state.Ships[static_cast<std::size_t>(k)].Name = QStringLiteral("Ship").toStdString();
        state.Ships[static_cast<std::size_t>(k)].Cost = k < 4 ? 30 : 10;
        state.Ships[static_cast<std::size_t>(k)].Game = "sc2";
        state.Ships[static_cast<std::size_t>(k)].Alliance = true;
    }
    state.ShipCount = 25;
    const QString whole = codeOf(testMatch(), state);
    velkoran::ProgramState other = state;
    other.ShipCount = 20;
    velkoran::Match small;
    small.teams[0] = {1};
    const QString otherCatalogue = codeOf(small, other);

    QTest::newRow("empty") << ""
                           << "" << false << "";
    QTest::newRow("incomplete") << "vk1s-0"
                                << "The code is not complete yet." << false << "vk1s-0";
    QTest::newRow("wrong character") << "VK1S-0U"
                                     << "The code has \"U\" at position 7, which no code holds." << false
                                     << "VK1S-0U";
    QTest::newRow("other catalogue") << otherCatalogue
                                     << "The code was drawn from a catalogue of 20 ships; this one has 25."
                                     << false << otherCatalogue;
    QTest::newRow("whole") << whole << "" << true << whole;
    QTest::newRow("whole, pasted with its label")
        << QStringLiteral("  Match code: %1\n").arg(whole) << "" << true << whole;
}

void TestForm1Match::dialogStates() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QFETCH(bool, whole);
    QFETCH(QString, field);
    ProgramFolder folder;
    prepare(folder);
    FormUnderTest t(folder);
    showActivated(t);
    MatchCodeDialog* dialog = openDialog(t);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isModal());
    auto* edit = in<QLineEdit>(dialog, "edtMatchCode");
    QVERIFY(!okButton(dialog)->isEnabled()); // nothing typed yet
    QTest::keyClicks(edit, text.left(1));
    edit->setText(text);
    QCOMPARE(edit->text(), field);
    QCOMPARE(okButton(dialog)->isEnabled(), whole);
    auto* reasonLabel = in<QLabel>(dialog, "lblCodeReason");
    QCOMPARE(reasonLabel->text(), reason);
    QCOMPARE(reasonLabel->isVisible(), !reason.isEmpty());
    auto* summary = in<QLabel>(dialog, "lblCodeSummary");
    auto* changes = in<QLabel>(dialog, "lblCodeChanges");
    QCOMPARE(summary->isVisible(), whole);
    QCOMPARE(changes->isVisible(), whole);
    if (whole) {
        QCOMPARE(
            summary->text(),
            QStringLiteral("The code's match: Each player: 180 points. Max duplicate ships: 2. Spend the "
                           "whole budget. Banned for both players: Thraddash Torch.\n"
                           "Team 1: 90 points. Team 2: 20 points."));
        QCOMPARE(changes->text(), QStringLiteral("It changes these settings of yours:\n"
                                                 "\u2022 Max points: 200 \u2192 180\n"
                                                 "\u2022 Max duplicate ships: 1 \u2192 2\n"
                                                 "\u2022 Spend the whole budget: off \u2192 on\n"
                                                 "\u2022 Bans: Thraddash Torch banned for both players"));
    }
    // Cancel changes nothing.
    const std::array<velkoran::Team, 2> teams = t.state.Teams;
    QPointer<MatchCodeDialog> open(dialog);
    dialog->reject();
    QTRY_VERIFY(open.isNull());
    QCOMPARE(t.state.Teams, teams);
    QCOMPARE(t.c.matchCodeField->text(), QString());
}

void TestForm1Match::appliedCodeSetsTheWindowButNotTheRememberedBans() {
    ProgramFolder folder;
    prepare(folder);
    // The player has banned ship 5 in an earlier run.
    QSettings().setValue(QStringLiteral("bans/player1"), QStringList{QStringLiteral("5")});
    FormUnderTest t(folder);
    showActivated(t);
    QVERIFY(t.session.isBanned(velkoran::Player::One, 4));
    const QString code = codeOf(testMatch(), t.state);

    MatchCodeDialog* dialog = openDialog(t);
    QVERIFY(dialog != nullptr);
    in<QLineEdit>(dialog, "edtMatchCode")->setText(QStringLiteral("Match code: ") + code.toLower());
    QVERIFY(
        in<QLabel>(dialog, "lblCodeChanges")->text().contains(QStringLiteral("Ship 5 allowed for player 1")));
    QPointer<MatchCodeDialog> open(dialog);
    okButton(dialog)->click();
    QTRY_VERIFY(open.isNull());

    // Both teams are on screen, and every field agrees with the session.
    QCOMPARE(t.state.Teams, testMatch().teams);
    QCOMPARE(t.c.lblP1Points->text(), QStringLiteral("90"));
    QCOMPARE(t.c.lblP2Points->text(), QStringLiteral("20"));
    QCOMPARE(t.c.edtPoints->value(), 180.0);
    QCOMPARE(t.c.edtMaxDupe->value(), 2.0);
    QVERIFY(t.c.action("actSpendBudget")->isChecked());
    QVERIFY(!t.c.action("actEqualTotals")->isChecked());
    QCOMPARE(t.c.matchCodeField->text(), code);
    QVERIFY(t.c.action("actCopyMatchCode")->isEnabled());
    QCOMPARE(
        t.c.statusBar->currentMessage(),
        QStringLiteral("Match code entered: both teams are on screen. Each player saves their own team."));
    for (const velkoran::Player player : velkoran::BothPlayers) {
        QVERIFY(t.session.isBanned(player, 18));
        QVERIFY(!t.state.pool(player)[18]);
    }
    QVERIFY(!t.session.isBanned(velkoran::Player::One, 4));
    // The code's bans are not the player's own.
    QCOMPARE(rememberedBans(velkoran::Player::One), QStringList{QStringLiteral("5")});
    QVERIFY(rememberedBans(velkoran::Player::Two).isEmpty());

    // "Save Team 2" saves only team 2, as the code holds it.
    t.c.btnSave2->click();
    QCOMPARE(QDir(folder.gameFolder("uqm/teams")).entryList(QDir::Files),
             QStringList{QStringLiteral("Random Team 2.mle")});
    QFile file(folder.gameFolder("uqm/teams/Random Team 2.mle"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 69);
    QCOMPARE(bytes.left(14), QByteArray("\x04\x05", 2) + QByteArray(12, '\xff'));
    // "Save Team 1" likewise.
    t.c.btnSave1->click();
    QFile first(folder.gameFolder("uqm/teams/Random Team 1.mle"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll().left(14), QByteArray("\x00\x01\x02", 3) + QByteArray(11, '\xff'));

    // A ban the player sets afterwards is theirs, and only it joins their
    // remembered bans.
    auto* bans = t.form.findChild<QMenu*>(QStringLiteral("mnuP1Bans"));
    QVERIFY(bans != nullptr);
    emit bans->aboutToShow();
    bans->actions().at(2)->setChecked(true); // ship 3
    QCOMPARE(rememberedBans(velkoran::Player::One), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    QVERIFY(t.session.isBanned(velkoran::Player::One, 18)); // the code's ban stays in force
}

void TestForm1Match::wrongCodeChangesNothing() {
    ProgramFolder folder;
    prepare(folder);
    FormUnderTest t(folder);
    showActivated(t);
    t.c.btnGenerate->click();
    const std::array<velkoran::Team, 2> teams = t.state.Teams;
    const QString code = t.c.matchCodeField->text();
    const QString points = t.c.lblP1Points->text();
    QVERIFY(!t.form.applyMatchCode(QStringLiteral("VK1S-0000-0000-0000")));
    QCOMPARE(t.dialogs.errors.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(t.dialogs.errors.front()),
             QStringLiteral("The code is mistyped: its check does not match."));
    QCOMPARE(t.state.Teams, teams);
    QCOMPARE(t.c.matchCodeField->text(), code);
    QCOMPARE(t.c.lblP1Points->text(), points);
    QCOMPARE(t.c.edtPoints->value(), 200.0);
}

QTEST_MAIN(TestForm1Match)
#include "tst_form1_match.moc"

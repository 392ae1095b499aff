// The main window's commands as a user drives them: the activation, the
// filter triggers, "Generate Random" with its totals, the three save buttons,
// the auto-detect box and the painting of pool and team cells.

#include "tst_form_support.h"

#include "teamfiles/savingfolder.h"
#include "ui/calcedit.h"
#include "ui/drawgrid.h"
#include "ui/spinedit.h"
#include "ui/wrapbutton.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

class TestForm1Actions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the look is in place before any form is
    // built.
    void initTestCase() { installLookOnce(); }

    void activationLoadsDefaultCatalogueOnce();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs the test once per
    // row. Renaming one of a pair without the other leaves QFETCH without its columns.
    void firstPaintShowsTheActivationsLoad_data();
    void firstPaintShowsTheActivationsLoad();
    void minimisedStartLoadsWhenRestored();
    void activationWithoutAppData_data();
    void activationWithoutAppData();
    void filterTriggers_data();
    void filterTriggers();
    void starControl3BoxHasNoTrigger();
    void costFieldTriggersFilter();
    void generateTotals_data();
    void generateTotals();
    void generateBeforeAnyLoad();
    void generateRepaintsTeamGrids();
    void failedLoadKeepsTeamsAndTotals();
    void poolCellsPainted();
    void saveMessages_data();
    void saveMessages();
    void saveFailureShowsErrorBox();
    void saveOverAnEarlierFileSaysReplaced_data();
    void saveOverAnEarlierFileSaysReplaced();
    void nameFieldsCountCharacters_data();
    void nameFieldsCountCharacters();
    void aFileThatIsNoShipListSaysWhy_data();
    void aFileThatIsNoShipListSaysWhy();
    void saveFleetFiles();
    void autoFolderUntickCancel();
    void autoFolderUntickConfirm();
    void autoFolderFollowsLoads();
};

namespace {

// Four ships, each the only one of its game and of its faction, so every
// filter box takes out exactly one ship.
QStringList fourShips() {
    // The order is part of the contract: a ship's place here is its digit's place in the pool
    // strings the tests compare. The four flags stand for alliance, hierarchy, neutral and new
    // alliance in that order, and the costs 10 to 40 let the cost tests cut the list at a known
    // point.
    return {shipLine(1, "Alpha", 10, "sc1", "1;0;0;0"), shipLine(2, "Beta", 20, "sc2", "0;1;0;0"),
            shipLine(3, "Gamma", 30, "sc3", "0;0;1;0"), shipLine(4, "Delta", 40, "p6014", "0;0;0;1")};
}

// Writes the first count entries of a pool as digits, so a failed comparison shows at once which
// ship is wrong. With four ships and only the second one out, the result is "1011". The count must
// not exceed the pool's size.
QString poolText(const velkoran::Pool& pool, int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += pool[static_cast<std::size_t>(i)] ? '1' : '0';
    return text;
}

// A file that cannot be opened gives an empty array, so a missing file makes the callers' size
// checks fail with 0 instead of needing a check of its own.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Notes, at each paint of the watched widgets, how many ships were loaded.
class PaintWatcher : public QObject {
public:
    // Must be built before the window is shown, or the first paints go unnoticed. It holds a
    // reference to the state, so it must not outlive the form's fixture.
    PaintWatcher(const velkoran::ProgramState& state, std::initializer_list<QWidget*> widgets)
        : m_state(state) {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    // One entry per paint event in the order they came, whichever of the watched widgets was
    // painted.
    QList<int> shipCounts;

protected:
    // The filter runs before the widget handles the event, so the noted count is the one that
    // paint is about to show. The base class returns false, which lets the event go on; returning
    // true would swallow the paint.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            shipCounts.append(m_state.ShipCount);
        return QObject::eventFilter(watched, event);
    }

private:
    // A reference and not a copy, so that each paint reads the count of that moment.
    const velkoran::ProgramState& m_state;
};

// Renders the grid into an image and reads the middle pixel of one cell, which keeps clear of the
// cell's borders. grab() draws the widget even when its window was never shown, so most callers
// need no visible form.
QColor cellColour(DrawGrid* grid, int column, int row) {
    const QImage image = grid->grab().toImage();
    // The cell's rectangle is relative to the contents area while the grabbed image includes the
    // frame, so it is shifted by the frame's offset.
    const QRect cell = grid->cellRect(column, row).translated(grid->contentsRect().topLeft());
    return image.pixelColor(cell.center());
}

} // namespace

// Covers two rules in one run: the first activation loads uqm.csv and finds the saving folder, and
// later activations leave everything alone. The catalogue and the game folder must exist before
// the window is shown.
void TestForm1Actions::activationLoadsDefaultCatalogueOnce() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Alpha", 10, "sc2")});
    folder.makeGameFolder("uqm/teams");
    FormUnderTest t(folder);
    TForm1& f = t.form;
    const Controls& c = t.c;
    QVERIFY(!f.activated());
    QCOMPARE(t.state.ShipCount, 0);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Activation arrives through the event loop, so it is waited for and not checked directly
    // after show().
    QTRY_VERIFY(f.activated());
    QTRY_COMPARE(t.state.ShipCount, 1);
    QVERIFY(t.dialogs.errors.empty());
    // APPDATA is read only where the program runs on Windows, which keeps
    // the games' folders under it; elsewhere they are in the home folder.
    const bool windows = velkoran::RunningPlatform == velkoran::Platform::Windows;
    QCOMPARE(t.state.AppDataDir, windows ? QFile::encodeName(folder.appData()).toStdString() : std::string());
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Ur-Quan Masters"));
    QCOMPARE(t.state.SavingFolder, QFile::encodeName(folder.gameFolder("uqm/teams/")).toStdString());
    // The totals stay blank until a team is drawn; an empty team that was drawn reads "0" instead.
    QCOMPARE(c.lblP1Points->caption(), QString());
    QCOMPARE(c.lblP1ShipInfo->caption(), QString());
    // The standard layout has 14 slots, numbered 0 to 13.
    QCOMPARE(t.state.LastSlot, 13);

    // Later activations (after a box, a dialog, another application) do not
    // load again: a drawn team stays.
    c.btnGenerate->click();
    // Taken as a copy, so that the later comparison sets the team before the second activation
    // against the one after it.
    const velkoran::Team team = t.state.team(playerOf(1));
    QVERIFY(team[0] != 0);
    // The file on disk now differs in name and game, so a second load would show itself as
    // "Changed" and would also empty the team.
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Changed", 10, "sc3")});
    QEvent deactivate(QEvent::WindowDeactivate);
    // The events are sent to the form directly, so the result does not hang on how the desktop's
    // window manager hands out focus. Processing events afterwards gives a load that was merely
    // queued the chance to run and be caught.
    QApplication::sendEvent(&f, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &activate);
    QCoreApplication::processEvents();
    QCOMPARE(t.state.team(playerOf(1)), team);
    QCOMPARE(t.state.Ships[0].Name, std::string("Alpha"));
}

void TestForm1Actions::firstPaintShowsTheActivationsLoad_data() {
    QTest::addColumn<bool>("loads");
    QTest::newRow("load succeeds") << true;
    QTest::newRow("no catalogue") << false;
}

void TestForm1Actions::firstPaintShowsTheActivationsLoad() {
    // As in the design, where the activation loads before the window's
    // first paint, the window is never painted with the empty design: its
    // first picture shows the loaded catalogue, or, when the load fails, the
    // window as the failure leaves it.
    QFETCH(bool, loads);
    ProgramFolder folder;
    if (loads)
        folder.writeCatalogue("uqm.csv", {shipLine(1, "Alpha", 10, "sc2")});
    FormUnderTest t(folder);
    TForm1& f = t.form;
    const PaintWatcher paints(t.state, {&f, t.c.drwgrd1});
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_VERIFY(f.activated());
    // Activation may be reported before the paints are delivered, so the test waits for them
    // before it judges the counts.
    QTRY_VERIFY(paints.shipCounts.size() >= 2); // the window and the pool grid
    // Compares with a list of the same length filled with the expected count. Three paints after a
    // good load must read 1, 1, 1; a single 0 means the window was painted before the load.
    QCOMPARE(paints.shipCounts, QList<int>(paints.shipCounts.size(), loads ? 1 : 0));
    // A missing default catalogue gives exactly one error box, and the form still counts as
    // activated.
    QCOMPARE(t.dialogs.errors.size(), std::size_t(loads ? 0 : 1));
    if (loads)
        QCOMPARE(cellColour(t.c.drwgrd1, 0, 0), QColor(Qt::red));
}

// Showing the window minimised must not count as its activation; the load waits until the window
// is restored.
void TestForm1Actions::minimisedStartLoadsWhenRestored() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Alpha", 10, "sc2")});
    FormUnderTest t(folder);
    TForm1& f = t.form;
    f.showMinimized();
    // Gives the event loop time to run a load that came too early, so that the two checks below
    // can fail if one does.
    QTest::qWait(50);
    QVERIFY(!f.activated());
    QCOMPARE(t.state.ShipCount, 0);
    f.showNormal();
    QTRY_VERIFY(f.activated());
    QCOMPARE(t.state.ShipCount, 1);
}

void TestForm1Actions::activationWithoutAppData_data() {
    QTest::addColumn<bool>("set");
    QTest::newRow("APPDATA unset") << false;
    QTest::newRow("APPDATA empty") << true;
}

// An unset and an empty APPDATA must end alike: an empty folder in the state, no error box, and
// the catalogue still loaded.
void TestForm1Actions::activationWithoutAppData() {
    QFETCH(bool, set);
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Alpha", 10, "sc2")});
    // The environment is changed before the form is shown, because the activation reads it.
    if (set)
        qputenv("APPDATA", QByteArray());
    else
        qunsetenv("APPDATA");
    // A value that the activation must replace.
    velkoran::ProgramState start;
    start.AppDataDir = "stale";
    // The prepared state goes in as the form's starting state. The stale value proves that the
    // activation writes an empty string and does not just leave the field untouched.
    FormUnderTest t(folder, start);
    t.form.show();
    QTRY_VERIFY(t.form.activated());
    QCOMPARE(t.state.AppDataDir, std::string());
    QCOMPARE(t.state.ShipCount, 1);
    QVERIFY(t.dialogs.errors.empty());
}

// Seven boxes for two players make 14 rows. Each pool has one 0, at the ship that box stands for:
// unticking "hierarchy" takes out Beta, the second ship, and leaves "1011". The Star Control 3 box
// is left out because it does not filter by itself and has its own test.
void TestForm1Actions::filterTriggers_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pool"); // after unticking the box
    const struct {
        const char* box;
        const char* pool;
    } rows[] = {
        {"sc1", "0111"},      {"sc2", "1011"},      {"p6014", "1110"},      {"alliance", "0111"},
        {"hierarchy", "1011"}, {"neutral", "1101"}, {"newalliance", "1110"},
    };
    for (int player : {1, 2})
        for (const auto& row : rows) {
            // The name is both the row's title and the key for findChild, which compares object
            // names by case, so it must match the widget's name exactly.
            QString name = QStringLiteral("chkP%1%2").arg(player).arg(QString::fromLatin1(row.box));
            if (name == "chkP1neutral")
                name = "chkP1Neutral"; // as designed
            QTest::newRow(qPrintable(name)) << player << name << QString::fromLatin1(row.pool);
        }
}

void TestForm1Actions::filterTriggers() {
    QFETCH(int, player);
    QFETCH(QString, box);
    QFETCH(QString, pool);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", fourShips());
    FormUnderTest t(folder);
    QVERIFY(t.load(folder.catalogue("test.csv")));
    QCOMPARE(poolText(t.state.Pool1, 4), QStringLiteral("1111"));
    QCOMPARE(poolText(t.state.Pool2, 4), QStringLiteral("1111"));
    auto* check = t.form.findChild<QCheckBox*>(box);
    QVERIFY(check != nullptr);
    // The click lands 6 pixels from the left edge at half height, on the box itself. The default
    // target, the widget's centre, may lie beyond the label, where a check box does not react.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    QVERIFY(!check->isChecked());
    QCOMPARE(poolText(t.state.pool(playerOf(player)), 4), pool);
    // 3 - player turns 1 into 2 and 2 into 1, so this checks that the other player's pool kept its
    // ships.
    QCOMPARE(poolText(t.state.pool(playerOf(3 - player)), 4), QStringLiteral("1111"));
    // The keyboard works the same way: ticking it again with Space restores
    // the pool.
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(check->isChecked());
    QCOMPARE(poolText(t.state.pool(playerOf(player)), 4), QStringLiteral("1111"));
}

void TestForm1Actions::starControl3BoxHasNoTrigger() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", fourShips());
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    for (int player : {1, 2}) {
        QCheckBox* sc3 = player == 1 ? c.chkP1sc3 : c.chkP2sc3;
        QCheckBox* other = player == 1 ? c.chkP1sc1 : c.chkP2sc1;
        // Unticking this box changes its tick but not the pool, which stays at "1111" until
        // another control causes a recomputation.
        QTest::mouseClick(sc3, Qt::LeftButton, {}, QPoint(6, sc3->height() / 2));
        QVERIFY(!sc3->isChecked());
        QCOMPARE(poolText(t.state.pool(playerOf(player)), 4), QStringLiteral("1111"));
        // The next recomputation applies both changes at once.
        QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
        // Alpha goes through the sc1 box just clicked and Gamma through the sc3 box unticked
        // before it, which leaves Beta and Delta.
        QCOMPARE(poolText(t.state.pool(playerOf(player)), 4), QStringLiteral("0101"));
    }
}

void TestForm1Actions::costFieldTriggersFilter() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", fourShips());
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    // The load set the field to the highest cost in the catalogue, so no ship is filtered out at
    // the start.
    QCOMPARE(c.edtP1CostMax->text(), QStringLiteral("40"));

    // Typing "2" then "5" over the highest cost filters after each keystroke.
    c.edtP1CostMax->lineEdit()->setFocus();
    // With the old "40" selected, the first digit replaces it. Without this the typed digits would
    // be added to it and the limits would not be 2 and then 25.
    c.edtP1CostMax->lineEdit()->selectAll();
    QTest::keyClick(c.edtP1CostMax->lineEdit(), Qt::Key_2);
    QCOMPARE(poolText(t.state.Pool1, 4), QStringLiteral("0000")); // 2 is below every cost
    QTest::keyClick(c.edtP1CostMax->lineEdit(), Qt::Key_5);
    // A limit of 25 admits the costs 10 and 20 and drops 30 and 40.
    QCOMPARE(poolText(t.state.Pool1, 4), QStringLiteral("1100"));
    QCOMPARE(poolText(t.state.Pool2, 4), QStringLiteral("1111"));

    // A value set into player 2's lowest cost filters player 2 only.
    c.edtP2CostMin->setValue(30);
    // The lower bound is inclusive: the ship costing exactly 30 stays in, together with the one
    // costing 40.
    QCOMPARE(poolText(t.state.Pool2, 4), QStringLiteral("0011"));
    QCOMPARE(poolText(t.state.Pool1, 4), QStringLiteral("1100"));
}

// The rows are chosen so that the outcome does not depend on the random draw: whatever order the
// ships are picked in, the total and the number of filled slots come out the same.
void TestForm1Actions::generateTotals_data() {
    QTest::addColumn<QStringList>("ships");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("dupes");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("filled");
    const QStringList three = {shipLine(1, "A", 10, "sc2"), shipLine(2, "B", 20, "sc2"), shipLine(3, "C", 30, "sc2")};
    // 10 + 20 + 30 = 60, so a budget that is met exactly is allowed, and the limit of one copy
    // stops a fourth pick.
    QTest::newRow("three ships fit 60 exactly") << three << "60" << "1" << "60" << 3;
    QTest::newRow("one ship three times") << QStringList{shipLine(1, "A", 10, "sc2")} << "200" << "3" << "30" << 3;
    // Neither the budget nor the limit of 20 copies ends this draw. The 14 slots do, at 14 x 10 =
    // 140 points.
    QTest::newRow("one ship, 14 slots in the standard layout")
        << QStringList{shipLine(1, "A", 10, "sc2")} << "200" << "20" << "140" << 14;
    // A ship that costs nothing never uses up the budget, so the draw must end when the 25 slots
    // of this layout are full.
    QTest::newRow("free ship fills 25 Star Control 3 slots")
        << QStringList{shipLine(1, "A", 0, "sc3")} << "200" << "25" << "0" << 25;
    QTest::newRow("budget below every cost") << three << "9" << "1" << "0" << 0;
    // A limit below 1 does not allow even a first copy, so the team stays empty although the
    // budget would do.
    QTest::newRow("no duplicates allowed") << three << "200" << "0.5" << "0" << 0;
    QTest::newRow("unreadable limit reads as 0") << three << "200" << "abc" << "0" << 0;
    // The fraction must not be lost in the wrong direction: 100 fits within 100.5, and the limit
    // of one copy ends the draw there.
    QTest::newRow("fractional budget admits 100") << QStringList{shipLine(1, "A", 100, "sc2")} << "100.5" << "1"
                                                  << "100" << 1;
}

void TestForm1Actions::generateTotals() {
    QFETCH(QStringList, ships);
    QFETCH(QString, points);
    QFETCH(QString, dupes);
    QFETCH(QString, total);
    QFETCH(int, filled);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", ships);
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    c.edtPoints->setText(points);
    c.edtMaxDupe->setText(dupes);
    c.btnGenerate->click();
    QCOMPARE(c.lblP1Points->caption(), total);
    QCOMPARE(c.lblP2Points->caption(), total);
    for (int player : {1, 2}) {
        const velkoran::Team& team = t.state.team(playerOf(player));
        // A slot holds a ship's number counted from 1, and 0 marks an empty slot, so the filled
        // slots are the ones that are not 0.
        const auto used = std::count_if(team.begin(), team.end(), [](std::uint8_t v) { return v != 0; });
        QCOMPARE(int(used), filled);
        // No gaps: the picks fill slots from 0 on.
        for (int slot = 0; slot < filled; ++slot)
            QVERIFY(team[static_cast<std::size_t>(slot)] >= 1 && team[static_cast<std::size_t>(slot)] <= ships.size());
    }
}

// With no ships at all the draw must end at once, leave both teams empty and show "0" instead of a
// blank total.
void TestForm1Actions::generateBeforeAnyLoad() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    t.c.btnGenerate->click();
    QCOMPARE(t.c.lblP1Points->caption(), QStringLiteral("0"));
    QCOMPARE(t.c.lblP2Points->caption(), QStringLiteral("0"));
    QCOMPARE(t.state.team(playerOf(1)), velkoran::Team{});
}

void TestForm1Actions::generateRepaintsTeamGrids() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2", "1;0;0;0", "blue.bmp")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    // With a single ship and a limit of two copies, slots 0 and 1 are filled and slot 2 stays
    // empty. Cell (0, 1) is slot 7, the first of the second row, and is empty too.
    c.edtMaxDupe->setText("2");
    // Empty slots are filled white; a drawn ship shows its picture, slot n at
    // cell n (slots 0 to 6 in the top row of the standard layout).
    QCOMPARE(cellColour(c.drwgrdP1fleet, 0, 0), QColor(Qt::white));
    c.btnGenerate->click();
    for (DrawGrid* grid : {c.drwgrdP1fleet, c.drwgrdP2fleet}) {
        QCOMPARE(cellColour(grid, 0, 0), QColor(Qt::blue));
        QCOMPARE(cellColour(grid, 1, 0), QColor(Qt::blue));
        QCOMPARE(cellColour(grid, 2, 0), QColor(Qt::white));
        QCOMPARE(cellColour(grid, 0, 1), QColor(Qt::white));
    }
    // A load empties both teams, and their totals with them.
    QVERIFY(t.load(folder.catalogue("test.csv")));
    QCOMPARE(cellColour(c.drwgrdP1fleet, 0, 0), QColor(Qt::white));
    QCOMPARE(c.lblP1Points->caption(), QString());
    QCOMPARE(c.lblP2Points->caption(), QString());
}

// The counterpart of a successful load, which clears teams and totals: a load that fails must
// leave the drawn teams, their totals and their painted cells as they were.
void TestForm1Actions::failedLoadKeepsTeamsAndTotals() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2", "1;0;0;0", "blue.bmp")});
    // The cost field holds "x" where a number belongs, which makes the load fail.
    folder.writeCatalogue("bad.csv", {QStringLiteral("1;B;x;red.bmp;sc2;1;0;0;0")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    c.btnGenerate->click();
    QCOMPARE(c.lblP1Points->caption(), QStringLiteral("10"));
    QVERIFY(!t.load(folder.catalogue("bad.csv")));
    QCOMPARE(t.dialogs.errors.size(), std::size_t(1));
    QCOMPARE(c.lblP1Points->caption(), QStringLiteral("10"));
    QCOMPARE(c.lblP2Points->caption(), QStringLiteral("10"));
    QCOMPARE(cellColour(c.drwgrdP1fleet, 0, 0), QColor(Qt::blue));
}

void TestForm1Actions::poolCellsPainted() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2", "1;0;0;0", "blue.bmp"),
                                       shipLine(2, "B", 10, "sc1", "1;0;0;0", "red.bmp")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    // The grid's own background is the window colour, white like a filled
    // cell, which is painted in the same colour; a green one tells a bare or
    // filled cell from a picture.
    for (DrawGrid* grid : {c.drwgrd1, c.drwgrd2}) {
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Base, Qt::green);
        grid->setPalette(palette);
    }
    QVERIFY(t.load(folder.catalogue("test.csv")));
    const QColor background = QColor(Qt::green);
    // Two ships fill cells 0 and 1, so cell 2 is the first one without a ship.
    QCOMPARE(cellColour(c.drwgrd1, 2, 0), background); // beyond ShipCount: nothing drawn
    QCOMPARE(cellColour(c.drwgrd1, 0, 1), background);
    QCOMPARE(cellColour(c.drwgrd1, 0, 0), QColor(Qt::blue));
    QCOMPARE(cellColour(c.drwgrd1, 1, 0), QColor(Qt::red));
    // Ship 2 is the only sc1 ship, so this takes the ship in cell 1 out of player 1's pool and
    // leaves player 2's pool alone.
    QTest::mouseClick(c.chkP1sc1, Qt::LeftButton, {}, QPoint(6, 8));
    // A ship outside the pool is a plain cell in the grid's colour; the
    // other grid is untouched.
    QCOMPARE(cellColour(c.drwgrd1, 1, 0), background);
    QCOMPARE(cellColour(c.drwgrd2, 1, 0), QColor(Qt::red));
    QCOMPARE(cellColour(c.drwgrd1, 2, 0), background);
}

// The columns are the button pressed, the two team names, the one message expected and the files
// that must exist afterwards. A refused save expects an empty list: nothing may be written, even
// if only one of two names was bad.
void TestForm1Actions::saveMessages_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("team 1 saved") << "btnSave1" << "Random Team 1" << "Random Team 2" << "Team 1 saved."
                                  << QStringList{"Random Team 1.mle"};
    QTest::newRow("team 2 saved") << "btnSave2" << "Random Team 1" << "Random Team 2" << "Team 2 saved."
                                  << QStringList{"Random Team 2.mle"};
    QTest::newRow("both saved") << "btnSave" << "Random Team 1" << "Random Team 2" << "Both teams saved."
                                << QStringList{"Random Team 1.mle", "Random Team 2.mle"};
    QTest::newRow("forbidden character refused") << "btnSave1" << "a/b" << "x" << "Invalid filename: \"a/b.mle\""
                                                 << QStringList{};
    QTest::newRow("empty name refused") << "btnSave2" << "x" << "" << "Invalid filename: \".mle\"" << QStringList{};
    // The first name is valid by itself, yet its file must not appear either, so a refused double
    // save leaves no half of the pair behind.
    QTest::newRow("both: empty second name refuses both")
        << "btnSave" << "Random Team 1" << "" << "Invalid filename: \"Random Team 1.mle\" and/or \".mle\""
        << QStringList{};
    QTest::newRow("both: first refused") << "btnSave" << "a?" << "ok" << "Invalid filename: \"a?.mle\" and/or \"ok.mle\""
                                         << QStringList{};
    QTest::newRow("both: one name for both teams refused")
        << "btnSave"
        << "Same"
        << "Same"
        << "Both teams would be saved as \"Same.mle\", and team 2 would replace team 1. Please give the "
           "teams "
           "different names."
        << QStringList{};
    // Only team 2 is saved here, but its name is still compared with team 1's, since a later save
    // of team 1 would go to the same file.
    QTest::newRow("team 2 under team 1's name refused")
        << "btnSave2"
        << "Same"
        << "Same"
        << "Team 2 would be saved as \"Same.mle\", the file of team 1's name, and would replace team 1. "
           "Please give the teams different names."
        << QStringList{};
    QTest::newRow("team 1 under team 2's name refused")
        << "btnSave1"
        << "Same"
        << "Same"
        << "Team 1 would be saved as \"Same.mle\", the file of team 2's name, and would replace team 2. "
           "Please give the teams different names."
        << QStringList{};
    QTest::newRow("a tab in a name refused") << "btnSave1"
                                             << "Tab\tbed"
                                             << "x"
                                             << "Team 1's name holds a tab, which no team name may hold."
                                             << QStringList{};
    // The hex escape ends before "[", which is no hex digit, so the name is the escape character
    // followed by "[2J".
    QTest::newRow("both: an escape in the second name refused")
        << "btnSave"
        << "ok"
        << "\x1B[2J"
        << "Team 2's name holds an escape character, which no team name may hold." << QStringList{};
    QTest::newRow("a name of spaces refused") << "btnSave2"
                                              << "x"
                                              << "   "
                                              << "Team 2's name holds nothing but blanks. Please give the team a "
                                                 "name."
                                              << QStringList{};
    QTest::newRow("hidden name refused") << "btnSave1"
                                         << ".hidden"
                                         << "x"
                                         << "The game does not list \".hidden.mle\": a file whose name "
                                            "begins with \".\" is hidden. Please choose "
                                            "a team name that does not begin with \".\"."
                                         << QStringList{};
}

void TestForm1Actions::saveMessages() {
    QFETCH(QString, button);
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    QFETCH(QString, message);
    QFETCH(QStringList, files);
    ProgramFolder folder;
    folder.makeGameFolder("uqm/teams");
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2"), shipLine(2, "B", 20, "sc2")});
    FormUnderTest t(folder);
    TForm1& f = t.form;
    const Controls& c = t.c;
    // The window is not shown, so no activation reads the environment. This does it by hand, ahead
    // of the load that looks for the game's folder.
    t.session.readEnvironment();
    QVERIFY(t.load(folder.catalogue("test.csv")));
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Ur-Quan Masters"));
    // Teams must hold ships before the save, or the check of the first slot byte would have no
    // ship number to compare.
    c.btnGenerate->click();
    c.edtP1name->setText(name1);
    c.edtP2name->setText(name2);
    f.findChild<QPushButton*>(button)->click();
    QCOMPARE(t.dialogs.messages, QStringList{message});
    QVERIFY(t.dialogs.errors.empty());
    const QDir teams(folder.gameFolder("uqm/teams"));
    // Hidden files are listed as well, so that a refused name beginning with a dot cannot leave a
    // file that goes unseen.
    QStringList written = teams.entryList(QDir::Files | QDir::Hidden);
    written.sort();
    QCOMPARE(written, files);
    for (const QString& file : files) {
        const QByteArray bytes = fileBytes(teams.filePath(file));
        QCOMPARE(bytes.size(), 69);
        // The saved files in these rows are named "Random Team 1.mle" or "Random Team 2.mle", so
        // the digit tells whose team to compare with.
        const int player = file.contains('1') ? 1 : 2;
        // The slot bytes are the drawn team's ship numbers less one.
        QCOMPARE(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(t.state.team(playerOf(player))[0] - 1));
        // The first 14 bytes are the slots, and the name starts at offset 14. For "Random Team
        // 1.mle", 17 characters less the 4 of ".mle" leave 13 to compare. Counting characters as
        // bytes holds here because the names are plain ASCII.
        QCOMPARE(bytes.mid(14, file.size() - 4), file.left(file.size() - 4).toUtf8());
    }
}

void TestForm1Actions::saveOverAnEarlierFileSaysReplaced_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("earlier"); // the files there before
    QTest::addColumn<QString>("notice");
    const QString teamsFolder = QStringLiteral("<teams>");
    QTest::newRow("a new file") << "btnSave1" << QStringList{}
                                << "Team 1 saved as \"Random Team 1.mle\" in \"<teams>\".";
    QTest::newRow("an earlier file") << "btnSave2" << QStringList{"Random Team 2.mle"}
                                     << "Team 2 saved as \"Random Team 2.mle\" in \"<teams>\"; it replaced the "
                                        "earlier file.";
    QTest::newRow("both, one earlier")
        << "btnSave" << QStringList{"Random Team 2.mle"}
        << "Team 1 saved as \"Random Team 1.mle\" and team 2 as \"Random Team 2.mle\" in \"<teams>\". Team "
           "2's file replaced an earlier one.";
    QTest::newRow("both, both earlier")
        << "btnSave" << QStringList{"Random Team 1.mle", "Random Team 2.mle"}
        << "Team 1 saved as \"Random Team 1.mle\" and team 2 as \"Random Team 2.mle\" in \"<teams>\". Both "
           "replaced earlier files.";
}

void TestForm1Actions::saveOverAnEarlierFileSaysReplaced() {
    QFETCH(QString, button);
    QFETCH(QStringList, earlier);
    QFETCH(QString, notice);
    ProgramFolder folder;
    folder.makeGameFolder("uqm/teams");
    // Puts the earlier files in place before the save. Each one is closed when its QFile goes out
    // of scope at the end of the round, so its content is on disk by then.
    for (const QString& file : earlier) {
        QFile old(folder.gameFolder("uqm/teams/" + file));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2")});
    FormUnderTest t(folder);
    t.session.readEnvironment();
    QVERIFY(t.load(folder.catalogue("test.csv")));
    t.c.btnGenerate->click(); // teams with ships, whose save adds no notice of its own
    t.form.findChild<QPushButton*>(button)->click();
    QVERIFY(t.dialogs.errors.empty());
    // The rows are built before the temporary folder exists, so they carry a placeholder that is
    // replaced here by the real path, written with the platform's separators.
    notice.replace(QStringLiteral("<teams>"), QDir::toNativeSeparators(QDir(folder.gameFolder("uqm/teams")).absolutePath()));
    QCOMPARE(t.c.statusBar->currentMessage(), notice);
}

void TestForm1Actions::nameFieldsCountCharacters_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    // One character to the user, but two UTF-16 units in a QString and four bytes in UTF-8, so it
    // tells a limit in characters from one in units.
    const QString rocket = QString::fromUtf8("\xF0\x9F\x9A\x80");
    QTest::newRow("55 characters") << QString(55, 'a') << QString(55, 'a');
    QTest::newRow("60 characters are cut to 55") << QString(60, 'b') << QString(55, 'b');
    // 54 letters and the emoji are 55 characters but 56 UTF-16 units. A limit counted in units
    // would cut the emoji in half.
    QTest::newRow("an emoji is one character") << QString(54, 'c') + rocket << QString(54, 'c') + rocket;
    QTest::newRow("an emoji past the limit goes whole") << QString(55, 'd') + rocket << QString(55, 'd');
    // 56 emoji are pasted and 55 stay, which is 110 UTF-16 units in the field.
    QTest::newRow("55 emoji") << rocket.repeated(56) << rocket.repeated(55);
}

void TestForm1Actions::nameFieldsCountCharacters() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    ProgramFolder folder;
    folder.makeGameFolder("uqm/teams");
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2")});
    FormUnderTest t(folder);
    t.session.readEnvironment();
    QVERIFY(t.load(folder.catalogue("test.csv")));
    for (QLineEdit* field : {t.c.edtP1name, t.c.edtP2name}) {
        field->clear();
        field->insert(pasted); // as a paste puts text in
        QCOMPARE(field->text(), kept);
        // Typing into the full field changes nothing.
        if (kept.toUcs4().size() == 55) {
            // Reached when the kept text has 55 code points; its UTF-16 length would not do, as it
            // is 56 for the row of 54 letters and an emoji.
            QTest::keyClick(field, Qt::Key_X);
            QCOMPARE(field->text(), kept);
        }
    }
    // The name is saved whole, in UTF-8, never with half a character.
    t.c.edtP2name->setText(QStringLiteral("Other"));
    // Player 2's field was given another name first, because both fields held the same text and
    // saving team 1 under team 2's name is refused.
    t.c.btnSave1->click();
    QCOMPARE(t.dialogs.messages, QStringList{"Team 1 saved."});
    QVERIFY(QFile::exists(folder.gameFolder("uqm/teams/" + kept + ".mle")));
}

void TestForm1Actions::aFileThatIsNoShipListSaysWhy_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // The length of 9 is passed because the text contains NUL bytes; without it the array would
    // end at the first one, after four bytes.
    QTest::newRow("binary junk") << QByteArray("\x89PNG\0\0\x01\r\n", 9)
                                 << "it ends at a NUL byte in its first line: not a text ship list.";
    QTest::newRow("a header alone") << QByteArray("index;name;cost\r\n")
                                    << "it has a header line and no ship lines.";
}

void TestForm1Actions::aFileThatIsNoShipListSaysWhy() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2")});
    FormUnderTest t(folder);
    // A good list is loaded first, so the count of 0 further down shows that the second load
    // replaced it and not merely that nothing was ever loaded.
    QVERIFY(t.load(folder.catalogue("test.csv")));
    QFile list(folder.catalogue("list.csv"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(bytes);
    // Closing writes the buffered bytes out, so the load below reads the complete file.
    list.close();
    // The empty list loads, as ever: the pools and teams empty, no error box.
    QVERIFY(t.load(folder.catalogue("list.csv")));
    QCOMPARE(t.state.ShipCount, 0);
    QVERIFY(t.dialogs.errors.empty());
    QCOMPARE(t.c.statusBar->currentMessage(),
             "\"" + QDir::toNativeSeparators(folder.catalogue("list.csv")) + "\" holds no ships: " + reason);
}

// Checks a save that passes the name checks and then fails on disk: it gives an error box and no
// message, and the same save works once the obstacle is gone.
void TestForm1Actions::saveFailureShowsErrorBox() {
    ProgramFolder folder;
    folder.makeGameFolder("uqm");
    // A file where the game's teams folder belongs: the save cannot make it.
    QFile blocker(folder.gameFolder("uqm/teams"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // An empty file is enough to block the folder. The object is kept because it later removes the
    // file by the same path.
    blocker.close();
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    t.session.readEnvironment();
    QVERIFY(t.load(folder.catalogue("test.csv")));
    c.btnSave1->click();
    QVERIFY(t.dialogs.messages.isEmpty());
    QCOMPARE(t.dialogs.errors, std::vector<std::string>{"Invalid filename"});
    // The box's second line names the file in the way.
    const std::string blocked = "Invalid filename.\n\"" +
                                QDir::toNativeSeparators(folder.gameFolder("uqm/teams")).toStdString() +
                                "\" is a file, not a folder.";
    QCOMPARE(t.dialogs.errorTexts, std::vector<std::string>{blocked});
    c.btnSave->click();
    // Saving both teams adds one box, not one per team, which brings the total from 1 to 2.
    QCOMPARE(t.dialogs.errors.size(), std::size_t(2));
    QCOMPARE(t.dialogs.errorTexts.back(), blocked);
    QVERIFY(t.dialogs.messages.isEmpty());

    // Without the file, the game's missing teams folder is made by the save.
    QVERIFY(blocker.remove());
    c.btnSave1->click();
    QCOMPARE(t.dialogs.messages, QStringList{"Team 1 saved."});
    QCOMPARE(fileBytes(folder.gameFolder("uqm/teams/Random Team 1.mle")).size(), 69);
}

// A Star Control 3 catalogue switches saving to fleet files, which have fixed names, so the team
// name goes only into the content and may hold characters that a file name may not.
void TestForm1Actions::saveFleetFiles() {
    ProgramFolder folder;
    folder.makeGameFolder("uqm/teams");
    QDir(folder.path()).mkdir("teams");
    folder.writeCatalogue("sc3.csv", {shipLine(1, "A", 10, "sc3"), shipLine(2, "B", 20, "sc3")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    t.session.readEnvironment();
    QVERIFY(t.load(folder.catalogue("sc3.csv")));
    // Fleet files go beside the program, never into a game's folder.
    QCOMPARE(t.state.SavingFolder, QFile::encodeName(folder.below("teams")).toStdString());
    c.edtP1name->setText("a/b"); // any non-empty name is fine for a fleet
    c.btnGenerate->click();
    c.btnSave->click();
    QCOMPARE(t.dialogs.messages, QStringList{"Both teams saved."});
    for (const char* name : {"FLEET000.SAV", "FLEET001.SAV"}) {
        const QByteArray bytes = fileBytes(folder.path() + "/teams/" + name);
        QCOMPARE(bytes.size(), 82);
    }
    // The name stands at the very start of a fleet file and is ended by a NUL. The explicit length
    // of 4 keeps that NUL in the expected value.
    QCOMPARE(fileBytes(folder.path() + "/teams/FLEET000.SAV").left(4), QByteArray("a/b\0", 4));
}

void TestForm1Actions::autoFolderUntickCancel() {
    ProgramFolder folder;
    // Both game folders exist, so the first detection also shows that the HD version is preferred.
    folder.makeGameFolder("uqm");
    folder.makeGameFolder("uqmhd");
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    t.session.readEnvironment();
    QVERIFY(t.load(folder.catalogue("test.csv")));
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Ur-Quan Masters HD"));
    // Kept as a copy because the cancelled dialog detects again and overwrites the state, while
    // the chooser's starting folder must be compared with the earlier value.
    const std::string detected = t.state.SavingFolder;

    // The chooser opens at the detected folder; cancelling ticks the box
    // again and detects once more.
    QVERIFY(QDir().rmdir(folder.gameFolder("uqmhd")));
    // No reply is queued for the chooser, so it counts as cancelled. The HD folder was removed
    // just before, so the caption can change to "Ur-Quan Masters" only through a new detection.
    QTest::mouseClick(c.chkAutoFolder, Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(t.dialogs.folderStarts, QStringList{QFile::decodeName(detected.c_str())});
    QVERIFY(c.chkAutoFolder->isChecked());
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Ur-Quan Masters"));
    QCOMPARE(t.state.SavingFolder, QFile::encodeName(folder.gameFolder("uqm/teams/")).toStdString());
    QCOMPARE(t.dialogs.folderStarts.size(), 1); // the nested run does not open it again
}

void TestForm1Actions::autoFolderUntickConfirm() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "A", 10, "sc2")});
    folder.writeCatalogue("sc3.csv", {shipLine(1, "A", 10, "sc3")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    const QString custom = folder.appData();
    // A queued reply makes the chooser return this folder as confirmed. The folder only has to
    // differ from what a detection would find.
    t.dialogs.folderReplies.push_back(custom);
    QTest::mouseClick(c.chkAutoFolder, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(!c.chkAutoFolder->isChecked());
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Custom"));
    QCOMPARE(t.state.SavingFolder, QFile::encodeName(custom).toStdString());
    // A chosen folder survives loads, a layout switch included.
    QVERIFY(t.load(folder.catalogue("sc3.csv")));
    // The sc3 catalogue changes the layout, and a detecting form would pick its folder anew at
    // this point; an unticked box must prevent that.
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Custom"));
    QCOMPARE(t.state.SavingFolder, QFile::encodeName(custom).toStdString());
    // Ticking the box again detects.
    QTest::mouseClick(c.chkAutoFolder, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(c.chkAutoFolder->isChecked());
    QVERIFY(c.lblSavingFolder->caption().startsWith("Can not autodetect."));
    // Still one opening: unticking asks for a folder, ticking does not.
    QCOMPARE(t.dialogs.folderStarts.size(), 1);
}

// With the box ticked, each load chooses the folder anew from the game the catalogue belongs to.
// The same two game folders exist throughout, so only the loaded list changes the result.
void TestForm1Actions::autoFolderFollowsLoads() {
    ProgramFolder folder;
    folder.makeGameFolder("uqm");
    folder.makeGameFolder("uqmmod");
    folder.writeCatalogue("std.csv", {shipLine(1, "A", 10, "sc2")});
    folder.writeCatalogue("p6014.csv", {shipLine(1, "A", 10, "p6014")});
    folder.writeCatalogue("sc3.csv", {shipLine(1, "A", 10, "sc3")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    t.session.readEnvironment();
    QVERIFY(t.load(folder.catalogue("std.csv")));
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Ur-Quan Masters"));
    QVERIFY(t.load(folder.catalogue("p6014.csv")));
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("Project 6014"));
    QVERIFY(t.load(folder.catalogue("sc3.csv")));
    QCOMPARE(c.lblSavingFolder->caption(),
             QStringLiteral("Can not autodetect. All will be saved in program folder."));
    // There is no "teams" folder beside the program here, so fleets fall back to the program
    // folder itself; where that folder exists, it is used instead.
    QCOMPARE(t.state.SavingFolder, folder.folder());
}

// Builds the application object the widgets need and runs the slots. The .moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestForm1Actions)
#include "tst_form1_actions.moc"

// The main window's design, its two layouts and pool-grid rows after loads,
// a failed load, the cost fields, the catalogue buttons and the ship
// information on hover.

#include "tst_form_support.h"

#include "ui/calcedit.h"
#include "ui/drawgrid.h"
#include "ui/spinedit.h"
#include "ui/wrapbutton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>

// Checks the main form as a user or caller would meet it: it builds a form on a ProgramFolder,
// loads catalogues or sends input, and compares widgets, program state and recorded dialogs with
// literal values. The tests declare the folder before the form, so the folder is destroyed last.
// Many tests load through t.load without showing the window; those that show it get a load of
// ships/uqm.csv from the first activation, so any catalogue they need must be written before that.
// A slot ending in _data supplies rows for the test it is named after, and its column names and
// types must match the QFETCH lines there.
class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, ahead of the first test, so every form in this class is built
    // after the call.
    void initTestCase() { installLookOnce(); }

    // Qt Test finds its tests through these private slots and runs them in the order of
    // declaration; a new test that is not declared here does not run.
    void designGeometry_data();
    void designGeometry();
    void designSettings();
    void layoutAfterLoad_data();
    void layoutAfterLoad();
    void failedFirstLoadKeepsDesign();
    void failedLaterLoadChangesNothing();
    void costFieldsAfterLoad_data();
    void costFieldsAfterLoad();
    void loadEngSwitchesCaption();
    void loadEngFailureKeepsCaption();
    void loadFileUsesShipsFolder();
    void loadFileCancelLoadsNothing();
    void hoverShowsShipInfo_data();
    void hoverShowsShipInfo();
    void hoverAfterShorterCatalogue();
    void hoverOverGroupBoxClears();
    void captionsFit();
    void teamNameStopsAt55();
    void tabOrder();
    void tabCyclesForward();
    void shiftTabCyclesBackward();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void heldEnterPressesOnce();
};

namespace {

// Check boxes and buttons may grow to the right to show their caption in the
// font in use; every other control keeps its designed width.
bool mayWiden(const QWidget* widget) {
    // QCheckBox and QPushButton both derive from QAbstractButton, so one cast covers both. A
    // QGroupBox does not, and is therefore held to its exact width.
    return qobject_cast<const QAbstractButton*>(widget) != nullptr;
}

} // namespace

namespace {

// The design places each control in the client area or in one of its group
// boxes.
QString designedParent(const QString& name) {
    // The lookup is case-sensitive, so the names must be spelled exactly as the object names are:
    // player 1 has chkP1Neutral, player 2 has chkP2neutral. The lists are static and built once,
    // since this function runs for each row of designGeometry.
    static const QStringList player1 = {"chkP1sc1",      "chkP1sc2",         "chkP1sc3",       "chkP1p6014",
                                        "chkP1alliance", "chkP1newalliance", "chkP1hierarchy", "chkP1Neutral",
                                        "edtP1CostMin",  "edtP1CostMax",     "drwgrd1",        "lbl2",
                                        "lbl4",          "lblP1ShipInfo"};
    static const QStringList player2 = {"chkP2sc1",      "chkP2sc2",         "chkP2sc3",       "chkP2p6014",
                                        "chkP2alliance", "chkP2newalliance", "chkP2hierarchy", "chkP2neutral",
                                        "edtP2CostMin",  "edtP2CostMax",     "drwgrd2",        "lbl5",
                                        "lbl6",          "lblP2ShipInfo"};
    static const QStringList folderBox = {"chkAutoFolder", "lblSavingFolder"};
    static const QStringList generatorBox = {"edtPoints",  "btnGenerate", "btnSave",
                                             "edtMaxDupe", "lbl1",        "lbl3"};
    if (player1.contains(name))
        return QStringLiteral("grpPlayer1");
    if (player2.contains(name))
        return QStringLiteral("grpPlayer2");
    if (folderBox.contains(name))
        return QStringLiteral("grp1");
    if (generatorBox.contains(name))
        return QStringLiteral("grp2");
    // A name in none of the lists counts as lying directly in the client area; that includes the
    // group boxes themselves, for example grpPlayer1. A new control inside a box must be added to
    // its list, or the parent comparison fails.
    return QStringLiteral("clientArea");
}

} // namespace

// These are the positions before any load. The two players' boxes differ here: drwgrd1 is 217
// pixels high with its label at 240, drwgrd2 is 178 high with its label at 200. A successful load
// gives both the same arrangement, which layoutAfterLoad checks.
void TestForm1::designGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // width/height 0: a label that sizes itself
    const struct {
        const char* name;
        QRect geometry;
    } rows[] = {
        {"btnLoadEng", {8, 8, 113, 25}},         {"btnLoadFile", {136, 8, 113, 25}},
        {"grpPlayer1", {264, 8, 353, 265}},      {"grpPlayer2", {264, 280, 353, 265}},
        {"edtP1name", {8, 232, 178, 21}},        {"edtP2name", {8, 464, 178, 21}},
        {"btnSave1", {200, 216, 49, 33}},        {"btnSave2", {200, 440, 49, 41}},
        {"drwgrdP1fleet", {8, 40, 178, 178}},    {"drwgrdP2fleet", {8, 272, 178, 178}},
        {"grp1", {264, 552, 297, 49}},           {"grp2", {8, 496, 249, 105}},
        {"btn1", {568, 552, 49, 49}},            {"lblP1Points", {208, 192, 0, 0}},
        {"lblP2Points", {208, 416, 0, 0}},       {"chkP1sc1", {8, 24, 97, 17}},
        {"chkP1sc2", {8, 48, 153, 17}},          {"chkP1sc3", {8, 72, 97, 17}},
        {"chkP1p6014", {8, 96, 97, 17}},         {"chkP1alliance", {8, 120, 137, 17}},
        {"chkP1newalliance", {8, 144, 145, 17}}, {"chkP1hierarchy", {8, 168, 129, 17}},
        {"chkP1Neutral", {8, 192, 97, 17}},      {"edtP1CostMin", {8, 232, 49, 21}},
        {"edtP1CostMax", {88, 232, 49, 21}},     {"drwgrd1", {168, 16, 178, 217}},
        {"lbl2", {8, 216, 0, 0}},                {"lbl4", {64, 235, 0, 0}},
        {"lblP1ShipInfo", {168, 240, 0, 0}},     {"chkP2sc1", {8, 24, 97, 17}},
        {"chkP2sc2", {8, 48, 137, 17}},          {"chkP2sc3", {8, 72, 97, 17}},
        {"chkP2p6014", {8, 96, 97, 17}},         {"chkP2alliance", {8, 120, 137, 17}},
        {"chkP2newalliance", {8, 144, 137, 17}}, {"chkP2hierarchy", {8, 168, 129, 17}},
        {"chkP2neutral", {8, 192, 97, 17}},      {"edtP2CostMin", {8, 232, 49, 21}},
        {"edtP2CostMax", {88, 232, 49, 21}},     {"drwgrd2", {168, 16, 178, 178}},
        {"lbl5", {8, 216, 0, 0}},                {"lbl6", {64, 235, 0, 0}},
        {"lblP2ShipInfo", {168, 200, 0, 0}},     {"chkAutoFolder", {16, 8, 185, 17}},
        {"lblSavingFolder", {24, 28, 0, 0}},     {"edtPoints", {112, 16, 97, 21}},
        {"btnGenerate", {8, 72, 97, 25}},        {"btnSave", {112, 72, 97, 25}},
        {"edtMaxDupe", {112, 44, 97, 21}},       {"lbl1", {8, 24, 0, 0}},
        {"lbl3", {8, 52, 0, 0}},
    };
    // The control's name doubles as the row name, so a failure report says which control is
    // misplaced. It is converted to QString because the column was declared with that type and
    // QFETCH needs the same one.
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.geometry;
}

// Each row gets a form of its own that is neither shown nor loaded, so what is measured comes from
// construction alone.
void TestForm1::designGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    ProgramFolder folder;
    FormUnderTest t(folder);
    // findChild searches all levels by default and so reaches controls inside the group boxes too;
    // whether the control sits at the right level is settled by the parent comparison below.
    const QWidget* widget = t.form.findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(widget->objectName(), name);
    // Positions are relative to the parent that the design gives: the client
    // area below the menu bar, or a group box in it.
    QCOMPARE(widget->parentWidget()->objectName(), designedParent(name));
    QCOMPARE(widget->pos(), geometry.topLeft());
    // A label takes its size from its caption and font, so only its position and its type are
    // checked, and the size comparisons below are skipped.
    if (geometry.width() == 0) {
        QVERIFY(qobject_cast<const QLabel*>(widget) != nullptr);
        return;
    }
    // Height is exact for buttons as well; only their width has leeway. So btnLoadEng must be 25
    // high but may be wider than 113, while edtP1name must be exactly 178 wide.
    QCOMPARE(widget->height(), geometry.height());
    if (mayWiden(widget))
        QVERIFY(widget->width() >= geometry.width());
    else
        QCOMPARE(widget->width(), geometry.width());
}

// Looks at the form as constructed, with no load and no activation. That is why placeholder
// captions such as lbl1Points are expected here: the first activation clears them.
void TestForm1::designSettings() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    TForm1& f = t.form;
    const Controls& c = t.c;
    QCOMPARE(f.windowTitle(), QStringLiteral("Velkoran (v1.0.2)"));
    // The designed client area is 628 x 614 between the menu bar and the
    // status bar of 20 pixels, and the window is fixed at the three together.
    QCOMPARE(c.clientArea->parentWidget(), &f);
    QCOMPARE(c.clientArea->size(), QSize(628, 614));
    // The menu bar's height depends on font and style, so the expected rectangles are built from
    // the measured value. With a bar of 22 pixels, say, the client area starts at 22, the status
    // bar at 636, and the window is 656 high. A bar of height 0 would satisfy the same sums, hence
    // this separate check.
    QVERIFY(c.menuBar->height() > 0);
    QCOMPARE(c.menuBar->geometry(), QRect(0, 0, 628, c.menuBar->height()));
    QCOMPARE(c.clientArea->geometry(), QRect(0, c.menuBar->height(), 628, 614));
    QCOMPARE(c.statusBar->geometry(), QRect(0, c.menuBar->height() + 614, 628, 20));
    QCOMPARE(f.size(), QSize(628, 614 + c.menuBar->height() + 20));
    // A fixed-size window in Qt is one whose minimum and maximum sizes are equal, so both are
    // compared with the current size.
    QCOMPARE(f.minimumSize(), f.size());
    QCOMPARE(f.maximumSize(), f.size());
    QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));

    // Captions of the design, before any activation.
    QCOMPARE(c.btnLoadEng->text(), QStringLiteral("Load translated ships"));
    QCOMPARE(c.btnLoadFile->text(), QStringLiteral("Load ships from file"));
    QCOMPARE(c.grpPlayer1->title(), QStringLiteral("Player 1 ship filter"));
    QCOMPARE(c.grpPlayer2->title(), QStringLiteral("Player 2 ships filter"));
    QCOMPARE(c.grp1->title(), QString());
    QCOMPARE(c.grp2->title(), QString());
    QCOMPARE(c.edtP1name->text(), QStringLiteral("Random Team 1"));
    QCOMPARE(c.edtP2name->text(), QStringLiteral("Random Team 2"));
    QCOMPARE(c.btnSave1->text(), QStringLiteral("Save Team 1"));
    QCOMPARE(c.btnSave2->text(), QStringLiteral("Save Team 2"));
    QCOMPARE(c.btn1->text(), QStringLiteral("?"));
    QCOMPARE(c.lblP1Points->caption(), QStringLiteral("lbl1Points"));
    QCOMPARE(c.lblP2Points->caption(), QStringLiteral("lbl2Points"));
    QCOMPARE(c.lblP1ShipInfo->caption(), QStringLiteral("P1ShipInfo"));
    QCOMPARE(c.lblP2ShipInfo->caption(), QStringLiteral("P2ShipInfo"));
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("lblSavingFolder"));
    QCOMPARE(c.chkAutoFolder->text(), QStringLiteral("Autodetect teams saving folder:"));
    QCOMPARE(c.lbl1->text(), QStringLiteral("Max points"));
    QCOMPARE(c.lbl3->text(), QStringLiteral("Max duplicate ships"));
    QCOMPARE(c.lbl2->text(), QStringLiteral("Ship cost between"));
    QCOMPARE(c.lbl4->text(), QStringLiteral("and"));
    QCOMPARE(c.lbl5->text(), QStringLiteral("Ship cost between"));
    QCOMPARE(c.lbl6->text(), QStringLiteral("and"));
    QCOMPARE(c.btnGenerate->text(), QStringLiteral("Generate Random"));
    QCOMPARE(c.btnSave->text(), QStringLiteral("Save both teams"));
    // The captions and the two lists of boxes run in parallel: index i must mean the same filter
    // in all three. A box added for one player needs its counterpart and its caption at the same
    // index.
    const QStringList boxCaptions = {
        "Star Control 1",         "Star Control 2 (UQM)", "Star Control 3", "Project 6014",
        "Alliance of Free Stars", "New Alliace of Free Stars", "Ur-Quan Hierarchy", "Neutral races"};
    const QList<QCheckBox*> p1 = {c.chkP1sc1,      c.chkP1sc2,         c.chkP1sc3,       c.chkP1p6014,
                                  c.chkP1alliance, c.chkP1newalliance, c.chkP1hierarchy, c.chkP1Neutral};
    const QList<QCheckBox*> p2 = {c.chkP2sc1,      c.chkP2sc2,         c.chkP2sc3,       c.chkP2p6014,
                                  c.chkP2alliance, c.chkP2newalliance, c.chkP2hierarchy, c.chkP2neutral};
    for (int i = 0; i < boxCaptions.size(); ++i) {
        QCOMPARE(p1[i]->text(), boxCaptions[i]);
        QCOMPARE(p2[i]->text(), boxCaptions[i]);
        QVERIFY(p1[i]->isChecked());
        QVERIFY(p2[i]->isChecked());
        QCOMPARE(p1[i]->parentWidget(), c.grpPlayer1);
        QCOMPARE(p2[i]->parentWidget(), c.grpPlayer2);
    }
    QVERIFY(c.chkAutoFolder->isChecked());
    QCOMPARE(c.chkAutoFolder->parentWidget(), c.grp1);
    QCOMPARE(c.edtPoints->parentWidget(), c.grp2);

    // Values and limits.
    QCOMPARE(c.edtPoints->text(), QStringLiteral("200"));
    // QCOMPARE on doubles allows a tiny difference relative to the smaller operand. Against 0.0
    // that tolerance is zero, so a zero limit has to match exactly.
    QCOMPARE(c.edtPoints->minValue(), 0.0);
    QCOMPARE(c.edtPoints->maxValue(), 1e16);
    QCOMPARE(c.edtMaxDupe->text(), QStringLiteral("1"));
    QCOMPARE(c.edtMaxDupe->minValue(), 0.0);
    // Both limits are 0 while the text is 1, so the text is not to be derived from the limits; the
    // two are checked independently.
    QCOMPARE(c.edtMaxDupe->maxValue(), 0.0);
    for (SpinEdit* field : {c.edtP1CostMin, c.edtP1CostMax, c.edtP2CostMin, c.edtP2CostMax}) {
        QCOMPARE(field->text(), QStringLiteral("0"));
        QCOMPARE(field->minValue(), 0.0);
        QCOMPARE(field->maxValue(), 0.0);
    }

    // Grids: 5 x 5 cells, no tab stops, mouse tracking for the hover.
    for (DrawGrid* grid : {c.drwgrd1, c.drwgrd2, c.drwgrdP1fleet, c.drwgrdP2fleet}) {
        QCOMPARE(grid->columnCount(), 5);
        QCOMPARE(grid->rowCount(), 5);
        // Only the Tab bit is tested, so a grid may still take focus in other ways, by a click for
        // instance. The tab order tests rely on the grids being passed over.
        QVERIFY(!(grid->focusPolicy() & Qt::TabFocus));
        // Without tracking, Qt delivers mouse moves only while a button is held down, and hovering
        // would report nothing.
        QVERIFY(grid->hasMouseTracking());
    }
    // The group boxes need tracking too, because a move over their bare area is what clears the
    // ship information.
    QVERIFY(c.grpPlayer1->hasMouseTracking());
    QVERIFY(c.grpPlayer2->hasMouseTracking());
    // LastSlot stays 0 until a load sets it to 13 or 24.
    QCOMPARE(t.state.LastSlot, 0);
}

// The two flags are independent: sc3 decides the team grids and what stands around them, p6014
// decides the pool grids. The first four rows cover the four combinations, the last two the
// fallback to the standard layout.
void TestForm1::layoutAfterLoad_data() {
    QTest::addColumn<QStringList>("ships");
    QTest::addColumn<bool>("sc3");
    QTest::addColumn<bool>("p6014");
    // The last argument is what steers the layout in these rows; names and costs play no part in
    // it.
    const QString a = shipLine(1, "Alpha", 10, "sc1");
    const QString b = shipLine(2, "Beta", 20, "sc2");
    const QString c = shipLine(3, "Gamma", 30, "sc3");
    const QString d = shipLine(4, "Delta", 40, "p6014");
    QTest::newRow("standard, five pool rows") << QStringList{a, b} << false << false;
    QTest::newRow("sc3 ship: Star Control 3 layout") << QStringList{a, c} << true << false;
    QTest::newRow("p6014 ship: six pool rows") << QStringList{b, d} << false << true;
    QTest::newRow("sc3 and p6014 ships") << QStringList{c, d} << true << true;
    QTest::newRow("header only: standard layout") << QStringList{} << false << false;
    // The tag is compared with regard to case, so SC3 must leave the form in the standard layout.
    QTest::newRow("SC3 in capitals is no sc3 ship") << QStringList{shipLine(1, "Caps", 5, "SC3")} << false << false;
}

// Loads the row's catalogue, checks the whole arrangement, then loads one that calls for the other
// team layout and finally the first again. This shows that the layout is set from the catalogue
// each time and does not build on the previous positions.
void TestForm1::layoutAfterLoad() {
    QFETCH(QStringList, ships);
    QFETCH(bool, sc3);
    QFETCH(bool, p6014);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", ships);
    FormUnderTest t(folder);
    TForm1& f = t.form;
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    QVERIFY(t.dialogs.errors.empty());
    QCOMPARE(int(t.state.ShipCount), ships.size());

    // Pool-grid rows.
    const int poolHeight = p6014 ? 214 : 178;
    const int poolRows = p6014 ? 6 : 5;
    const int infoTop = p6014 ? 236 : 200;
    QCOMPARE(c.drwgrd1->geometry(), QRect(168, 16, 178, poolHeight));
    QCOMPARE(c.drwgrd2->geometry(), QRect(168, 16, 178, poolHeight));
    QCOMPARE(c.drwgrd1->rowCount(), poolRows);
    QCOMPARE(c.drwgrd2->rowCount(), poolRows);
    QCOMPARE(c.drwgrd1->columnCount(), 5);
    QCOMPARE(c.lblP1ShipInfo->pos(), QPoint(168, infoTop));
    QCOMPARE(c.lblP2ShipInfo->pos(), QPoint(168, infoTop));

    // Team layout.
    QCOMPARE(int(t.state.LastSlot), sc3 ? 24 : 13);
    // The flat team grids of the standard layout free vertical space, so this box moves up from
    // 496 to 352 with its size unchanged.
    QCOMPARE(c.grp2->geometry(), QRect(8, sc3 ? 496 : 352, 249, 105));
    QCOMPARE(c.drwgrdP1fleet->geometry(), sc3 ? QRect(8, 40, 178, 178) : QRect(8, 40, 248, 73));
    QCOMPARE(c.drwgrdP2fleet->geometry(), sc3 ? QRect(8, 272, 178, 178) : QRect(8, 192, 248, 73));
    for (DrawGrid* grid : {c.drwgrdP1fleet, c.drwgrdP2fleet}) {
        QCOMPARE(grid->columnCount(), sc3 ? 5 : 7);
        QCOMPARE(grid->rowCount(), sc3 ? 5 : 2);
        // Every cell fits inside the grid: no scroll bar is ever needed.
        const QRect last = grid->cellRect(grid->columnCount() - 1, grid->rowCount() - 1);
        QVERIFY(grid->contentsRect().contains(last.translated(grid->contentsRect().topLeft())));
    }
    QCOMPARE(c.edtP1name->geometry(), QRect(8, sc3 ? 232 : 120, 178, 21));
    QCOMPARE(c.edtP2name->geometry(), QRect(8, sc3 ? 464 : 272, 178, 21));
    QCOMPARE(c.lblP1Points->pos(), QPoint(208, sc3 ? 192 : 128));
    QCOMPARE(c.lblP2Points->pos(), QPoint(208, sc3 ? 416 : 280));
    // Only the position is compared, since a button's width may exceed the design; the heights are
    // the same in both layouts and follow separately.
    QCOMPARE(c.btnSave1->pos(), sc3 ? QPoint(200, 216) : QPoint(8, 152));
    QCOMPARE(c.btnSave2->pos(), sc3 ? QPoint(200, 440) : QPoint(8, 304));
    QCOMPARE(c.btnSave1->height(), 33);
    QCOMPARE(c.btnSave2->height(), 41);
    QCOMPARE(c.clientArea->size(), QSize(628, 614));
    // Taken after the first load, as the reference for the switch of layouts below.
    const QSize windowSize = f.size();

    // Switching to the other layout and back never changes the window size,
    // and the second load lands on the same arrangement.
    folder.writeCatalogue("other.csv", {shipLine(1, "Other", 5, sc3 ? "sc2" : "sc3")});
    QVERIFY(t.load(folder.catalogue("other.csv")));
    QCOMPARE(int(t.state.LastSlot), sc3 ? 13 : 24);
    QCOMPARE(c.clientArea->size(), QSize(628, 614));
    QCOMPARE(f.size(), windowSize);
    QVERIFY(t.load(folder.catalogue("test.csv")));
    QCOMPARE(c.drwgrdP1fleet->geometry(), sc3 ? QRect(8, 40, 178, 178) : QRect(8, 40, 248, 73));
    QCOMPARE(c.btnSave2->pos(), sc3 ? QPoint(200, 440) : QPoint(8, 304));
}

// Goes through the window's own first activation instead of t.load, because that activation clears
// the labels and starts the load which fails here.
void TestForm1::failedFirstLoadKeepsDesign() {
    ProgramFolder folder; // no ships/uqm.csv
    FormUnderTest t(folder);
    TForm1& f = t.form;
    const Controls& c = t.c;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Activation arrives through the event loop at some point after show, so the condition is
    // polled instead of being tested once.
    QTRY_VERIFY(f.activated());

    const QString path = folder.catalogue("uqm.csv");
    QCOMPARE(t.dialogs.errors.size(), std::size_t(1));
    // This form of arg fills both places in one pass, so a percent sign followed by a digit in the
    // folder's path would not be taken for a further place marker.
    QCOMPARE(QString::fromStdString(t.dialogs.errors[0]),
             QStringLiteral("Cannot open file \"%1\". %2").arg(path, noSuchFile()));
    QCOMPARE(t.state.ShipCount, 0);
    QCOMPARE(t.state.LastSlot, 0);
    QCOMPARE(t.state.SavingFolder, std::string());
    // The height of 217 is the designed one. A catalogue with only a header also yields no ships,
    // yet it counts as loaded and sets 178; a failed load must not do even that.
    QCOMPARE(c.drwgrd1->geometry(), QRect(168, 16, 178, 217));
    QCOMPARE(c.drwgrd1->rowCount(), 5);
    QCOMPARE(c.drwgrd2->height(), 178);
    QCOMPARE(c.lblP1ShipInfo->pos(), QPoint(168, 240));
    QCOMPARE(c.lblP2ShipInfo->pos(), QPoint(168, 200));
    QCOMPARE(c.drwgrdP1fleet->columnCount(), 5);
    QCOMPARE(c.drwgrdP2fleet->rowCount(), 5);
    QCOMPARE(c.grp2->y(), 496);
    QCOMPARE(c.lblSavingFolder->caption(), QStringLiteral("lblSavingFolder"));
    // The activation cleared the four labels before it loaded.
    for (CaptionLabel* label : {c.lblP1ShipInfo, c.lblP2ShipInfo, c.lblP1Points, c.lblP2Points})
        QCOMPARE(label->caption(), QString());
    // Still the designed value; a successful load without ships would have put 10000 here.
    QCOMPARE(c.edtP1CostMax->text(), QStringLiteral("0"));
}

// The good catalogue contains both an sc3 and a p6014 ship, so it leaves each part of the form in
// its non-standard arrangement. The bad one holds neither, so a layout taken from it would show.
void TestForm1::failedLaterLoadChangesNothing() {
    ProgramFolder folder;
    folder.writeCatalogue("good.csv", {shipLine(1, "Alpha", 10, "sc3"), shipLine(2, "Beta", 20, "p6014")});
    folder.writeCatalogue("bad.csv", {shipLine(1, "Zeta", 5, "sc2"), QStringLiteral("2;Eta;12x;red.bmp;sc2;1;0;0;0")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("good.csv")));
    const std::string savingFolder = t.state.SavingFolder;
    const QString savingLabel = c.lblSavingFolder->caption();

    QVERIFY(!t.load(folder.catalogue("bad.csv")));
    QCOMPARE(t.dialogs.errors.size(), std::size_t(1));
    // errors holds the bare message without its full stop, errorTexts the complete text of the
    // box. Both are kept by the same index.
    QCOMPARE(t.dialogs.errors[0], std::string("'12x' is not a valid integer value"));
    // The box's second line names the catalogue and its failing line.
    QCOMPARE(t.dialogs.errorTexts[0], "'12x' is not a valid integer value.\nLine 3 of \"" +
                                          QFile::encodeName(folder.catalogue("bad.csv")).toStdString() +
                                          "\".");
    // The read is all or nothing: the table, the arrangement, the cost fields
    // and the saving folder stay as the good load left them.
    QCOMPARE(t.state.ShipCount, 2);
    QCOMPARE(t.state.Ships[0].Name, std::string("Alpha"));
    QCOMPARE(t.state.LastSlot, 24);
    QCOMPARE(c.drwgrd1->rowCount(), 6);
    QCOMPARE(c.drwgrdP1fleet->columnCount(), 5);
    QCOMPARE(c.edtP1CostMin->text(), QStringLiteral("10"));
    QCOMPARE(c.edtP1CostMax->text(), QStringLiteral("20"));
    QCOMPARE(t.state.SavingFolder, savingFolder);
    QCOMPARE(c.lblSavingFolder->caption(), savingLabel);
}

// In the expected limits the lower one is the smallest of 10000 and the costs, the upper one the
// largest of 0 and the costs. The rows cover no ships, ordinary costs, and the two cases in which
// 10000 or 0 itself wins.
void TestForm1::costFieldsAfterLoad_data() {
    QTest::addColumn<QStringList>("ships");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("highest");
    QTest::addColumn<double>("minLimit");
    QTest::addColumn<double>("maxLimit");
    // Without ships the limits are 10000 and 0: the lowest-cost fields are
    // pulled down to the upper limit, the highest-cost fields up to the lower.
    QTest::newRow("header only: 0 and 10000") << QStringList{} << "0" << "10000" << 10000.0 << 0.0;
    // The dearer ship comes first, so the result cannot simply be the first cost for the lowest
    // and the last for the highest.
    QTest::newRow("costs 12 and 30") << QStringList{shipLine(1, "A", 30, "sc1"), shipLine(2, "B", 12, "sc2")}
                                     << "12" << "30" << 12.0 << 30.0;
    // The smallest of 10000, 12000 and 15000 is 10000, so the lower limit lies below every cost in
    // the catalogue.
    QTest::newRow("costs above 10000: lowest stays 10000")
        << QStringList{shipLine(1, "A", 12000, "sc1"), shipLine(2, "B", 15000, "sc2")} << "10000" << "15000"
        << 10000.0 << 15000.0;
    // The largest of 0, -5 and -9 is 0, so the upper limit lies above every cost; the lower limit
    // follows the costs down to -9.
    QTest::newRow("negative costs only: highest stays 0")
        << QStringList{shipLine(1, "A", -5, "sc1"), shipLine(2, "B", -9, "sc2")} << "-9" << "0" << -9.0 << 0.0;
}

void TestForm1::costFieldsAfterLoad() {
    QFETCH(QStringList, ships);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);
    QFETCH(double, minLimit);
    QFETCH(double, maxLimit);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", ships);
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    QCOMPARE(c.edtP1CostMin->text(), lowest);
    QCOMPARE(c.edtP2CostMin->text(), lowest);
    QCOMPARE(c.edtP1CostMax->text(), highest);
    QCOMPARE(c.edtP2CostMax->text(), highest);
    // Lowest and highest fields of both players share the same pair of limits; only their texts
    // differ.
    for (SpinEdit* field : {c.edtP1CostMin, c.edtP1CostMax, c.edtP2CostMin, c.edtP2CostMax}) {
        QCOMPARE(field->minValue(), minLimit);
        QCOMPARE(field->maxValue(), maxLimit);
    }
}

// The button switches between uqm.csv and uqm-lang.csv, and its caption names what the next click
// will load, not what is loaded now. The two catalogues differ in the ship's name, so the name
// tells which one is in the table.
void TestForm1::loadEngSwitchesCaption() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Earthling Cruiser", 11, "sc1")});
    folder.writeCatalogue("uqm-lang.csv", {shipLine(1, "Erdling-Kreuzer", 11, "sc1")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("uqm.csv")));

    c.btnLoadEng->click();
    QCOMPARE(c.btnLoadEng->text(), QStringLiteral("Load original ships"));
    QCOMPARE(t.state.Ships[0].Name, std::string("Erdling-Kreuzer"));
    c.btnLoadEng->click();
    QCOMPARE(c.btnLoadEng->text(), QStringLiteral("Load translated ships"));
    QCOMPARE(t.state.Ships[0].Name, std::string("Earthling Cruiser"));

    // Opening the translated catalogue through the file dialog leaves the
    // switch alone.
    t.dialogs.catalogueReplies.push_back(folder.catalogue("uqm-lang.csv"));
    // The path queued just before is the answer the file dialog gives to this click.
    c.btnLoadFile->click();
    QCOMPARE(t.state.Ships[0].Name, std::string("Erdling-Kreuzer"));
    QCOMPARE(c.btnLoadEng->text(), QStringLiteral("Load translated ships"));
    QVERIFY(t.dialogs.errors.empty());
}

// There is no uqm-lang.csv in this folder, so the click must fail. The caption may change only
// once a load has succeeded, otherwise it would offer the original ships while they are still
// shown.
void TestForm1::loadEngFailureKeepsCaption() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Earthling Cruiser", 11, "sc1")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("uqm.csv")));
    c.btnLoadEng->click();
    QCOMPARE(t.dialogs.errors.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(t.dialogs.errors[0]),
             QStringLiteral("Cannot open file \"%1\". %2").arg(folder.catalogue("uqm-lang.csv"), noSuchFile()));
    QCOMPARE(c.btnLoadEng->text(), QStringLiteral("Load translated ships"));
    QCOMPARE(t.state.Ships[0].Name, std::string("Earthling Cruiser"));
}

void TestForm1::loadFileUsesShipsFolder() {
    ProgramFolder folder;
    folder.writeCatalogue("mine.csv", {shipLine(1, "Mine", 7, "sc2")});
    FormUnderTest t(folder);
    // The current directory belongs to the whole process and this click changes it, so it is
    // remembered and put back for the tests that follow.
    const QString before = QDir::currentPath();
    t.dialogs.catalogueReplies.push_back(folder.catalogue("mine.csv"));
    t.c.btnLoadFile->click();
    QCOMPARE(t.dialogs.catalogueStarts, QStringList{folder.below("ships")});
    // canonicalPath resolves symbolic links. A temporary folder may be reached through one, and
    // the current directory can then be reported by its real path.
    QCOMPARE(QDir::currentPath(), QDir(folder.path() + "/ships").canonicalPath());
    QCOMPARE(t.state.ShipCount, 1);
    QCOMPARE(t.state.Ships[0].Name, std::string("Mine"));
    // This also has to come before the folder is removed below, because Windows does not delete a
    // directory that is the current one of a running process.
    QDir::setCurrent(before);

    // Without a ships folder the dialog starts in the program folder.
    QVERIFY(QDir(folder.path() + "/ships").removeRecursively());
    // No second reply was queued, so this dialog is cancelled; only the folder it was given to
    // start in matters.
    t.c.btnLoadFile->click();
    QCOMPARE(t.dialogs.catalogueStarts.last(), folder.path());
}

void TestForm1::loadFileCancelLoadsNothing() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "Alpha", 10, "sc3")});
    FormUnderTest t(folder);
    QVERIFY(t.load(folder.catalogue("test.csv")));
    const QString before = QDir::currentPath();
    t.c.btnLoadFile->click(); // no reply queued: the user cancels
    // Shows that the click did reach the dialog, so the unchanged state below is due to the
    // cancelling.
    QCOMPARE(t.dialogs.catalogueStarts.size(), 1);
    // An accepted file moves the current directory to the ships folder; a cancelled dialog must
    // leave it alone.
    QCOMPARE(QDir::currentPath(), before);
    QCOMPARE(t.state.ShipCount, 1);
    QVERIFY(t.state.HasSc3);
    QVERIFY(t.dialogs.errors.empty());
}

// Points count from the corner of the grid's contents. Along the top row 5 and 34 lie in the first
// column, 40 in the second, 75 in the third and 110 in the fourth. With three ships loaded, the
// fourth cell, index 3, is the first without one.
void TestForm1::hoverShowsShipInfo_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("caption");
    // The raw caption separates name and cost by a carriage return, which is also what the
    // expected captions must contain.
    const QString cr = QString(QChar(13));
    QTest::newRow("cell 0") << QPoint(5, 5) << "Scout" + cr + "Cost: 12";
    QTest::newRow("grid line right of cell 0 belongs to it") << QPoint(34, 5) << "Scout" + cr + "Cost: 12";
    QTest::newRow("grid line below cell 0 belongs to it") << QPoint(5, 34) << "Scout" + cr + "Cost: 12";
    // The trailing fields of this ship are all 0, and its cost is negative; hovering reports it
    // all the same.
    QTest::newRow("excluded ship still reports") << QPoint(40, 5) << "Outsider" + cr + "Cost: -3";
    QTest::newRow("third cell") << QPoint(75, 5) << "Third" + cr + "Cost: 7";
    QTest::newRow("cell beyond ShipCount is empty") << QPoint(110, 5) << QString();
    // The grid has five columns, so the first cell of the second row has index 5, which is beyond
    // the three ships.
    QTest::newRow("second row, beyond ShipCount") << QPoint(5, 40) << QString();
}

void TestForm1::hoverShowsShipInfo() {
    QFETCH(QPoint, point);
    QFETCH(QString, caption);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "Scout", 12, "sc2"),
                                       shipLine(2, "Outsider", -3, "sc2", "0;0;0;0"),
                                       shipLine(3, "Third", 7, "sc1")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    const QString& expected = caption;
    // Both grids get the same point and must write to their own player's label, so a mix-up of the
    // two players would show.
    for (auto [grid, label] : {std::pair{c.drwgrd1, c.lblP1ShipInfo}, std::pair{c.drwgrd2, c.lblP2ShipInfo}}) {
        // Adding the corner of the contents moves the point past the grid's frame.
        moveMouse(grid, point + grid->contentsRect().topLeft());
        QCOMPARE(label->caption(), expected);
        // The raw caption holds the single character 13; the label shows two
        // lines.
        if (!expected.isEmpty()) {
            // replace changes the string it is called on, so it works on a copy and leaves the
            // expected caption as it is.
            QCOMPARE(label->text(), QString(expected).replace(QChar(13), QChar('\n')));
            // Two lines: clearly taller than one line of the font.
            QVERIFY(2 * label->height() > 3 * label->fontMetrics().height());
        }
    }
}

void TestForm1::hoverAfterShorterCatalogue() {
    // Records beyond the new ShipCount keep the longer catalogue's ships, yet
    // their cells report nothing.
    ProgramFolder folder;
    folder.writeCatalogue("long.csv", {shipLine(1, "Scout", 12, "sc2"), shipLine(2, "Outsider", 3, "sc2")});
    folder.writeCatalogue("short.csv", {shipLine(1, "Lone", 5, "sc2")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("long.csv")));
    QVERIFY(t.load(folder.catalogue("short.csv")));
    // Confirms that the old record is still in the table. The blank caption below therefore
    // follows from the ship count, not from an empty record.
    QCOMPARE(t.state.Ships[1].Name, std::string("Outsider"));
    moveMouse(c.drwgrd1, c.drwgrd1->contentsRect().topLeft() + QPoint(40, 5));
    QCOMPARE(c.lblP1ShipInfo->caption(), QString());
    // The first cell shows that the grid still reports after the second load, so the blank above
    // is not a grid that has gone silent.
    moveMouse(c.drwgrd1, c.drwgrd1->contentsRect().topLeft() + QPoint(5, 5));
    QCOMPARE(c.lblP1ShipInfo->caption(), "Lone" + QString(QChar(13)) + "Cost: 5");
}

// The steps build on each other: a caption must first be filled by hovering, because an empty one
// could not show whether a later move clears it or keeps it.
void TestForm1::hoverOverGroupBoxClears() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "Scout", 12, "sc2")});
    FormUnderTest t(folder);
    const Controls& c = t.c;
    QVERIFY(t.load(folder.catalogue("test.csv")));
    const QPoint cell0 = c.drwgrd1->contentsRect().topLeft() + QPoint(3, 3);
    moveMouse(c.drwgrd1, cell0);
    QVERIFY(!c.lblP1ShipInfo->caption().isEmpty());
    // Over a control of the group box (here the information label itself)
    // the box reports nothing, so the text stays.
    moveMouse(c.grpPlayer1, c.lblP1ShipInfo->geometry().center());
    QVERIFY(!c.lblP1ShipInfo->caption().isEmpty());
    // Over the box's bare area it clears; player 2's label is not touched.
    moveMouse(c.drwgrd2, c.drwgrd2->contentsRect().topLeft() + QPoint(3, 3));
    // The point lies in the gap between the highest-cost field, which ends at 88 + 49 = 137, and
    // the grid and label, which start at 168.
    moveMouse(c.grpPlayer1, QPoint(150, 250));
    QCOMPARE(c.lblP1ShipInfo->caption(), QString());
    QVERIFY(!c.lblP2ShipInfo->caption().isEmpty());
    moveMouse(c.grpPlayer2, QPoint(150, 250));
    QCOMPARE(c.lblP2ShipInfo->caption(), QString());
}

void TestForm1::captionsFit() {
    // Every check box and button shows its whole caption in the font in use,
    // including the other caption that btnLoadEng takes.
    ProgramFolder folder;
    FormUnderTest t(folder);
    TForm1& f = t.form;
    const Controls& c = t.c;
    // The caption is passed in separately from the button, so a text the button does not show at
    // the moment can be measured too. The style supplies the area left for the text, which for a
    // check box excludes the indicator.
    const auto check = [](QAbstractButton* button, const QString& caption) {
        QStyleOptionButton option;
        // Takes over the button's size, font metrics and state; the style computes the contents
        // from these, so the caption is set only afterwards.
        option.initFrom(button);
        option.text = caption;
        const bool isCheckBox = qobject_cast<QCheckBox*>(button) != nullptr;
        const QRect contents = button->style()->subElementRect(
            isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        const int needed = button->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(needed <= contents.width(),
                 qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, has %4 px")
                                .arg(button->objectName(), caption)
                                .arg(needed)
                                .arg(contents.width())));
        // A widened control stays inside its parent.
        QVERIFY2(button->geometry().right() < button->parentWidget()->width(), qPrintable(button->objectName()));
    };
    for (QCheckBox* box : f.findChildren<QCheckBox*>())
        check(box, box->text());
    // btnSave1 and btnSave2 are left out because they wrap their captions and are measured line by
    // line below; btnLoadEng follows with both of its captions.
    for (QPushButton* button : {c.btnLoadFile, c.btnGenerate, c.btnSave, c.btn1})
        check(button, button->text());
    check(c.btnLoadEng, QStringLiteral("Load translated ships"));
    // Measured without a click, which would need a catalogue to load.
    check(c.btnLoadEng, QStringLiteral("Load original ships"));
    // The two wrapped captions: each line fits across, all lines fit down.
    for (WrapButton* button : {c.btnSave1, c.btnSave2}) {
        const QStringList lines = button->wrappedLines();
        // The designed width of 49 is meant for a wrapped caption, so a single line would mean
        // that no wrapping took place.
        QVERIFY(lines.size() >= 2);
        // Joining the lines with single spaces must give back the caption, so breaks fall only at
        // spaces and no word is lost.
        QCOMPARE(lines.join(' '), button->text());
        for (const QString& line : lines)
            QVERIFY2(button->fontMetrics().horizontalAdvance(line) <= button->width() - 4,
                     qPrintable(button->objectName() + ": " + line));
        // Four pixels are kept free in each direction. btnSave1 is 33 high, which leaves 29: two
        // lines of a font 14 pixels high need 28 and fit.
        QVERIFY(lines.size() * button->fontMetrics().height() <= button->height() - 4);
    }
}

// Tries both ways into the field, since typing adds one character at a time while a paste brings
// them in one piece.
void TestForm1::teamNameStopsAt55() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    const Controls& c = t.c;
    for (QLineEdit* edit : {c.edtP1name, c.edtP2name}) {
        // The limit counts characters, not UTF-16 units (tst_form1_actions
        // shows a character beyond the first plane).
        edit->clear();
        // Sixty key presses, of which the last five must be refused.
        QTest::keyClicks(edit, QString(60, QChar('x')));
        QCOMPARE(edit->text().size(), 55);
        edit->clear();
        // An insertion that is too long must be cut to the first 55 characters, not rejected as a
        // whole.
        edit->insert(QString(70, QChar('y'))); // as a paste does
        QCOMPARE(edit->text(), QString(55, QChar('y')));
    }
}

// Follows the focus chain itself, so the window need not be shown or active. The list ends with
// player 2's first check box, which proves the step from one group box to the next; the full round
// is tested by tabCyclesForward.
void TestForm1::tabOrder() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    const Controls& c = t.c;
    // Walking the focus chain from btnLoadEng meets the controls in the
    // designed order; grids and labels are skipped.
    const QList<QWidget*> expected = {c.btnLoadEng, c.btnLoadFile, c.chkP1sc1, c.chkP1sc2, c.chkP1sc3,
                                      c.chkP1p6014, c.chkP1alliance, c.chkP1newalliance, c.chkP1hierarchy,
                                      c.chkP1Neutral, c.edtP1CostMin->lineEdit(), c.edtP1CostMax->lineEdit(),
                                      c.chkP2sc1};
    QWidget* w = c.btnLoadEng;
    for (int i = 1; i < expected.size(); ++i) {
        w = w->nextInFocusChain();
        // The chain also contains labels, grids and containers, so whatever Tab would pass over is
        // skipped. It is circular, and the loop ends because other Tab stops exist in it.
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled())
            w = w->nextInFocusChain();
        // The line edit inside a cost field may have no object name of its own; its parent's name,
        // that of the field, then stands for it on both sides.
        QCOMPARE(w->objectName().isEmpty() ? w->parentWidget()->objectName() : w->objectName(),
                 expected[i]->objectName().isEmpty() ? expected[i]->parentWidget()->objectName()
                                                     : expected[i]->objectName());
    }
}

namespace {

// Every control that Tab stops at, in the designed order.
QList<QWidget*> designedTabStops(const Controls& c) {
    // The order is not that of the screen throughout: edtMaxDupe comes after btnGenerate and
    // btnSave although it lies above them in grp2. Fields are represented by their inner line
    // edit, the widget that really receives the focus. Both cycle tests read this list, so a new
    // Tab stop must be inserted here at its place.
    return {c.btnLoadEng,
            c.btnLoadFile,
            c.chkP1sc1,
            c.chkP1sc2,
            c.chkP1sc3,
            c.chkP1p6014,
            c.chkP1alliance,
            c.chkP1newalliance,
            c.chkP1hierarchy,
            c.chkP1Neutral,
            c.edtP1CostMin->lineEdit(),
            c.edtP1CostMax->lineEdit(),
            c.chkP2sc1,
            c.chkP2sc2,
            c.chkP2sc3,
            c.chkP2p6014,
            c.chkP2alliance,
            c.chkP2newalliance,
            c.chkP2hierarchy,
            c.chkP2neutral,
            c.edtP2CostMin->lineEdit(),
            c.edtP2CostMax->lineEdit(),
            c.edtP1name,
            c.edtP2name,
            c.btnSave1,
            c.btnSave2,
            c.chkAutoFolder,
            c.edtPoints->lineEdit(),
            c.btnGenerate,
            c.btnSave,
            c.edtMaxDupe->lineEdit(),
            c.btn1};
}

// A focused control by its design name (a field's line edit by its field's).
QString designName(const QWidget* widget) {
    // There may be no focused widget at all. A readable name keeps the comparison failing with a
    // clear message instead of reading through a null pointer.
    if (widget == nullptr)
        return QStringLiteral("(none)");
    return widget->objectName().isEmpty() && widget->parentWidget() != nullptr
               ? widget->parentWidget()->objectName()
               : widget->objectName();
}

// The window shown and active, with its first activation done, as a user
// finds it.
void showActive(FormUnderTest& t) {
    // Focus exists only in an active window, and both activation and the form's first load come
    // through the event loop, so each is waited for. The load looks for uqm.csv, which the caller
    // must have written already if it wants ships.
    t.form.show();
    t.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.form));
    QTRY_VERIFY(t.form.activated());
}

} // namespace

void TestForm1::tabCyclesForward() {
    ProgramFolder folder;
    // Gives the first activation something to load, so the test starts from a form with ships and
    // not from a failed load.
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Scout", 12, "sc2")});
    FormUnderTest t(folder);
    showActive(t);
    const QList<QWidget*> stops = designedTabStops(t.c);
    // The starting point must be certain, because each later step is counted from it.
    QCOMPARE(designName(QApplication::focusWidget()), designName(stops.first()));
    // Once round the whole cycle: from "?" Tab comes back to the first
    // load button.
    for (qsizetype i = 1; i <= stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The names are compared first because they make a readable failure message; the pointers
        // then make sure that it is the very widget.
        QCOMPARE(designName(QApplication::focusWidget()), designName(stops[i % stops.size()]));
        QCOMPARE(QApplication::focusWidget(), stops[i % stops.size()]);
    }
}

void TestForm1::shiftTabCyclesBackward() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Scout", 12, "sc2")});
    FormUnderTest t(folder);
    showActive(t);
    const QList<QWidget*> stops = designedTabStops(t.c);
    // From the first load button Shift+Tab goes to "?", and on backwards
    // through every control to the first load button again.
    for (qsizetype i = 1; i <= stops.size(); ++i) {
        // Qt moves the focus backwards for Tab with Shift as well as for the separate Backtab key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        // Counts down from the end: with 32 stops the first step expects index 31, btn1, and the
        // last gives 0, btnLoadEng.
        const QWidget* expected = stops[(stops.size() - i) % stops.size()];
        QCOMPARE(designName(QApplication::focusWidget()), designName(expected));
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

// Return and the keypad's Enter are different keys in Qt, so each button is tried with both. Key
// and modifiers travel as plain integers and are cast back in the test.
void TestForm1::enterPressesFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const char* const buttons[] = {"btnLoadEng",  "btnLoadFile", "btnSave1", "btnSave2",
                                   "btnGenerate", "btnSave",     "btn1"};
    for (const char* button : buttons) {
        QTest::addRow("%s: Return", button) << QString::fromLatin1(button) << int(Qt::Key_Return) << 0;
        QTest::addRow("%s: keypad Enter", button)
            << QString::fromLatin1(button) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

void TestForm1::enterPressesFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Scout", 12, "sc2")});
    // Needed for the btnLoadEng rows, whose click loads this catalogue; the different name shows
    // that it did.
    folder.writeCatalogue("uqm-lang.csv", {shipLine(1, "Kundschafter", 12, "sc2")});
    FormUnderTest t(folder);
    showActive(t);
    auto* pushButton = t.form.findChild<QPushButton*>(button);
    QVERIFY(pushButton != nullptr);
    // The spy records only what is emitted after it is created, so it has to exist before the key
    // is sent.
    QSignalSpy clicked(pushButton, &QAbstractButton::clicked);
    pushButton->setFocus();
    QTest::keyClick(pushButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.size(), 1);
    // Its handler ran as for a click: what the user sees changes.
    if (button == "btnGenerate") {
        // The catalogue has one ship of cost 12, and the form starts with 200 points and one
        // duplicate at most, so the team can only come to 12.
        QCOMPARE(t.c.lblP1Points->caption(), QStringLiteral("12"));
    } else if (button == "btnLoadEng") {
        QCOMPARE(t.c.btnLoadEng->text(), QStringLiteral("Load original ships"));
        QCOMPARE(t.state.Ships[0].Name, std::string("Kundschafter"));
    } else if (button == "btnLoadFile") {
        // No reply is queued, so the dialog is cancelled; that it was opened once is enough.
        QCOMPARE(t.dialogs.catalogueStarts.size(), 1);
    } else if (button.startsWith("btnSave")) {
        // The prefix covers btnSave1, btnSave2 and btnSave; each must produce exactly one message.
        // btn1 has no branch here, so for it only the click and the focus are checked.
        QCOMPARE(t.dialogs.messages.size(), 1);
    }
    // The button keeps the focus after its handler has run, so the user can press Enter again.
    QCOMPARE(QApplication::focusWidget(), pushButton);
}

// No catalogue is written, since the test counts clicks and does not look at what they generate.
void TestForm1::heldEnterPressesOnce() {
    ProgramFolder folder;
    FormUnderTest t(folder);
    showActive(t);
    QSignalSpy clicked(t.c.btnGenerate, &QAbstractButton::clicked);
    t.c.btnGenerate->setFocus();
    // The first press and the key's repeats while it is held.
    for (const bool repeat : {false, true, true}) {
        // The events are built by hand because the last argument, which marks a repeat, has to be
        // set: the first event is a real press, the next two are repeats. No release comes between
        // them.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QApplication::sendEvent(t.c.btnGenerate, &press);
    }
    QCOMPARE(clicked.size(), 1);
    // Enter does nothing on a check box, as on the window's own platform.
    t.c.chkP1sc1->setFocus();
    // The box starts out checked, so a key press that toggled it would leave it unchecked.
    QTest::keyClick(t.c.chkP1sc1, Qt::Key_Return);
    QVERIFY(t.c.chkP1sc1->isChecked());
}

// Supplies main with a QApplication, which widgets need. The include that follows brings in the
// moc output; it is required because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"

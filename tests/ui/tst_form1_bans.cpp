// Bans and re-rolls as the user reaches them on the grids: the pool grids'
// context menus, the painting and information of a banned ship, the bans
// across loads, and "Draw another ship here" on the team grids.

#include "tst_form_support.h"

#include <QMenu>

#include <algorithm>

class TestForm1Bans : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installLookOnce(); }

    void poolMenuBansAndAllows_data();
    void poolMenuBansAndAllows();
    void poolMenuForBothPlayers_data();
    void poolMenuForBothPlayers();
    void poolMenuOutsideShips_data();
    void poolMenuOutsideShips();
    void allowAllShipsForOnePlayer();
    void shipNameWithAmpersand();
    void bannedShipPainted();
    void bannedShipHiddenByFilter_data();
    void bannedShipHiddenByFilter();
    void bannedShipInformation();
    void bansAcrossLoads();
    void rerollSlot_data();
    void rerollSlot();
    void rerollBeyondLayoutOffersNothing();
};

namespace {

// Three ships: a blue one, a red one, a blue one.
QStringList threeShips() {
    return {shipLine(1, "Alpha", 5, "sc2", "1;0;0;0", "blue.bmp"),
            shipLine(2, "Beta", 7, "sc2", "1;0;0;0", "red.bmp"),
            shipLine(3, "Gamma", 11, "sc2", "1;0;0;0", "blue.bmp")};
}

DrawGrid* poolGrid(const Controls& c, int player) {
    return player == 1 ? c.drwgrd1 : c.drwgrd2;
}

DrawGrid* teamGrid(const Controls& c, int player) {
    return player == 1 ? c.drwgrdP1fleet : c.drwgrdP2fleet;
}

CaptionLabel* shipInfoLabel(const Controls& c, int player) {
    return player == 1 ? c.lblP1ShipInfo : c.lblP2ShipInfo;
}

// The centre of a cell, in the grid's own coordinates.
QPoint cellCentre(const DrawGrid* grid, int column, int row) {
    return grid->cellRect(column, row).translated(grid->contentsRect().topLeft()).center();
}

// Right-clicks a cell and returns the context menu that opened, or nullptr.
QMenu* menuAt(DrawGrid* grid, int column, int row) {
    rightClick(grid, cellCentre(grid, column, row));
    return poppedUpMenu();
}

// A pixel of a cell, at a point in the cell's own coordinates.
QColor cellPixel(DrawGrid* grid, int column, int row, const QPoint& inCell) {
    const QImage image = grid->grab().toImage();
    const QRect cell = grid->cellRect(column, row).translated(grid->contentsRect().topLeft());
    return image.pixelColor(cell.topLeft() + inCell);
}

// The window shown with a catalogue loaded, as the user finds it.
void showWithCatalogue(FormUnderTest& t, const ProgramFolder& folder, const QString& catalogue) {
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_VERIFY(t.form.activated());
    QVERIFY(t.load(folder.catalogue(catalogue)));
}

QString poolText(const velkoran::Pool& pool, int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += pool[static_cast<std::size_t>(i)] ? '1' : '0';
    return text;
}

} // namespace

void TestForm1Bans::poolMenuBansAndAllows_data() {
    QTest::addColumn<int>("player");
    QTest::newRow("player 1's grid") << 1;
    QTest::newRow("player 2's grid") << 2;
}

void TestForm1Bans::poolMenuBansAndAllows() {
    QFETCH(int, player);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", threeShips());
    FormUnderTest t(folder);
    showWithCatalogue(t, folder, "test.csv");
    const velkoran::Player me = playerOf(player);
    const velkoran::Player other = playerOf(3 - player);

    QMenu* menu = menuAt(poolGrid(t.c, player), 1, 0);
    QVERIFY(menu != nullptr);
    QCOMPARE(menuTexts(menu), (QStringList{"Ban Beta", "Ban for both players", "Allow all ships"}));
    clickMenuItem(menu, "Ban Beta");
    QTRY_VERIFY(openMenu() == nullptr);
    QVERIFY(t.session.isBanned(me, 1));
    QVERIFY(!t.session.isBanned(other, 1));
    // The pool follows at once; the other player's pool is untouched.
    QCOMPARE(poolText(t.state.pool(me), 3), QStringLiteral("101"));
    QCOMPARE(poolText(t.state.pool(other), 3), QStringLiteral("111"));

    menu = menuAt(poolGrid(t.c, player), 1, 0);
    QVERIFY(menu != nullptr);
    QCOMPARE(menuTexts(menu), (QStringList{"Allow Beta", "Ban for both players", "Allow all ships"}));
    clickMenuItem(menu, "Allow Beta");
    QTRY_VERIFY(openMenu() == nullptr);
    QVERIFY(!t.session.isBanned(me, 1));
    QCOMPARE(poolText(t.state.pool(me), 3), QStringLiteral("111"));
    // A ship that the filter leaves out may be banned too, and stays out.
    QTest::mouseClick(player == 1 ? t.c.chkP1sc2 : t.c.chkP2sc2, Qt::LeftButton, {}, QPoint(6, 8));
    menu = menuAt(poolGrid(t.c, player), 0, 0);
    QVERIFY(menu != nullptr);
    clickMenuItem(menu, "Ban Alpha");
    QTRY_VERIFY(openMenu() == nullptr);
    QVERIFY(t.session.isBanned(me, 0));
    QCOMPARE(poolText(t.state.pool(me), 3), QStringLiteral("000"));
}

void TestForm1Bans::poolMenuForBothPlayers_data() {
    QTest::addColumn<bool>("bannedByMe");
    QTest::addColumn<bool>("bannedByOther");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("bannedAfter"); // for both players
    QTest::newRow("banned by nobody: ban for both")
        << false << false << QStringList{"Ban Beta", "Ban for both players", "Allow all ships"}
        << "Ban for both players" << true;
    QTest::newRow("banned by the other player only: ban for both")
        << false << true << QStringList{"Ban Beta", "Ban for both players", "Allow all ships"}
        << "Ban for both players" << true;
    QTest::newRow("banned by this player only: ban for the other too")
        << true << false << QStringList{"Allow Beta", "Ban for both players", "Allow all ships"}
        << "Ban for both players" << true;
    QTest::newRow("banned by both: allow for both")
        << true << true << QStringList{"Allow Beta", "Allow for both players", "Allow all ships"}
        << "Allow for both players" << false;
}

void TestForm1Bans::poolMenuForBothPlayers() {
    QFETCH(bool, bannedByMe);
    QFETCH(bool, bannedByOther);
    QFETCH(QStringList, texts);
    QFETCH(QString, click);
    QFETCH(bool, bannedAfter);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", threeShips());
    FormUnderTest t(folder);
    showWithCatalogue(t, folder, "test.csv");
    t.session.setBanned(velkoran::Player::Two, 1, bannedByMe);
    t.session.setBanned(velkoran::Player::One, 1, bannedByOther);

    QMenu* menu = menuAt(t.c.drwgrd2, 1, 0);
    QVERIFY(menu != nullptr);
    QCOMPARE(menuTexts(menu), texts);
    clickMenuItem(menu, click);
    QTRY_VERIFY(openMenu() == nullptr);
    for (const velkoran::Player player : velkoran::BothPlayers) {
        QCOMPARE(t.session.isBanned(player, 1), bannedAfter);
        QCOMPARE(t.state.pool(player)[1], !bannedAfter);
        // Other ships are left as they were.
        QVERIFY(!t.session.isBanned(player, 0));
    }
}

void TestForm1Bans::poolMenuOutsideShips_data() {
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QPoint>("cell");
    QTest::newRow("cell beyond the loaded ships") << "test.csv" << QPoint(3, 0);
    QTest::newRow("last row, beyond the loaded ships") << "test.csv" << QPoint(4, 4);
    QTest::newRow("catalogue without ships") << "empty.csv" << QPoint(0, 0);
}

void TestForm1Bans::poolMenuOutsideShips() {
    QFETCH(QString, catalogue);
    QFETCH(QPoint, cell);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", threeShips());
    folder.writeCatalogue("empty.csv", {});
    FormUnderTest t(folder);
    showWithCatalogue(t, folder, catalogue);
    QMenu* menu = menuAt(t.c.drwgrd1, cell.x(), cell.y());
    QVERIFY(menu != nullptr);
    QCOMPARE(menuTexts(menu), QStringList{"Allow all ships"});
    menu->close();
    QTRY_VERIFY(openMenu() == nullptr);

    // On the grid's border, outside every cell, too.
    rightClick(t.c.drwgrd1, QPoint(1, 1));
    menu = poppedUpMenu();
    QVERIFY(menu != nullptr);
    QCOMPARE(menuTexts(menu), QStringList{"Allow all ships"});
    menu->close();
}

void TestForm1Bans::allowAllShipsForOnePlayer() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", threeShips());
    FormUnderTest t(folder);
    showWithCatalogue(t, folder, "test.csv");
    for (const int index : {0, 2})
        t.session.setBanned(velkoran::Player::One, index, true);
    t.session.setBanned(velkoran::Player::Two, 1, true);

    QMenu* menu = menuAt(t.c.drwgrd1, 4, 0);
    QVERIFY(menu != nullptr);
    clickMenuItem(menu, "Allow all ships");
    QTRY_VERIFY(openMenu() == nullptr);
    QCOMPARE(t.session.bans(velkoran::Player::One), velkoran::BannedShips{});
    QCOMPARE(poolText(t.state.Pool1, 3), QStringLiteral("111"));
    // Player 2's ban stands.
    QVERIFY(t.session.isBanned(velkoran::Player::Two, 1));
    QCOMPARE(poolText(t.state.Pool2, 3), QStringLiteral("101"));
}

void TestForm1Bans::shipNameWithAmpersand() {
    // A menu reads "&" as a mnemonic mark; the ship's name shows as it is.
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "Zoq-Fot & Pik", 6, "sc2")});
    FormUnderTest t(folder);
    showWithCatalogue(t, folder, "test.csv");
    QMenu* menu = menuAt(t.c.drwgrd1, 0, 0);
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Ban Zoq-Fot && Pik"));
    QCOMPARE(menu->actions().first()->iconText(), QStringLiteral("Ban Zoq-Fot & Pik"));
    clickMenuItem(menu, "Ban Zoq-Fot && Pik");
    QTRY_VERIFY(openMenu() == nullptr);
    QVERIFY(t.session.isBanned(velkoran::Player::One, 0));
}

void TestForm1Bans::bannedShipPainted() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", threeShips());
    FormUnderTest t(folder);
    showWithCatalogue(t, folder, "test.csv");
    DrawGrid* grid = t.c.drwgrd1;
    const QPoint centre(17, 17);
    const QPoint edge(17, 2); // off both diagonals of the mark
    QCOMPARE(cellPixel(grid, 0, 0, centre), QColor(Qt::blue));

    QMenu* menu = menuAt(grid, 0, 0);
    QVERIFY(menu != nullptr);
    clickMenuItem(menu, "Ban Alpha");
    QTRY_VERIFY(openMenu() == nullptr);

    // The picture stays, dimmed towards the white cell colour, and a red
    // cross runs through the cell's middle.
    const QColor dimmed = cellPixel(grid, 0, 0, edge);
    QVERIFY2(dimmed.blue() > 200 && dimmed.red() > 100 && dimmed.red() < 230 &&
                 dimmed.red() == dimmed.green(),
             qPrintable(dimmed.name()));
    const QColor mark = cellPixel(grid, 0, 0, centre);
    QVERIFY2(mark.red() > 150 && mark.green() < 80 && mark.blue() < 80, qPrintable(mark.name()));
    // The mark reaches towards the corners.
    const QColor corner = cellPixel(grid, 0, 0, QPoint(7, 7));
    QVERIFY2(corner.red() > 150 && corner.blue() < 80, qPrintable(corner.name()));
    // Its neighbour and the other player's grid are untouched.
    QCOMPARE(cellPixel(grid, 1, 0, edge), QColor(Qt::red));
    QCOMPARE(cellPixel(t.c.drwgrd2, 0, 0, centre), QColor(Qt::blue));

    // A ship that the filter leaves out but nobody banned is a plain cell.
    QTest::mouseClick(t.c.chkP2sc2, Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(cellPixel(t.c.drwgrd2, 0, 0, centre), QColor(Qt::white));

    menu = menuAt(grid, 0, 0);
    QVERIFY(menu != nullptr);
    clickMenuItem(menu, "Allow Alpha");
    QTRY_VERIFY(openMenu() == nullptr);
    QCOMPARE(cellPixel(grid, 0, 0, centre), QColor(Qt::blue));
    QCOMPARE(cellPixel(grid, 0, 0, edge), QColor(Qt::blue));
}

void TestForm1Bans::bannedShipHiddenByFilter_data() {
    QTest::addColumn<int>("player");
    QTest::newRow("player 1's grid") << 1;
    QTest::newRow("player 2's grid") << 2;
}

void TestForm1Bans::bannedShipHiddenByFilter() {
    // A banned ship that the filter hides is a blank cell like every other
    // hidden ship; hovering still names it, with "(banned)" on its cost line.
    QFETCH(int, player);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", {shipLine(1, "Alpha", 5, "sc1", "1;0;0;0", "blue.bmp"),
                                       shipLine(2, "Beta", 7, "sc2", "1;0;0;0", "red.bmp")});
    FormUnderTest t(folder);
    showWithCatalogue(t, folder, "test.csv");
    const velkoran::Player me = playerOf(player);
    DrawGrid* grid = poolGrid(t.c, player);
    const QPoint centre(17, 17);
    const QPoint corner(7, 7); // on the cross's diagonal
    const QPoint edge(17, 2);  // off both diagonals
    t.session.setBanned(me, 0, true);
    grid->update();
    QVERIFY(cellPixel(grid, 0, 0, centre).red() > 150); // the cross, while the filter lets it through

    QTest::mouseClick(player == 1 ? t.c.chkP1sc1 : t.c.chkP2sc1, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(t.session.isBanned(me, 0));
    for (const QPoint& at : {centre, corner, edge})
        QCOMPARE(cellPixel(grid, 0, 0, at), QColor(Qt::white));
    // Beta, neither banned nor hidden, keeps its picture.
    QCOMPARE(cellPixel(grid, 1, 0, centre), QColor(Qt::red));
    moveMouse(grid, cellCentre(grid, 0, 0));
    QCOMPARE(shipInfoLabel(t.c, player)->caption(), "Alpha" + QString(QChar(13)) + "Cost: 5 (banned)");

    // The filter lets it through again: the cross is back.
    QTest::mouseClick(player == 1 ? t.c.chkP1sc1 : t.c.chkP2sc1, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(cellPixel(grid, 0, 0, centre).red() > 150);
    QVERIFY(cellPixel(grid, 0, 0, centre).blue() < 80);
    // A cost range that leaves it out hides it too.
    SpinEdit* lowest = player == 1 ? t.c.edtP1CostMin : t.c.edtP2CostMin;
    lowest->setValue(6);
    QCOMPARE(cellPixel(grid, 0, 0, centre), QColor(Qt::white));
    QCOMPARE(cellPixel(grid, 0, 0, corner), QColor(Qt::white));
}

void TestForm1Bans::bannedShipInformation() {
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", threeShips());
    FormUnderTest t(folder);
    showWithCatalogue(t, folder, "test.csv");
    const QString cr(QChar(13));
    t.session.setBanned(velkoran::Player::One, 1, true);
    for (const int player : {1, 2}) {
        DrawGrid* grid = poolGrid(t.c, player);
        moveMouse(grid, cellCentre(grid, 1, 0));
        QCOMPARE(shipInfoLabel(t.c, player)->caption(),
                 "Beta" + cr + "Cost: 7" + (player == 1 ? QStringLiteral(" (banned)") : QString()));
        // Ships that are not banned keep the text exactly.
        moveMouse(grid, cellCentre(grid, 2, 0));
        QCOMPARE(shipInfoLabel(t.c, player)->caption(), "Gamma" + cr + "Cost: 11");
    }

    // A ban through the menu shows on the label at once, before the mouse
    // moves again, and so does allowing it.
    QMenu* menu = menuAt(t.c.drwgrd2, 0, 0);
    QVERIFY(menu != nullptr);
    moveMouse(t.c.drwgrd2, cellCentre(t.c.drwgrd2, 0, 0));
    QCOMPARE(t.c.lblP2ShipInfo->caption(), "Alpha" + cr + "Cost: 5");
    clickMenuItem(menu, "Ban Alpha");
    QTRY_VERIFY(openMenu() == nullptr);
    QCOMPARE(t.c.lblP2ShipInfo->caption(), "Alpha" + cr + "Cost: 5 (banned)");
    QCOMPARE(t.c.lblP2ShipInfo->text(), QStringLiteral("Alpha\nCost: 5 (banned)"));
}

void TestForm1Bans::bansAcrossLoads() {
    // The default catalogue and its translation list the same ships, so a
    // switch between them keeps the bans; any other load clears them, and
    // the next switch back brings the default catalogue's bans back.
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", threeShips());
    folder.writeCatalogue("uqm-lang.csv",
                          {shipLine(1, "Alpha-DE", 5, "sc2"), shipLine(2, "Beta-DE", 7, "sc2"),
                           shipLine(3, "Gamma-DE", 11, "sc2")});
    folder.writeCatalogue("other.csv", threeShips());
    FormUnderTest t(folder);
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_COMPARE(t.state.ShipCount, 3);

    QMenu* menu = menuAt(t.c.drwgrd1, 1, 0);
    QVERIFY(menu != nullptr);
    clickMenuItem(menu, "Ban for both players");
    QTRY_VERIFY(openMenu() == nullptr);

    t.c.btnLoadEng->click();
    QCOMPARE(t.state.Ships[1].Name, std::string("Beta-DE"));
    for (const velkoran::Player player : velkoran::BothPlayers) {
        QVERIFY(t.session.isBanned(player, 1));
        QCOMPARE(poolText(t.state.pool(player), 3), QStringLiteral("101"));
    }
    t.c.btnLoadEng->click();
    QCOMPARE(t.state.Ships[1].Name, std::string("Beta"));
    QVERIFY(t.session.isBanned(velkoran::Player::One, 1));

    t.dialogs.catalogueReplies.push_back(folder.catalogue("other.csv"));
    t.c.btnLoadFile->click();
    QCOMPARE(t.session.bans(velkoran::Player::One), velkoran::BannedShips{});
    QCOMPARE(t.session.bans(velkoran::Player::Two), velkoran::BannedShips{});
    QCOMPARE(poolText(t.state.Pool1, 3), QStringLiteral("111"));
    // A ban in the other catalogue refers to its own ships ...
    menu = menuAt(t.c.drwgrd2, 0, 0);
    QVERIFY(menu != nullptr);
    clickMenuItem(menu, "Ban Alpha");
    QTRY_VERIFY(openMenu() == nullptr);

    // ... and goes with it; the default catalogue's come back.
    t.c.btnLoadEng->click();
    QCOMPARE(t.state.Ships[1].Name, std::string("Beta-DE"));
    for (const velkoran::Player player : velkoran::BothPlayers) {
        QVERIFY(!t.session.isBanned(player, 0));
        QVERIFY(t.session.isBanned(player, 1));
    }
    QVERIFY(t.dialogs.errors.empty());
}

void TestForm1Bans::rerollSlot_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("dupes");
    QTest::addColumn<int>("ship");      // the slot's ship afterwards
    QTest::addColumn<QString>("total"); // "" when nothing changes
    QTest::addColumn<QString>("text");  // the item's text
    // The team is Alpha (5), Beta (7). Each row's limits leave one ship at
    // most, so the draw is certain. A disabled item names the rule that
    // leaves the slot no ship.
    const QString enabled = QStringLiteral("Draw another ship here");
    QTest::newRow("only Gamma keeps the team free of duplicates") << 1 << 0 << "200"
                                                                  << "1" << 3 << "18" << enabled;
    QTest::newRow("player 2's team") << 2 << 1 << "200"
                                     << "1" << 3 << "16" << enabled;
    QTest::newRow("empty slot within the layout takes a ship") << 1 << 2 << "200"
                                                               << "1" << 3 << "23" << enabled;
    QTest::newRow("budget and limit leave a second Alpha") << 1 << 1 << "10"
                                                           << "2" << 1 << "10" << enabled;
    QTest::newRow("nothing fits the budget: the item is disabled")
        << 1 << 0 << "12"
        << "1" << 1 << ""
        << "Draw another ship here (no other ship fits the budget)";
    QTest::newRow("budget spent: an empty slot takes nothing")
        << 1 << 2 << "12"
        << "1" << 0 << ""
        << "Draw another ship here (no other ship fits the budget)";
    QTest::newRow("the duplicate limit: the item is disabled")
        << 1 << 0 << "200"
        << "0" << 1 << ""
        << "Draw another ship here (no other ship stays within the duplicate limit)";
}

void TestForm1Bans::rerollSlot() {
    QFETCH(int, player);
    QFETCH(int, slot);
    QFETCH(QString, budget);
    QFETCH(QString, dupes);
    QFETCH(int, ship);
    QFETCH(QString, total);
    QFETCH(QString, text);
    ProgramFolder folder;
    folder.writeCatalogue("test.csv", threeShips());
    FormUnderTest t(folder);
    showWithCatalogue(t, folder, "test.csv");
    const velkoran::Player me = playerOf(player);
    QVERIFY(t.session.setTeam(me, velkoran::Team{1, 2}).ok());
    t.c.edtPoints->setText(budget);
    t.c.edtMaxDupe->setText(dupes);
    const velkoran::Team before = t.state.team(me);
    const velkoran::Team otherTeam = t.state.team(playerOf(3 - player));
    CaptionLabel* points = player == 1 ? t.c.lblP1Points : t.c.lblP2Points;

    DrawGrid* grid = teamGrid(t.c, player);
    QMenu* menu = menuAt(grid, slot % 7, slot / 7);
    QVERIFY(menu != nullptr);
    QCOMPARE(menuTexts(menu), QStringList{text});
    QAction* reroll = menu->actions().first();
    QCOMPARE(reroll->isEnabled(), !total.isEmpty());
    clickMenuItem(menu, text);
    if (total.isEmpty()) {
        // A click on a disabled item leaves the menu open and changes nothing.
        menu->close();
        QTRY_VERIFY(openMenu() == nullptr);
        QCOMPARE(t.state.team(me), before);
        QCOMPARE(points->caption(), QString());
        return;
    }
    QTRY_VERIFY(openMenu() == nullptr);
    velkoran::Team expected = before;
    expected[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(ship);
    QCOMPARE(t.state.team(me), expected);
    QCOMPARE(points->caption(), total);
    QCOMPARE(t.state.team(playerOf(3 - player)), otherTeam);
    // The grid shows the new ship at once.
    const QColor colour = ship == 2 ? QColor(Qt::red) : QColor(Qt::blue);
    QCOMPARE(cellPixel(grid, slot % 7, slot / 7, QPoint(17, 17)), colour);
}

void TestForm1Bans::rerollBeyondLayoutOffersNothing() {
    // Before any load the grids show 5 x 5 cells, yet the layout in force
    // has slot 0 only: the other cells offer nothing, and slot 0 offers a
    // disabled item, since no ship is loaded.
    ProgramFolder folder; // no default catalogue: the first load fails
    FormUnderTest t(folder);
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_VERIFY(t.form.activated());
    QCOMPARE(t.state.LastSlot, 0);
    rightClick(t.c.drwgrdP1fleet, cellCentre(t.c.drwgrdP1fleet, 1, 0));
    QTest::qWait(20);
    QVERIFY(openMenu() == nullptr);
    rightClick(t.c.drwgrdP1fleet, QPoint(1, 1)); // the border
    QTest::qWait(20);
    QVERIFY(openMenu() == nullptr);
    QMenu* menu = menuAt(t.c.drwgrdP1fleet, 0, 0);
    QVERIFY(menu != nullptr);
    QVERIFY(!menu->actions().first()->isEnabled());
    menu->close();
}

QTEST_MAIN(TestForm1Bans)
#include "tst_form1_bans.moc"

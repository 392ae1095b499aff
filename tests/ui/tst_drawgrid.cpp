/*
 * Tests the grid widget: its cell geometry, hit testing, painting and mouse handling. Cells are 34
 * pixels square with a one-pixel line after them, so they repeat every 35 pixels, and points are
 * counted from inside the two-pixel frame. cellRect() and indexAt() must agree with each other and
 * with the index handed to the cell painter, because the index is what ties a point to a cell. The
 * geometry and painting tests mostly draw into an image without showing a window, while the mouse
 * and repaint tests need a window that is really exposed.
 */
#include "ui/drawgrid.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// The expected line colour for black text on a white base, where the mix gives 255 - 63 = 192, or
// 0xC0.
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor CellColour(0x20, 0x40, 0x80);

// Renders the grid as the screen would show it.
QImage render(DrawGrid& grid) {
    // The image covers the whole widget, frame included. The magenta fill makes a spot that the
    // grid leaves unpainted stand out from the expected colours.
    QImage image(grid.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    grid.render(&image);
    return image;
}

// A pixel at a client (contents) position of the grid.
QColor clientPixel(const QImage& image, const DrawGrid& grid, int x, int y) {
    // Cell positions start inside the frame while the image starts at the widget's corner, so
    // client (0, 0) is image pixel (2, 2).
    const QPoint origin = grid.contentsRect().topLeft();
    return image.pixelColor(origin + QPoint(x, y));
}

// A right click as the window system delivers it: through the window, which
// turns the press into a context menu request (QTest's widget clicks go to
// the widget directly and never do).
void rightClick(QWidget* widget, const QPoint& point) {
    // The window handle exists only once the window has been created, so a caller shows the widget
    // first. mapTo() is needed because the event is sent in window coordinates.
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, point));
}

Qt::CursorShape overrideShape() {
    // Qt gives null when no override cursor is set. Null and an arrow look alike in this result,
    // so tests for its absence ask Qt directly.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

} // namespace

class TestDrawGrid : public QObject {
    Q_OBJECT
private slots:
    void settings();
    void designedSizesHoldAllCells_data();
    void designedSizesHoldAllCells();
    void cellRects();
    void indexAt_data();
    void indexAt();
    void painterDrawsEveryCell();
    void repaintNowPaintsAtOnceOrWhenTheBatchEnds();
    void painting();
    void linesFollowPalette_data();
    void linesFollowPalette();
    void painterStaysInItsCell();
    void hoverReportsClientPoints();
    void rightClickAsksForContextMenu();
    void leftPressShowsNoDropUntilRelease();
    void noMovesReportedWhileLeftHeld();
    void doubleClickAlsoDrags();
    void pressKeepsFocusElsewhere();
};

void TestDrawGrid::settings() {
    DrawGrid grid;
    QCOMPARE(grid.focusPolicy(), Qt::NoFocus);
    QVERIFY(grid.hasMouseTracking());
    QCOMPARE(grid.frameWidth(), 2);
    QCOMPARE(grid.frameShadow(), QFrame::Sunken);
    QCOMPARE(grid.columnCount(), 5);
    QCOMPARE(grid.rowCount(), 5);
}

void TestDrawGrid::designedSizesHoldAllCells_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // The frame takes 4 pixels, leaving 174, and five cells with four lines between them take 5 *
    // 35 - 1 = 174, an exact fit.
    QTest::newRow("team grid, Star Control 3 layout") << QSize(178, 178) << 5 << 5;
    // An exact fit both ways: 244 = 7 * 35 - 1 and 69 = 2 * 35 - 1.
    QTest::newRow("team grid, standard layout") << QSize(248, 73) << 7 << 2;
    // Six rows take 6 * 35 - 1 = 209 of the 210 pixels inside the frame, so one is left over.
    QTest::newRow("pool grid with Project 6014") << QSize(178, 214) << 5 << 6;
    QTest::newRow("pool grid as designed") << QSize(178, 217) << 5 << 5;
    QTest::newRow("pool grid without Project 6014") << QSize(178, 178) << 5 << 5;
}

void TestDrawGrid::designedSizesHoldAllCells() {
    QFETCH(QSize, size);
    QFETCH(int, columns);
    QFETCH(int, rows);
    DrawGrid grid;
    grid.resize(size);
    grid.setColumnCount(columns);
    grid.setRowCount(rows);
    // cellRect() counts from (0, 0), so the client area is rebuilt at that origin, without the
    // frame's offset, before the two are compared.
    const QRect client(QPoint(0, 0), grid.contentsRect().size());
    QVERIFY(client.contains(grid.cellRect(columns - 1, rows - 1)));
    // The last cell is also found under the point at its far corner.
    QCOMPARE(grid.indexAt(grid.cellRect(columns - 1, rows - 1).bottomRight()), columns * rows - 1);
}

void TestDrawGrid::cellRects() {
    DrawGrid grid;
    QCOMPARE(grid.cellRect(0, 0), QRect(0, 0, 34, 34));
    QCOMPARE(grid.cellRect(1, 0), QRect(35, 0, 34, 34));
    QCOMPARE(grid.cellRect(0, 1), QRect(0, 35, 34, 34));
    // Column 4 starts at 4 * 35 = 140 and row 5 at 5 * 35 = 175. A new grid has rows 0 to 4, so
    // cellRect() is plain arithmetic and does not check against the row count.
    QCOMPARE(grid.cellRect(4, 5), QRect(140, 175, 34, 34));
}

void TestDrawGrid::indexAt_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("index");

    QTest::newRow("top-left pixel") << 5 << 5 << QPoint(0, 0) << 0;
    QTest::newRow("last pixel of cell 0") << 5 << 5 << QPoint(33, 33) << 0;
    // A line counts with the cell before it, so no gap lies between neighbouring cells: 34 / 35 is
    // still 0.
    QTest::newRow("line right of cell 0 belongs to cell 0") << 5 << 5 << QPoint(34, 10) << 0;
    QTest::newRow("line below cell 0 belongs to cell 0") << 5 << 5 << QPoint(10, 34) << 0;
    QTest::newRow("crossing of the lines belongs to cell 0") << 5 << 5 << QPoint(34, 34) << 0;
    QTest::newRow("first pixel of cell 1") << 5 << 5 << QPoint(35, 0) << 1;
    QTest::newRow("first pixel of row 1") << 5 << 5 << QPoint(0, 35) << 5;
    // Row 1 begins at the column count, here 7; the same point in a grid five columns wide gives
    // 5.
    QTest::newRow("row counts by the column count") << 7 << 2 << QPoint(0, 35) << 7;
    QTest::newRow("last column's line") << 5 << 5 << QPoint(174, 0) << 4;
    QTest::newRow("beyond the last column") << 5 << 5 << QPoint(175, 0) << -1;
    QTest::newRow("beyond the last row") << 5 << 5 << QPoint(0, 175) << -1;
    // 140 / 35 is column 4 and 200 / 35 is row 5, so the index is 5 * 5 + 4 = 29.
    QTest::newRow("sixth row of a pool grid") << 5 << 6 << QPoint(140, 200) << 29;
    QTest::newRow("beyond the second row") << 7 << 2 << QPoint(10, 70) << -1;
    // 245 / 35 is column 7, one too many. Without a check on the column the index would run on
    // into the next row.
    QTest::newRow("beyond the seventh column") << 7 << 2 << QPoint(245, 10) << -1;
    // Integer division rounds towards zero, so -1 / 35 is 0 and would land in column 0. A negative
    // coordinate needs a test of its own.
    QTest::newRow("left of the cells") << 5 << 5 << QPoint(-1, 10) << -1;
    QTest::newRow("above the cells") << 5 << 5 << QPoint(10, -1) << -1;
}

void TestDrawGrid::indexAt() {
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QPoint, point);
    QFETCH(int, index);
    DrawGrid grid;
    grid.setColumnCount(columns);
    grid.setRowCount(rows);
    QCOMPARE(grid.indexAt(point), index);
}

void TestDrawGrid::painterDrawsEveryCell() {
    DrawGrid grid;
    grid.resize(248, 73);
    grid.setColumnCount(7);
    grid.setRowCount(2);
    QList<QPair<int, QRect>> calls;
    // The lambda only records index and rectangle. It holds a reference to the list, which must
    // live for as long as the grid may paint.
    grid.setCellPainter([&](QPainter&, int index, const QRect& cell) { calls.append({index, cell}); });
    render(grid);
    // Row by row from the top-left cell, each cell under the index that hit
    // testing gives its pixels.
    QCOMPARE(calls.size(), 14);
    // Index 9, for example, is column 9 % 7 = 2 in row 9 / 7 = 1.
    for (int i = 0; i < calls.size(); ++i) {
        QCOMPARE(calls[i].first, i);
        QCOMPARE(calls[i].second, grid.cellRect(i % 7, i / 7));
        QCOMPARE(grid.indexAt(calls[i].second.center()), i);
    }
}

void TestDrawGrid::repaintNowPaintsAtOnceOrWhenTheBatchEnds() {
    QWidget window;
    window.resize(400, 200);
    DrawGrid first(&window);
    DrawGrid second(&window);
    second.move(200, 0);
    QList<int> painted{0, 0}; // cells painted per grid
    for (DrawGrid* grid : {&first, &second}) {
        grid->resize(178, 178);
        // The grid's number is captured by value, since it belongs to one turn of the loop, and
        // the counters by reference, since the painters run later.
        const int which = grid == &first ? 0 : 1;
        grid->setCellPainter([&painted, which](QPainter&, int, const QRect&) { ++painted[which]; });
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Paints still waiting from showing the window are worked off first, so the counters set to
    // zero below record only what the test asks for.
    QCoreApplication::processEvents();
    painted = {0, 0};

    // Outside a batch each request paints the grid before it returns.
    first.repaintNow();
    // One full paint calls the painter once per cell, 5 * 5 = 25 times in a grid of the default
    // size.
    QCOMPARE(painted, QList<int>({25, 0}));
    first.repaintNow();
    // Two requests in a row are not merged outside a batch: 25 + 25 = 50.
    QCOMPARE(painted, QList<int>({50, 0}));

    // In a batch, nested or not, nothing is painted until the outer batch
    // ends; then each grid asked for is painted once, before the end returns.
    painted = {0, 0};
    {
        // A batch lasts as long as this object lives, so the end of the block is what sets off the
        // waiting repaints.
        const DrawGrid::RepaintBatch outer;
        first.repaintNow();
        {
            const DrawGrid::RepaintBatch inner;
            second.repaintNow();
            first.repaintNow();
        }
        // The inner batch has ended here, but the outer one still holds the repaints back.
        QCOMPARE(painted, QList<int>({0, 0}));
        second.repaintNow();
        QCOMPARE(painted, QList<int>({0, 0}));
    }
    // The first grid was asked for twice and the second twice, yet both were painted once.
    QCOMPARE(painted, QList<int>({25, 25}));

    // A grid deleted while its repaint waits is passed over.
    painted = {0, 0};
    {
        const DrawGrid::RepaintBatch batch;
        // This grid has no cell painter and adds nothing to the counters. What matters is that the
        // end of the batch does not touch the deleted object and still paints the first grid.
        auto* doomed = new DrawGrid(&window);
        doomed->show();
        doomed->repaintNow();
        first.repaintNow();
        delete doomed;
    }
    QCOMPARE(painted, QList<int>({25, 0}));
}

void TestDrawGrid::painting() {
    DrawGrid grid;
    grid.resize(178, 178);
    grid.setColumnCount(5);
    grid.setRowCount(2);
    // Only cell 0 and cell 6 are painted; the rest are left to the grid.
    grid.setCellPainter([](QPainter& painter, int index, const QRect& cell) {
        // With five columns, index 6 is column 1 in row 1, which shows that the index follows the
        // column count and not just the row.
        if (index == 0 || index == 6)
            painter.fillRect(cell, CellColour);
    });
    const QImage image = render(grid);
    const QColor base = grid.palette().color(QPalette::Base);

    QCOMPARE(clientPixel(image, grid, 0, 0), CellColour);
    QCOMPARE(clientPixel(image, grid, 33, 33), CellColour);
    // Cell 6 starts at (35, 35), so this pixel lies just inside it.
    QCOMPARE(clientPixel(image, grid, 36, 36), CellColour);
    QCOMPARE(clientPixel(image, grid, 34, 10), Silver);  // line right of cell 0
    QCOMPARE(clientPixel(image, grid, 10, 34), Silver);  // line below cell 0
    // Both coordinates lie on a line: x = 139 is the one right of column 3, and y = 69 the one
    // below row 1, the last row.
    QCOMPARE(clientPixel(image, grid, 174 - 35, 69), Silver); // line below row 1
    QCOMPARE(clientPixel(image, grid, 40, 10), base);    // cell 1, painted nothing
    // Two rows end at y = 69. The area below them shows the plain base colour, without lines.
    QCOMPARE(clientPixel(image, grid, 10, 100), base);   // below the last row
    // The sunken border: dark at the top-left, light at the bottom-right.
    QVERIFY(image.pixelColor(0, 0).lightness() < base.lightness());
    QVERIFY(image.pixelColor(1, 1).lightness() < base.lightness());
}

void TestDrawGrid::linesFollowPalette_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("line");
    // 63 parts in 255 of the way from the base colour to the text colour.
    QTest::newRow("classic white grid with black text: silver lines")
        << QColor(Qt::white) << QColor(Qt::black) << Silver;
    // A channel at 192 moves 63/255 of the way to 0: 192 - 47.4 = 144.6, rounded to 145, or 0x91.
    QTest::newRow("silver grid: lines darker than the cells, not silver")
        << Silver << QColor(Qt::black) << QColor(0x91, 0x91, 0x91);
    // Here the text is lighter than the base, so the mix goes up: 42 + 213 * 63 / 255 = 94.6,
    // rounded to 95, or 0x5F.
    QTest::newRow("dark grid with white text: lines lighter than the cells")
        << QColor(0x2A, 0x2A, 0x2A) << QColor(Qt::white) << QColor(0x5F, 0x5F, 0x5F);
    // Red and green rise from 0 to 63, or 0x3F, while blue falls from 128 by 31.6 to 96, or 0x60.
    QTest::newRow("each channel on its own")
        << QColor(0x00, 0x00, 0x80) << QColor(0xFF, 0xFF, 0x00) << QColor(0x3F, 0x3F, 0x60);
}

void TestDrawGrid::linesFollowPalette() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(QColor, line);
    DrawGrid grid;
    grid.resize(178, 178);
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    // The colours are set on the widget's own palette, so the application's palette stays as it is
    // for the other tests.
    grid.setPalette(palette);
    const QImage image = render(grid);
    QCOMPARE(clientPixel(image, grid, 34, 10), line); // right of cell 0
    QCOMPARE(clientPixel(image, grid, 10, 34), line); // below cell 0
    QCOMPARE(clientPixel(image, grid, 10, 10), base); // a cell nobody paints
    QCOMPARE(DrawGrid::lineColor(palette), line);
}

void TestDrawGrid::painterStaysInItsCell() {
    DrawGrid grid;
    grid.resize(178, 178);
    // The fill reaches ten pixels beyond the cell on each side, to x = 43 on the right. That
    // covers the line at 34 and the start of cell 1, so both checks below fail unless the painter
    // is clipped to its cell.
    grid.setCellPainter([](QPainter& painter, int index, const QRect& cell) {
        if (index == 0)
            painter.fillRect(cell.adjusted(-10, -10, 10, 10), CellColour);
    });
    const QImage image = render(grid);
    QCOMPARE(clientPixel(image, grid, 34, 10), Silver);
    QCOMPARE(clientPixel(image, grid, 38, 10), grid.palette().color(QPalette::Base));
}

void TestDrawGrid::hoverReportsClientPoints() {
    DrawGrid grid;
    grid.resize(178, 178);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The spy must be connected before the first move, or that move would go uncounted.
    QSignalSpy moved(&grid, &DrawGrid::mouseMoved);
    const QPoint origin = grid.contentsRect().topLeft();

    QTest::mouseMove(&grid, origin + QPoint(40, 5));
    QCOMPARE(moved.size(), 1);
    // The signal carries the point without the frame's offset, so it can go straight to indexAt():
    // 40 / 35 is column 1.
    QCOMPARE(moved.last().at(0).toPoint(), QPoint(40, 5));
    QCOMPARE(grid.indexAt(moved.last().at(0).toPoint()), 1);

    // The border is no part of the client area and reports nothing.
    // (QTest takes a null point for the centre, so the border is probed at 1, 1.)
    QTest::mouseMove(&grid, QPoint(1, 1));
    // The widget is 178 wide, so x = 177 is its last pixel and belongs to the right border.
    QTest::mouseMove(&grid, QPoint(177, 100));
    QCOMPARE(moved.size(), 1);
}

void TestDrawGrid::rightClickAsksForContextMenu() {
    DrawGrid grid;
    grid.resize(178, 178);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy asked(&grid, &DrawGrid::contextMenuRequested);
    const QPoint origin = grid.contentsRect().topLeft();

    rightClick(&grid, origin + QPoint(40, 5));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.last().at(0).toPoint(), QPoint(40, 5));
    QCOMPARE(grid.indexAt(asked.last().at(0).toPoint()), 1);
    // The second argument is the same point in screen coordinates, the kind a popup menu is placed
    // by.
    QCOMPARE(asked.last().at(1).toPoint(), grid.mapToGlobal(origin + QPoint(40, 5)));

    // On the border the point lies outside every cell.
    rightClick(&grid, QPoint(1, 1));
    // Unlike a move, a right click on the border is reported. Its client point is (-1, -1), so a
    // receiver has to be ready for index -1.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(grid.indexAt(asked.last().at(0).toPoint()), -1);

    // The left button keeps to its drag and asks for no menu.
    QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, {}, origin + QPoint(40, 5));
    QCOMPARE(asked.size(), 2);
}

void TestDrawGrid::leftPressShowsNoDropUntilRelease() {
    DrawGrid grid;
    grid.resize(178, 178);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QPoint point = grid.contentsRect().topLeft() + QPoint(10, 10);

    QTest::mousePress(&grid, Qt::LeftButton, {}, point);
    // Both the application's override cursor and the grid's own cursor are expected to change, and
    // both to be back to normal after the release.
    QCOMPARE(overrideShape(), Qt::ForbiddenCursor);
    QCOMPARE(grid.cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, point);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(grid.cursor().shape(), Qt::ArrowCursor);

    // Other buttons start no drag.
    QTest::mousePress(&grid, Qt::RightButton, {}, point);
    QVERIFY(!QGuiApplication::overrideCursor());
    QTest::mouseRelease(&grid, Qt::RightButton, {}, point);

    // A grid hidden in mid-drag leaves no forbidden pointer behind.
    QTest::mousePress(&grid, Qt::LeftButton, {}, point);
    // No release will reach a hidden grid. The override cursor counts for the whole application,
    // so one left set would show in every window of the program.
    grid.hide();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestDrawGrid::noMovesReportedWhileLeftHeld() {
    DrawGrid grid;
    grid.resize(178, 178);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy moved(&grid, &DrawGrid::mouseMoved);
    const QPoint origin = grid.contentsRect().topLeft();

    QTest::mousePress(&grid, Qt::LeftButton, {}, origin + QPoint(10, 10));
    QTest::mouseMove(&grid, origin + QPoint(50, 10));
    QTest::mouseMove(&grid, origin + QPoint(90, 50));
    // Mouse tracking is on, so these two moves do reach the grid. It has to hold them back itself
    // while the left button is down.
    QCOMPARE(moved.size(), 0);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, origin + QPoint(90, 50));
    QTest::mouseMove(&grid, origin + QPoint(100, 60));
    // The count is 1 and not 3, so the moves held back during the drag are dropped, not sent on
    // after the release.
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.last().at(0).toPoint(), QPoint(100, 60));
}

void TestDrawGrid::doubleClickAlsoDrags() {
    DrawGrid grid;
    grid.resize(178, 178);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QPoint point = grid.contentsRect().topLeft() + QPoint(10, 10);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, point);
    QTest::mouseDClick(&grid, Qt::LeftButton, {}, point);
    // Qt delivers the second press of a double click as a double-click event, so the drag has to
    // start from that event as well as from a plain press.
    QCOMPARE(overrideShape(), Qt::ForbiddenCursor);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, point);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestDrawGrid::pressKeepsFocusElsewhere() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* grid = new DrawGrid(&window);
    edit->setGeometry(0, 0, 100, 21);
    grid->setGeometry(0, 30, 178, 178);
    window.show();
    window.activateWindow();
    // hasFocus() is true only in the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(edit->hasFocus());
    // Tab never lands on a grid either.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!grid->hasFocus());
}

QTEST_MAIN(TestDrawGrid)
#include "tst_drawgrid.moc"

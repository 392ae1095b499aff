// The window under a dark desktop palette: the look keeps the desktop's
// colours, and the window, the grids' lines and the cells follow them.

#include "tst_form_support.h"

#include <QPalette>
#include <QStyle>

class TestDarkPalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void lookKeepsDesktopPalette();
    void windowIsDark();
    void gridsFollowPalette();
    void paletteChangeWhileRunning();
};

namespace {

// A dark palette as a desktop gives it to Qt.
QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
    palette.setColor(QPalette::Dark, QColor(0x1A, 0x1A, 0x1A));
    palette.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

const QColor DarkBase(0x23, 0x23, 0x23);
const QColor DarkWindow(0x35, 0x35, 0x35);
// 63 parts in 255 of the way from the dark base to the light text.
const QColor DarkLines(0x55, 0x55, 0x55);

QColor pixel(QWidget* widget, const QPoint& point) {
    return widget->grab().toImage().pixelColor(point);
}

QPoint inCell(const DrawGrid* grid, int column, int row, const QPoint& offset = QPoint(17, 17)) {
    return grid->cellRect(column, row).translated(grid->contentsRect().topLeft()).topLeft() + offset;
}

// A point on the line right of a cell, in the grid's own coordinates.
QPoint onLine(const DrawGrid* grid, int column, int row) {
    return grid->cellRect(column, row).translated(grid->contentsRect().topLeft()).topLeft() + QPoint(34, 10);
}

} // namespace

void TestDarkPalette::initTestCase() {
    // The desktop's palette is there before the program installs its look,
    // as a platform theme gives it.
    QApplication::setPalette(darkPalette());
    installLookOnce();
}

void TestDarkPalette::lookKeepsDesktopPalette() {
    QCOMPARE(QApplication::palette().color(QPalette::Window), DarkWindow);
    QCOMPARE(QApplication::palette().color(QPalette::Base), DarkBase);
    // The look's own parts stay: the font and the check box metrics.
    QCOMPARE(QApplication::font().family(), velkoranFontFamily());
    QCheckBox box(QStringLiteral("Neutral races"));
    QCOMPARE(box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box), 13);
}

void TestDarkPalette::windowIsDark() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Alpha", 10, "sc2", "1;0;0;0", "blue.bmp")});
    FormUnderTest t(folder);
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_VERIFY(t.form.activated());
    // The client area's bare face between the load buttons and the filter.
    QCOMPARE(pixel(&t.form, t.c.clientArea->mapTo(&t.form, QPoint(256, 20))), DarkWindow);
    // Labels write in the window's text colour.
    QCOMPARE(t.c.lbl1->palette().color(QPalette::WindowText), QColor(0xEE, 0xEE, 0xEE));
    const QImage label = t.c.lbl1->grab().toImage();
    int lightInk = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            if (label.pixelColor(x, y).lightness() > 0x90)
                ++lightInk;
    QVERIFY2(lightInk > 10, "the caption is not drawn in a light colour");
}

void TestDarkPalette::gridsFollowPalette() {
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Alpha", 10, "sc2", "1;0;0;0", "blue.bmp"),
                                      shipLine(2, "Beta", 10, "sc1", "1;0;0;0", "red.bmp")});
    FormUnderTest t(folder);
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_COMPARE(t.state.ShipCount, 2);
    t.c.btnGenerate->click();

    DrawGrid* pool = t.c.drwgrd1;
    QCOMPARE(pixel(pool, inCell(pool, 0, 0)), QColor(Qt::blue)); // a picture
    QCOMPARE(pixel(pool, inCell(pool, 3, 0)), DarkBase);         // no ship there
    QCOMPARE(pixel(pool, onLine(pool, 0, 0)), DarkLines);
    QCOMPARE(pixel(pool, onLine(pool, 2, 1)), DarkLines);
    // A ship outside the pool is an empty cell in the dark cell colour.
    QTest::mouseClick(t.c.chkP1sc1, Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(pixel(pool, inCell(pool, 1, 0)), DarkBase);

    // Empty team slots are dark too.
    DrawGrid* team = t.c.drwgrdP1fleet;
    QVERIFY(t.state.team(velkoran::Player::One)[2] == 0);
    QCOMPARE(pixel(team, inCell(team, 2, 0)), DarkBase);
    QCOMPARE(pixel(team, onLine(team, 2, 0)), DarkLines);

    // A banned ship is dimmed towards the dark cell colour, not to white.
    t.session.setBanned(velkoran::Player::Two, 0, true);
    const QColor dimmed = pixel(t.c.drwgrd2, inCell(t.c.drwgrd2, 0, 0, QPoint(17, 2)));
    QVERIFY2(dimmed.blue() > 0x40 && dimmed.blue() < 0xC0 && dimmed.red() < 0x40, qPrintable(dimmed.name()));
}

void TestDarkPalette::paletteChangeWhileRunning() {
    // A desktop that switches between light and dark while the program runs.
    ProgramFolder folder;
    folder.writeCatalogue("uqm.csv", {shipLine(1, "Alpha", 10, "sc2")});
    FormUnderTest t(folder);
    t.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.form));
    QTRY_COMPARE(t.state.ShipCount, 1);
    DrawGrid* team = t.c.drwgrdP2fleet;
    QCOMPARE(pixel(team, inCell(team, 0, 0)), DarkBase);

    QPalette light = darkPalette();
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    QApplication::setPalette(light);
    // Qt hands the change to the widgets from the event loop.
    QTRY_COMPARE(pixel(team, inCell(team, 0, 0)), QColor(Qt::white));
    QCOMPARE(pixel(team, onLine(team, 0, 0)), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(pixel(&t.form, t.c.clientArea->mapTo(&t.form, QPoint(256, 20))), QColor(0xEF, 0xEF, 0xEF));
    QApplication::setPalette(darkPalette());
}

QTEST_MAIN(TestDarkPalette)
#include "tst_darkpalette.moc"

/*
 * Checks how a button splits its caption into lines, paints them and reacts to a click. The line
 * tests compare the reported strings for a given size, while the painting tests render the button
 * into an image and count the rows of ink, so a correct split that is drawn wrongly still fails.
 * Both work on buttons that are never shown; only the click test opens a window.
 */
#include "ui/appstyle.h"
#include "ui/wrapbutton.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

// Number of separate bands of rows holding caption ink inside the button.
int inkBands(WrapButton& button) {
    QImage image(button.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    button.render(&image);
    const int ink = button.palette().color(QPalette::ButtonText).lightness();
    const int face = button.palette().color(QPalette::Button).lightness();
    // Halfway between the two lightness values, so 20 and 220 give 120. Pixels below it count as
    // ink, which requires a caption darker than the button's face.
    const int threshold = (ink + face) / 2;
    int bands = 0;
    bool inBand = false;
    // The margins keep dark edge pixels out of the count: at 49 x 33, rows 4 to 28 and columns 5
    // to 43 are scanned.
    for (int y = 4; y < image.height() - 4; ++y) {
        bool rowHasInk = false;
        for (int x = 5; x < image.width() - 5 && !rowHasInk; ++x)
            rowHasInk = image.pixelColor(x, y).lightness() < threshold;
        // A band starts only after a row without ink, so lines that touch would count as one.
        if (rowHasInk && !inBand)
            ++bands;
        inBand = rowHasInk;
    }
    return bands;
}

} // namespace

class TestWrapButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lines_data();
    void lines();
    void paintsTheLines_data();
    void paintsTheLines();
    void clickStillWorks();
};

void TestWrapButton::initTestCase() {
    installVelkoranLook(*qApp);
}

void TestWrapButton::lines_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Save Team 1 as designed") << "Save Team 1" << QSize(49, 33) << QStringList{"Save", "Team 1"};
    QTest::newRow("Save Team 2 as designed") << "Save Team 2" << QSize(49, 41) << QStringList{"Save", "Team 2"};
    QTest::newRow("wide button keeps one line") << "Save Team 1" << QSize(120, 25) << QStringList{"Save Team 1"};
    QTest::newRow("short caption keeps one line") << "?" << QSize(49, 49) << QStringList{"?"};
    QTest::newRow("mnemonic marks are not shown") << "&Save Team 1" << QSize(120, 25) << QStringList{"Save Team 1"};
}

void TestWrapButton::lines() {
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QStringList, lines);
    WrapButton button(caption);
    button.resize(size);
    QCOMPARE(button.wrappedLines(), lines);
    // Wrapping must leave the stored caption alone, including its "&".
    QCOMPARE(button.text(), caption);
}

void TestWrapButton::paintsTheLines_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bands");
    QTest::newRow("two lines in 49 x 33") << QSize(49, 33) << 2;
    QTest::newRow("two lines in 49 x 41") << QSize(49, 41) << 2;
    QTest::newRow("one line in 120 x 25") << QSize(120, 25) << 1;
}

void TestWrapButton::paintsTheLines() {
    QFETCH(QSize, size);
    QFETCH(int, bands);
    WrapButton button(QStringLiteral("Save Team 1"));
    button.resize(size);
    QCOMPARE(inkBands(button), bands);
}

void TestWrapButton::clickStillWorks() {
    WrapButton button(QStringLiteral("Save Team 1"));
    button.resize(49, 33);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    connect(&button, &QPushButton::clicked, &button, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

QTEST_MAIN(TestWrapButton)
#include "tst_wrapbutton.moc"

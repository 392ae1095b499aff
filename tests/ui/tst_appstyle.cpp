#include "ui/appstyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

class TestAppStyle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tahomaIsUsedWhereAvailable();
    void eightPointFont();
    void checkBoxMetrics_data();
    void checkBoxMetrics();
    void checkBoxIndicatorIsDrawnAt13Pixels();
    void noDisplayNameIsSet();
    void fontStaysWhenThemeSetsAnother();
    void windowsShowTheProgramIcon();
    void iconPixelsAreThePngFilesPixels_data();
    void iconPixelsAreThePngFilesPixels();
};

void TestAppStyle::initTestCase() {
    installVelkoranLook(*qApp);
}

void TestAppStyle::tahomaIsUsedWhereAvailable() {
    const bool wineTahoma = QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    const bool systemTahoma = QFontDatabase::families().contains(QStringLiteral("Tahoma"));
    QVERIFY(!velkoranFontFamily().isEmpty());
    if (wineTahoma || systemTahoma) {
        QCOMPARE(velkoranFontFamily(), QStringLiteral("Tahoma"));
        // The family really resolves to Tahoma, not to a substitute, and its
        // bold face came along.
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Tahoma"));
        QVERIFY(QFontDatabase::styles(QStringLiteral("Tahoma")).contains(QStringLiteral("Bold")));
    } else {
        QCOMPARE(velkoranFontFamily(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }
    QCOMPARE(QApplication::font().family(), velkoranFontFamily());
}

void TestAppStyle::eightPointFont() {
    // 8 points at 96 dots per inch: an 11-pixel em.
    QCOMPARE(QFontInfo(QApplication::font()).pixelSize(), 11);
    QCheckBox box(QStringLiteral("Star Control 1"));
    QCOMPARE(QFontInfo(box.font()).pixelSize(), 11);
}

void TestAppStyle::checkBoxMetrics_data() {
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("pixels");
    QTest::newRow("indicator width") << int(QStyle::PM_IndicatorWidth) << 13;
    QTest::newRow("indicator height") << int(QStyle::PM_IndicatorHeight) << 13;
    QTest::newRow("gap before the caption") << int(QStyle::PM_CheckBoxLabelSpacing) << 4;
}

void TestAppStyle::checkBoxMetrics() {
    QFETCH(int, metric);
    QFETCH(int, pixels);
    QCheckBox box(QStringLiteral("Neutral races"));
    QCOMPARE(box.style()->pixelMetric(QStyle::PixelMetric(metric), nullptr, &box), pixels);
}

void TestAppStyle::checkBoxIndicatorIsDrawnAt13Pixels() {
    // The indicator's square, as the style places it for a designed check box.
    QCheckBox box(QStringLiteral("Neutral races"));
    box.resize(97, 17);
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    QCOMPARE(indicator.size(), QSize(13, 13));
    const QRect caption = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
    // Qt places the caption the spacing metric after the indicator's last
    // column, so 13 + 4 - 1: the caption starts at x = 16.
    QCOMPARE(indicator.left(), 0);
    QCOMPARE(caption.left(), 16);
}

void TestAppStyle::noDisplayNameIsSet() {
    // Qt appends an application display name, once set, to every window
    // title on Linux; the captions must stand alone. An unset display name
    // follows the application name.
    QCoreApplication::setApplicationName(QStringLiteral("Velkoran"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Velkoran"));
    QCoreApplication::setApplicationName(QStringLiteral("Other"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Other"));
}

void TestAppStyle::fontStaysWhenThemeSetsAnother() {
    // A platform theme such as qt6ct sets the desktop's font from the event
    // loop once the program runs; the windows keep the font they were
    // measured with.
    QCheckBox before(QStringLiteral("Neutral races"));
    QFont desktop(QStringLiteral("DejaVu Sans"));
    desktop.setPointSize(14);
    QApplication::setFont(desktop);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::font().family(), velkoranFontFamily());
    QCOMPARE(QFontInfo(QApplication::font()).pixelSize(), 11);
    // Widgets made before and after the change alike.
    QCOMPARE(QFontInfo(before.font()).pixelSize(), 11);
    QCOMPARE(before.font().family(), velkoranFontFamily());
    QCheckBox after(QStringLiteral("Neutral races"));
    QCOMPARE(QFontInfo(after.font()).pixelSize(), 11);
}

void TestAppStyle::windowsShowTheProgramIcon() {
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QStringLiteral("no %1 px icon").arg(size)));
    // The pictures really loaded: a drawn icon is not one flat colour.
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.pixel(32, 32) != image.pixel(1, 1) || image.pixel(20, 40) != image.pixel(1, 1));
    QWidget window;
    QCOMPARE(window.windowIcon().availableSizes(), sizes);
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.velkoran.Velkoran"));
}

void TestAppStyle::iconPixelsAreThePngFilesPixels_data() {
    QTest::addColumn<int>("size");
    for (const int size : {48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
}

void TestAppStyle::iconPixelsAreThePngFilesPixels() {
    // Each size of the windows' icon is exactly what the installed PNG file
    // of that size decodes to, so the window shows the same icon as the
    // desktop entry.
    QFETCH(int, size);
    const QString png =
        QStringLiteral(VELKORAN_SOURCE_DIR "/data/icons/org.velkoran.Velkoran-%1.png").arg(size);
    const QImage expected = QPixmap::fromImage(QImage(png)).toImage();
    QCOMPARE(expected.size(), QSize(size, size));
    const QImage shown = QApplication::windowIcon().pixmap(QSize(size, size)).toImage();
    QCOMPARE(shown.format(), expected.format());
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestAppStyle)
#include "tst_appstyle.moc"

#include "ui/appstyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>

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
    void deferredStandardIconsAreTheBaseStylesIcons_data();
    void deferredStandardIconsAreTheBaseStylesIcons();
    void groupBoxFrameIsFusionsFrame_data();
    void groupBoxFrameIsFusionsFrame();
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
    // The program embeds its icon already decoded; each size must be exactly
    // what the installed PNG file of that size decodes to, so the window
    // shows the same icon as the desktop entry.
    QFETCH(int, size);
    const QString png =
        QStringLiteral(VELKORAN_SOURCE_DIR "/data/icons/org.velkoran.Velkoran-%1.png").arg(size);
    const QImage expected = QPixmap::fromImage(QImage(png)).toImage();
    QCOMPARE(expected.size(), QSize(size, size));
    const QImage shown = QApplication::windowIcon().pixmap(QSize(size, size)).toImage();
    QCOMPARE(shown.format(), expected.format());
    QCOMPARE(shown, expected);
}

void TestAppStyle::deferredStandardIconsAreTheBaseStylesIcons_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("horizontal extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("vertical extension") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    QTest::newRow("message box warning, not deferred") << int(QStyle::SP_MessageBoxWarning);
}

void TestAppStyle::deferredStandardIconsAreTheBaseStylesIcons() {
    // The menu bar's extension button gets its icon only when drawn; what it
    // then draws must be exactly what Fusion itself gives, in every size and
    // state Fusion has.
    QFETCH(int, which);
    const auto pixmap = QStyle::StandardPixmap(which);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon expected = fusion->standardIcon(pixmap);
    const QIcon shown = QApplication::style()->standardIcon(pixmap);
    QVERIFY(!expected.isNull());
    QCOMPARE(shown.isNull(), false);
    QCOMPARE(shown.availableSizes(), expected.availableSizes());
    for (const QSize size : {QSize(16, 16), QSize(32, 32)}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            QCOMPARE(shown.actualSize(size, mode), expected.actualSize(size, mode));
            QCOMPARE(shown.pixmap(size, mode).toImage(), expected.pixmap(size, mode).toImage());
        }
    }
    // A copy made before the icon was first drawn draws the same.
    const QIcon copy = QApplication::style()->standardIcon(pixmap);
    const QIcon second = copy;
    QCOMPARE(second.pixmap(QSize(16, 16)).toImage(), expected.pixmap(QSize(16, 16)).toImage());
}

void TestAppStyle::groupBoxFrameIsFusionsFrame_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("titled, as the window has them")
        << QStringLiteral("Player 1") << false << QSize(305, 220) << 1.0;
    QTest::newRow("no title") << QString() << false << QSize(120, 60) << 1.0;
    QTest::newRow("checkable without a title") << QString() << true << QSize(120, 60) << 1.0;
    QTest::newRow("smaller than the frame's corners") << QStringLiteral("A") << false << QSize(9, 9) << 1.0;
    QTest::newRow("frame just two corners tall") << QString() << false << QSize(40, 15) << 1.0;
    QTest::newRow("drawn scaled") << QStringLiteral("Player 2") << false << QSize(150, 110) << 2.0;
}

void TestAppStyle::groupBoxFrameIsFusionsFrame() {
    // The program draws the group box's frame itself (to keep Qt's image
    // plugins out of the start-up); every pixel must still be Fusion's.
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    QFETCH(QSize, size);
    QFETCH(qreal, scale);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QGroupBox box(title);
    box.setCheckable(checkable);
    box.resize(size);
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.rect = box.rect();
    const auto draw = [&](const QStyle& style) {
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(scale, scale);
        style.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, &box);
        painter.end();
        return image;
    };
    const QImage expected = draw(*fusion);
    const QImage drawn = draw(*QApplication::style());
    // Where the box is taller than its title line, Fusion really drew a
    // frame, so the comparison compares something.
    if (size.height() > 40) {
        bool painted = false;
        for (int y = 0; y < expected.height() && !painted; ++y)
            for (int x = 0; x < expected.width() && !painted; ++x)
                painted = qAlpha(expected.pixel(x, y)) != 0;
        QVERIFY(painted);
    }
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(TestAppStyle)
#include "tst_appstyle.moc"

#include "ui/appstyle.h"

#include "common/platform.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QResource>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <QtEndian>
#include <qdrawutil.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Wine's own copies of Tahoma, which Debian's fonts-wine installs outside
// fontconfig's folders, so Qt does not find them by itself.
const char* const WineTahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

QString& familyInUse() {
    static QString family;
    return family;
}

// A standard icon of the base style, asked for only when something first
// draws or measures it. Fusion reads its standard icons from image files,
// and the first such read makes Qt look through every image-format and
// icon-engine plugin; the menu bar asks for its extension button's icon
// when it is made, although the button shows only when the menus do not
// fit, which they always do. Deferring it keeps that search out of every
// start-up while the icon stays exactly the base style's.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : m_style(style), m_which(which), m_widget(widget) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("VelkoranDeferredStandardIcon"); }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& icon() {
        if (!m_resolved) {
            // The style may be gone by now (the application's style
            // replaced); then there is nothing to draw.
            if (m_style)
                m_icon = m_style->standardIcon(m_which, nullptr, m_widget.data());
            m_resolved = true;
        }
        return m_icon;
    }

    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QPointer<const QWidget> m_widget;
    bool m_resolved = false;
    QIcon m_icon;
};

// Fusion's group box frame, drawn as Fusion draws it but at less cost.
//
// Fusion draws the frame from a picture among Qt's resources, which it
// opens as a file; Qt's first image file makes Qt look through every
// image-format plugin installed (loading each one) for one that claims it,
// before it takes its own PNG reader. Here the same picture is read with
// the PNG reader named.
//
// Fusion then stretches the picture's edges and its faintly tinted inside
// over the frame. Qt's raster engine hands any blend of 96 spans (pieces
// of scan lines) or more to its global thread pool and waits for it, so
// the window's first paint started two threads and switched to them and
// back a hundred times for its two group boxes. The picture's edges and
// inside are the same all along the way they stretch, so the stretched
// frame is the picture's rows and columns repeated: built so for the box's
// width (a few thousand pixels) and drawn unscaled in short bands, it is
// blended on this thread with the very same pixels.
class GroupBoxFrame {
public:
    // Draws the frame of the group box that `option` describes; false,
    // leaving it to the style, where the picture is missing.
    bool draw(const QStyle& fusion, const QStyleOption& option, QPainter& painter, const QWidget* widget) {
        if (!m_read) {
            QImageReader reader(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
            reader.setAutoDetectImageFormat(false);
            m_picture = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            m_repeatable = !m_picture.isNull() && stretchesByRepeating(m_picture);
            m_read = true;
        }
        if (m_picture.isNull())
            return false;
        // Fusion's margin above the frame: the title's line (or a radio
        // button's height, whichever is taller) when there is a title or a
        // check box, a small fixed one otherwise.
        constexpr int FusionTopMargin = 3;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const bool bare = box != nullptr && !box->isCheckable() && box->title().isEmpty();
        const int topMargin = bare ? FusionTopMargin
                                   : qMax(fusion.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                                          option.fontMetrics.height()) +
                                         FusionTopMargin;
        const QRect frame = option.rect.adjusted(0, topMargin, 0, 0);
        const bool unscaled = painter.transform().type() <= QTransform::TxTranslate &&
                              painter.device() != nullptr && painter.device()->devicePixelRatio() == 1.0;
        if (m_repeatable && unscaled && frame.width() >= 2 * Margin && frame.height() >= 2 * Margin) {
            const QImage lines = repeated(frame.width());
            // The top edge, the inside in bands of repeated lines, the
            // bottom edge; each band short enough for the raster engine to
            // blend it on this thread, even where the paint's clip splits
            // every line in a few.
            const int insideLines = frame.height() - 2 * Margin;
            painter.drawImage(frame.topLeft(), lines, QRect(0, 0, frame.width(), Margin));
            for (int top = 0; top < insideLines; top += BandLines)
                painter.drawImage(frame.topLeft() + QPoint(0, Margin + top), lines,
                                  QRect(0, Margin, frame.width(), std::min(BandLines, insideLines - top)));
            painter.drawImage(frame.topLeft() + QPoint(0, frame.height() - Margin), lines,
                              QRect(0, Margin + BandLines, frame.width(), Margin));
        } else {
            qDrawBorderPixmap(&painter, frame, QMargins(Margin, Margin, Margin, Margin),
                              QPixmap::fromImage(m_picture));
        }
        return true;
    }

private:
    // The width of the picture's edges, as Fusion stretches it.
    static constexpr int Margin = 6;
    // The lines of one band of the inside.
    static constexpr int BandLines = 16;

    // Whether each edge is one line repeated along its length and the
    // inside one colour, so that stretching is repeating.
    static bool stretchesByRepeating(const QImage& picture) {
        const int width = picture.width();
        const int height = picture.height();
        if (width <= 2 * Margin || height <= 2 * Margin)
            return false;
        const auto along = [&](int x, int y) {
            // The pixel that stretching would repeat at (x, y).
            const int sx = x < Margin || x >= width - Margin ? x : Margin;
            const int sy = y < Margin || y >= height - Margin ? y : Margin;
            return picture.pixel(sx, sy);
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (picture.pixel(x, y) != along(x, y))
                    return false;
        return true;
    }

    // The frame's lines at `width`: the picture's top edge, its first
    // inside line repeated for a band, its bottom edge; the picture's
    // corners as they are, its edge lines and inside colour repeated.
    QImage repeated(int width) const {
        const int pictureWidth = m_picture.width();
        const int pictureHeight = m_picture.height();
        QImage lines(width, 2 * Margin + BandLines, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < lines.height(); ++y) {
            const int sy = y < Margin               ? y
                           : y < Margin + BandLines ? Margin
                                                    : pictureHeight - (lines.height() - y);
            const auto* source = reinterpret_cast<const quint32*>(m_picture.constScanLine(sy));
            auto* target = reinterpret_cast<quint32*>(lines.scanLine(y));
            for (int x = 0; x < Margin; ++x) {
                target[x] = source[x];
                target[width - Margin + x] = source[pictureWidth - Margin + x];
            }
            std::fill(target + Margin, target + width - Margin, source[Margin]);
        }
        return lines;
    }

    bool m_read = false;
    bool m_repeatable = false;
    QImage m_picture;
};

// Check boxes with the metrics of the classic Windows controls, so that the
// captions fit the widths the windows were designed with.
class VelkoranStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // Only the icons that windows make but rarely show are deferred; an
        // option describes a state that is not kept past this call.
        const bool rarelyShown =
            which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton;
        if (rarelyShown && option == nullptr)
            return QIcon(new DeferredStandardIcon(baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameGroupBox && option != nullptr &&
            baseStyle()->name() == QLatin1String("fusion") &&
            m_groupBoxFrame.draw(*baseStyle(), *option, *painter, widget))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 13;
        case PM_CheckBoxLabelSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

private:
    mutable GroupBoxFrame m_groupBoxFrame;
};

// Keeps the application's font when a platform theme sets its own after the
// program has set the look, as qt6ct does from the event loop after start-up:
// the windows' geometry was measured with this font. Colours stay the
// theme's.
class FontKeeper : public QObject {
public:
    FontKeeper(QApplication& app, const QFont& font) : QObject(&app), m_font(font) {
        app.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The font goes back once the theme has finished its change, which
        // may also have reached single widgets past the application font.
        if (event->type() == QEvent::ApplicationFontChange && watched == qApp && !m_restoring)
            QMetaObject::invokeMethod(this, &FontKeeper::restore, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void restore() {
        m_restoring = true;
        if (QApplication::font() != m_font)
            QApplication::setFont(m_font);
        // Every widget takes its font afresh from the application's.
        QEvent change(QEvent::ApplicationFontChange);
        for (QWidget* widget : QApplication::allWidgets())
            QApplication::sendEvent(widget, &change);
        m_restoring = false;
    }

    QFont m_font;
    bool m_restoring = false;
};

// The sizes the program's icon is drawn in.
constexpr int IconSizes[] = {48, 64, 128, 256};

// One size of the program's icon, from its resource: the pixels that Qt
// decodes from the PNG file of the same size for a pixmap, as
// tools/draw_icon.cpp writes them (32-bit premultiplied ARGB, little-endian).
// Where the bytes can serve as they lie, the image is made over them and the
// pixmap shares them, so the icon costs neither decoding nor copying until a
// window system asks for its pixels.
QPixmap iconPixmap(int side) {
    const QResource resource(QStringLiteral(":/icons/org.velkoran.Velkoran-%1.argb32").arg(side));
    const qint64 byteCount = qint64(side) * side * 4;
    const uchar* const data = resource.data();
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression &&
                         resource.size() == byteCount && std::endian::native == std::endian::little &&
                         reinterpret_cast<std::uintptr_t>(data) % alignof(quint32) == 0;
    if (inPlace)
        return QPixmap::fromImage(QImage(data, side, side, side * 4, QImage::Format_ARGB32_Premultiplied));

    // Otherwise the numbers are read one by one.
    const QByteArray bytes = resource.uncompressedData();
    if (bytes.size() != byteCount)
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            row[x] = qFromLittleEndian<quint32>(bytes.constData() + (qsizetype(y) * side + x) * 4);
    }
    return QPixmap::fromImage(image);
}

QString findTahoma() {
    const QString tahoma = QStringLiteral("Tahoma");
    // Every Windows has Tahoma among its own fonts.
    if constexpr (velkoran::RunningPlatform == velkoran::Platform::Windows)
        return tahoma;
    if (QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive))
        return tahoma;
    QString family;
    for (const char* path : WineTahomaFiles) {
        if (!QFile::exists(QString::fromLatin1(path)))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    return family;
}

} // namespace

void installVelkoranLook(QApplication& app) {
    QString family = findTahoma();
    if (family.isEmpty())
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    familyInUse() = family;

    // Eight points at 96 dots per inch is an 11-pixel em, which is what the
    // designs were measured with; a pixel size keeps the geometry whatever
    // the display's reported density. Wine's Tahoma runs wider than the
    // Windows one when hinted across, so only vertical hinting is asked
    // for: the advances keep the font's own design widths and the captions
    // stay close to the widths the controls were designed for.
    QFont font(family);
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    app.setFont(font);
    new FontKeeper(app, font); // the application owns it

    // Fusion draws the same shapes everywhere, so the windows look alike on
    // every desktop and in the offscreen tests. Its colours are the
    // desktop's: the palette stays the one the platform theme gives (a dark
    // desktop gives a dark window), and Qt's own light palette where the
    // desktop gives none.
    QStyle* base = QStyleFactory::create(QStringLiteral("Fusion"));
    app.setStyle(new VelkoranStyle(base)); // the application owns it from here on

    // The program's icon on every window, in the sizes it is drawn at; the
    // desktop entry's name lets a Wayland desktop match the windows to the
    // entry and its icon.
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (const int size : IconSizes)
        icon.addPixmap(iconPixmap(size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velkoran.Velkoran"));
}

QString velkoranFontFamily() {
    return familyInUse();
}

#include "ui/appstyle.h"

#include "common/platform.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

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

// Check boxes with the metrics of the classic Windows controls, so that the
// captions fit the widths the windows were designed with.
class VelkoranStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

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

    // The program's icon on every window, in the sizes it is drawn at, from
    // the PNG files that the desktop entry installs; the desktop entry's
    // name lets a Wayland desktop match the windows to the entry and its
    // icon.
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (const int size : IconSizes)
        icon.addFile(QStringLiteral(":/icons/org.velkoran.Velkoran-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velkoran.Velkoran"));
}

QString velkoranFontFamily() {
    return familyInUse();
}

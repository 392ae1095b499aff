#include "ui/appstyle.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QStyleFactory>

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

QString findTahoma() {
    const QString tahoma = QStringLiteral("Tahoma");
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

    // Fusion draws the same shapes everywhere, so the windows look alike on
    // every desktop and in the offscreen tests. Its colours are the
    // desktop's: the palette stays the one the platform theme gives (a dark
    // desktop gives a dark window), and Qt's own light palette where the
    // desktop gives none.
    QStyle* base = QStyleFactory::create(QStringLiteral("Fusion"));
    app.setStyle(new VelkoranStyle(base)); // the application owns it from here on
}

QString velkoranFontFamily() {
    return familyInUse();
}

// draw-ship-pictures CATALOGUE PICS_FOLDER
//
// Draws one simple ship picture for every ship line of a catalogue and writes
// it under PICS_FOLDER with the file name of the line's picture column. The
// extension picks the format: ".bmp" gives an 8-bit palette bitmap, ".jpg" or
// ".jpeg" a JPEG image, so a catalogue that alternates them exercises both of
// the program's readers. All pictures are 64 x 64 pixels.
//
// The drawings are the project's own: a hull, wings, engines and a cockpit on
// a starfield. The shape comes from the ship's position in the catalogue, so
// that no two ships of one catalogue (of up to 72 ships) look alike; the
// colours and stars come from a hash of the ship's name. The output depends on
// nothing else, so running the tool twice gives the same files.
//
// The catalogue is read in a simplified way (fields split at every ";",
// empty fields dropped, as the program does for catalogues without quotes);
// the tool is meant for the project's own catalogues only.

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int PictureSize = 64;

struct ShipLine {
    QString name;
    QString picture;
};

// FNV-1a: a fixed, platform-independent hash, so the colours never change
// between runs or machines.
std::uint32_t nameHash(const QByteArray& bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

bool readCatalogue(const QString& path, std::vector<ShipLine>& ships) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray text = file.readAll();
    QByteArrayList lines = text.split('\n');
    bool header = true;
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (header) {
            header = false;
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        QByteArrayList fields;
        for (const QByteArray& field : line.split(';')) {
            const QByteArray kept = field.trimmed();
            if (!kept.isEmpty())
                fields.append(kept);
        }
        if (fields.size() < 4) {
            std::fprintf(stderr, "Line without a picture column: %s\n", line.constData());
            return false;
        }
        ships.push_back({QString::fromUtf8(fields[1]), QString::fromUtf8(fields[3])});
    }
    return true;
}

// The six hull shapes, drawn pointing up around the picture's centre.
QPainterPath hullPath(int shape) {
    QPainterPath path;
    switch (shape) {
    case 0: // needle
        path.addPolygon(QPolygonF({{32, 6}, {38, 44}, {32, 52}, {26, 44}}));
        break;
    case 1: // wedge
        path.addPolygon(QPolygonF({{32, 10}, {48, 48}, {32, 42}, {16, 48}}));
        break;
    case 2: // saucer
        path.addEllipse(QRectF(14, 20, 36, 24));
        break;
    case 3: // block with a pointed nose
        path.addPolygon(QPolygonF({{32, 8}, {40, 18}, {40, 50}, {24, 50}, {24, 18}}));
        break;
    case 4: // ring
        path.addEllipse(QRectF(16, 16, 32, 32));
        path.addEllipse(QRectF(25, 25, 14, 14));
        path.setFillRule(Qt::OddEvenFill);
        break;
    default: // cross
        path.addRect(QRectF(28, 8, 8, 44));
        path.addRect(QRectF(16, 26, 32, 8));
        path.setFillRule(Qt::WindingFill);
        break;
    }
    return path.simplified();
}

// Wings on both sides: none, swept back, straight, or swept forward.
void drawWings(QPainter& painter, int wings, const QColor& colour) {
    if (wings == 0)
        return;
    painter.setBrush(colour);
    for (const int side : {-1, 1}) {
        QPolygonF wing;
        const auto x = [side](double offset) { return 32 + side * offset; };
        if (wings == 1)
            wing = QPolygonF({{x(4), 28}, {x(26), 50}, {x(22), 54}, {x(4), 42}});
        else if (wings == 2)
            wing = QPolygonF({{x(4), 32}, {x(27), 32}, {x(27), 40}, {x(4), 40}});
        else
            wing = QPolygonF({{x(4), 40}, {x(24), 18}, {x(28), 22}, {x(4), 48}});
        painter.drawPolygon(wing);
    }
}

void drawEngines(QPainter& painter, int engines, const QColor& flame) {
    painter.setBrush(flame);
    const double spacing = 9;
    const double first = 32 - spacing * (engines - 1) / 2.0;
    for (int i = 0; i < engines; ++i) {
        const double x = first + spacing * i;
        painter.drawPolygon(QPolygonF({{x - 3, 53}, {x + 3, 53}, {x, 62}}));
    }
}

QImage drawShip(int position, const QByteArray& name) {
    const std::uint32_t hash = nameHash(name);
    const int shape = position % 6;
    const int wings = (position / 6) % 4;
    const int engines = 1 + (position / 24) % 3;

    QImage image(PictureSize, PictureSize, QImage::Format_RGB32);
    image.fill(QColor(8, 10, 24));
    QPainter painter(&image);

    // Stars first, so the ship covers them.
    std::uint32_t star = hash;
    for (int i = 0; i < 12; ++i) {
        star = star * 1664525u + 1013904223u;
        const int x = static_cast<int>((star >> 8) % PictureSize);
        const int y = static_cast<int>((star >> 20) % PictureSize);
        image.setPixelColor(x, y, (star & 1) ? QColor(200, 200, 220) : QColor(120, 120, 150));
    }

    const int hue = static_cast<int>(hash % 360);
    const QColor hull = QColor::fromHsv(hue, 150, 210);
    const QColor trim = QColor::fromHsv((hue + 180) % 360, 170, 170);
    const QColor flame = QColor::fromHsv(30 + static_cast<int>((hash >> 9) % 30), 230, 255);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    drawEngines(painter, engines, flame);
    drawWings(painter, wings, trim);
    painter.setBrush(hull);
    painter.setPen(QPen(hull.darker(170), 1));
    painter.drawPath(hullPath(shape));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(170, 230, 255));
    painter.drawEllipse(QRectF(29, shape == 4 ? 17 : 22, 6, 6));
    painter.end();
    return image;
}

bool writePicture(const QImage& image, const QString& path) {
    const QString lower = path.toLower();
    QImageWriter writer(path);
    if (lower.endsWith(".bmp")) {
        // A palette keeps the bitmaps small; the drawings use few colours.
        writer.setFormat("bmp");
        const QImage indexed =
            image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        if (writer.write(indexed))
            return true;
    } else if (lower.endsWith(".jpg") || lower.endsWith(".jpeg")) {
        writer.setFormat("jpeg");
        writer.setQuality(85);
        if (writer.write(image))
            return true;
    } else {
        std::fprintf(stderr, "Unsupported picture extension: %s\n", qPrintable(path));
        return false;
    }
    std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: draw-ship-pictures CATALOGUE PICS_FOLDER\n");
        return 2;
    }
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    std::vector<ShipLine> ships;
    if (!readCatalogue(QString::fromLocal8Bit(argv[1]), ships))
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const QImage image = drawShip(static_cast<int>(i), ships[i].name.toUtf8());
        if (!writePicture(image, folder + "/" + ships[i].picture))
            return 1;
    }
    std::printf("%zu pictures written to %s\n", ships.size(), qPrintable(folder));
    return 0;
}

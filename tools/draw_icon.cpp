// draw-icon ICONS_FOLDER
//
// Draws Velkoran's program icon and writes, into ICONS_FOLDER:
//
//   org.velkoran.Velkoran.svg          the scalable icon
//   org.velkoran.Velkoran-N.png        N = 48, 64, 128, 256, which the window
//                                      program embeds for its windows' icon
//   velkoran.ico                       16, 32 and 48 as 32-bit bitmaps, 256 as PNG
//
// The drawing is the project's own: two ships, one of each player's colour,
// closing in on a thrown die, on a rounded square of night sky. It is kept
// once, as a list of shapes on a 256 x 256 canvas (drawing() below), and both
// outputs come from that list: the SVG writer turns each shape into an SVG
// element, the raster writer paints the same shape with QPainter. A shape may
// name the smallest icon size it is drawn at, so that small icons leave out
// the stars and the die's finer pips rather than smear them.
//
// The output depends on nothing but this file (and the Qt version's
// antialiasing), so running the tool twice gives the same files.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double Canvas = 256;
const char* const IconName = "org.velkoran.Velkoran";

// A fill: a vertical gradient from `top` at y = y1 to `bottom` at y = y2 in
// the shape's own coordinates, or a flat colour when both are the same.
struct Fill {
    QColor top;
    QColor bottom;
    double y1 = 0;
    double y2 = 0;
};

struct Shape {
    enum class Kind { RoundedRect, Polygon, Circle };
    Kind kind = Kind::Polygon;
    // RoundedRect: x, y, width, height and corner radius. Circle: centre and
    // radius. Polygon: the corner points.
    QRectF rect;
    double radius = 0;
    QPointF centre;
    QPolygonF points;
    Fill fill;
    QColor stroke;            // invalid: no outline
    double strokeWidth = 0;
    // Turned by `rotation` degrees (clockwise, as on screen) about `pivot`,
    // after being moved by `offset`.
    QPointF offset;
    double rotation = 0;
    QPointF pivot;
    int minimumSize = 0;      // left out of icons smaller than this
};

Fill flat(const QColor& colour) {
    return {colour, colour, 0, 0};
}

Fill gradient(const QColor& top, const QColor& bottom, double y1, double y2) {
    return {top, bottom, y1, y2};
}

// A ship pointing along +x around the origin: a dart with swept wings and a
// notch at the back, 82 units long and 60 wide.
QPolygonF shipOutline() {
    return QPolygonF({{43, 0}, {-13, -30}, {-39, -30}, {-20, 0}, {-39, 30}, {-13, 30}});
}

QPolygonF cockpit() {
    return QPolygonF({{25, 0}, {2, -9}, {2, 9}});
}

std::vector<Shape> drawing() {
    std::vector<Shape> shapes;

    // The sky.
    Shape sky;
    sky.kind = Shape::Kind::RoundedRect;
    sky.rect = QRectF(10, 10, 236, 236);
    sky.radius = 46;
    sky.fill = gradient(QColor(0x2c, 0x3d, 0x78), QColor(0x0b, 0x10, 0x2a), 10, 246);
    sky.stroke = QColor(0x07, 0x0a, 0x1c);
    sky.strokeWidth = 4;
    shapes.push_back(sky);

    // Stars.
    const struct {
        double x, y, r;
    } stars[] = {{54, 48, 5}, {104, 28, 3}, {224, 118, 3.5}, {212, 212, 4}, {34, 146, 3}, {150, 226, 3}};
    for (const auto& star : stars) {
        Shape s;
        s.kind = Shape::Kind::Circle;
        s.centre = QPointF(star.x, star.y);
        s.radius = star.r;
        s.fill = flat(QColor(0xdc, 0xe6, 0xff));
        s.minimumSize = 48;
        shapes.push_back(s);
    }

    // The die: a white cube face turned a little, showing five; the 16-pixel
    // icon keeps only the middle pip, which stays a clear dot there.
    const QPointF dieCentre(128, 130);
    const double dieHalf = 46;
    const double dieTurn = -14;
    Shape die;
    die.kind = Shape::Kind::RoundedRect;
    die.rect = QRectF(dieCentre.x() - dieHalf, dieCentre.y() - dieHalf, 2 * dieHalf, 2 * dieHalf);
    die.radius = 16;
    die.fill = gradient(QColor(0xff, 0xff, 0xff), QColor(0xc9, 0xd2, 0xe4), dieCentre.y() - dieHalf,
                        dieCentre.y() + dieHalf);
    die.stroke = QColor(0x07, 0x0a, 0x1c);
    die.strokeWidth = 6;
    die.rotation = dieTurn;
    die.pivot = dieCentre;
    shapes.push_back(die);

    const double pipOffset = 24;
    const struct {
        double dx, dy;
        int minimumSize;
    } pips[] = {{0, 0, 0}, {-1, -1, 32}, {1, 1, 32}, {1, -1, 32}, {-1, 1, 32}};
    for (const auto& pip : pips) {
        Shape p;
        p.kind = Shape::Kind::Circle;
        p.centre = QPointF(dieCentre.x() + pip.dx * pipOffset, dieCentre.y() + pip.dy * pipOffset);
        p.radius = 9.5;
        p.fill = flat(QColor(0x14, 0x1b, 0x38));
        p.rotation = dieTurn;
        p.pivot = dieCentre;
        p.minimumSize = pip.minimumSize;
        shapes.push_back(p);
    }

    // The two ships circling the die, player 1's above it heading left and
    // player 2's below it heading right.
    const struct {
        QPointF at;
        double heading;
        QColor hull, hullDark, canopy;
    } ships[] = {
        {{164, 50}, 172, QColor(0x6b, 0xe0, 0xff), QColor(0x1f, 0x9c, 0xd6), QColor(0x0b, 0x2a, 0x4a)},
        {{92, 208}, -8, QColor(0xff, 0xa0, 0x4a), QColor(0xe0, 0x5a, 0x1c), QColor(0x4a, 0x17, 0x06)},
    };
    for (const auto& ship : ships) {
        Shape hull;
        hull.kind = Shape::Kind::Polygon;
        hull.points = shipOutline();
        hull.fill = gradient(ship.hull, ship.hullDark, -30, 30);
        hull.stroke = QColor(0x07, 0x0a, 0x1c);
        hull.strokeWidth = 6;
        hull.offset = ship.at;
        hull.rotation = ship.heading;
        hull.pivot = ship.at;
        shapes.push_back(hull);

        Shape canopy = hull;
        canopy.points = cockpit();
        canopy.fill = flat(ship.canopy);
        canopy.stroke = QColor();
        canopy.strokeWidth = 0;
        canopy.minimumSize = 48;
        shapes.push_back(canopy);
    }
    return shapes;
}

// --- SVG --------------------------------------------------------------------

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string colour(const QColor& c) {
    return c.name(QColor::HexRgb).toStdString();
}

std::string svgDocument(const std::vector<Shape>& shapes) {
    std::string defs;
    std::string body;
    int gradients = 0;
    for (const Shape& shape : shapes) {
        std::string fill;
        if (shape.fill.top == shape.fill.bottom) {
            fill = colour(shape.fill.top);
        } else {
            const std::string id = "g" + std::to_string(++gradients);
            defs += "    <linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" +
                    number(shape.fill.y1) + "\" x2=\"0\" y2=\"" + number(shape.fill.y2) + "\">\n" +
                    "      <stop offset=\"0\" stop-color=\"" + colour(shape.fill.top) + "\"/>\n" +
                    "      <stop offset=\"1\" stop-color=\"" + colour(shape.fill.bottom) + "\"/>\n" +
                    "    </linearGradient>\n";
            fill = "url(#" + id + ")";
        }

        std::string attributes = " fill=\"" + fill + "\"";
        if (shape.stroke.isValid()) {
            attributes += " stroke=\"" + colour(shape.stroke) + "\" stroke-width=\"" +
                          number(shape.strokeWidth) + "\" stroke-linejoin=\"round\"";
        }
        std::string transform;
        if (shape.rotation != 0) {
            transform += "rotate(" + number(shape.rotation) + " " + number(shape.pivot.x()) + " " +
                         number(shape.pivot.y()) + ")";
        }
        if (!shape.offset.isNull()) {
            transform += std::string(transform.empty() ? "" : " ") + "translate(" + number(shape.offset.x()) +
                         " " + number(shape.offset.y()) + ")";
        }
        if (!transform.empty())
            attributes += " transform=\"" + transform + "\"";

        switch (shape.kind) {
        case Shape::Kind::RoundedRect:
            body += "  <rect x=\"" + number(shape.rect.x()) + "\" y=\"" + number(shape.rect.y()) + "\" width=\"" +
                    number(shape.rect.width()) + "\" height=\"" + number(shape.rect.height()) + "\" rx=\"" +
                    number(shape.radius) + "\"" + attributes + "/>\n";
            break;
        case Shape::Kind::Circle:
            body += "  <circle cx=\"" + number(shape.centre.x()) + "\" cy=\"" + number(shape.centre.y()) +
                    "\" r=\"" + number(shape.radius) + "\"" + attributes + "/>\n";
            break;
        case Shape::Kind::Polygon: {
            std::string points;
            for (const QPointF& p : shape.points)
                points += (points.empty() ? "" : " ") + number(p.x()) + "," + number(p.y());
            body += "  <polygon points=\"" + points + "\"" + attributes + "/>\n";
            break;
        }
        }
    }
    // The scalable icon holds every shape: it stands for the larger sizes.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- Velkoran's icon, written by tools/draw_icon.cpp; edit the drawing there. -->\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
           "  <defs>\n" +
           defs + "  </defs>\n" + body + "</svg>\n";
}

// --- Raster -----------------------------------------------------------------

QImage paint(const std::vector<Shape>& shapes, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(size / Canvas, size / Canvas);
    for (const Shape& shape : shapes) {
        if (size < shape.minimumSize)
            continue;
        painter.save();
        // The SVG's "rotate(a cx cy) translate(dx dy)", in the same order.
        if (shape.rotation != 0) {
            painter.translate(shape.pivot);
            painter.rotate(shape.rotation);
            painter.translate(-shape.pivot);
        }
        painter.translate(shape.offset);

        if (shape.fill.top == shape.fill.bottom) {
            painter.setBrush(shape.fill.top);
        } else {
            QLinearGradient fill(0, shape.fill.y1, 0, shape.fill.y2);
            fill.setColorAt(0, shape.fill.top);
            fill.setColorAt(1, shape.fill.bottom);
            painter.setBrush(fill);
        }
        if (shape.stroke.isValid()) {
            QPen pen(shape.stroke, shape.strokeWidth);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
        } else {
            painter.setPen(Qt::NoPen);
        }

        switch (shape.kind) {
        case Shape::Kind::RoundedRect:
            painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
            break;
        case Shape::Kind::Circle:
            painter.drawEllipse(shape.centre, shape.radius, shape.radius);
            break;
        case Shape::Kind::Polygon:
            painter.drawPolygon(shape.points);
            break;
        }
        painter.restore();
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

void putLe16(QByteArray& out, unsigned value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void putLe32(QByteArray& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "png"))
        return {};
    return bytes;
}

// An icon image as Windows keeps small sizes: a 32-bit bitmap with straight
// alpha, bottom row first, followed by a 1-bit mask that marks the fully
// transparent pixels for readers that ignore the alpha.
QByteArray iconBitmap(const QImage& image) {
    const int size = image.width();
    QByteArray out;
    putLe32(out, 40);       // BITMAPINFOHEADER
    putLe32(out, static_cast<std::uint32_t>(size));
    putLe32(out, static_cast<std::uint32_t>(2 * size)); // the colours and the mask
    putLe16(out, 1);        // planes
    putLe16(out, 32);       // bits per pixel
    putLe32(out, 0);        // BI_RGB
    putLe32(out, 0);        // image size: may be 0 for BI_RGB
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.append(static_cast<char>(qBlue(pixel)));
            out.append(static_cast<char>(qGreen(pixel)));
            out.append(static_cast<char>(qRed(pixel)));
            out.append(static_cast<char>(qAlpha(pixel)));
        }
    }
    const int maskRowBytes = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray icoFile(const std::vector<Shape>& shapes) {
    const int sizes[] = {16, 32, 48, 256};
    std::vector<QByteArray> images;
    for (const int size : sizes) {
        const QImage image = paint(shapes, size);
        // 256 is kept as PNG, as Windows itself does; the small sizes as
        // bitmaps, which every reader of icons understands.
        images.push_back(size == 256 ? pngBytes(image) : iconBitmap(image));
        if (images.back().isEmpty())
            return {};
    }
    QByteArray out;
    putLe16(out, 0); // reserved
    putLe16(out, 1); // an icon
    putLe16(out, static_cast<unsigned>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = sizes[i];
        out.append(static_cast<char>(size == 256 ? 0 : size)); // 0 stands for 256
        out.append(static_cast<char>(size == 256 ? 0 : size));
        out.append('\0'); // no palette
        out.append('\0');
        putLe16(out, 1);  // planes
        putLe16(out, 32); // bits per pixel
        putLe32(out, static_cast<std::uint32_t>(images[i].size()));
        putLe32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const QByteArray& image : images)
        out.append(image);
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-icon ICONS_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString base = folder + "/" + QString::fromLatin1(IconName);
    const std::vector<Shape> shapes = drawing();

    if (!writeFile(base + ".svg", QByteArray::fromStdString(svgDocument(shapes))))
        return 1;
    for (const int size : {48, 64, 128, 256}) {
        const QImage image = paint(shapes, size);
        const QString sized = base + "-" + QString::number(size);
        if (!writeFile(sized + ".png", pngBytes(image)))
            return 1;
    }
    if (!writeFile(folder + "/velkoran.ico", icoFile(shapes)))
        return 1;
    std::printf("Icon written to %s\n", qPrintable(folder));
    return 0;
}

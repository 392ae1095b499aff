#include "pictures/metafile_picture.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velkoran::metafile {

namespace {

// Text larger than this many device pixels is far beyond any cell; drawing
// it would only cost glyph outlines that the clip throws away.
constexpr double MaxTextPixels = 20000;

// Fonts come from the font database, which only a GUI application has. The
// command-line tool reads pictures without ever drawing them, and a painter
// on an image may be used without a GUI application in tools; then text is
// left out rather than letting Qt abort.
bool fontsAvailable() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void applyBackground(QPainter& painter, bool opaque, const QColor& background) {
    painter.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(QBrush(background));
}

void drawPath(QPainter& painter, const PathItem& item, const QTransform& transform) {
    painter.setTransform(transform);
    QPen pen = item.pen;
    // A geometric pen that the stretch makes thinner than a pixel would break
    // up into gaps; the metafile's device never draws a line thinner than
    // one pixel, so such a pen becomes the one-pixel cosmetic pen.
    if (pen.style() != Qt::NoPen && !pen.isCosmetic() && pen.widthF() > 0 &&
        pen.widthF() * std::sqrt(std::abs(transform.determinant())) < 1)
        pen.setWidthF(0);
    painter.setPen(pen);
    painter.setBrush(item.brush);
    applyBackground(painter, item.opaqueBackground, item.background);
    painter.drawPath(item.path);
}

void drawImage(QPainter& painter, const ImageItem& item, const QTransform& transform) {
    painter.setTransform(transform);
    painter.setCompositionMode(item.mode);
    painter.drawImage(item.target, item.image, item.source);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Draws one run of text as glyph outlines filled by the path rasterizer.
// Qt's glyph cache renders each glyph into a bitmap first, and a hostile
// mapping (a glyph thousands of pixels wide and under a pixel high) makes
// FreeType's rasterizer give up, after which Qt reads a missing bitmap and
// crashes. Outlines never pass through that cache, at any size or stretch.
void drawTextRun(QPainter& painter, const QPointF& origin, const QString& text, const QFont& font,
                 const QFontMetricsF& metrics, const TextItem& item) {
    if (item.opaqueBackground)
        painter.fillRect(QRectF(origin.x(), origin.y() - metrics.ascent(), metrics.horizontalAdvance(text),
                                metrics.ascent() + metrics.descent()),
                         item.background);
    QPainterPath path;
    path.addText(origin, font, text);
    painter.fillPath(path, item.color);
}

void drawText(QPainter& painter, const TextItem& item, const QTransform& transform) {
    if (item.opaqueRect || item.clipped)
        painter.setTransform(transform);
    if (item.opaqueRect)
        painter.fillRect(item.rect, item.background);
    if (item.clipped)
        painter.setClipRect(item.rect, Qt::IntersectClip);
    if (item.text.isEmpty() || !fontsAvailable())
        return;

    // The logical unit's size along each axis; text stays upright and
    // unmirrored whatever the signs of the mapping are.
    const double scaleX = std::hypot(transform.m11(), transform.m12());
    const double scaleY = std::hypot(transform.m21(), transform.m22());
    const double height = std::abs(item.font.height);
    if (!(scaleX > 0) || !(scaleY > 0) || !(height > 0) || height * scaleY < 0.5 ||
        height * scaleY > MaxTextPixels)
        return;

    const int pixelSize = static_cast<int>(std::clamp(std::round(height), 1.0, 1000.0));
    QFont font;
    if (!item.font.face.isEmpty())
        font.setFamily(item.font.face);
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(item.font.weight, 1, 1000)));
    font.setItalic(item.font.italic);
    font.setUnderline(item.font.underline);
    font.setStrikeOut(item.font.strikeOut);
    const QFontMetricsF metrics(font);

    // Logical units per font pixel. A negative height is the character
    // height (the em), a positive one the whole cell, ascent plus descent.
    double unit = height / pixelSize;
    if (item.font.height > 0 && metrics.height() > 0)
        unit = height / metrics.height();

    double width = 0;
    if (item.advances.empty()) {
        width = metrics.horizontalAdvance(item.text);
    } else {
        for (double advance : item.advances)
            width += advance / unit;
    }

    QTransform frame;
    frame.translate(transform.map(item.reference).x(), transform.map(item.reference).y());
    frame.rotate(-item.font.escapement);
    frame.scale(scaleX * unit, scaleY * unit);
    painter.setTransform(frame);
    painter.setFont(font);
    painter.setPen(item.color);
    applyBackground(painter, item.opaqueBackground, item.background);

    double x = 0;
    switch (item.align & 6u) {
    case 2: x = -width; break;      // TA_RIGHT
    case 6: x = -width / 2; break;  // TA_CENTER
    default: break;                 // TA_LEFT
    }
    double y = 0;
    switch (item.align & 24u) {
    case 0: y = metrics.ascent(); break;    // TA_TOP
    case 8: y = -metrics.descent(); break;  // TA_BOTTOM
    default: break;                         // TA_BASELINE
    }

    if (item.advances.empty()) {
        drawTextRun(painter, QPointF(x, y), item.text, font, metrics, item);
        return;
    }
    // Each character at its own advance, as the metafile placed it. A
    // surrogate pair is one character on two advances.
    const qsizetype length = item.text.size();
    for (qsizetype i = 0; i < length; ++i) {
        qsizetype units = 1;
        if (item.text.at(i).isHighSurrogate() && i + 1 < length && item.text.at(i + 1).isLowSurrogate())
            units = 2;
        drawTextRun(painter, QPointF(x, y), item.text.mid(i, units), font, metrics, item);
        for (qsizetype k = 0; k < units; ++k) {
            const auto index = static_cast<std::size_t>(i + k);
            if (index < item.advances.size())
                x += item.advances[index] / unit;
        }
        i += units - 1;
    }
}

} // namespace

MetafilePicture::MetafilePicture(QRectF bounds, std::vector<DrawOp> ops)
    : m_bounds(bounds), m_ops(std::move(ops)) {}

void MetafilePicture::draw(QPainter& painter, const QRect& cell) const {
    if (m_ops.empty() || m_bounds.isEmpty() || cell.isEmpty())
        return;
    const QRectF target(cell);
    const double scaleX = target.width() / m_bounds.width();
    const double scaleY = target.height() / m_bounds.height();
    const QTransform stretch(scaleX, 0, 0, scaleY, target.x() - m_bounds.x() * scaleX,
                             target.y() - m_bounds.y() * scaleY);

    painter.save();
    const QTransform device = painter.worldTransform();
    painter.setClipRect(target, Qt::IntersectClip);
    // Shapes are drawn aliased, as the metafile's own device draws them.
    // This also keeps hostile pictures cheap: Qt's antialiasing rasterizer
    // takes seconds over long, overlapping or far-reaching lines that the
    // aliased one fills in a fraction of that time.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const DrawOp& op : m_ops) {
        const QTransform transform = op.transform * stretch * device;
        if (const auto* path = std::get_if<PathItem>(&op.item)) {
            drawPath(painter, *path, transform);
        } else if (const auto* image = std::get_if<ImageItem>(&op.item)) {
            drawImage(painter, *image, transform);
        } else if (const auto* text = std::get_if<TextItem>(&op.item)) {
            // A clipped text narrows the clip for itself only.
            if (text->clipped)
                painter.save();
            drawText(painter, *text, transform);
            if (text->clipped)
                painter.restore();
        }
    }
    painter.restore();
}

} // namespace velkoran::metafile

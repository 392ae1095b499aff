/*
 * Plays drawing calls into a display list. m_state holds the current mapping, pen, brush, font,
 * colours and position; the selection, mapping and mode methods change it, and saveDc and
 * restoreDc stack copies of it. Figures go through shape(), or through continueFigure() when they
 * start at the current position. Both collect into m_path while a path bracket is open and
 * otherwise list an operation with the transform in force, so later state changes do not touch it.
 * Pattern fills, text and images are listed without shape(). finish() moves the list into a
 * MetafilePicture and so comes last.
 */
#include "pictures/metafile_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace velkoran::metafile {

namespace {

constexpr std::uint32_t MmText = 1;
constexpr std::uint32_t MmIsotropic = 7;
constexpr std::uint32_t MmAnisotropic = 8;

// Height in pixels of the stock fonts, and of a font that asks for the
// default height (0).
constexpr double DefaultFontPixels = 16;

QPen defaultPen() {
    QPen pen(Qt::black, 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

// Guards the world transform. Besides infinities, NaN and huge entries it refuses a transform that
// flattens the plane, such as a scale of 0 on one axis with determinant 0, because finishPath()
// has to invert the mapping.
bool finiteTransform(const QTransform& t) {
    const double values[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (double v : values) {
        if (!std::isfinite(v) || std::abs(v) > 1e9)
            return false;
    }
    const double determinant = t.m11() * t.m22() - t.m12() * t.m21();
    return std::isfinite(determinant) && std::abs(determinant) > 1e-12;
}

QPainterPath openPolyline(const std::vector<QPointF>& points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    return path;
}

} // namespace

// The state starts with a black one-pixel pen, a white brush and black text on white. The two
// densities matter to setMapMode(), which needs them to turn millimetres into pixels.
Player::Player(double pixelsPerMmX, double pixelsPerMmY)
    : m_pixelsPerMmX(pixelsPerMmX), m_pixelsPerMmY(pixelsPerMmY) {
    m_state.pen = defaultPen();
    m_state.brush = QBrush(Qt::white);
    m_state.textColor = Qt::black;
    m_state.bkColor = Qt::white;
    m_state.font.weight = 700;  // SYSTEM_FONT
}

// The count is compared with what is left of the budget, because adding it to the total first
// could wrap around. A refused count leaves the total as it was. The two methods below work the
// same way.
bool Player::spendPoints(std::uint64_t count) {
    if (count > MaxPoints - m_points)
        return false;
    m_points += count;
    return true;
}

bool Player::spendTextCharacters(std::uint64_t count) {
    if (count > MaxTextCharacters - m_textCharacters)
        return false;
    m_textCharacters += count;
    return true;
}

bool Player::spendImageBytes(std::uint64_t bytes) {
    if (bytes > MaxImageBytes - m_imageBytes)
        return false;
    m_imageBytes += bytes;
    return true;
}

// --- Handle table ---------------------------------------------------------

bool Player::createAt(std::uint32_t index, GdiObject object) {
    // Slot 0 is refused here, although createInFreeSlot() may fill it. An object already in the
    // slot is replaced; the state keeps its own copy if that object was selected.
    if (index == 0 || index >= m_objects.size())
        return false;
    m_objects[index] = std::move(object);
    return true;
}

bool Player::createInFreeSlot(GdiObject object) {
    // Takes the lowest free slot, so the order of creations and removals decides which index an
    // object gets: with slots 0 to 2 filled and 1 removed, the next object lands in 1. A full
    // table gives false.
    for (auto& slot : m_objects) {
        if (!slot) {
            slot = std::move(object);
            return true;
        }
    }
    return false;
}

bool Player::select(std::uint32_t index) {
    if (index >= m_objects.size())
        return false;
    // Selecting a deleted or never created object fails on the device and
    // leaves the selection as it was; so does it here.
    if (m_objects[index])
        applyObject(*m_objects[index]);
    return true;
}

bool Player::selectStock(std::uint32_t stockIndex) {
    // The stock fonts start from this fresh description, with height 0 and weight 400. text()
    // later turns the height 0 into the default pixel height. A stock number without a case, such
    // as 9, gives false and changes nothing.
    FontSpec font;
    switch (stockIndex) {
    case 0: m_state.brush = QBrush(Qt::white); return true;
    case 1: m_state.brush = QBrush(QColor(0xC0, 0xC0, 0xC0)); return true;
    case 2: m_state.brush = QBrush(QColor(0x80, 0x80, 0x80)); return true;
    case 3: m_state.brush = QBrush(QColor(0x40, 0x40, 0x40)); return true;
    case 4: m_state.brush = QBrush(Qt::black); return true;
    case 5: m_state.brush = QBrush(Qt::NoBrush); return true;
    case 6: m_state.pen = QPen(Qt::white, 0); return true;
    case 7: m_state.pen = defaultPen(); return true;
    case 8: m_state.pen = QPen(Qt::NoPen); return true;
    case 10:
    case 11:
    case 16:
        font.face = QStringLiteral("monospace");
        m_state.font = font;
        return true;
    case 12:
    case 14:
    case 17: m_state.font = font; return true;
    case 13:
        font.weight = 700;
        m_state.font = font;
        return true;
    case 15: return true;  // DEFAULT_PALETTE
    case 18: m_state.brush = QBrush(Qt::white); return true;  // DC_BRUSH, default colour
    case 19: m_state.pen = defaultPen(); return true;         // DC_PEN, default colour
    default: return false;
    }
}

bool Player::remove(std::uint32_t index) {
    if (index >= m_objects.size())
        return false;
    // The device keeps drawing with a deleted object that is still
    // selected; the state holds copies, so only the handle is freed.
    m_objects[index].reset();
    return true;
}

// Copies the object into the matching field of the state, which is why later changes to the table
// cannot reach the selection. An object of any other kind changes nothing.
void Player::applyObject(const GdiObject& object) {
    if (const auto* pen = std::get_if<QPen>(&object))
        m_state.pen = *pen;
    else if (const auto* brush = std::get_if<QBrush>(&object))
        m_state.brush = *brush;
    else if (const auto* font = std::get_if<FontSpec>(&object))
        m_state.font = *font;
}

// --- Mapping ----------------------------------------------------------------

void Player::setMapMode(std::uint32_t mode) {
    // Logical units of the fixed modes, in millimetres; a negative y extent
    // makes y grow upwards as those modes do.
    double mm = 0;
    // The fixed modes set a window extent of 1 and put the whole scale into the viewport extent.
    // At 4 pixels per millimetre, mode 2 gives 0.1 * 4 = 0.4, so 100 units cover 40 pixels. No
    // mode touches the origins.
    switch (mode) {
    case MmText:
        m_state.windowExt = QSizeF(1, 1);
        m_state.viewportExt = QSizeF(1, 1);
        m_state.mapMode = mode;
        return;
    case 2: mm = 0.1; break;          // MM_LOMETRIC
    case 3: mm = 0.01; break;         // MM_HIMETRIC
    case 4: mm = 0.254; break;        // MM_LOENGLISH
    case 5: mm = 0.0254; break;       // MM_HIENGLISH
    case 6: mm = 25.4 / 1440; break;  // MM_TWIPS
    case MmIsotropic:
    case MmAnisotropic:
        // The extents of the previous mode carry over, as on the device.
        m_state.mapMode = mode;
        return;
    default: return;  // an unknown mode fails on the device and changes nothing
    }
    m_state.mapMode = mode;
    m_state.windowExt = QSizeF(1, 1);
    m_state.viewportExt = QSizeF(mm * m_pixelsPerMmX, -mm * m_pixelsPerMmY);
}

void Player::setWindowExt(double x, double y) {
    // Extents can be set in the isotropic and anisotropic modes alone. Zero is ignored because
    // transform() divides by the window extent; a negative extent is kept and flips its axis.
    if (isotropicOrAnisotropic() && x != 0 && y != 0)
        m_state.windowExt = QSizeF(x, y);
}

void Player::setViewportExt(double x, double y) {
    // A viewport extent of zero would flatten the mapping, so it is ignored as well.
    if (isotropicOrAnisotropic() && x != 0 && y != 0)
        m_state.viewportExt = QSizeF(x, y);
}

void Player::scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
    if (xDenom == 0 || yDenom == 0)
        return;
    // Goes through the setter, so its mode check holds here too and a numerator of 0 changes
    // nothing. A width of 100 scaled by 3/2 becomes 150.
    setWindowExt(m_state.windowExt.width() * xNum / xDenom, m_state.windowExt.height() * yNum / yDenom);
}

void Player::scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
    if (xDenom == 0 || yDenom == 0)
        return;
    setViewportExt(m_state.viewportExt.width() * xNum / xDenom,
                   m_state.viewportExt.height() * yNum / yDenom);
}

void Player::setWorldTransform(const QTransform& transform) {
    if (finiteTransform(transform))
        m_state.world = transform;
}

void Player::modifyWorldTransform(const QTransform& transform, std::uint32_t mode) {
    QTransform result;
    // In a Qt product the left factor is applied first. With a world that doubles and a new
    // transform that shifts x by 10, mode 2 sends x = 0 to 20 and mode 3 sends it to 10. Mode 1
    // keeps the identity that result starts with.
    switch (mode) {
    case 1: break;                                       // MWT_IDENTITY
    case 2: result = transform * m_state.world; break;   // MWT_LEFTMULTIPLY
    case 3: result = m_state.world * transform; break;   // MWT_RIGHTMULTIPLY
    case 4: result = transform; break;                   // MWT_SET
    default: return;
    }
    if (finiteTransform(result))
        m_state.world = result;
}

// Window and viewport get the same origin and extent, so the page mapping starts as the identity,
// and changing one of them later scales against the other. The extent is not checked here: both
// sides must be nonzero, since transform() divides by them.
void Player::startAnisotropic(QPointF origin, QSizeF extent) {
    m_state.mapMode = MmAnisotropic;
    m_state.windowOrg = origin;
    m_state.viewportOrg = origin;
    m_state.windowExt = extent;
    m_state.viewportExt = extent;
}

// Maps logical coordinates through the world transform first and the page mapping second. The page
// part is (x - window origin) * scale + viewport origin: with origins 10 and 5 and a scale of 2, x
// = 30 becomes 45.
QTransform Player::transform() const {
    double scaleX = m_state.viewportExt.width() / m_state.windowExt.width();
    double scaleY = m_state.viewportExt.height() / m_state.windowExt.height();
    if (m_state.mapMode == MmIsotropic) {
        // Equal units on both axes: the device shrinks the larger scale.
        const double scale = std::min(std::abs(scaleX), std::abs(scaleY));
        // Only the size is made equal; each axis keeps its direction. Scales of 2 and -3 become 2
        // and -2.
        scaleX = std::copysign(scale, scaleX);
        scaleY = std::copysign(scale, scaleY);
    }
    const QTransform page(scaleX, 0, 0, scaleY, m_state.viewportOrg.x() - m_state.windowOrg.x() * scaleX,
                          m_state.viewportOrg.y() - m_state.windowOrg.y() * scaleY);
    return m_state.world * page;
}

// --- Modes and the saved states ----------------------------------------------

void Player::setBkMode(std::uint32_t mode) {
    if (mode == 1 || mode == 2)  // TRANSPARENT, OPAQUE
        m_state.opaqueBackground = mode == 2;
}

void Player::setPolyFillMode(std::uint32_t mode) {
    if (mode == 1)
        m_state.fillRule = Qt::OddEvenFill;  // ALTERNATE
    else if (mode == 2)
        m_state.fillRule = Qt::WindingFill;  // WINDING
}

void Player::setArcDirection(std::uint32_t direction) {
    if (direction == 1 || direction == 2)  // AD_COUNTERCLOCKWISE, AD_CLOCKWISE
        m_state.clockwise = direction == 2;
}

// The copy covers all of m_state, including the mapping and the current position. The handle table
// and the path bracket lie outside it and are not saved. At the limit nothing is stored and the
// result is false.
bool Player::saveDc() {
    if (m_saved.size() >= MaxSavedStates)
        return false;
    m_saved.push_back(m_state);
    return true;
}

void Player::restoreDc(std::int32_t which) {
    // Negative: that many levels back from the newest; positive: the n-th
    // saved state counted from the first. Any other value fails on the
    // device and changes nothing.
    std::size_t keep = 0;
    if (which < 0) {
        // Widened before the sign change, because the lowest 32-bit value has no positive
        // counterpart in 32 bits. With four saved states, -1 keeps 3 and restores the newest, and
        // -3 keeps 1 and restores the second.
        const auto back = static_cast<std::size_t>(-static_cast<std::int64_t>(which));
        if (back > m_saved.size())
            return;
        keep = m_saved.size() - back;
    } else if (which > 0 && static_cast<std::size_t>(which) <= m_saved.size()) {
        keep = static_cast<std::size_t>(which) - 1;
    } else {
        return;
    }
    // The state is copied out before the list shrinks. The restored entry goes too, together with
    // all newer ones, so it cannot be restored twice.
    m_state = m_saved[keep];
    m_saved.resize(keep);
}

// --- Figures ----------------------------------------------------------------

void Player::addPathItem(QPainterPath path, const QTransform& transform, bool fill, bool stroke) {
    PathItem item;
    item.pen = stroke ? m_state.pen : QPen(Qt::NoPen);
    item.brush = fill ? m_state.brush : QBrush(Qt::NoBrush);
    // With neither outline nor filling there is nothing to see, and no operation is listed.
    if (item.pen.style() == Qt::NoPen && item.brush.style() == Qt::NoBrush)
        return;
    // The fill rule is the one in force now, also for a bracketed path that was collected under
    // another one.
    path.setFillRule(m_state.fillRule);
    item.path = std::move(path);
    item.opaqueBackground = m_state.opaqueBackground;
    item.background = m_state.bkColor;
    m_ops.push_back(DrawOp{transform, std::move(item)});
}

// Takes a complete figure that does not depend on the current position and does not move it. In a
// path bracket fill and stroke are ignored, since finishPath() decides on them for the whole path.
void Player::shape(QPainterPath path, bool fill, bool stroke) {
    if (m_pathOpen) {
        // Mapped at once, because the mapping may change before the bracket ends. Clearing
        // m_figureOpen makes the next line start a new subpath at the current position instead of
        // hanging on to this figure.
        m_path.addPath(transform().map(path));
        m_figureOpen = false;
        return;
    }
    addPathItem(std::move(path), transform(), fill, stroke);
}

// The tail must begin at the current position, and callers move that position only after this
// call, because a new subpath starts from the old one. Outside a bracket each call lists an
// operation of its own, outline only, so two lineTo() calls are not joined.
void Player::continueFigure(const QPainterPath& tail) {
    const QTransform t = transform();
    if (m_pathOpen) {
        if (!m_figureOpen) {
            m_path.moveTo(t.map(m_state.position));
            m_figureOpen = true;
        }
        m_path.connectPath(t.map(tail));
        return;
    }
    addPathItem(tail, t, false, true);
}

void Player::moveTo(QPointF point) {
    m_state.position = point;
    // Nothing is added to an open path yet; the subpath begins when something is drawn from the
    // new point.
    m_figureOpen = false;
}

void Player::lineTo(QPointF point) {
    QPainterPath tail(m_state.position);
    tail.lineTo(point);
    continueFigure(tail);
    m_state.position = point;
}

void Player::polyline(const std::vector<QPointF>& points) {
    if (points.size() >= 2)
        shape(openPolyline(points), false, true);
}

void Player::polylineTo(const std::vector<QPointF>& points) {
    if (points.empty())
        return;
    QPainterPath tail(m_state.position);
    for (const QPointF& point : points)
        tail.lineTo(point);
    continueFigure(tail);
    m_state.position = points.back();
}

void Player::polygon(const std::vector<QPointF>& points) {
    // Two points are enough: they give a line there and back. A single point draws nothing.
    if (points.size() < 2)
        return;
    QPainterPath path = openPolyline(points);
    path.closeSubpath();
    shape(std::move(path), true, true);
}

void Player::polyPolygon(const std::vector<std::vector<QPointF>>& polygons) {
    // One path for all, so that the fill mode counts every polygon's edges.
    QPainterPath path;
    for (const auto& points : polygons) {
        // A degenerate polygon is skipped, and the others are still drawn.
        if (points.size() < 2)
            continue;
        path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
        path.closeSubpath();
    }
    if (!path.isEmpty())
        shape(std::move(path), true, true);
}

void Player::polyPolyline(const std::vector<std::vector<QPointF>>& polylines) {
    QPainterPath path;
    for (const auto& points : polylines) {
        if (points.size() >= 2)
            path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    }
    if (!path.isEmpty())
        shape(std::move(path), false, true);
}

bool Player::polyBezier(const std::vector<QPointF>& points) {
    // A valid list has one start point and three more for each curve: 4 points make one curve, 7
    // make two, and 5 are refused. A single point is accepted but draws nothing.
    if (points.empty() || (points.size() - 1) % 3 != 0)
        return false;
    QPainterPath path(points[0]);
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (points.size() > 1)
        shape(std::move(path), false, true);
    return true;
}

bool Player::polyBezierTo(const std::vector<QPointF>& points) {
    // The current position serves as the start point, so the count must be a multiple of three
    // here. An empty list is valid and leaves the position alone.
    if (points.size() % 3 != 0)
        return false;
    if (points.empty())
        return true;
    QPainterPath tail(m_state.position);
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        tail.cubicTo(points[i], points[i + 1], points[i + 2]);
    continueFigure(tail);
    m_state.position = points.back();
    return true;
}

void Player::rectangle(QRectF box) {
    QPainterPath path;
    path.addRect(box.normalized());
    shape(std::move(path), true, true);
}

void Player::roundRect(QRectF box, QSizeF corner) {
    box = box.normalized();
    // The corner gives the full size of the rounding ellipse, so its half is the radius, held to
    // half the box. A 100 by 40 box with a 30 by 60 corner gets radii 15 and 20.
    const double rx = std::min(std::abs(corner.width()) / 2, box.width() / 2);
    const double ry = std::min(std::abs(corner.height()) / 2, box.height() / 2);
    QPainterPath path;
    path.addRoundedRect(box, rx, ry);
    shape(std::move(path), true, true);
}

void Player::ellipse(QRectF box) {
    QPainterPath path;
    path.addEllipse(box.normalized());
    shape(std::move(path), true, true);
}

// Returns the start angle and the signed sweep in degrees as Qt's arc calls take them, positive
// being counter-clockwise. A box without width or height has no angles, and the callers then draw
// nothing.
std::optional<std::pair<double, double>> Player::arcAngles(QRectF box, QPointF start, QPointF end) const {
    box = box.normalized();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    if (!(rx > 0) || !(ry > 0))
        return std::nullopt;
    const QPointF c = box.center();
    // The arc starts where the line from the centre through `start` meets
    // the ellipse; Qt's angles are the ellipse's parameter, which for that
    // point is atan2(rx * dy, ry * dx) with y pointing up.
    const auto parameter = [&](QPointF p) {
        return std::atan2(-(p.y() - c.y()) * rx, (p.x() - c.x()) * ry) * 180 / std::numbers::pi;
    };
    const double from = parameter(start);
    const double to = parameter(end);
    // The direction holds as seen on the device; a mapping that mirrors
    // turns it around in logical coordinates.
    bool counterClockwise = !m_state.clockwise;
    if (transform().determinant() < 0)
        counterClockwise = !counterClockwise;
    double sweep = 0;
    if (counterClockwise) {
        // Both angles lie within -180 to 180, so adding 720 keeps the remainder from going
        // negative. From 0 to 90 the sweep is 90 counter-clockwise, and in the branch below 630
        // mod 360 makes it -270.
        sweep = std::fmod(to - from + 720, 360);
        if (sweep < 1e-9)
            sweep = 360;  // equal radials draw the whole ellipse
    } else {
        sweep = -std::fmod(from - to + 720, 360);
        if (sweep > -1e-9)
            sweep = -360;
    }
    return std::make_pair(from, sweep);
}

void Player::arc(ArcKind kind, QRectF box, QPointF start, QPointF end) {
    const auto angles = arcAngles(box, start, end);
    if (!angles)
        return;
    box = box.normalized();
    QPainterPath path;
    // For a pie, arcTo() itself draws the line from the centre to the start of the arc, and
    // closing the subpath draws the one back. The other kinds move to the start of the arc first,
    // so that no such line appears.
    if (kind == ArcKind::Pie) {
        path.moveTo(box.center());
        path.arcTo(box, angles->first, angles->second);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, angles->first);
        path.arcTo(box, angles->first, angles->second);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    // Only chords and pies are closed areas, so a plain arc is not filled.
    shape(std::move(path), kind != ArcKind::Arc, true);
}

void Player::arcTo(QRectF box, QPointF start, QPointF end) {
    const auto angles = arcAngles(box, start, end);
    if (!angles)
        return;
    box = box.normalized();
    QPainterPath tail(m_state.position);
    // Qt joins the current position to the start of the arc with a straight line. The position
    // then moves to the arc's end; without angles it stays.
    tail.arcTo(box, angles->first, angles->second);
    continueFigure(tail);
    m_state.position = tail.currentPosition();
}

void Player::angleArc(QPointF center, double radius, double startAngle, double sweepAngle) {
    // Sweeps beyond a full turn retrace the same circle.
    sweepAngle = std::clamp(sweepAngle, -360.0, 360.0);
    // The box of the full circle. The arc is joined to the current position by a line, as in
    // arcTo().
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath tail(m_state.position);
    tail.arcTo(box, std::fmod(startAngle, 360.0), sweepAngle);
    continueFigure(tail);
    m_state.position = tail.currentPosition();
}

// Fills a rectangle without an outline. It does not go through shape(), so the fill is listed at
// once even while a path bracket is open, and the path does not receive it.
void Player::patBlt(QRectF box, std::uint32_t rop) {
    QBrush brush;
    switch (rop) {
    case 0x00F00021: brush = m_state.brush; break;  // PATCOPY
    case 0x00000042: brush = QBrush(Qt::black); break;  // BLACKNESS
    case 0x00FF0062: brush = QBrush(Qt::white); break;  // WHITENESS
    default: return;  // other raster operations are not drawn
    }
    if (brush.style() == Qt::NoBrush)
        return;
    PathItem item;
    item.path.addRect(box.normalized());
    item.pen = QPen(Qt::NoPen);
    item.brush = brush;
    item.opaqueBackground = m_state.opaqueBackground;
    item.background = m_state.bkColor;
    m_ops.push_back(DrawOp{transform(), std::move(item)});
}

void Player::text(TextRun run) {
    if (m_pathOpen)
        return;  // glyph outlines in paths are not played
    const QTransform t = transform();
    TextItem item;
    item.reference = run.reference;
    item.align = m_state.textAlign;
    const bool updatePosition = (m_state.textAlign & 1u) != 0;  // TA_UPDATECP
    // With this flag the current position replaces the reference point that came with the run.
    if (updatePosition)
        item.reference = m_state.position;
    item.text = std::move(run.text);
    item.advances = std::move(run.advances);
    item.font = m_state.font;
    if (item.font.height == 0) {
        // The default height is in device pixels.
        const double pixel = std::hypot(t.m21(), t.m22());
        item.font.height = pixel > 0 ? DefaultFontPixels / pixel : 1;
    }
    item.color = m_state.textColor;
    item.background = m_state.bkColor;
    item.opaqueBackground = m_state.opaqueBackground;
    item.opaqueRect = run.opaqueRect;
    item.clipped = run.clipped;
    item.rect = run.rect.normalized();
    if (updatePosition) {
        // The position moves by the text's width where the record gives the
        // advances; without them the width needs the font, which reading
        // does not have, and the position stays. Centred text leaves it.
        double width = 0;
        for (double advance : item.advances)
            width += advance;
        // Advances of 5, 6 and 7 move the position 18 units right for left-aligned text and 18
        // units left for right-aligned text. The operation already holds its own copy of the
        // reference point, so it does not shift.
        if ((item.align & 6u) == 0)
            m_state.position.rx() += width;
        else if ((item.align & 6u) == 2)
            m_state.position.rx() -= width;
    }
    m_ops.push_back(DrawOp{t, std::move(item)});
}

void Player::image(QImage picture, QRectF target, QRectF source, std::uint32_t rop) {
    if (m_pathOpen || picture.isNull())
        return;
    // A negative width or height mirrors the image into its rectangle.
    const bool mirrorX = target.width() < 0;
    const bool mirrorY = target.height() < 0;
    if (mirrorX || mirrorY) {
        picture = picture.mirrored(mirrorX, mirrorY);
        const QRectF sourceNormal = source.normalized();
        // The source has to name the same pixels in the mirrored picture. In a picture 100 wide,
        // columns 10 to 30 are found at 100 - 30 = 70, still 20 wide.
        source = QRectF(mirrorX ? picture.width() - sourceNormal.right() : sourceNormal.left(),
                        mirrorY ? picture.height() - sourceNormal.bottom() : sourceNormal.top(),
                        sourceNormal.width(), sourceNormal.height());
    }
    // The source is cut to the picture so that no pixel outside it is asked for. If nothing is
    // left, no operation is listed.
    source = source.normalized().intersected(QRectF(picture.rect()));
    target = target.normalized();
    if (source.isEmpty() || target.isEmpty())
        return;
    ImageItem item;
    // Unlike in patBlt(), an unknown raster operation is still drawn, as a plain copy.
    switch (rop) {
    case 0x008800C6: item.mode = QPainter::RasterOp_SourceAndDestination; break;  // SRCAND
    case 0x00EE0086: item.mode = QPainter::RasterOp_SourceOrDestination; break;   // SRCPAINT
    case 0x00660046: item.mode = QPainter::RasterOp_SourceXorDestination; break;  // SRCINVERT
    default: item.mode = QPainter::CompositionMode_SourceOver; break;             // SRCCOPY and others
    }
    item.image = std::move(picture);
    item.target = target;
    item.source = source;
    m_ops.push_back(DrawOp{transform(), std::move(item)});
}

// --- Path bracket -------------------------------------------------------------

void Player::beginPath() {
    // A path left over from an earlier bracket is dropped. The current position is kept, and the
    // first line in the new bracket starts there.
    m_path = QPainterPath();
    m_pathOpen = true;
    m_figureOpen = false;
}

void Player::abortPath() {
    m_path = QPainterPath();
    m_pathOpen = false;
    m_figureOpen = false;
}

void Player::closeFigure() {
    if (m_pathOpen) {
        m_path.closeSubpath();
        // The next line opens a new subpath at the current position, which closing does not move
        // back to the start of the figure. Outside a bracket the call does nothing.
        m_figureOpen = false;
    }
}

void Player::finishPath(bool fill, bool stroke) {
    // The path was collected in picture coordinates; it goes back to the
    // logical coordinates of this moment so that the pen's width scales
    // with the mapping in force when the path is drawn.
    const QTransform t = transform();
    bool invertible = false;
    const QTransform back = t.inverted(&invertible);
    // Calls addPathItem() directly, because the bracket is still open and shape() would add the
    // path to itself. Without an open bracket m_path is empty, so nothing is listed.
    if (invertible && !m_path.isEmpty())
        addPathItem(back.map(m_path), t, fill, stroke);
    // The bracket ends even when nothing could be drawn; otherwise later figures would go on
    // collecting in it.
    abortPath();
}

// Without given bounds the picture takes the box around all paths and image targets in picture
// coordinates. Pen widths are not counted, and text adds nothing, since its size needs a font. A
// picture of text alone thus gets empty bounds, which MetafilePicture::draw() skips.
std::shared_ptr<MetafilePicture> Player::finish(std::optional<QRectF> bounds) {
    if (!bounds) {
        QRectF drawn;
        for (const DrawOp& op : m_ops) {
            QRectF box;
            if (const auto* path = std::get_if<PathItem>(&op.item))
                box = op.transform.map(path->path).boundingRect();
            else if (const auto* image = std::get_if<ImageItem>(&op.item))
                box = op.transform.mapRect(image->target);
            drawn = drawn.united(box);
        }
        bounds = drawn;
    }
    // The list is moved out, so the player has no operations left to finish a second time.
    return std::make_shared<MetafilePicture>(*bounds, std::move(m_ops));
}

} // namespace velkoran::metafile

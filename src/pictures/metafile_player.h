#pragma once

#include "pictures/metafile_picture.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace velkoran::metafile {

// Limits on what one metafile may ask for. A ship picture needs a small
// fraction of each; a file beyond them is refused rather than played, so no
// file costs unbounded time or memory to read or to draw. Drawing costs about
// ten microseconds per record, Qt's stroker needs about a kilobyte and up to
// twenty microseconds per point of a wide line that reaches far beyond the
// cell, and characters are drawn one by one; so the limits keep the slowest
// picture that is accepted at a few hundred milliseconds and some tens of
// megabytes per cell. Each played shape keeps its own path, pen, brush and
// mapping, about four kilobytes, so the record cap also keeps a picture of
// nothing but shapes well inside the 64 MB picture cap.
inline constexpr std::size_t MaxRecords = 8000;
inline constexpr std::uint64_t MaxPoints = 40000;
inline constexpr std::uint64_t MaxTextCharacters = 10000;
inline constexpr std::uint64_t MaxImageBytes = std::uint64_t{64} * 1024 * 1024;
inline constexpr std::size_t MaxSavedStates = 1024;

// Objects that the player keeps only so that their handle is taken (palettes,
// regions, colour spaces, brushes it cannot show).
struct OtherObject {};
using GdiObject = std::variant<QPen, QBrush, FontSpec, OtherObject>;

enum class ArcKind { Arc, Chord, Pie };

// A text output as a record gives it; the player adds the font, colours and
// alignment of the device context.
struct TextRun {
    QPointF reference;
    QString text;
    std::vector<double> advances;
    bool opaqueRect = false;
    bool clipped = false;
    QRectF rect;
};

// The device context of the metafile's playback, shared by the EMF and WMF
// readers: mapping, selected objects, colours and modes, the saved-state
// stack, the handle table, the current position and the path bracket. It
// turns drawing calls into the display list of a MetafilePicture. The
// readers check the records' structure; the player checks what depends on
// its state (handles, stack depth, the point and image budgets) and reports
// a breach by returning false.
class Player {
public:
    // Pixels per millimetre of the reference device, for the fixed mapping
    // modes such as MM_LOMETRIC.
    Player(double pixelsPerMmX, double pixelsPerMmY);

    bool spendPoints(std::uint64_t count);
    bool spendTextCharacters(std::uint64_t count);
    bool spendImageBytes(std::uint64_t bytes);

    // Handle table. EMF records name the slot; WMF records take the lowest
    // free one. Index 0 of an EMF table is the metafile itself.
    void setTableSize(std::size_t size) { m_objects.assign(size, std::nullopt); }
    bool createAt(std::uint32_t index, GdiObject object);
    bool createInFreeSlot(GdiObject object);
    bool select(std::uint32_t index);
    bool selectStock(std::uint32_t stockIndex);
    bool remove(std::uint32_t index);

    // Mapping.
    void setMapMode(std::uint32_t mode);
    void setWindowOrg(QPointF origin) { m_state.windowOrg = origin; }
    void setViewportOrg(QPointF origin) { m_state.viewportOrg = origin; }
    void offsetWindowOrg(QPointF offset) { m_state.windowOrg += offset; }
    void offsetViewportOrg(QPointF offset) { m_state.viewportOrg += offset; }
    void setWindowExt(double x, double y);
    void setViewportExt(double x, double y);
    void scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    void setWorldTransform(const QTransform& transform);
    void modifyWorldTransform(const QTransform& transform, std::uint32_t mode);
    // Starts the playback with a window mapped onto a viewport, as a program
    // playing a Windows metafile into a rectangle does.
    void startAnisotropic(QPointF origin, QSizeF extent);

    // Modes and colours.
    void setBkMode(std::uint32_t mode);
    void setBkColor(QColor color) { m_state.bkColor = color; }
    void setTextColor(QColor color) { m_state.textColor = color; }
    void setTextAlign(std::uint32_t align) { m_state.textAlign = align; }
    void setPolyFillMode(std::uint32_t mode);
    void setArcDirection(std::uint32_t direction);
    bool saveDc();
    void restoreDc(std::int32_t which);

    // Drawing, in logical coordinates.
    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void polyline(const std::vector<QPointF>& points);
    void polylineTo(const std::vector<QPointF>& points);
    void polygon(const std::vector<QPointF>& points);
    void polyPolygon(const std::vector<std::vector<QPointF>>& polygons);
    void polyPolyline(const std::vector<std::vector<QPointF>>& polylines);
    bool polyBezier(const std::vector<QPointF>& points);
    bool polyBezierTo(const std::vector<QPointF>& points);
    void rectangle(QRectF box);
    void roundRect(QRectF box, QSizeF corner);
    void ellipse(QRectF box);
    void arc(ArcKind kind, QRectF box, QPointF start, QPointF end);
    void arcTo(QRectF box, QPointF start, QPointF end);
    void angleArc(QPointF center, double radius, double startAngle, double sweepAngle);
    void patBlt(QRectF box, std::uint32_t rop);
    void text(TextRun run);
    void image(QImage image, QRectF target, QRectF source, std::uint32_t rop);

    // Path bracket.
    void beginPath();
    void endPath() { m_pathOpen = false; }
    void abortPath();
    void closeFigure();
    void fillPath() { finishPath(true, false); }
    void strokePath() { finishPath(false, true); }
    void strokeAndFillPath() { finishPath(true, true); }

    // The picture of everything played, stretched from `bounds` when drawn.
    // Without bounds, the picture's rectangle is that of its drawing.
    std::shared_ptr<MetafilePicture> finish(std::optional<QRectF> bounds);

private:
    struct State {
        std::uint32_t mapMode = 1;  // MM_TEXT
        QPointF windowOrg;
        QPointF viewportOrg;
        QSizeF windowExt{1, 1};
        QSizeF viewportExt{1, 1};
        QTransform world;
        QPen pen;
        QBrush brush;
        FontSpec font;
        QColor textColor;
        QColor bkColor;
        bool opaqueBackground = true;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        std::uint32_t textAlign = 0;
        bool clockwise = false;
        QPointF position;
    };

    QTransform transform() const;
    bool isotropicOrAnisotropic() const { return m_state.mapMode == 7 || m_state.mapMode == 8; }
    void applyObject(const GdiObject& object);
    // Adds a figure of its own: into the path bracket when one is open,
    // otherwise into the display list filled and/or outlined.
    void shape(QPainterPath path, bool fill, bool stroke);
    // Extends the figure that starts at the current position.
    void continueFigure(const QPainterPath& tail);
    void addPathItem(QPainterPath path, const QTransform& transform, bool fill, bool stroke);
    void finishPath(bool fill, bool stroke);
    std::optional<std::pair<double, double>> arcAngles(QRectF box, QPointF start, QPointF end) const;

    double m_pixelsPerMmX;
    double m_pixelsPerMmY;
    State m_state;
    std::vector<State> m_saved;
    std::vector<std::optional<GdiObject>> m_objects;
    std::uint64_t m_points = 0;
    std::uint64_t m_textCharacters = 0;
    std::uint64_t m_imageBytes = 0;

    QPainterPath m_path;  // in picture coordinates
    bool m_pathOpen = false;
    bool m_figureOpen = false;

    std::vector<DrawOp> m_ops;
};

} // namespace velkoran::metafile

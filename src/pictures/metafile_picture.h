#pragma once

#include "common/picture.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <variant>
#include <vector>

namespace velkoran::metafile {

// A font as the metafile describes it. It stays a plain description until
// drawing time, because building a QFont needs the font database, which only
// exists inside a GUI application; reading a catalogue must work without one.
struct FontSpec {
    double height = 0;      // logical units; negative: character height, positive: cell height
    int weight = 400;       // 1..1000, 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    double escapement = 0;  // degrees, counter-clockwise
    QString face;
};

// Filled and/or outlined geometry, in logical coordinates.
struct PathItem {
    QPainterPath path;
    QPen pen;
    QBrush brush;
    bool opaqueBackground = true;
    QColor background;
};

// One text output. Text keeps its own upright frame at the mapped reference
// point, as the metafile's device does, whatever the mapping's axes do.
struct TextItem {
    QPointF reference;              // logical
    QString text;
    std::vector<double> advances;   // logical, one per UTF-16 unit; empty: the font's own
    FontSpec font;
    QColor color;
    QColor background;
    bool opaqueBackground = true;
    std::uint32_t align = 0;        // the metafile's TA_ flags
    bool opaqueRect = false;
    bool clipped = false;
    QRectF rect;                    // logical, for the two flags above
};

// A device-independent bitmap stretched into a logical rectangle.
struct ImageItem {
    QImage image;
    QRectF target;
    QRectF source;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
};

// One entry of the display list: what to draw and the mapping from its
// logical coordinates to the picture's coordinates at the time it was played.
struct DrawOp {
    QTransform transform;
    std::variant<PathItem, TextItem, ImageItem> item;
};

// A metafile played once into a validated display list. Drawing replays the
// list with the picture's bounds stretched onto the cell and clipped to it;
// it allocates nothing large and cannot fail.
class MetafilePicture final : public Picture {
public:
    MetafilePicture(QRectF bounds, std::vector<DrawOp> ops);

    void draw(QPainter& painter, const QRect& cell) const override;

    // The picture's own rectangle, in the coordinates of its operations.
    QRectF bounds() const { return m_bounds; }

private:
    QRectF m_bounds;
    std::vector<DrawOp> m_ops;
};

} // namespace velkoran::metafile

/*
 * Reads a Windows enhanced metafile from memory and replays its records into a picture. readEmf
 * checks the header, works out the picture's rectangle and then hands the records one by one to
 * playRecord, which decodes their fields and calls the Player. The Player carries what lasts
 * between records, such as the object table, so records must be played in file order. Fields are
 * read through a RecordReader that notes reads beyond its bytes, and that note is checked before a
 * record counts as good. One bad record refuses the whole file: the result is a null pointer, not
 * a partial picture.
 */
#include "pictures/emf_reader.h"

#include "pictures/metafile_bytes.h"
#include "pictures/metafile_gdi.h"
#include "pictures/metafile_player.h"

#include <cmath>
#include <vector>

namespace velkoran::metafile {

namespace {

constexpr std::uint32_t EmfSignature = 0x464D4520;  // " EMF"
// Covers the header fields up to the device's size in millimetres, whose last one ends at byte 88.
// The pixel format fields come after it and are read only when the header is long enough.
constexpr std::uint32_t HeaderMinimum = 88;
// 96 pixels to an inch of 25.4 mm, about 3.78 pixels per millimetre; used when the header gives no
// usable device size.
constexpr double DefaultPixelsPerMm = 96 / 25.4;

// The values are the record types of the file format and must not be renumbered. The five poly
// records from EmrPolyBezier to EmrPolylineTo lie exactly 83 below their 16-bit forms, which
// playRecord uses to map one to the other.
enum : std::uint32_t {
    EmrHeader = 1, EmrPolyBezier = 2, EmrPolygon = 3, EmrPolyline = 4, EmrPolyBezierTo = 5,
    EmrPolylineTo = 6, EmrPolyPolyline = 7, EmrPolyPolygon = 8, EmrSetWindowExtEx = 9,
    EmrSetWindowOrgEx = 10, EmrSetViewportExtEx = 11, EmrSetViewportOrgEx = 12, EmrEof = 14,
    EmrSetMapMode = 17, EmrSetBkMode = 18, EmrSetPolyFillMode = 19, EmrSetTextAlign = 22,
    EmrSetTextColor = 24, EmrSetBkColor = 25, EmrMoveToEx = 27, EmrScaleViewportExtEx = 31,
    EmrScaleWindowExtEx = 32, EmrSaveDc = 33, EmrRestoreDc = 34, EmrSetWorldTransform = 35,
    EmrModifyWorldTransform = 36, EmrSelectObject = 37, EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39, EmrDeleteObject = 40, EmrAngleArc = 41, EmrEllipse = 42,
    EmrRectangle = 43, EmrRoundRect = 44, EmrArc = 45, EmrChord = 46, EmrPie = 47,
    EmrCreatePalette = 49, EmrLineTo = 54, EmrArcTo = 55, EmrSetArcDirection = 57,
    EmrBeginPath = 59, EmrEndPath = 60, EmrCloseFigure = 61, EmrFillPath = 62,
    EmrStrokeAndFillPath = 63, EmrStrokePath = 64, EmrAbortPath = 68, EmrBitBlt = 76, EmrStretchBlt = 77, EmrStretchDiBits = 81,
    EmrExtCreateFontIndirectW = 82, EmrExtTextOutA = 83, EmrExtTextOutW = 84,
    EmrPolyBezier16 = 85, EmrPolygon16 = 86, EmrPolyline16 = 87, EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89, EmrPolyPolyline16 = 90, EmrPolyPolygon16 = 91,
    EmrCreateMonoBrush = 93, EmrCreateDibPatternBrushPt = 94, EmrExtCreatePen = 95,
    EmrCreateColorSpace = 99, EmrCreateColorSpaceW = 122,
};

QPointF pointL(RecordReader& r, std::uint64_t offset) {
    return QPointF(r.i32(offset), r.i32(offset + 4));
}

// The file stores two corners, not a corner and a size. Corners in reverse order give a negative
// width or height.
QRectF rectL(RecordReader& r, std::uint64_t offset) {
    return QRectF(pointL(r, offset), pointL(r, offset + 8));
}

// The six floats are in the order QTransform takes them: the 2 by 2 matrix row by row, then the
// shift. They fill 24 bytes.
QTransform xform(RecordReader& r, std::uint64_t offset) {
    return QTransform(r.f32(offset), r.f32(offset + 4), r.f32(offset + 8), r.f32(offset + 12),
                      r.f32(offset + 16), r.f32(offset + 20));
}

// Reads `count` points of 8 (POINTL) or 4 (POINTS) bytes. The count is
// checked against the record's length and the point budget before anything
// is allocated.
bool readPoints(Player& player, RecordReader& r, std::uint64_t offset, std::uint64_t count,
                bool shortPoints, std::vector<QPointF>& points) {
    // Counts come from 32-bit fields, so count * size stays far below the 64-bit limit and cannot
    // wrap round to a small number that fits.
    const std::uint64_t size = shortPoints ? 4 : 8;
    if (!r.fits(offset, count * size) || !player.spendPoints(count))
        return false;
    points.clear();
    points.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = offset + i * size;
        if (shortPoints)
            points.emplace_back(r.i16(at), r.i16(at + 2));
        else
            points.emplace_back(r.i32(at), r.i32(at + 4));
    }
    return true;
}

// The count is at byte 24 and the points start at 28; the bounds stored before them are not used.
// Only the Bézier calls report failure, so their result is passed on, while the other shapes
// succeed once their points are read.
bool playPoly(Player& player, RecordReader& r, std::uint32_t type, bool shortPoints) {
    std::vector<QPointF> points;
    if (!readPoints(player, r, 28, r.u32(24), shortPoints, points))
        return false;
    switch (type) {
    case EmrPolyBezier:
    case EmrPolyBezier16: return player.polyBezier(points);
    case EmrPolyBezierTo:
    case EmrPolyBezierTo16: return player.polyBezierTo(points);
    case EmrPolygon:
    case EmrPolygon16: player.polygon(points); return true;
    case EmrPolyline:
    case EmrPolyline16: player.polyline(points); return true;
    default: player.polylineTo(points); return true;
    }
}

// The group count is at 24, the total of points at 28, the size of each group from 32, and the
// points follow the sizes. For two groups of 3 and 4 points the total is 7 and the points start at
// 32 + 2 * 4 = 40.
bool playPolyPoly(Player& player, RecordReader& r, bool polygons, bool shortPoints) {
    const std::uint64_t groups = r.u32(24);
    const std::uint64_t total = r.u32(28);
    // Groups are charged to the point budget as well, so a record full of empty groups is not
    // free.
    if (!r.fits(32, groups * 4) || !player.spendPoints(groups))
        return false;
    std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < groups; ++i)
        sum += r.u32(32 + i * 4);
    // The slices below rely on this: only when the sizes add up to the total do they stay within
    // the points that were read. The sum is kept in 64 bits so that it cannot wrap to a matching
    // value.
    if (sum != total)
        return false;
    std::vector<QPointF> points;
    if (!readPoints(player, r, 32 + groups * 4, total, shortPoints, points))
        return false;
    std::vector<std::vector<QPointF>> lists;
    lists.reserve(static_cast<std::size_t>(groups));
    std::size_t next = 0;
    for (std::uint64_t i = 0; i < groups; ++i) {
        const auto count = static_cast<std::size_t>(r.u32(32 + i * 4));
        // Each group copies its own stretch of the flat list, from `next` up to `next + count`; a
        // size of 0 gives an empty group.
        lists.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(next),
                           points.begin() + static_cast<std::ptrdiff_t>(next + count));
        next += count;
    }
    if (polygons)
        player.polyPolygon(lists);
    else
        player.polyPolyline(lists);
    return true;
}

bool playFont(Player& player, RecordReader& r) {
    // The face name starts at byte 40 and takes 32 units of 2 bytes, so the last field read ends
    // at 104.
    if (r.size() < 104)
        return false;
    FontSpec font;
    font.height = r.i32(12);
    const std::int32_t weight = r.i32(28);
    // A weight outside 1 to 1000 becomes 400: 700 is kept, while 0 and 2000 are replaced.
    font.weight = weight > 0 && weight <= 1000 ? weight : 400;
    // The angle is stored in tenths of a degree, so 900 is 90 degrees.
    font.escapement = r.i32(20) / 10.0;
    font.italic = r.u8(32) != 0;
    font.underline = r.u8(33) != 0;
    font.strikeOut = r.u8(34) != 0;
    for (std::uint64_t i = 0; i < 32; ++i) {
        const char16_t unit = r.u16(40 + i * 2);
        // A name that fills all 32 units has no closing zero, so the loop's limit ends it.
        if (unit == 0)
            break;
        font.face.append(QChar(unit));
    }
    return player.createAt(r.u32(8), font);
}

bool playText(Player& player, RecordReader& r, bool wide) {
    constexpr std::uint32_t EtoOpaque = 0x2, EtoClipped = 0x4, EtoGlyphIndex = 0x10,
                            EtoNoRect = 0x100, EtoPdy = 0x2000;
    // 60 bytes reach the end of the shortest form, whose last field is at 56. The form with a
    // rectangle reads on to byte 76, and a record too short for that shows up as an overrun.
    if (r.size() < 60)
        return false;
    TextRun run;
    run.reference = pointL(r, 36);
    const std::uint64_t count = r.u32(44);
    const std::uint64_t stringOffset = r.u32(48);
    const std::uint32_t options = r.u32(52);
    // The rectangle takes 16 bytes from 56, which moves the offset of the advances to 72. Without
    // a rectangle that offset stands at 56 itself.
    std::uint64_t dxOffsetField = 72;
    if ((options & EtoNoRect) == 0) {
        run.rect = rectL(r, 56);
        run.opaqueRect = (options & EtoOpaque) != 0;
        run.clipped = (options & EtoClipped) != 0;
    } else {
        dxOffsetField = 56;
    }
    const std::uint64_t dxOffset = r.u32(dxOffsetField);
    // The budget is charged before the characters are read, so a huge count is refused before any
    // text is built.
    if (!player.spendTextCharacters(count))
        return false;
    if (count > 0) {
        const auto bytes = r.slice(stringOffset, count * (wide ? 2 : 1));
        // The slice must be known to be complete before the loop indexes it.
        if (r.overrun())
            return false;
        // Wide text is stored low byte first: 0x41, 0x00 gives "A". Narrow text is taken as
        // Latin-1, one byte to a character.
        for (std::uint64_t i = 0; i < count; ++i) {
            if (wide)
                run.text.append(QChar(static_cast<char16_t>(bytes[i * 2] | (bytes[i * 2 + 1] << 8))));
            else
                run.text.append(QChar::fromLatin1(static_cast<char>(bytes[i])));
        }
        // An offset of 0 means that the record gives no advances, and the list stays empty.
        if (dxOffset != 0) {
            // With EtoPdy each character has two numbers, across and down. The step of 8 skips the
            // second one, so only the horizontal advance is kept.
            const std::uint64_t step = (options & EtoPdy) != 0 ? 8 : 4;
            if (!r.fits(dxOffset, count * step))
                return false;
            for (std::uint64_t i = 0; i < count; ++i)
                run.advances.push_back(r.i32(dxOffset + i * step));
        }
    }
    // Glyph indices name glyphs of one particular font file, which the
    // picture does not have; only the opaque rectangle is drawn for them.
    if ((options & EtoGlyphIndex) != 0) {
        run.text.clear();
        run.advances.clear();
    }
    // A run read from a record that is too short is not drawn. The return value is still true
    // because playRecord checks the overrun itself and refuses the record.
    if (!r.overrun())
        player.text(std::move(run));
    return true;
}

// Draws the DIB of a bitmap record into its destination. A record without
// a bitmap only applies its raster operation to the destination, which the
// player draws for the pattern, black and white fills. Colours given as
// palette indices need the palette of a device and are not drawn.
bool playBitmap(Player& player, QRectF target, QRectF source, std::span<const unsigned char> info,
                std::span<const unsigned char> bits, std::uint32_t usage, std::uint32_t rop) {
    if (info.empty() || bits.empty()) {
        player.patBlt(target, rop);
        return true;
    }
    if (usage != 0)
        return true;
    // A DIB that cannot be decoded, or an image beyond the byte budget, fails the record. The turn
    // of the source below needs the decoded height: in an image of 100 rows, a source at y 10 with
    // height 20 starts at row 100 - 10 - 20 = 70.
    std::optional<QImage> image = decodeDib(info, bits);
    if (!image || !player.spendImageBytes(static_cast<std::uint64_t>(image->sizeInBytes())))
        return false;
    // Source rows of a bottom-up DIB count from its bottom row.
    if (dibIsBottomUp(info))
        source.moveTop(image->height() - source.y() - source.height());
    player.image(std::move(*image), target, source, rop);
    return true;
}

bool playStretchDib(Player& player, RecordReader& r) {
    // The last field read, the target's height, is at 76 and ends at 80. The target's size stands
    // apart from its position, after the raster operation.
    if (r.size() < 80)
        return false;
    const QPointF dest = pointL(r, 24);
    const QRectF source(r.i32(32), r.i32(36), r.i32(40), r.i32(44));
    const auto info = r.slice(r.u32(48), r.u32(52));
    const auto bits = r.slice(r.u32(56), r.u32(60));
    const std::uint32_t usage = r.u32(64);
    const std::uint32_t rop = r.u32(68);
    const QRectF target(dest.x(), dest.y(), r.i32(72), r.i32(76));
    // Both slices take their offset and length from the file, so the overrun is checked before
    // their bytes reach the decoder.
    if (r.overrun())
        return false;
    return playBitmap(player, target, source, info, bits, usage, rop);
}

// EMR_BITBLT and EMR_STRETCHBLT; the blit copies a source of the
// destination's size.
bool playBlit(Player& player, RecordReader& r, bool stretch) {
    // The blit's last field ends at 100. The stretching form adds the source's width and height at
    // 100 and 104, which makes 108.
    if (r.size() < (stretch ? 108u : 100u))
        return false;
    const QRectF target(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
    const std::uint32_t rop = r.u32(40);
    const QPointF from = pointL(r, 44);
    const std::uint32_t usage = r.u32(80);
    const auto info = r.slice(r.u32(84), r.u32(88));
    const auto bits = r.slice(r.u32(92), r.u32(96));
    const QRectF source(from.x(), from.y(), stretch ? r.i32(100) : target.width(),
                        stretch ? r.i32(104) : target.height());
    if (r.overrun())
        return false;
    return playBitmap(player, target, source, info, bits, usage, rop);
}

bool playPatternBrush(Player& player, RecordReader& r) {
    const std::uint32_t usage = r.u32(12);
    const auto info = r.slice(r.u32(16), r.u32(20));
    const auto bits = r.slice(r.u32(24), r.u32(28));
    if (r.overrun())
        return false;
    GdiObject brush = OtherObject{};
    if (usage == 0) {
        std::optional<QImage> image = decodeDib(info, bits);
        if (!image || !player.spendImageBytes(static_cast<std::uint64_t>(image->sizeInBytes())))
            return false;
        brush = QBrush(*image);
    }
    return player.createAt(r.u32(8), std::move(brush));
}

// The fixed part ends at 52, after the number of dash entries at 48, and the entries follow it, 4
// bytes each.
bool playExtPen(Player& player, RecordReader& r) {
    if (r.size() < 52)
        return false;
    const std::uint32_t style = r.u32(28);
    const double width = r.u32(32);
    const std::uint32_t brushStyle = r.u32(36);
    const QColor color = colorRef(r.u32(40));
    const std::uint64_t entries = r.u32(48);
    if (!r.fits(52, entries * 4))
        return false;
    std::vector<double> dashes;
    // The entries must fit the record whatever their number, but more than 16 are not read. The
    // pen is then made with an empty dash list and the record does not fail.
    if (entries <= 16) {
        for (std::uint64_t i = 0; i < entries; ++i)
            dashes.push_back(r.u32(52 + i * 4));
    }
    // Brush style 1 makes a pen that draws nothing, whatever style, width and colour say.
    QPen pen = brushStyle == 1 ? QPen(Qt::NoPen) : gdiPen(style, width, color, PenKind::Extended, dashes);
    return player.createAt(r.u32(8), pen);
}

// Plays one record; false when the record breaks the format or a limit.
bool playRecord(Player& player, std::uint32_t type, RecordReader& r) {
    bool ok = true;
    // The first 8 bytes of a record are its type and size, so fields start at 8. Cases that cannot
    // fail leave `ok` true, and a record too short for them is caught by the overrun test at the
    // end.
    switch (type) {
    case EmrPolyBezier:
    case EmrPolygon:
    case EmrPolyline:
    case EmrPolyBezierTo:
    case EmrPolylineTo: ok = playPoly(player, r, type, false); break;
    case EmrPolyBezier16:
    case EmrPolygon16:
    case EmrPolyline16:
    case EmrPolyBezierTo16:
    // The subtraction turns a 16-bit type into its 32-bit twin, for example 87 - 83 = 4 for a
    // polyline, and the last argument tells the reader that the points are short.
    case EmrPolylineTo16: ok = playPoly(player, r, type - (EmrPolyBezier16 - EmrPolyBezier), true); break;
    case EmrPolyPolyline: ok = playPolyPoly(player, r, false, false); break;
    case EmrPolyPolygon: ok = playPolyPoly(player, r, true, false); break;
    case EmrPolyPolyline16: ok = playPolyPoly(player, r, false, true); break;
    case EmrPolyPolygon16: ok = playPolyPoly(player, r, true, true); break;
    case EmrSetWindowExtEx: player.setWindowExt(r.i32(8), r.i32(12)); break;
    case EmrSetWindowOrgEx: player.setWindowOrg(pointL(r, 8)); break;
    case EmrSetViewportExtEx: player.setViewportExt(r.i32(8), r.i32(12)); break;
    case EmrSetViewportOrgEx: player.setViewportOrg(pointL(r, 8)); break;
    case EmrSetMapMode: player.setMapMode(r.u32(8)); break;
    case EmrSetBkMode: player.setBkMode(r.u32(8)); break;
    case EmrSetPolyFillMode: player.setPolyFillMode(r.u32(8)); break;
    case EmrSetTextAlign: player.setTextAlign(r.u32(8)); break;
    case EmrSetTextColor: player.setTextColor(colorRef(r.u32(8))); break;
    case EmrSetBkColor: player.setBkColor(colorRef(r.u32(8))); break;
    case EmrMoveToEx: player.moveTo(pointL(r, 8)); break;
    case EmrScaleViewportExtEx: player.scaleViewportExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); break;
    case EmrScaleWindowExtEx: player.scaleWindowExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); break;
    case EmrSaveDc: ok = player.saveDc(); break;
    case EmrRestoreDc: player.restoreDc(r.i32(8)); break;
    case EmrSetWorldTransform: player.setWorldTransform(xform(r, 8)); break;
    case EmrModifyWorldTransform: {
        // The transform fills bytes 8 to 31, so the mode that says how to combine it follows at
        // 32.
        const QTransform transform = xform(r, 8);
        player.modifyWorldTransform(transform, r.u32(32));
        break;
    }
    case EmrSelectObject: {
        const std::uint32_t index = r.u32(8);
        // The top bit marks a stock object and the other 31 bits are its number: 0x80000005 is
        // stock object 5. Without that bit the index names an entry in the file's own table.
        ok = (index & 0x80000000u) != 0 ? player.selectStock(index & 0x7FFFFFFFu) : player.select(index);
        break;
    }
    case EmrDeleteObject: {
        const std::uint32_t index = r.u32(8);
        ok = (index & 0x80000000u) != 0 || player.remove(index);  // stock objects are never deleted
        break;
    }
    case EmrCreatePen: {
        // The width is stored as a point at 16 and only its x counts; the y at 20 is skipped and
        // the colour follows at 24.
        const QPen pen = gdiPen(r.u32(12), r.i32(16), colorRef(r.u32(24)), PenKind::Plain);
        ok = player.createAt(r.u32(8), pen);
        break;
    }
    case EmrCreateBrushIndirect: {
        const QBrush brush = gdiBrush(r.u32(12), colorRef(r.u32(16)), r.u32(20));
        ok = player.createAt(r.u32(8), brush);
        break;
    }
    case EmrExtCreatePen: ok = playExtPen(player, r); break;
    case EmrCreateMonoBrush:
    case EmrCreateDibPatternBrushPt: ok = playPatternBrush(player, r); break;
    case EmrExtCreateFontIndirectW: ok = playFont(player, r); break;
    // Palettes and colour spaces are not used for drawing, but they share the table with pens and
    // brushes. Each takes its index here so that a later select or delete of it finds an entry.
    case EmrCreatePalette:
    case EmrCreateColorSpace:
    case EmrCreateColorSpaceW: ok = player.createAt(r.u32(8), OtherObject{}); break;
    case EmrAngleArc: {
        const QPointF center = pointL(r, 8);
        const double radius = r.u32(16);
        const double start = r.f32(20), sweep = r.f32(24);
        // The angles are floats from the file and may be infinite or not a number. Such an arc is
        // left out without refusing the file.
        if (std::isfinite(start) && std::isfinite(sweep) && !r.overrun())
            player.angleArc(center, radius, start, sweep);
        break;
    }
    case EmrEllipse: player.ellipse(rectL(r, 8)); break;
    case EmrRectangle: player.rectangle(rectL(r, 8)); break;
    case EmrRoundRect: player.roundRect(rectL(r, 8), QSizeF(r.i32(24), r.i32(28))); break;
    // The box is at 8 and the two points that limit the arc are at 24 and 32. Arc, chord, pie and
    // arc-to records share this layout.
    case EmrArc: player.arc(ArcKind::Arc, rectL(r, 8), pointL(r, 24), pointL(r, 32)); break;
    case EmrChord: player.arc(ArcKind::Chord, rectL(r, 8), pointL(r, 24), pointL(r, 32)); break;
    case EmrPie: player.arc(ArcKind::Pie, rectL(r, 8), pointL(r, 24), pointL(r, 32)); break;
    case EmrArcTo: player.arcTo(rectL(r, 8), pointL(r, 24), pointL(r, 32)); break;
    case EmrLineTo: player.lineTo(pointL(r, 8)); break;
    case EmrSetArcDirection: player.setArcDirection(r.u32(8)); break;
    case EmrBeginPath: player.beginPath(); break;
    case EmrEndPath: player.endPath(); break;
    case EmrCloseFigure: player.closeFigure(); break;
    case EmrFillPath: player.fillPath(); break;
    case EmrStrokeAndFillPath: player.strokeAndFillPath(); break;
    case EmrStrokePath: player.strokePath(); break;
    case EmrAbortPath: player.abortPath(); break;
    case EmrStretchDiBits: ok = playStretchDib(player, r); break;
    case EmrBitBlt: ok = playBlit(player, r, false); break;
    case EmrStretchBlt: ok = playBlit(player, r, true); break;
    case EmrExtTextOutA: ok = playText(player, r, false); break;
    case EmrExtTextOutW: ok = playText(player, r, true); break;
    default: break;  // records without a picture of their own are skipped
    }
    // A record too short for its fields has been played with zeros; the
    // file is refused all the same.
    return ok && !r.overrun();
}

// 1920 pixels across 480 mm give 4. The test for 0 or less also keeps the division from having a
// zero below the line.
double pixelsPerMm(std::int32_t pixels, std::int32_t millimetres) {
    if (pixels <= 0 || millimetres <= 0)
        return DefaultPixelsPerMm;
    return static_cast<double>(pixels) / millimetres;
}

} // namespace

// A quick test of the first record's type and the signature, which ends at byte 44. It says
// nothing about the rest of the file, which readEmf checks.
bool looksLikeEmf(std::span<const unsigned char> bytes) {
    RecordReader r(bytes);
    return r.fits(0, 44) && r.u32(0) == EmrHeader && r.u32(40) == EmfSignature;
}

std::shared_ptr<MetafilePicture> readEmf(std::span<const unsigned char> bytes) {
    if (!looksLikeEmf(bytes))
        return nullptr;
    RecordReader file(bytes);
    const std::uint32_t headerSize = file.u32(4);
    const std::uint32_t totalBytes = file.u32(48);
    const std::uint32_t recordCount = file.u32(52);
    const std::uint32_t handles = file.u16(56);
    const std::uint32_t descriptionLength = file.u32(60);
    const std::uint32_t descriptionOffset = file.u32(64);
    // A record takes at least 8 bytes, so a file of 800 bytes cannot hold more than 100. The
    // stated length may be shorter than the data, and what lies beyond it is cut off below, but it
    // may not be longer.
    if (file.overrun() || headerSize < HeaderMinimum || headerSize % 4 != 0 || totalBytes < headerSize ||
        totalBytes > bytes.size() || recordCount == 0 || recordCount > totalBytes / 8 || handles == 0)
        return nullptr;
    // This reader ends with the header, so a description or pixel format whose offset points into
    // the records is refused. The description's length counts 16-bit units, hence the factor of 2
    // below.
    RecordReader header(bytes.first(headerSize));
    if (descriptionLength != 0 &&
        (descriptionOffset < HeaderMinimum || !header.fits(descriptionOffset, std::uint64_t{descriptionLength} * 2)))
        return nullptr;
    // Shorter headers have no pixel format fields, and the bytes at 88 would then belong to
    // something else.
    if (headerSize >= 100) {
        const std::uint32_t formatSize = header.u32(88);
        const std::uint32_t formatOffset = header.u32(92);
        if (formatSize != 0 && (formatOffset < HeaderMinimum || !header.fits(formatOffset, formatSize)))
            return nullptr;
    }
    const QRectF boundsDevice = rectL(header, 8);
    const QRectF frame = rectL(header, 24);
    // The device's size in pixels is at 72 and 76 and in millimetres at 80 and 84, so each axis
    // pairs fields 8 bytes apart.
    const double perMmX = pixelsPerMm(header.i32(72), header.i32(80));
    const double perMmY = pixelsPerMm(header.i32(76), header.i32(84));

    // The picture's rectangle is its frame (in hundredths of a millimetre)
    // on the reference device, as Windows stretches it; a file without a
    // frame falls back on the inclusive bounds of its drawing.
    QRectF picture(frame.left() * perMmX / 100, frame.top() * perMmY / 100, frame.width() * perMmX / 100,
                   frame.height() * perMmY / 100);
    // A frame of no or negative size counts as empty too. The bounds include their last pixel:
    // from 0 to 99 is 100 pixels wide, hence the 1 added to each side.
    if (picture.isEmpty())
        picture = QRectF(boundsDevice.left(), boundsDevice.top(), boundsDevice.width() + 1,
                         boundsDevice.height() + 1);

    Player player(perMmX, perMmY);
    // The table is sized before the first record is played, because create records name the index
    // they want to fill.
    player.setTableSize(handles);
    const auto data = bytes.first(totalBytes);
    std::size_t offset = headerSize;
    // The header was the first record, so the count starts at 1 and the limit includes it.
    std::size_t records = 1;
    while (offset < data.size()) {
        // Fewer than 8 bytes left cannot hold a type and a size, so the file is refused before
        // they are read.
        if (data.size() - offset < 8 || ++records > MaxRecords)
            return nullptr;
        RecordReader prefix(data.subspan(offset, 8));
        const std::uint32_t type = prefix.u32(0);
        const std::uint32_t size = prefix.u32(4);
        // The size is checked before the record is cut out. A size of 0 would leave the loop on
        // the same spot for ever, and one beyond the data would make subspan read outside it. A
        // second header is refused as well.
        if (size < 8 || size % 4 != 0 || size > data.size() - offset || type == EmrHeader)
            return nullptr;
        // Bytes after the end record are ignored. A file without one is accepted when its last
        // record ends exactly at the stated length.
        if (type == EmrEof)
            break;
        // The reader sees this record's bytes alone, so a field that reaches into the next record
        // counts as an overrun.
        RecordReader record(data.subspan(offset, size));
        if (!playRecord(player, type, record))
            return nullptr;
        offset += size;
    }
    return player.finish(picture);
}

} // namespace velkoran::metafile

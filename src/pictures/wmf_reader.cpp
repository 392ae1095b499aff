/*
 * Reads a Windows metafile in three steps: check the headers, cut the data into records, then
 * replay the records on a Player that builds the picture. The records are gone through once to
 * find the picture's rectangle, if the file has no placeable box, and once more to play them.
 * Handlers read fields at fixed byte offsets and return false when a record is too short or the
 * player refuses it. One such failure makes readWmf return nullptr, so a half-played picture is
 * never handed out. The record spans point into the caller's bytes, which must stay alive during
 * the call.
 */
#include "pictures/wmf_reader.h"

#include "pictures/metafile_bytes.h"
#include "pictures/metafile_gdi.h"
#include "pictures/metafile_player.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace velkoran::metafile {

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
// This and HeaderSize are in bytes, while the sizes stored in the file count 16-bit words; hence
// the factors of 2 further down.
constexpr std::size_t PlaceableSize = 22;
constexpr std::size_t HeaderSize = 18;
// About 3.78 pixels per millimetre, that is 96 dots per inch, given to the player for both axes.
constexpr double PixelsPerMm = 96 / 25.4;

// Function numbers as they stand in the file. For the two blits playDib also uses the high byte as
// a word count, so these values are more than labels.
enum : std::uint16_t {
    MetaEof = 0x0000, MetaSaveDc = 0x001E, MetaSetBkMode = 0x0102, MetaSetMapMode = 0x0103,
    MetaSetPolyFillMode = 0x0106, MetaRestoreDc = 0x0127, MetaSelectObject = 0x012D,
    MetaSetTextAlign = 0x012E, MetaDibCreatePatternBrush = 0x0142, MetaDeleteObject = 0x01F0,
    MetaCreatePalette = 0x00F7, MetaCreatePatternBrush = 0x01F9, MetaSetBkColor = 0x0201,
    MetaSetTextColor = 0x0209, MetaSetWindowOrg = 0x020B, MetaSetWindowExt = 0x020C,
    MetaSetViewportOrg = 0x020D, MetaSetViewportExt = 0x020E, MetaOffsetWindowOrg = 0x020F,
    MetaOffsetViewportOrg = 0x0211, MetaLineTo = 0x0213, MetaMoveTo = 0x0214,
    MetaCreatePenIndirect = 0x02FA, MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC, MetaPolygon = 0x0324, MetaPolyline = 0x0325,
    MetaScaleWindowExt = 0x0410, MetaScaleViewportExt = 0x0412, MetaEllipse = 0x0418,
    MetaRectangle = 0x041B, MetaTextOut = 0x0521, MetaPolyPolygon = 0x0538, MetaRoundRect = 0x061C,
    MetaPatBlt = 0x061D, MetaCreateRegion = 0x06FF, MetaArc = 0x0817, MetaPie = 0x081A,
    MetaChord = 0x0830, MetaDibBitBlt = 0x0940, MetaExtTextOut = 0x0A32, MetaDibStretchBlt = 0x0B41,
    MetaStretchDib = 0x0F43,
};

// Parameters follow the 6-byte record prefix; most records list them last
// to first, so (y, x) pairs and (bottom, right, top, left) boxes.
QPointF pointYX(RecordReader& r, std::uint64_t offset) {
    // The y value lies first in the record, so x is read two bytes further on.
    return QPointF(r.i16(offset + 2), r.i16(offset));
}

// Bottom is at the offset, then right, top and left. The corners are taken as they come, so a box
// whose sides are swapped in the file has a negative width or height here.
QRectF boxBRTL(RecordReader& r, std::uint64_t offset) {
    return QRectF(QPointF(r.i16(offset + 6), r.i16(offset + 4)), QPointF(r.i16(offset + 2), r.i16(offset)));
}

bool readPoints(Player& player, RecordReader& r, std::uint64_t offset, std::uint64_t count,
                std::vector<QPointF>& points) {
    // Size and budget are checked before the reserve, so a large count in a short record allocates
    // nothing. A count comes from a 16-bit field, so count * 4 cannot overflow.
    if (!r.fits(offset, count * 4) || !player.spendPoints(count))
        return false;
    points.clear();
    points.reserve(static_cast<std::size_t>(count));
    // Points in lists are stored x first, unlike the single points that pointYX reads.
    for (std::uint64_t i = 0; i < count; ++i)
        points.emplace_back(r.i16(offset + i * 4), r.i16(offset + i * 4 + 2));
    return true;
}

// The point counts of the polygons come first, then the points of them all in one run. With two
// polygons of 3 and 4 points, the counts are at 8 and 10, the first points at 12, the second at 12
// + 3 * 4 = 24, and the data ends at 40.
bool playPolyPolygon(Player& player, RecordReader& r) {
    const std::uint64_t groups = r.u16(6);
    // The groups are charged to the point budget as well as their points, so a record full of
    // empty polygons is not free.
    if (!r.fits(8, groups * 2) || !player.spendPoints(groups))
        return false;
    std::vector<std::vector<QPointF>> polygons;
    std::uint64_t offset = 8 + groups * 2;
    for (std::uint64_t i = 0; i < groups; ++i) {
        std::vector<QPointF> points;
        const std::uint64_t count = r.u16(8 + i * 2);
        if (!readPoints(player, r, offset, count, points))
            return false;
        offset += count * 4;
        polygons.push_back(std::move(points));
    }
    player.polyPolygon(polygons);
    return true;
}

bool playFont(Player& player, RecordReader& r) {
    // The fixed fields end at byte 24, where the face name starts. The name itself may be short or
    // absent.
    if (r.size() < 24)
        return false;
    FontSpec font;
    font.height = r.i16(6);
    const std::int16_t weight = r.i16(14);
    // A weight outside 1 to 1000, zero included, becomes 400, the normal weight.
    font.weight = weight > 0 && weight <= 1000 ? weight : 400;
    // The file counts in tenths of a degree: 900 becomes 90.0.
    font.escapement = r.i16(10) / 10.0;
    font.italic = r.u8(16) != 0;
    font.underline = r.u8(17) != 0;
    font.strikeOut = r.u8(18) != 0;
    // The name ends at a zero byte, after 32 bytes or at the end of the record, whichever comes
    // first. Asking fits() first keeps a name cut off by the record's end from counting as an
    // overrun.
    for (std::uint64_t i = 0; i < 32 && r.fits(24 + i, 1); ++i) {
        const std::uint8_t byte = r.u8(24 + i);
        if (byte == 0)
            break;
        font.face.append(QChar::fromLatin1(static_cast<char>(byte)));
    }
    return player.createInFreeSlot(font);
}

QString latin1(std::span<const unsigned char> bytes) {
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

bool playTextOut(Player& player, RecordReader& r) {
    const std::uint64_t length = r.u16(6);
    // The string is padded to a whole number of words, and the reference point follows the
    // padding. A length of 5 gives 6, so the point is read at byte 14.
    const std::uint64_t padded = (length + 1) / 2 * 2;
    TextRun run;
    const auto bytes = r.slice(8, length);
    run.reference = pointYX(r, 8 + padded);
    // The overrun test covers both the string and the point, and comes before the budget is
    // charged or the bytes are used.
    if (r.overrun() || !player.spendTextCharacters(length))
        return false;
    run.text = latin1(bytes);
    player.text(std::move(run));
    return true;
}

bool playExtTextOut(Player& player, RecordReader& r) {
    constexpr std::uint16_t EtoOpaque = 0x2, EtoClipped = 0x4, EtoGlyphIndex = 0x10;
    TextRun run;
    run.reference = pointYX(r, 6);
    const std::int16_t signedLength = r.i16(10);
    const std::uint16_t options = r.u16(12);
    // The length is signed in the file; a negative one must be refused before the cast, which
    // would turn it into a huge count.
    if (r.overrun() || signedLength < 0)
        return false;
    const auto length = static_cast<std::uint64_t>(signedLength);
    std::uint64_t offset = 14;
    // The rectangle is in the record only when one of these two options is set. It then moves the
    // string from byte 14 to byte 22. Its sides are stored left, top, right, bottom, the reverse
    // of boxBRTL.
    if ((options & (EtoOpaque | EtoClipped)) != 0) {
        run.rect = QRectF(QPointF(r.i16(14), r.i16(16)), QPointF(r.i16(18), r.i16(20)));
        run.opaqueRect = (options & EtoOpaque) != 0;
        run.clipped = (options & EtoClipped) != 0;
        offset = 22;
    }
    const auto bytes = r.slice(offset, length);
    if (r.overrun() || !player.spendTextCharacters(length))
        return false;
    run.text = latin1(bytes);
    offset += (length + 1) / 2 * 2;
    // The advances are there when the record has room for them.
    if (length > 0 && r.fits(offset, length * 2)) {
        for (std::uint64_t i = 0; i < length; ++i)
            run.advances.push_back(r.i16(offset + i * 2));
    }
    // Glyph indices are not character codes, so reading them as Latin-1 would show wrong letters.
    // The run still goes to the player with its rectangle and flags.
    if ((options & EtoGlyphIndex) != 0) {
        run.text.clear();
        run.advances.clear();
    }
    player.text(std::move(run));
    return true;
}

// The three records that carry a device-independent bitmap. The two blits
// may come without one, with a reserved word before the destination; they
// then only apply their raster operation, which the player draws for the
// pattern, black and white fills. Palette-index colours need a device's
// palette and are not drawn.
bool playDib(Player& player, RecordReader& r, std::uint16_t function) {
    // A blit without a bitmap has a fixed length in words: the function's high byte plus 3 for the
    // record prefix. That is 9 + 3 = 12 words for MetaDibBitBlt and 11 + 3 = 14 for
    // MetaDibStretchBlt; any other length means that a bitmap follows.
    const bool hasBitmap = function == MetaStretchDib || r.size() / 2 != std::size_t{(function >> 8u) + 3u};
    const std::uint32_t rop = r.u32(6);
    std::uint64_t at = 10;
    std::uint16_t usage = 0;
    if (function == MetaStretchDib) {
        usage = r.u16(at);
        at += 2;
    }
    double srcHeight = 0;
    double srcWidth = 0;
    // MetaDibBitBlt stores no source size because it does not scale; the destination size is
    // copied to the source further down.
    if (function != MetaDibBitBlt) {
        srcHeight = r.i16(at);
        srcWidth = r.i16(at + 2);
        at += 4;
    }
    const double ySrc = r.i16(at);
    const double xSrc = r.i16(at + 2);
    // Skips the source point, and without a bitmap the reserved word too. For MetaDibBitBlt this
    // puts the destination at byte 14 with a bitmap and at byte 16 without one.
    at += hasBitmap ? 4 : 6;
    const double destHeight = r.i16(at);
    const double destWidth = r.i16(at + 2);
    const QPointF dest = pointYX(r, at + 4);
    at += 8;
    if (function == MetaDibBitBlt) {
        srcHeight = destHeight;
        srcWidth = destWidth;
    }
    if (r.overrun())
        return false;
    const QRectF target(dest.x(), dest.y(), destWidth, destHeight);
    if (!hasBitmap) {
        player.patBlt(target, rop);
        return true;
    }
    // Returns true, since a bitmap that is not drawn is no reason to refuse the metafile.
    if (usage != 0)
        return true;
    const auto dib = r.slice(at, r.size() - std::min<std::uint64_t>(at, r.size()));
    std::optional<QImage> image = decodePackedDib(dib);
    // The budget is charged with the decoded size, which can be far larger than the bytes in the
    // record.
    if (r.overrun() || !image || !player.spendImageBytes(static_cast<std::uint64_t>(image->sizeInBytes())))
        return false;
    // In a bottom-up bitmap ySrc counts from the lowest row, while QImage counts from the top.
    // With a height of 100, ySrc 10 and srcHeight 30, the part starts at row 100 - 10 - 30 = 60.
    const double y = dibIsBottomUp(dib) ? image->height() - ySrc - srcHeight : ySrc;
    player.image(std::move(*image), target, QRectF(xSrc, y, srcWidth, srcHeight), rop);
    return true;
}

bool playPatternBrush(Player& player, RecordReader& r) {
    const std::uint16_t style = r.u16(6);
    const std::uint16_t usage = r.u16(8);
    const auto dib = r.slice(10, r.size() >= 10 ? r.size() - 10 : 0);
    if (r.overrun())
        return false;
    // Pattern brushes from device bitmaps (BS_PATTERN) and palette-index
    // colours are kept as objects without a pattern.
    if (style == 3 || usage != 0)
        return player.createInFreeSlot(OtherObject{});
    std::optional<QImage> image = decodePackedDib(dib);
    if (!image || !player.spendImageBytes(static_cast<std::uint64_t>(image->sizeInBytes())))
        return false;
    return player.createInFreeSlot(QBrush(*image));
}

// Many cases pass values to the player before it is known that the record was long enough. The
// overrun test at the end catches this, and the caller then drops the player with whatever it
// drew.
bool playRecord(Player& player, std::uint16_t function, RecordReader& r) {
    bool ok = true;
    std::vector<QPointF> points;
    switch (function) {
    case MetaSetBkColor: player.setBkColor(colorRef(r.u32(6))); break;
    case MetaSetBkMode: player.setBkMode(r.u16(6)); break;
    case MetaSetMapMode: player.setMapMode(r.u16(6)); break;
    case MetaSetPolyFillMode: player.setPolyFillMode(r.u16(6)); break;
    case MetaSetTextColor: player.setTextColor(colorRef(r.u32(6))); break;
    case MetaSetTextAlign: player.setTextAlign(r.u16(6)); break;
    case MetaSetWindowOrg: player.setWindowOrg(pointYX(r, 6)); break;
    case MetaSetWindowExt: player.setWindowExt(r.i16(8), r.i16(6)); break;
    case MetaSetViewportOrg: player.setViewportOrg(pointYX(r, 6)); break;
    case MetaSetViewportExt: player.setViewportExt(r.i16(8), r.i16(6)); break;
    case MetaOffsetWindowOrg: player.offsetWindowOrg(pointYX(r, 6)); break;
    case MetaOffsetViewportOrg: player.offsetViewportOrg(pointYX(r, 6)); break;
    // The fields run backwards from the player's parameters: the x numerator is at 12, its
    // denominator at 10, the y numerator at 8 and its denominator at 6.
    case MetaScaleWindowExt: player.scaleWindowExt(r.i16(12), r.i16(10), r.i16(8), r.i16(6)); break;
    case MetaScaleViewportExt: player.scaleViewportExt(r.i16(12), r.i16(10), r.i16(8), r.i16(6)); break;
    case MetaLineTo: player.lineTo(pointYX(r, 6)); break;
    case MetaMoveTo: player.moveTo(pointYX(r, 6)); break;
    // The end point comes first at byte 6, then the start point at 10 and the box at 14; the
    // player takes them in the opposite order.
    case MetaArc: player.arc(ArcKind::Arc, boxBRTL(r, 14), pointYX(r, 10), pointYX(r, 6)); break;
    case MetaPie: player.arc(ArcKind::Pie, boxBRTL(r, 14), pointYX(r, 10), pointYX(r, 6)); break;
    case MetaChord: player.arc(ArcKind::Chord, boxBRTL(r, 14), pointYX(r, 10), pointYX(r, 6)); break;
    case MetaEllipse: player.ellipse(boxBRTL(r, 6)); break;
    case MetaRectangle: player.rectangle(boxBRTL(r, 6)); break;
    case MetaRoundRect: player.roundRect(boxBRTL(r, 10), QSizeF(r.i16(8), r.i16(6))); break;
    // After the raster operation come height at 10, width at 12, then y and x from 14.
    case MetaPatBlt: {
        const std::uint32_t rop = r.u32(6);
        const QPointF origin = pointYX(r, 14);
        player.patBlt(QRectF(origin.x(), origin.y(), r.i16(12), r.i16(10)), rop);
        break;
    }
    case MetaSaveDc: ok = player.saveDc(); break;
    case MetaRestoreDc: player.restoreDc(r.i16(6)); break;
    case MetaPolygon:
    case MetaPolyline:
        ok = readPoints(player, r, 8, r.u16(6), points);
        if (ok && function == MetaPolygon)
            player.polygon(points);
        else if (ok)
            player.polyline(points);
        break;
    case MetaPolyPolygon: ok = playPolyPolygon(player, r); break;
    case MetaSelectObject: ok = player.select(r.u16(6)); break;
    case MetaDeleteObject: ok = player.remove(r.u16(6)); break;
    case MetaCreatePenIndirect: {
        // The width is a point in the file; only its x part at byte 8 is used, and the colour
        // follows at 12.
        const QPen pen = gdiPen(r.u16(6), r.i16(8), colorRef(r.u32(12)), PenKind::Plain);
        ok = !r.overrun() && player.createInFreeSlot(pen);
        break;
    }
    case MetaCreateBrushIndirect: {
        const QBrush brush = gdiBrush(r.u16(6), colorRef(r.u32(8)), r.u16(12));
        ok = !r.overrun() && player.createInFreeSlot(brush);
        break;
    }
    case MetaCreateFontIndirect: ok = playFont(player, r); break;
    case MetaDibCreatePatternBrush: ok = playPatternBrush(player, r); break;
    // These objects are not drawn, but they occupy a slot so that the numbers of later objects
    // stay right.
    case MetaCreatePalette:
    case MetaCreatePatternBrush:
    case MetaCreateRegion: ok = player.createInFreeSlot(OtherObject{}); break;
    case MetaTextOut: ok = playTextOut(player, r); break;
    case MetaExtTextOut: ok = playExtTextOut(player, r); break;
    case MetaStretchDib:
    case MetaDibStretchBlt:
    case MetaDibBitBlt: ok = playDib(player, r, function); break;
    default: break;  // records without a picture of their own are skipped
    }
    return ok && !r.overrun();
}

struct Header {
    // When set, normalised and not empty.
    std::optional<QRectF> placeableBounds;
    std::span<const unsigned char> records;  // the metafile from its standard header on
    // Number of slots for the player's handle table.
    std::uint16_t objects = 0;
};

// Checks both headers and cuts the metafile to the size its header gives.
std::optional<Header> readHeader(std::span<const unsigned char> bytes) {
    RecordReader file(bytes);
    Header header;
    std::size_t start = 0;
    if (file.u32(0) == PlaceableKey) {
        if (!file.fits(0, PlaceableSize))
            return std::nullopt;
        // The ten words before the checksum, XORed together, must give the word at byte 20. The
        // two words of the key alone give 0xCDD7 ^ 0x9AC6 = 0x5711, and the other eight are folded
        // into that.
        std::uint16_t checksum = 0;
        for (std::uint64_t i = 0; i < 10; ++i)
            checksum ^= file.u16(i * 2);
        if (checksum != file.u16(20) || file.u16(14) == 0)
            return std::nullopt;
        const QRectF box(QPointF(file.i16(6), file.i16(8)), QPointF(file.i16(10), file.i16(12)));
        // A placeable header without an area leaves the picture's rectangle
        // to the drawing.
        if (!box.normalized().isEmpty())
            header.placeableBounds = box.normalized();
        start = PlaceableSize;
    }
    if (!file.fits(start, HeaderSize))
        return std::nullopt;
    const std::uint16_t type = file.u16(start);
    const std::uint16_t headerWords = file.u16(start + 2);
    const std::uint16_t version = file.u16(start + 4);
    // The size is stored as two words, low half first: 0x0001 and 0x0002 make 0x20001 words, or
    // 262146 bytes. Holding it in 64 bits keeps the doubling from overflowing.
    const std::uint64_t sizeWords = file.u16(start + 6) | (std::uint64_t{file.u16(start + 8)} << 16);
    header.objects = file.u16(start + 10);
    const std::uint64_t maxRecord = file.u32(start + 12);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return std::nullopt;
    // At least nine words are required, so the header itself always lies inside the cut and walk
    // can start right behind it. The largest-record field is only compared with the total; walk
    // checks the real record sizes.
    if (sizeWords < HeaderSize / 2 || !file.fits(start, sizeWords * 2) || maxRecord > sizeWords)
        return std::nullopt;
    header.records = bytes.subspan(start, static_cast<std::size_t>(sizeWords * 2));
    return header;
}

// One record, with its 6-byte prefix left in the span, which is why the handlers' parameters start
// at offset 6.
struct Record {
    std::uint16_t function;
    std::span<const unsigned char> bytes;
};

// Walks the records after the header, checking each one's size, up to the
// end-of-file record or the end of the data.
std::optional<std::vector<Record>> walk(std::span<const unsigned char> data) {
    std::vector<Record> records;
    std::size_t offset = HeaderSize;
    while (offset < data.size()) {
        // The count is tested before the function is known, so the end-of-file record uses up a
        // place too: at most 7999 records pass, that one included.
        if (data.size() - offset < 6 || records.size() + 1 >= MaxRecords)
            return std::nullopt;
        RecordReader prefix(data.subspan(offset, 6));
        const std::uint64_t sizeWords = prefix.u32(0);
        const std::uint16_t function = prefix.u16(4);
        // The size includes the prefix, so 3 words is the smallest record. A size of 0 would leave
        // the offset where it is and read the same record again.
        if (sizeWords < 3 || sizeWords * 2 > data.size() - offset)
            return std::nullopt;
        if (function == MetaEof)
            break;
        const auto size = static_cast<std::size_t>(sizeWords * 2);
        records.push_back(Record{function, data.subspan(offset, size)});
        offset += size;
    }
    return records;
}

} // namespace

// A quick test on the first bytes only. The checksum, the sizes and the records are left to
// readWmf, which may still refuse a file that passes here.
bool looksLikeWmf(std::span<const unsigned char> bytes) {
    RecordReader file(bytes);
    if (file.u32(0) == PlaceableKey)
        return true;
    const std::uint16_t type = file.u16(0);
    const std::uint16_t version = file.u16(4);
    return !file.overrun() && (type == 1 || type == 2) && file.u16(2) == 9 &&
           (version == 0x0100 || version == 0x0300);
}

std::shared_ptr<MetafilePicture> readWmf(std::span<const unsigned char> bytes) {
    const std::optional<Header> header = readHeader(bytes);
    if (!header)
        return nullptr;
    const std::optional<std::vector<Record>> records = walk(header->records);
    if (!records)
        return nullptr;

    // The picture's rectangle: the placeable header's box, in the
    // metafile's logical units; without one, the window that the metafile
    // sets up for itself; without that, the extent of its drawing. The
    // playback maps the metafile's window onto that rectangle, as a program
    // playing it into a rectangle does.
    std::optional<QRectF> bounds = header->placeableBounds;
    if (!bounds) {
        std::optional<QPointF> origin;
        // The first extent with no zero side wins, together with the first origin set before it,
        // or (0, 0) if there is none. Origin (10, 20) and extent (300, 200) give a rectangle from
        // (10, 20) to (310, 220). Later window records do not change it.
        for (const Record& record : *records) {
            RecordReader r(record.bytes);
            if (record.function == MetaSetWindowOrg && !origin)
                origin = pointYX(r, 6);
            if (record.function == MetaSetWindowExt && !bounds) {
                const QPointF extent = pointYX(r, 6);
                const QPointF from = origin.value_or(QPointF());
                if (!r.overrun() && extent.x() != 0 && extent.y() != 0)
                    bounds = QRectF(from.x(), from.y(), extent.x(), extent.y());
            }
        }
    }

    Player player(PixelsPerMm, PixelsPerMm);
    // The table must have its size before the first record is played, since created objects go
    // into its slots.
    player.setTableSize(header->objects);
    if (bounds) {
        player.startAnisotropic(bounds->topLeft(), bounds->size());
        // The player starts with the signed extent, so a window that runs upwards keeps its
        // direction, while finish gets a rectangle with positive sides. Origin (0, 0) and extent
        // (300, -200) become a box at (0, -200) of 300 by 200.
        bounds = bounds->normalized();
    } else {
        // With no rectangle known yet, a unit window serves as the starting mapping, and finish
        // takes the rectangle from the drawing.
        player.startAnisotropic(QPointF(), QSizeF(1, 1));
    }
    for (const Record& record : *records) {
        RecordReader r(record.bytes);
        if (!playRecord(player, record.function, r))
            return nullptr;
    }
    return player.finish(bounds);
}

} // namespace velkoran::metafile

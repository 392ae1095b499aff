/*
 * Builds Qt colours, pens, brushes and images from raw GDI values. No function keeps state between
 * calls. Pens and brushes are picked apart by bit field or number, with a plain Qt object for
 * values that have no match. For a packed bitmap, decodePackedDib finds where the header and
 * colour table end and splits the block there; decodeDib then puts a BMP file header in front of
 * the two pieces and hands the result to decodeBmp.
 */
#include "pictures/metafile_gdi.h"

#include "pictures/imagedecoders.h"
#include "pictures/metafile_bytes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velkoran::metafile {

namespace {

constexpr double MaxPenWidth = 32767;

} // namespace

QColor colorRef(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

// The style packs four fields: bits 0-3 the dash, 8-11 the cap, 12-15 the join and 16-19 the pen
// type. Extended style 0x11201 is thus a geometric pen with a flat cap, a bevel join and dashes.
QPen gdiPen(std::uint32_t style, double width, const QColor& color, PenKind kind,
            const std::vector<double>& userDashes) {
    const std::uint32_t dash = style & 0xFu;
    if (dash == 5)  // PS_NULL
        return QPen(Qt::NoPen);
    if (kind == PenKind::Extended && (style & 0xF0000u) == 0)  // PS_COSMETIC
        width = 0;
    // Qt refuses pens of 32768 units and more; no picture needs one.
    width = std::min(std::abs(width), MaxPenWidth);

    QPen pen(color);
    pen.setWidthF(width);
    switch (style & 0xF00u) {
    case 0x100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (style & 0xF000u) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }

    // This tests the width as adjusted above: a plain dashed pen of width 3 comes out solid, one
    // of width 1 stays dashed.
    const bool styled = kind == PenKind::Extended || width <= 1;
    switch (styled ? dash : 0) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 8: pen.setStyle(Qt::DotLine); break;  // PS_ALTERNATE
    case 7: {                                   // PS_USERSTYLE
        // Qt measures a dash pattern in pen widths, Windows in logical units.
        const double unit = width > 0 ? width : 1;
        QList<qreal> pattern;
        for (double entry : userDashes)
            pattern.append(std::abs(entry) / unit);
        // A dash pattern needs pairs of dash and gap, so an odd list is repeated: 3, 1, 2 becomes
        // 3, 1, 2, 3, 1, 2.
        if (pattern.size() % 2 != 0)
            pattern.append(pattern);
        const double total = std::accumulate(pattern.begin(), pattern.end(), 0.0);
        // An empty or all-zero pattern is not handed over, and the pen stays solid as it was
        // built.
        if (!pattern.isEmpty() && total > 0)
            pen.setDashPattern(pattern);
        break;
    }
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

QBrush gdiBrush(std::uint32_t style, const QColor& color, std::uint32_t hatch) {
    switch (style) {
    case 0: return QBrush(color);  // BS_SOLID
    case 2: {                      // BS_HATCHED
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
        if (hatch < std::size(hatches))
            return QBrush(color, hatches[hatch]);
        return QBrush(color);
    }
    default: return QBrush(Qt::NoBrush);  // BS_NULL, and patterns the record cannot hold
    }
}

namespace {

// The BITMAPINFO's header and colour table size, from its header fields, or
// nullopt when the header is of no known kind.
std::optional<std::uint64_t> dibInfoSize(std::span<const unsigned char> dib) {
    RecordReader reader(dib);
    const std::uint32_t headerSize = reader.u32(0);
    std::uint64_t bitCount = 0;
    std::uint64_t colors = 0;
    std::uint64_t masks = 0;
    std::uint64_t entrySize = 4;
    // This header has 3-byte colours: at 8 bits per pixel the size is 12 + 256 * 3 = 780.
    if (headerSize == 12) {  // BITMAPCOREHEADER
        bitCount = reader.u16(10);
        entrySize = 3;
        colors = bitCount <= 8 ? (std::uint64_t{1} << bitCount) : 0;
    } else if (headerSize >= 40 && headerSize <= 124) {
        bitCount = reader.u16(14);
        const std::uint32_t compression = reader.u32(16);
        const std::uint32_t used = reader.u32(32);
        colors = used != 0 ? used : (bitCount <= 8 ? (std::uint64_t{1} << bitCount) : 0);
        // Only the 40-byte header is followed by its colour masks; the longer ones hold them
        // inside.
        if (headerSize == 40 && compression == 3)  // BI_BITFIELDS after a plain header
            masks = 12;
        else if (headerSize == 40 && compression == 6)  // BI_ALPHABITFIELDS
            masks = 16;
    } else {
        return std::nullopt;
    }
    if (reader.overrun() || bitCount > 32)
        return std::nullopt;
    // A 40-byte header with 8 bits per pixel and no colour count gives 40 + 0 + 256 * 4 = 1064.
    // The 64-bit sum cannot wrap, even for a colour count of 0xFFFFFFFF.
    return headerSize + masks + colors * entrySize;
}

void putU32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

} // namespace

std::optional<QImage> decodeDib(std::span<const unsigned char> info, std::span<const unsigned char> bits) {
    const std::uint64_t total = 14 + std::uint64_t{info.size()} + bits.size();
    if (info.empty() || bits.empty() || total > MaxDecodedPictureBytes)
        return std::nullopt;
    // A BMP file is the DIB behind a 14-byte file header that says where the
    // pixel bits start.
    std::vector<unsigned char> file;
    file.reserve(static_cast<std::size_t>(total));
    file.push_back('B');
    file.push_back('M');
    putU32(file, static_cast<std::uint32_t>(total));
    putU32(file, 0);
    // The info must hold everything ahead of the pixels, since this offset is taken from its size:
    // 1064 bytes put the pixels at 1078.
    putU32(file, static_cast<std::uint32_t>(14 + info.size()));
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), bits.begin(), bits.end());
    Result<QImage> image = decodeBmp(file);
    if (!image.ok() || image.value().isNull())
        return std::nullopt;
    return std::move(image).value();
}

std::optional<QImage> decodePackedDib(std::span<const unsigned char> dib) {
    const std::optional<std::uint64_t> infoSize = dibInfoSize(dib);
    // Equality is refused too, as it would leave no pixel bytes; a larger size would split past
    // the end.
    if (!infoSize || *infoSize >= dib.size())
        return std::nullopt;
    const auto split = static_cast<std::size_t>(*infoSize);
    return decodeDib(dib.first(split), dib.subspan(split));
}

bool dibIsBottomUp(std::span<const unsigned char> info) {
    RecordReader reader(info);
    if (reader.u32(0) == 12)
        return true;  // core headers have an unsigned height and run bottom-up
    // A negative height marks top-down rows. A header too short for the field reads as 0 and gives
    // false.
    return reader.i32(8) > 0;
}

} // namespace velkoran::metafile

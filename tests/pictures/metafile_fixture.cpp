/*
 * Assembles EMF and WMF files in memory and paints parsed pictures for pixel checks. The field
 * writer appends little-endian values to a byte buffer; the two metafile builders wrap such
 * buffers into records and queue them in call order, returning themselves so that calls chain.
 * Sizes, counts and the checksum that depend on the whole file are worked out in bytes(), which
 * copies the queue, so a builder can be extended and read again afterwards. Record types and
 * fields are written as given, without validation.
 */
#include "metafile_fixture.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace velkoran::testing::metafile {

// Keeps the low eight bits and drops the rest, so 0x1FF is stored as 0xFF.
Fields& Fields::u8(std::uint32_t value) {
    m_data.push_back(static_cast<unsigned char>(value));
    return *this;
}

// Low byte first: 0x0300 becomes the bytes 00 03. Bits above the sixteenth are masked away.
Fields& Fields::u16(std::uint32_t value) {
    u8(value & 0xFF);
    return u8((value >> 8) & 0xFF);
}

Fields& Fields::u32(std::uint32_t value) {
    u16(value & 0xFFFF);
    return u16(value >> 16);
}

Fields& Fields::f32(float value) { return u32(std::bit_cast<std::uint32_t>(value)); }

Fields& Fields::bytes(const Bytes& more) {
    m_data.insert(m_data.end(), more.begin(), more.end());
    return *this;
}

// Writes UTF-16 code units without a terminator, so a caller that needs a closing zero adds it.
Fields& Fields::utf16(const QString& text) {
    for (QChar c : text)
        u16(c.unicode());
    return *this;
}

Fields& Fields::latin1(const char* text) {
    for (; *text; ++text)
        u8(static_cast<unsigned char>(*text));
    return *this;
}

// Counts from the start of this buffer, not of the file, and adds nothing when the size already
// fits. A multiple of zero would divide by zero.
Fields& Fields::pad(std::size_t multiple) {
    while (m_data.size() % multiple != 0)
        u8(0);
    return *this;
}

// --- EMF -------------------------------------------------------------------

Emf::Emf(int width, int height, std::uint16_t handles) {
    // These fields take 80 bytes, which the 8-byte prefix turns into an 88-byte header. Bounds are
    // inclusive, hence the minus one; the frame is not, so a width of 100 gives 10000 hundredths
    // of a millimetre, or 100 pixels.
    header.i32(0).i32(0).i32(width - 1).i32(height - 1)         // bounds, device pixels
        .i32(0).i32(0).i32(width * 100).i32(height * 100)      // frame, 0.01 mm
        .u32(0x464D4520).u32(0x10000)                           // " EMF", version
        .u32(0).u32(0)                                          // bytes, records: filled in
        .u16(handles).u16(0)
        .u32(0).u32(0).u32(0)                                   // description, palette
        .i32(1000).i32(1000).i32(1000).i32(1000);               // device pixels, millimetres
}

Emf& Emf::record(std::uint32_t type, const Fields& fields) {
    Fields record;
    // Padding a copy leaves the caller's fields as they were. The stored size includes the padding
    // and the prefix: 74 bytes of fields become 76 and the record says 84.
    Fields padded = fields;
    padded.pad(4);
    record.u32(type).u32(static_cast<std::uint32_t>(8 + padded.size())).bytes(padded.data());
    m_records.push_back(record.data());
    return *this;
}

Emf& Emf::rawRecord(const Bytes& bytes) {
    m_records.push_back(bytes);
    return *this;
}

Emf& Emf::createPen(std::uint32_t index, std::uint32_t style, std::int32_t width, std::uint32_t color) {
    // The pen width is the x of a point whose y goes unused, which is why a zero follows it.
    return record(38, Fields().u32(index).u32(style).i32(width).i32(0).u32(color));
}

Emf& Emf::createBrush(std::uint32_t index, std::uint32_t style, std::uint32_t color, std::uint32_t hatch) {
    return record(39, Fields().u32(index).u32(style).u32(color).u32(hatch));
}

Emf& Emf::select(std::uint32_t index) { return record(37, Fields().u32(index)); }

Emf& Emf::deleteObject(std::uint32_t index) { return record(40, Fields().u32(index)); }

Emf& Emf::penAndBrush(std::uint32_t pen, std::int32_t penWidth, std::uint32_t brush) {
    // Handles 1 and 2 are fixed, so the table needs at least three entries, and a second call
    // writes to the same two handles.
    return createPen(1, 0, penWidth, pen).select(1).createBrush(2, 0, brush).select(2);
}

Emf& Emf::box(std::uint32_t type, int left, int top, int right, int bottom) {
    return record(type, Fields().i32(left).i32(top).i32(right).i32(bottom));
}

Emf& Emf::points(std::uint32_t type, std::initializer_list<int> xy, bool shortPoints) {
    Fields fields;
    // Four zeros stand for the bounds. The count is in pairs, so an odd number of coordinates
    // would leave the last one written but uncounted. The shortPoints flag has to match the record
    // type, since nothing here checks it.
    fields.i32(0).i32(0).i32(0).i32(0).u32(static_cast<std::uint32_t>(xy.size() / 2));
    for (int v : xy) {
        if (shortPoints)
            fields.i16(v);
        else
            fields.i32(v);
    }
    return record(type, fields);
}

Emf& Emf::point(std::uint32_t type, int x, int y) { return record(type, Fields().i32(x).i32(y)); }

Emf& Emf::value(std::uint32_t type, std::uint32_t v) { return record(type, Fields().u32(v)); }

Emf& Emf::arc(std::uint32_t type, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    return record(type, Fields().i32(left).i32(top).i32(right).i32(bottom).i32(xs).i32(ys).i32(xe).i32(ye));
}

Emf& Emf::font(std::uint32_t index, std::int32_t height, std::int32_t weight, const QString& face) {
    Fields fields;
    fields.u32(index).i32(height).i32(0).i32(0).i32(0).i32(weight);
    fields.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
    Fields name;
    // The face name has 32 UTF-16 units; cutting it at 31 leaves at least one zero unit from the
    // loop below as terminator.
    name.utf16(face.left(31));
    while (name.size() < 64)
        name.u8(0);
    return record(82, fields.bytes(name.data()));
}

Emf& Emf::textOut(int x, int y, const QString& text, std::uint32_t options) {
    const auto count = static_cast<std::uint32_t>(text.size());
    // Prefix 8, bounds 16, mode and scales 12, then the EMRTEXT of 40 bytes:
    // the string starts at offset 76.
    Fields fields;
    // Bounds of (0, 0)-(-1, -1) are an empty inclusive rectangle. The last field of the next line
    // is the offset of the advances, zero here because none are written.
    fields.i32(0).i32(0).i32(-1).i32(-1).u32(1).f32(0).f32(0);
    fields.i32(x).i32(y).u32(count).u32(76).u32(options).i32(0).i32(0).i32(100).i32(100).u32(0);
    fields.utf16(text);
    return record(84, fields);
}

Emf& Emf::stretchDib(int x, int y, int cx, int cy, const Bytes& info, const Bytes& bits, std::uint32_t rop) {
    // Reads the source size back from the bitmap header, so info must hold at least 12 bytes. A
    // negative height marks top-down rows, and the source rectangle needs its absolute value.
    const std::int32_t width = static_cast<std::int32_t>(info[4] | (info[5] << 8) | (info[6] << 16) | (info[7] << 24));
    const std::int32_t height = static_cast<std::int32_t>(info[8] | (info[9] << 8) | (info[10] << 16) | (info[11] << 24));
    Fields fields;
    fields.i32(0).i32(0).i32(-1).i32(-1);
    fields.i32(x).i32(y).i32(0).i32(0).i32(width).i32(std::abs(height));
    // The bitmap header follows 80 bytes of prefix and fields, and the pixels follow the header:
    // with 40 bytes of info they start at offset 120.
    fields.u32(80).u32(static_cast<std::uint32_t>(info.size()));
    fields.u32(static_cast<std::uint32_t>(80 + info.size())).u32(static_cast<std::uint32_t>(bits.size()));
    fields.u32(0).u32(rop).i32(cx).i32(cy);
    fields.bytes(info).bytes(bits);
    return record(81, fields);
}

Bytes Emf::bytes(bool withEof) const {
    std::vector<Bytes> records = m_records;
    if (withEof)
        records.push_back(Fields().u32(14).u32(20).u32(0).u32(16).u32(20).data());
    Fields out;
    out.u32(1).u32(static_cast<std::uint32_t>(8 + header.size())).bytes(header.data());
    for (const Bytes& record : records)
        out.bytes(record);
    Bytes file = out.data();
    const auto put = [&file](std::size_t offset, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[offset + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    // Offsets 48 and 52 are file positions of the length and record count, so a replaced header
    // must still reach that far; whatever it holds there is overwritten. The count includes the
    // header: an Emf without drawing is 108 bytes and 2 records.
    put(48, static_cast<std::uint32_t>(file.size()));
    put(52, static_cast<std::uint32_t>(records.size() + 1));
    return file;
}

// --- WMF -------------------------------------------------------------------

Wmf::Wmf(bool isPlaceable, int boxWidth, int boxHeight, std::uint16_t objectCount)
    : placeable(isPlaceable), width(boxWidth), height(boxHeight), objects(objectCount) {}

Wmf& Wmf::record(std::uint16_t function, const Fields& parameters) {
    Fields padded = parameters;
    padded.pad(2);
    Fields record;
    // WMF sizes are in 16-bit words: two for the size, one for the function, then the parameters.
    // Padding to an even byte count comes first so that the division is exact.
    record.u32(static_cast<std::uint32_t>(3 + padded.size() / 2)).u16(function).bytes(padded.data());
    m_records.push_back(record.data());
    return *this;
}

Wmf& Wmf::rawRecord(const Bytes& bytes) {
    m_records.push_back(bytes);
    return *this;
}

Wmf& Wmf::createPen(std::uint16_t style, std::int16_t penWidth, std::uint32_t color) {
    return record(0x02FA, Fields().u16(style).i16(penWidth).i16(0).u32(color));
}

Wmf& Wmf::createBrush(std::uint16_t style, std::uint32_t color, std::uint16_t hatch) {
    return record(0x02FC, Fields().u16(style).u32(color).u16(hatch));
}

Wmf& Wmf::select(std::uint16_t index) { return record(0x012D, Fields().u16(index)); }

Wmf& Wmf::penAndBrush(std::uint32_t pen, std::int16_t penWidth, std::uint32_t brush) {
    // Creation records carry no index; the reader hands out the lowest free slot. The pen gets 0
    // and the brush 1 only when this runs on an empty table and in this order.
    return createPen(0, penWidth, pen).createBrush(0, brush).select(0).select(1);
}

Wmf& Wmf::box(std::uint16_t function, int left, int top, int right, int bottom) {
    // WMF lists these parameters last to first, so the box goes out bottom, right, top, left.
    return record(function, Fields().i16(bottom).i16(right).i16(top).i16(left));
}

Wmf& Wmf::yx(std::uint16_t function, int x, int y) { return record(function, Fields().i16(y).i16(x)); }

Wmf& Wmf::points(std::uint16_t function, std::initializer_list<int> xy) {
    Fields fields;
    fields.u16(static_cast<std::uint16_t>(xy.size() / 2));
    for (int v : xy)
        fields.i16(v);
    return record(function, fields);
}

Bytes Wmf::bytes(bool withEof) const {
    std::vector<Bytes> records = m_records;
    if (withEof)
        records.push_back(Fields().u32(3).u16(0).data());
    // Starts from the 18-byte standard header; the largest record starts at 3 words, the size of
    // the end record. The placeable header is left out of the total.
    std::size_t total = 18;
    std::size_t largest = 3;
    for (const Bytes& record : records) {
        total += record.size();
        largest = std::max(largest, record.size() / 2);
    }
    Fields out;
    if (placeable) {
        Fields words;
        words.u32(0x9AC6CDD7).u16(0).i16(0).i16(0).i16(width).i16(height).u16(inch).u32(0);
        // XOR of the ten words before the checksum field. It is taken after the fields are set, so
        // an unusual inch value still gets a matching checksum unless checksumFlip changes it.
        std::uint16_t checksum = 0;
        for (std::size_t i = 0; i < words.size(); i += 2)
            checksum ^= static_cast<std::uint16_t>(words.data()[i] | (words.data()[i + 1] << 8));
        out.bytes(words.data()).u16(static_cast<std::uint16_t>(checksum ^ checksumFlip));
    }
    const auto sizeWords = static_cast<std::uint32_t>(static_cast<std::int64_t>(total / 2) + sizeAdjust);
    out.u16(headerType).u16(headerWords).u16(version).u32(sizeWords).u16(objects)
        .u32(static_cast<std::uint32_t>(largest)).u16(0);
    for (const Bytes& record : records)
        out.bytes(record);
    return out.data();
}

// --- Bitmaps and drawing ------------------------------------------------------

Dib dib24(const std::vector<std::vector<std::uint32_t>>& rows) {
    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = static_cast<std::int32_t>(rows.empty() ? 0 : rows.front().size());
    // Rows are rounded up to 4 bytes: two pixels take 6 bytes and occupy 8. The width comes from
    // the first row, so the rows must be equally long.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    Fields info;
    info.u32(40).i32(width).i32(height).u16(1).u16(24).u32(0).u32(stride * static_cast<std::uint32_t>(height))
        .i32(2835).i32(2835).u32(0).u32(0);
    Fields bits;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {  // bottom-up
        // A COLORREF holds red in its low byte while DIB pixels are stored blue first, hence the
        // shifts from high to low.
        for (std::uint32_t color : *row)
            bits.u8((color >> 16) & 0xFF).u8((color >> 8) & 0xFF).u8(color & 0xFF);
        bits.pad(4);
    }
    return Dib{info.data(), bits.data()};
}

Bytes packed(const Dib& dib) {
    Bytes out = dib.info;
    out.insert(out.end(), dib.bits.begin(), dib.bits.end());
    return out;
}

QImage render(const Picture& picture, QSize size, QRect cell) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Canvas);
    QPainter painter(&image);
    // A null rectangle means the whole image. One that is only empty, such as 0 by 10, is not null
    // and reaches draw() unchanged.
    picture.draw(painter, cell.isNull() ? image.rect() : cell);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace velkoran::testing::metafile

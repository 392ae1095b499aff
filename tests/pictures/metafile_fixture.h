#pragma once

// Builders for small metafiles written byte by byte, so that each test says
// exactly which records its picture holds, and broken files can be made that
// no metafile writer would produce. Also a renderer that draws a picture into
// an image for pixel checks. The metafile tests and the metafile benchmark
// both build their pictures with these.

#include "common/picture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace velkoran::testing::metafile {

using Bytes = std::vector<unsigned char>;

// Little-endian field writer.
class Fields {
public:
    Fields& u8(std::uint32_t value);
    Fields& u16(std::uint32_t value);
    Fields& i16(std::int32_t value) { return u16(static_cast<std::uint16_t>(value)); }
    Fields& u32(std::uint32_t value);
    Fields& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    Fields& f32(float value);
    Fields& bytes(const Bytes& more);
    Fields& utf16(const QString& text);
    Fields& latin1(const char* text);
    Fields& pad(std::size_t multiple);
    const Bytes& data() const { return m_data; }
    std::size_t size() const { return m_data.size(); }

private:
    Bytes m_data;
};

// COLORREF values used throughout the tests.
inline constexpr std::uint32_t Red = 0x000000FF;
inline constexpr std::uint32_t Green = 0x0000FF00;
inline constexpr std::uint32_t Blue = 0x00FF0000;
inline constexpr std::uint32_t Black = 0;
inline constexpr std::uint32_t White = 0x00FFFFFF;

// An enhanced metafile whose frame is (0, 0)-(width, height) pixels on a
// reference device of one pixel per millimetre, with a handle table of
// `handles` entries (index 0 being the metafile itself).
class Emf {
public:
    explicit Emf(int width = 100, int height = 100, std::uint16_t handles = 16);

    // A record of the given type with the given fields after its 8-byte
    // prefix; the size is filled in and the fields padded to 4 bytes.
    Emf& record(std::uint32_t type, const Fields& fields = {});
    // A record exactly as given, size field included, unpadded.
    Emf& rawRecord(const Bytes& bytes);

    Emf& createPen(std::uint32_t index, std::uint32_t style, std::int32_t width, std::uint32_t color);
    Emf& createBrush(std::uint32_t index, std::uint32_t style, std::uint32_t color, std::uint32_t hatch = 0);
    Emf& select(std::uint32_t index);
    Emf& selectStock(std::uint32_t stock) { return select(0x80000000u | stock); }
    Emf& deleteObject(std::uint32_t index);
    // Selects a solid brush and a solid pen of the given colours and pen
    // width, in handles 1 and 2.
    Emf& penAndBrush(std::uint32_t pen, std::int32_t penWidth, std::uint32_t brush);
    Emf& box(std::uint32_t type, int left, int top, int right, int bottom);
    Emf& points(std::uint32_t type, std::initializer_list<int> xy, bool shortPoints = false);
    Emf& point(std::uint32_t type, int x, int y);
    Emf& value(std::uint32_t type, std::uint32_t value);
    Emf& arc(std::uint32_t type, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
    Emf& font(std::uint32_t index, std::int32_t height, std::int32_t weight = 400, const QString& face = {});
    Emf& textOut(int x, int y, const QString& text, std::uint32_t options = 0);
    Emf& stretchDib(int x, int y, int cx, int cy, const Bytes& info, const Bytes& bits,
                    std::uint32_t rop = 0x00CC0020);

    // The file: header with its byte and record counts, the records and an
    // end-of-file record unless told otherwise.
    Bytes bytes(bool withEof = true) const;

    Fields header;  // the header record's fields after the prefix, to edit for broken files

private:
    std::vector<Bytes> m_records;
};

// A Windows metafile, with the placeable header for the box (0, 0)-(width,
// height) unless `placeable` is false, and an object table of `objects`.
class Wmf {
public:
    explicit Wmf(bool placeable = true, int width = 100, int height = 100, std::uint16_t objects = 16);

    // A record with the given parameter words; the size is filled in.
    Wmf& record(std::uint16_t function, const Fields& parameters = {});
    Wmf& rawRecord(const Bytes& bytes);

    Wmf& createPen(std::uint16_t style, std::int16_t width, std::uint32_t color);
    Wmf& createBrush(std::uint16_t style, std::uint32_t color, std::uint16_t hatch = 0);
    Wmf& select(std::uint16_t index);
    // Creates a solid pen (object 0) and a solid brush (object 1) and
    // selects them.
    Wmf& penAndBrush(std::uint32_t pen, std::int16_t penWidth, std::uint32_t brush);
    Wmf& box(std::uint16_t function, int left, int top, int right, int bottom);
    Wmf& yx(std::uint16_t function, int x, int y);
    Wmf& points(std::uint16_t function, std::initializer_list<int> xy);

    Bytes bytes(bool withEof = true) const;

    std::uint16_t headerType = 1;
    std::uint16_t headerWords = 9;
    std::uint16_t version = 0x0300;
    bool placeable;
    int width;
    int height;
    std::uint16_t objects;
    std::uint16_t inch = 96;
    int checksumFlip = 0;       // XORed into the placeable checksum
    std::int64_t sizeAdjust = 0;  // added to the header's size in words

private:
    std::vector<Bytes> m_records;
};

// A bottom-up 24-bit DIB: the BITMAPINFOHEADER and the pixel rows, with
// `rows` listed top row first as COLORREFs.
struct Dib {
    Bytes info;
    Bytes bits;
};
Dib dib24(const std::vector<std::vector<std::uint32_t>>& rows);
Bytes packed(const Dib& dib);

// The colour the tests paint the image with before drawing a picture.
inline const QColor Canvas(10, 20, 30);

// Draws the picture into `cell` of an image of `size` filled with Canvas.
// Text needs the GUI application of support/testsupport.h and, to draw
// alike on every machine, the tests' own font (support/testfont.h).
QImage render(const Picture& picture, QSize size = QSize(100, 100), QRect cell = QRect());

} // namespace velkoran::testing::metafile

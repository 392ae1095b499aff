#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPen>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Conversions from the graphics objects that both metafile formats share
// (COLORREF, LOGPEN, LOGBRUSH, DIBs) to their Qt counterparts.
namespace velkoran::metafile {

// A COLORREF, 0x00BBGGRR. Palette-relative colours keep their RGB bytes,
// since a picture has no palette to look them up in.
QColor colorRef(std::uint32_t value);

// A pen from its style bits, width in logical units and colour. A width of 0
// is the one-pixel cosmetic pen. Plain pens (LOGPEN) wider than one unit draw
// solid whatever their dash style, as the Windows pens they describe do;
// extended pens keep their style and may bring their own dash pattern.
enum class PenKind { Plain, Extended };
QPen gdiPen(std::uint32_t style, double width, const QColor& color, PenKind kind,
            const std::vector<double>& userDashes = {});

// A brush from a LOGBRUSH: solid, null (hollow) or hatched. Pattern styles
// that the record cannot carry become the null brush.
QBrush gdiBrush(std::uint32_t style, const QColor& color, std::uint32_t hatch);

// A device-independent bitmap as the metafile stores it: the BITMAPINFO
// (header and colour table) and the pixel bits. It goes through the bitmap
// reader behind a file header built in front of it; nullopt when the reader
// refuses it.
std::optional<QImage> decodeDib(std::span<const unsigned char> info, std::span<const unsigned char> bits);

// A packed DIB (header, colour table and bits in one block), as in WMF
// records; the split point follows from the header.
std::optional<QImage> decodePackedDib(std::span<const unsigned char> dib);

// Whether a DIB's rows run bottom-up, which turns its source rectangle's y
// origin around.
bool dibIsBottomUp(std::span<const unsigned char> info);

} // namespace velkoran::metafile

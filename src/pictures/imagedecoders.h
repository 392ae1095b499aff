#pragma once

#include "common/result.h"

#include <QImage>

#include <cstddef>
#include <span>

namespace velkoran {

// No picture is decoded into more than this many bytes of pixels; a larger
// one is refused from its header, before any large allocation.
inline constexpr std::size_t MaxDecodedPictureBytes = std::size_t{64} * 1024 * 1024;

// Each decoder reads only its own format, asked for by name: the file's
// extension chose the decoder, and a file whose content is another format
// fails. Each fails with its format's message and prints nothing.

// Windows bitmap, through Qt's "bmp" reader. Fails with
// "Bitmap image is not valid".
Result<QImage> decodeBmp(std::span<const unsigned char> bytes);

// Windows icon (its first image), through Qt's "ico" reader. Fails with
// "Icon image is not valid".
Result<QImage> decodeIco(std::span<const unsigned char> bytes);

// JPEG, through libjpeg. Fails with "JPEG error #<n>", n being libjpeg's
// message code; warnings about data that libjpeg can repair do not fail.
// An image whose decoded size would pass the limit fails with libjpeg's code
// for an image too big, and one whose progressive scans would cost
// unreasonable time fails with its code for a bad progression.
Result<QImage> decodeJpeg(std::span<const unsigned char> bytes);

} // namespace velkoran

/*
 * Decodes a ship picture in steps that each can refuse it: the signature, the size from the
 * header, then the pixels. A paletted image with no transparency of its own gets one colour made
 * transparent before the palette is resolved into ARGB32.
 */
#include "gamecontent/meleeicon.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <array>

namespace velkoran {

namespace {

constexpr std::array<unsigned char, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(std::span<const unsigned char> bytes) {
    return bytes.size() >= PngSignature.size() && std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin());
}

} // namespace

std::variant<QImage, ContentProblem> decodeGamePicture(std::span<const unsigned char> bytes,
                                                       const std::string& description, int transparentIndex) {
    if (!isPng(bytes))
        return ContentProblem{ContentProblemKind::NotPng, {description}};
    // fromRawData does not copy, so the caller's bytes must stay alive while the buffer and the
    // reader use them; here all three end with this call.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return ContentProblem{ContentProblemKind::PictureBroken, {description, reader.errorString().toStdString()}};
    if (size.width() > MaxGamePictureSide || size.height() > MaxGamePictureSide)
        return ContentProblem{ContentProblemKind::PictureTooLarge,
                              {description, std::to_string(size.width()), std::to_string(size.height())}};
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return ContentProblem{ContentProblemKind::PictureBroken, {description, reader.errorString().toStdString()}};

    // An index of -1, or one past the palette, leaves the picture opaque.
    if (image.format() == QImage::Format_Indexed8 && transparentIndex >= 0 &&
        transparentIndex < image.colorCount()) {
        QList<QRgb> colours = image.colorTable();
        const bool ownTransparency =
            std::any_of(colours.begin(), colours.end(), [](QRgb colour) { return qAlpha(colour) != 255; });
        if (!ownTransparency) {
            // Clears the alpha and keeps the colour: 0xFF102030 becomes 0x00102030. The conversion
            // below carries it into every pixel with this index.
            colours[transparentIndex] &= 0x00FFFFFFu;
            image.setColorTable(colours);
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace velkoran

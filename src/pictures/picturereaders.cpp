/*
 * Finds a picture reader by file extension in a fixed table. Bitmaps, icons and JPEGs are decoded
 * to an image and wrapped in the Picture class that places it in a cell; both metafile extensions
 * share one reader. A decoder's error reaches the caller unchanged.
 */
#include "pictures/picturereaders.h"

#include "common/ascii.h"
#include "pictures/imagedecoders.h"
#include "pictures/metafile.h"

#include <QPainter>

#include <algorithm>
#include <memory>

namespace velkoran {

namespace {

template <class PictureType>
Result<PicturePtr> wrap(Result<QImage> decoded) {
    if (!decoded)
        return decoded.error();
    return PicturePtr(std::make_shared<PictureType>(std::move(decoded).value()));
}

struct PictureFormat {
    std::string_view extension;
    PictureReader reader;
};

// Keys must be lower case: the lookup lowers only the extension it is given, then compares
// exactly.
constexpr PictureFormat pictureFormats[] = {
    {"bmp", readBmpPicture}, {"ico", readIcoPicture},   {"emf", readMetafile},
    {"wmf", readMetafile},   {"jpg", readJpegPicture}, {"jpeg", readJpegPicture},
};

} // namespace

void StretchedPicture::draw(QPainter& painter, const QRect& cell) const {
    painter.drawImage(cell, m_image);
}

void IconPicture::draw(QPainter& painter, const QRect& cell) const {
    // An icon larger than the cell would otherwise spill into the cells to
    // its right and below.
    painter.save();
    // Intersecting keeps a clip the caller has already set, which replacing it could widen.
    painter.setClipRect(cell, Qt::IntersectClip);
    painter.drawImage(cell.topLeft(), m_image);
    painter.restore();
}

Result<PicturePtr> readBmpPicture(std::span<const unsigned char> bytes) {
    return wrap<StretchedPicture>(decodeBmp(bytes));
}

Result<PicturePtr> readIcoPicture(std::span<const unsigned char> bytes) {
    return wrap<IconPicture>(decodeIco(bytes));
}

Result<PicturePtr> readJpegPicture(std::span<const unsigned char> bytes) {
    return wrap<StretchedPicture>(decodeJpeg(bytes));
}

// The extension comes without its dot: "BMP" finds the first entry, ".bmp" finds none. Test the
// result for nullptr before calling it.
PictureReader pictureReaderFor(std::string_view extension) {
    const std::string lower = asciiLower(extension);
    const auto found = std::find_if(std::begin(pictureFormats), std::end(pictureFormats),
                                    [&lower](const PictureFormat& format) { return format.extension == lower; });
    return found == std::end(pictureFormats) ? nullptr : found->reader;
}

} // namespace velkoran

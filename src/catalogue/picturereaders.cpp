/*
 * Turns a picture file into an object that draws itself in a table cell. The name's extension
 * selects a reader from a table, the file's bytes go to that reader, and the decoded image is
 * wrapped in the type that fixes how it is drawn: bitmaps and JPEGs are scaled to the cell, icons
 * keep their size. Errors from reading or decoding are passed on as they are.
 */
#include "catalogue/picturereaders.h"

#include "catalogue/catalogueparse.h"
#include "catalogue/fileread.h"
#include "catalogue/imagedecoders.h"
#include "catalogue/metafile.h"
#include "common/programfolder.h"

#include <QPainter>

#include <algorithm>
#include <memory>

namespace velkoran {

namespace {

// PictureType decides only the drawing, so readers differ just in their decoder and this argument.
// A failed decode creates no picture.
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

// Extensions must be in lower case here, because the lookup converts only the wanted one before
// comparing.
constexpr PictureFormat pictureFormats[] = {
    {"bmp", readBmpPicture}, {"ico", readIcoPicture},   {"emf", readMetafile},
    {"wmf", readMetafile},   {"jpg", readJpegPicture}, {"jpeg", readJpegPicture},
};

} // namespace

void StretchedPicture::draw(QPainter& painter, const QRect& cell) const {
    // Given a target rectangle, Qt scales the image to fill it, without keeping its proportions.
    painter.drawImage(cell, m_image);
}

void IconPicture::draw(QPainter& painter, const QRect& cell) const {
    // An icon larger than the cell would otherwise spill into the cells to
    // its right and below.
    painter.save();
    // Intersecting keeps any clip the painter already has, where replacing it could let the icon
    // draw outside that area. The restore below removes the added clip for later cells.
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

PictureReader pictureReaderFor(std::string_view extension) {
    const std::string lower = asciiLower(extension);
    const auto found = std::find_if(std::begin(pictureFormats), std::end(pictureFormats),
                                    [&lower](const PictureFormat& format) { return format.extension == lower; });
    // Null stands for an unknown extension, the empty one included, so a caller must test the
    // result before calling it.
    return found == std::end(pictureFormats) ? nullptr : found->reader;
}

std::string picturePath(const std::string& programFolder, std::string_view name) {
    std::string relative(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return joinPath(joinPath(programFolder, "pics"), relative);
}

Result<PicturePtr> loadPicture(const std::string& programFolder, std::string_view name) {
    // The extension decides before the file is opened, so a name with an
    // unknown extension fails the same way whether or not the file exists.
    const std::string_view extension = pictureExtension(name);
    const PictureReader reader = pictureReaderFor(extension);
    // The message shows the extension as written, since only the lookup lower-cases it: "ship.PNG"
    // is reported with ".PNG".
    if (!reader)
        return Error{"Unknown picture file extension (." + std::string(extension) + ")"};
    auto bytes = readInputFile(picturePath(programFolder, name));
    if (!bytes)
        return bytes.error();
    return reader(bytes.value());
}

} // namespace velkoran

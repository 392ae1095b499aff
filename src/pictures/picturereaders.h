#pragma once

// The picture formats a catalogue may name, one reader per format, chosen by
// the picture name's extension alone. A reader turns a file's bytes into a
// fully decoded Picture, so that every failure shows while the catalogue
// loads and painting never fails.

#include "common/picture.h"
#include "common/result.h"

#include <QImage>

#include <span>
#include <string_view>

namespace velkoran {

using PictureReader = Result<PicturePtr> (*)(std::span<const unsigned char> bytes);

// The reader for an extension compared without regard to case ("bmp", "ico",
// "emf", "wmf", "jpg", "jpeg"), or nullptr for any other.
PictureReader pictureReaderFor(std::string_view extension);

Result<PicturePtr> readBmpPicture(std::span<const unsigned char> bytes);
Result<PicturePtr> readIcoPicture(std::span<const unsigned char> bytes);
Result<PicturePtr> readJpegPicture(std::span<const unsigned char> bytes);

// A bitmap or JPEG picture: stretched to fill the cell.
class StretchedPicture final : public Picture {
public:
    explicit StretchedPicture(QImage image) : m_image(std::move(image)) {}
    void draw(QPainter& painter, const QRect& cell) const override;
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

// An icon: drawn at its own size from the cell's top-left corner, never
// stretched, and kept inside its cell.
class IconPicture final : public Picture {
public:
    explicit IconPicture(QImage image) : m_image(std::move(image)) {}
    void draw(QPainter& painter, const QRect& cell) const override;
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace velkoran

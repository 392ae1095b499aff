#pragma once

#include <memory>

class QPainter;
class QRect;

namespace velkoran {

// A ship's picture, decoded in full when the catalogue loads, so that drawing
// cannot fail. Bitmaps, JPEG images and metafiles stretch to fill the cell;
// icons draw at their own size from the cell's top-left corner.
class Picture {
public:
    virtual ~Picture() = default;
    virtual void draw(QPainter& painter, const QRect& cell) const = 0;
};

using PicturePtr = std::shared_ptr<const Picture>;

} // namespace velkoran

/*
 * Checks how pictures are drawn and how their readers are chosen, without touching any file on
 * disk here. The drawing tests build tiny images, wrap them in a picture object, have the fixture
 * paint them into a cell of a white canvas, and probe single pixels just inside and just outside
 * the expected edges. The remaining tests compare the reader picked for an extension and the
 * concrete picture type a reader returns.
 */
#include "pictures/picturereaders.h"

#include "support/imagefixtures.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace velkoran {
namespace {

using namespace velkoran::testing;

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    // Paints the picture into `cell` of a white 40 x 30 canvas.
    static QImage paint(const Picture& picture, const QRect& cell) {
        QImage canvas(40, 30, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        picture.draw(painter, cell);
        // Painting must finish before the image is returned, so that no active painter still
        // refers to it.
        painter.end();
        return canvas;
    }
};

TEST_F(Pictures, ChoosesTheReaderByExtensionInAnyCase) {
    struct Case {
        const char* extension;
        PictureReader reader;
    };
    // Matching ignores case but takes the whole extension: "bm", "bmpx" and "bmp " with its
    // trailing space yield no reader.
    const Case cases[] = {
        {"bmp", readBmpPicture},  {"BMP", readBmpPicture},   {"ico", readIcoPicture},
        {"Ico", readIcoPicture},  {"jpg", readJpegPicture},  {"JPG", readJpegPicture},
        {"jpeg", readJpegPicture}, {"JpEg", readJpegPicture}, {"png", nullptr},
        {"", nullptr},            {"bmp ", nullptr},         {"jpe", nullptr},
        {"gif", nullptr},         {"bm", nullptr},           {"bmpx", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(pictureReaderFor(c.extension), c.reader);
    }
    // Without this check the next one would also pass if neither extension had a reader.
    EXPECT_NE(pictureReaderFor("emf"), nullptr);
    EXPECT_EQ(pictureReaderFor("WMF"), pictureReaderFor("emf"));
}

TEST_F(Pictures, BitmapsAndJpegsStretchToTheCell) {
    // Left half red, right half blue: after stretching, the boundary lies
    // in the middle of the cell.
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    const StretchedPicture picture(image);
    // The cell spans x 10 to 29 and y 10 to 19, so each source pixel fills ten columns: red ends
    // at 19, blue starts at 20.
    const QImage canvas = paint(picture, QRect(10, 10, 20, 10));
    EXPECT_EQ(canvas.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(19, 19), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(20, 10), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(29, 19), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(9, 15), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(30, 15), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(15, 20), qRgb(255, 255, 255));
}

TEST_F(Pictures, IconsDrawAtTheirOwnSizeInsideTheCell) {
    QImage small(4, 4, QImage::Format_ARGB32);
    small.fill(qRgb(0, 255, 0));
    // Four pixels from the cell's corner at 10 end at 13, so 14 must still be white.
    const QImage canvas = paint(IconPicture(small), QRect(10, 10, 20, 10));
    EXPECT_EQ(canvas.pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.pixel(13, 13), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.pixel(14, 13), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(13, 14), qRgb(255, 255, 255));

    QImage large(30, 30, QImage::Format_ARGB32);
    large.fill(qRgb(0, 255, 0));
    // The icon now exceeds the cell, which ends at 17; the rest must be clipped.
    const QImage clipped = paint(IconPicture(large), QRect(10, 10, 8, 8));
    EXPECT_EQ(clipped.pixel(17, 17), qRgb(0, 255, 0));
    EXPECT_EQ(clipped.pixel(18, 12), qRgb(255, 255, 255));
    EXPECT_EQ(clipped.pixel(12, 18), qRgb(255, 255, 255));
}

TEST_F(Pictures, ReadersWrapEachFormatInItsPictureKind) {
    const auto bitmap = readBmpPicture(bmpFile(3, 3, {1, 2, 3}));
    ASSERT_TRUE(bitmap.ok());
    // The cast gives null for a different picture kind.
    EXPECT_NE(dynamic_cast<const StretchedPicture*>(bitmap.value().get()), nullptr);
    const auto jpeg = readJpegPicture(jpegFile({}));
    ASSERT_TRUE(jpeg.ok());
    EXPECT_NE(dynamic_cast<const StretchedPicture*>(jpeg.value().get()), nullptr);
    const auto icon = readIcoPicture(icoFile(16, 16, {1, 2, 3}));
    ASSERT_TRUE(icon.ok());
    EXPECT_NE(dynamic_cast<const IconPicture*>(icon.value().get()), nullptr);
}

} // namespace
} // namespace velkoran

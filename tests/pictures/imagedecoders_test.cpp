#include "pictures/imagedecoders.h"

#include "support/imagefixtures.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <jerror.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::testing;

std::string jpegError(int code) { return "JPEG error #" + std::to_string(code); }

void expectColourNear(QRgb pixel, Rgb colour, int tolerance) {
    EXPECT_NEAR(qRed(pixel), colour.r, tolerance);
    EXPECT_NEAR(qGreen(pixel), colour.g, tolerance);
    EXPECT_NEAR(qBlue(pixel), colour.b, tolerance);
}

class ImageDecoders : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

TEST_F(ImageDecoders, DecodesAValidBitmap) {
    const Rgb colour{10, 200, 30};
    const auto image = decodeBmp(bmpFile(5, 3, colour));
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_EQ(image.value().size(), QSize(5, 3));
    expectColourNear(image.value().pixel(0, 0), colour, 0);
    expectColourNear(image.value().pixel(4, 2), colour, 0);
}

TEST_F(ImageDecoders, DecodesAValidIcon) {
    const Rgb colour{250, 120, 0};
    const auto image = decodeIco(icoFile(16, 16, colour));
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_EQ(image.value().size(), QSize(16, 16));
    expectColourNear(image.value().pixel(3, 7), colour, 0);
    EXPECT_EQ(qAlpha(image.value().pixel(3, 7)), 255);
}

TEST_F(ImageDecoders, DecodesJpegsOfEveryColourKind) {
    struct Case {
        const char* what;
        JpegOptions options;
        Rgb expected;
    };
    JpegOptions rgb;
    rgb.width = 24;
    rgb.height = 10;
    rgb.colour = {200, 40, 40};
    JpegOptions gray = rgb;
    gray.grayscale = true;
    gray.colour = {90, 0, 0};
    JpegOptions cmyk = rgb;
    cmyk.cmyk = true;
    cmyk.colour = {255, 128, 0}; // inverted inks: no cyan, half magenta, full yellow
    JpegOptions plainCmyk = rgb;
    plainCmyk.cmyk = true;
    plainCmyk.adobeMarker = false;
    plainCmyk.black = 0;
    plainCmyk.colour = {0, 128, 255}; // plain inks: no cyan, half magenta, full yellow, no black
    JpegOptions progressive = rgb;
    progressive.progressive = true;
    const Case cases[] = {
        {"baseline RGB", rgb, {200, 40, 40}},
        {"grayscale", gray, {90, 90, 90}},
        {"Adobe CMYK", cmyk, {255, 128, 0}},
        {"CMYK without Adobe's marker", plainCmyk, {255, 127, 0}},
        {"progressive RGB", progressive, {200, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = decodeJpeg(jpegFile(c.options));
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_EQ(image.value().size(), QSize(c.options.width, c.options.height));
        expectColourNear(image.value().pixel(12, 5), c.expected, 6);
    }
}

TEST_F(ImageDecoders, JpegWarningsDoNotFail) {
    // Cut inside the entropy-coded data: libjpeg warns about the early end
    // and pads the rest of the image.
    JpegOptions options;
    options.width = 64;
    options.height = 64;
    options.quality = 100;
    const Bytes whole = jpegFile(options);
    const std::size_t scan = findMarker(whole, 0xDA);
    ASSERT_NE(scan, std::string::npos);
    const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(scan + 40));
    const auto image = decodeJpeg(cut);
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_EQ(image.value().size(), QSize(64, 64));

    // Bytes after the end of the image are ignored as well.
    Bytes trailing = whole;
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
    EXPECT_TRUE(decodeJpeg(trailing).ok());
}

TEST_F(ImageDecoders, ReadsOnlyTheFormatAskedFor) {
    const Bytes bmp = bmpFile(4, 4, {1, 2, 3});
    const Bytes ico = icoFile(16, 16, {1, 2, 3});
    const Bytes jpeg = jpegFile({});
    struct Case {
        const char* what;
        Result<QImage> result;
        std::string message;
    };
    const Case cases[] = {
        {"JPEG read as bitmap", decodeBmp(jpeg), "Bitmap image is not valid"},
        {"icon read as bitmap", decodeBmp(ico), "Bitmap image is not valid"},
        {"bitmap read as icon", decodeIco(bmp), "Icon image is not valid"},
        {"JPEG read as icon", decodeIco(jpeg), "Icon image is not valid"},
        {"bitmap read as JPEG", decodeJpeg(bmp), jpegError(JERR_NO_SOI)},
        {"icon read as JPEG", decodeJpeg(ico), jpegError(JERR_NO_SOI)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.result.ok());
        EXPECT_EQ(c.result.error().message, c.message);
    }
}

TEST_F(ImageDecoders, RejectsBrokenFilesWithTheirFormatsMessage) {
    const Bytes garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    const Bytes empty;
    Bytes bmpCut = bmpFile(8, 8, {1, 2, 3});
    bmpCut.resize(30); // inside the info header
    Bytes bmpBadDepth = bmpFile(8, 8, {1, 2, 3});
    bmpBadDepth[28] = 7; // 7 bits per pixel
    Bytes icoCut = icoFile(16, 16, {1, 2, 3});
    icoCut.resize(12);
    Bytes icoNoImages = icoFile(16, 16, {1, 2, 3});
    icoNoImages[4] = 0;
    const Bytes jpeg = jpegFile({});
    const Bytes jpegHeaderOnly(jpeg.begin(), jpeg.begin() + 2);
    Bytes jpegBadFrame = jpeg;
    jpegBadFrame[findMarker(jpeg, 0xC0) + 4] = 12; // 12-bit samples
    struct Case {
        const char* what;
        Result<QImage> result;
        std::string message;
    };
    const Case cases[] = {
        {"empty bitmap", decodeBmp(empty), "Bitmap image is not valid"},
        {"garbage bitmap", decodeBmp(garbage), "Bitmap image is not valid"},
        {"bitmap cut in its header", decodeBmp(bmpCut), "Bitmap image is not valid"},
        {"bitmap with a bad depth", decodeBmp(bmpBadDepth), "Bitmap image is not valid"},
        {"empty icon", decodeIco(empty), "Icon image is not valid"},
        {"garbage icon", decodeIco(garbage), "Icon image is not valid"},
        {"icon cut in its directory", decodeIco(icoCut), "Icon image is not valid"},
        {"icon without images", decodeIco(icoNoImages), "Icon image is not valid"},
        {"empty JPEG", decodeJpeg(empty), jpegError(JERR_INPUT_EMPTY)},
        {"garbage JPEG", decodeJpeg(garbage), jpegError(JERR_NO_SOI)},
        {"JPEG with only its start marker", decodeJpeg(jpegHeaderOnly), jpegError(JERR_NO_IMAGE)},
        {"JPEG with 12-bit samples", decodeJpeg(jpegBadFrame), jpegError(JERR_BAD_PRECISION)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.result.ok());
        EXPECT_EQ(c.result.error().message, c.message);
    }
}

// Records every Qt message while alive.
class QtMessages {
public:
    QtMessages() { s_previous = qInstallMessageHandler(record); }
    ~QtMessages() { qInstallMessageHandler(s_previous); }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;
    static inline std::vector<std::string> received;

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) {
        received.push_back(text.toStdString());
    }
    static inline QtMessageHandler s_previous = nullptr;
};

TEST_F(ImageDecoders, BrokenFilesPrintNothing) {
    Bytes farPixels = bmpFile(8, 8, {1, 2, 3});
    farPixels[13] = 0x40; // pixel data offset 1 GB past the start
    Bytes farIcon = icoFile(16, 16, {1, 2, 3});
    farIcon[6 + 12 + 3] = 0x40; // image offset 1 GB past the start
    QtMessages::received.clear();
    {
        const QtMessages messages;
        // Qt's bitmap reader goes on reading after a failed seek, so this
        // one may even decode; either way nothing is printed.
        (void)decodeBmp(farPixels);
        const auto icon = decodeIco(farIcon);
        ASSERT_FALSE(icon.ok());
        EXPECT_EQ(icon.error().message, "Icon image is not valid");
    }
    EXPECT_EQ(QtMessages::received, std::vector<std::string>{});
}

TEST_F(ImageDecoders, RefusesHugeBitmapsFromTheirHeader) {
    // 20000 x 20000 pixels would take 1.6 GB; the file holds no pixels.
    const auto huge = decodeBmp(bmpFile(20000, 20000, {1, 2, 3}, 0));
    ASSERT_FALSE(huge.ok());
    EXPECT_EQ(huge.error().message, "Bitmap image is not valid");
    // Just above 64 MB at 4 bytes a pixel.
    const auto above = decodeBmp(bmpFile(4096, 4097, {1, 2, 3}, 0));
    ASSERT_FALSE(above.ok());
    EXPECT_EQ(above.error().message, "Bitmap image is not valid");
    // Negative heights mean top-down rows; a huge one is refused too.
    const auto topDown = decodeBmp(bmpFile(30000, -30000, {1, 2, 3}, 0));
    ASSERT_FALSE(topDown.ok());
    EXPECT_EQ(topDown.error().message, "Bitmap image is not valid");
}

TEST_F(ImageDecoders, IconSizeComesFromItsDirectoryNotItsImageHeader) {
    // The directory stores each size in one byte, so an icon holds at most
    // 256 x 256 pixels whatever its image header claims; a hostile header
    // neither allocates nor fails.
    Bytes icon = icoFile(16, 16, {1, 2, 3});
    // The bitmap header inside the icon: width at 22+4, height at 22+8.
    const std::size_t header = 22;
    for (const std::uint32_t size : {100000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(size);
        Bytes hostile = icon;
        for (int i = 0; i < 4; ++i) {
            hostile[header + 4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(size >> (8 * i));
            hostile[header + 8 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(size >> (8 * i));
        }
        const auto image = decodeIco(hostile);
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_EQ(image.value().size(), QSize(16, 16));
    }
}

TEST_F(ImageDecoders, RefusesHugeJpegsBeforeDecoding) {
    JpegOptions options;
    options.grayscale = true;
    const Bytes small = jpegFile(options);
    struct Case {
        const char* what;
        unsigned height, width;
    };
    const Case cases[] = {
        {"largest dimensions", 65500, 65500},
        {"one row above 64 MB at 4 bytes a pixel", 4097, 4096},
        {"wide and flat", 1100, 65000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = decodeJpeg(withJpegFrameSize(small, c.height, c.width));
        ASSERT_FALSE(image.ok());
        EXPECT_EQ(image.error().message, jpegError(JERR_IMAGE_TOO_BIG));
    }
}

TEST_F(ImageDecoders, DecodesAJpegOfExactlySixtyFourMegabytes) {
    // The same tiny file claiming 4096 x 4096 pixels: at the limit, so it
    // decodes, padded by libjpeg after the data runs out.
    JpegOptions options;
    options.grayscale = true;
    const auto image = decodeJpeg(withJpegFrameSize(jpegFile(options), 4096, 4096));
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_EQ(image.value().size(), QSize(4096, 4096));
}

TEST_F(ImageDecoders, CountsAProgressiveJpegsCoefficientsAgainstTheCap) {
    // A progressive file is decoded through a buffer of all its coefficients
    // (2 bytes a pixel and component here) beside the image (4 bytes a
    // pixel): at 4096 x 4096 the two pass 64 MB, at 2048 x 2048 they do not.
    JpegOptions options;
    options.grayscale = true;
    options.progressive = true;
    const Bytes progressive = jpegFile(options);
    const auto large = decodeJpeg(withJpegFrameSize(progressive, 4096, 4096));
    ASSERT_FALSE(large.ok());
    EXPECT_EQ(large.error().message, jpegError(JERR_IMAGE_TOO_BIG));
    const auto fits = decodeJpeg(withJpegFrameSize(progressive, 2048, 2048));
    ASSERT_TRUE(fits.ok()) << fits.error().message;
    EXPECT_EQ(fits.value().size(), QSize(2048, 2048));
}

TEST_F(ImageDecoders, StopsProgressiveJpegsWithEndlessScans) {
    // A real progressive file whose last scan is repeated: every copy costs a
    // pass over the image, and libjpeg only warns about the repeats.
    JpegOptions options;
    options.width = 256;
    options.height = 256;
    options.grayscale = true;
    options.progressive = true;
    const Bytes progressive = jpegFile(options);
    // A few repeats are within any budget and decode.
    EXPECT_TRUE(decodeJpeg(withLastScanRepeated(progressive, 20)).ok());
    const auto endless = decodeJpeg(withLastScanRepeated(progressive, 1200));
    ASSERT_FALSE(endless.ok());
    EXPECT_EQ(endless.error().message, jpegError(JERR_BAD_PROGRESSION));
}

} // namespace
} // namespace velkoran

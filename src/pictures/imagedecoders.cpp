#include "pictures/imagedecoders.h"

#include <QIODevice>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace velkoran {

namespace {

constexpr int AllocationLimitMegabytes = static_cast<int>(MaxDecodedPictureBytes / (1024 * 1024));

bool exceedsDecodedLimit(std::uint64_t width, std::uint64_t height, std::uint64_t bytesPerPixel) {
    return width * height * bytesPerPixel > MaxDecodedPictureBytes;
}

// A read-only device over a file's bytes, without copying them. Unlike
// QBuffer it refuses a seek past the end without a warning: broken files ask
// for such seeks, and their reader's message is all a failure should print.
// Opened unbuffered, it sees every read the reader makes and notes one that
// asks for more bytes than are left: a file cut short.
class ByteDevice final : public QIODevice {
public:
    explicit ByteDevice(std::span<const unsigned char> bytes) : m_bytes(bytes) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return static_cast<qint64>(m_bytes.size()); }
    bool seek(qint64 position) override {
        if (position < 0 || position > size())
            return false;
        return QIODevice::seek(position);
    }

    bool askedPastEnd() const { return m_askedPastEnd; }
    void forgetAskedPastEnd() { m_askedPastEnd = false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 left = size() - pos();
        if (maxSize > left)
            m_askedPastEnd = true;
        const qint64 count = std::min(maxSize, left);
        if (count <= 0)
            return 0;
        std::memcpy(data, m_bytes.data() + pos(), static_cast<std::size_t>(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::span<const unsigned char> m_bytes;
    bool m_askedPastEnd = false;
};

std::uint32_t readU32le(std::span<const unsigned char> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::uint16_t readU16le(std::span<const unsigned char> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Whether an uncompressed bitmap's pixel rows lie inside the file. Qt's
// reader decodes a bitmap cut short in its pixels, or whose pixel offset
// points past the end, and leaves the missing rows as whatever the heap held;
// such a file is refused here, before the reader allocates its pixels.
// Compressed bitmaps are left to Qt. The header is read as Qt reads it: the
// four Windows and OS/2 sizes with 32-bit fields, any other size as the old
// 12-byte header with signed 16-bit dimensions and no compression.
bool bitmapPixelsFitTheFile(std::span<const unsigned char> bytes) {
    constexpr std::size_t FileHeaderSize = 14;
    if (bytes.size() < FileHeaderSize + 12)
        return true; // too short for any header: Qt's reader refuses it
    const std::uint64_t pixelOffset = readU32le(bytes, 10);
    const std::uint32_t headerSize = readU32le(bytes, 14);
    std::int32_t signedWidth = 0;
    std::int32_t signedHeight = 0;
    std::uint32_t bitsPerPixel = 0;
    if (headerSize == 40 || headerSize == 64 || headerSize == 108 || headerSize == 124) {
        if (bytes.size() < FileHeaderSize + 20)
            return true;
        signedWidth = static_cast<std::int32_t>(readU32le(bytes, 18));
        signedHeight = static_cast<std::int32_t>(readU32le(bytes, 22));
        bitsPerPixel = readU16le(bytes, 28);
        const std::uint32_t compression = readU32le(bytes, 30);
        constexpr std::uint32_t Uncompressed = 0, BitFields = 3, AlphaBitFields = 6;
        if (compression != Uncompressed && compression != BitFields && compression != AlphaBitFields)
            return true;
    } else {
        signedWidth = static_cast<std::int16_t>(readU16le(bytes, 18));
        signedHeight = static_cast<std::int16_t>(readU16le(bytes, 20));
        bitsPerPixel = readU16le(bytes, 24);
    }
    if (signedWidth <= 0 || signedHeight == 0 || signedHeight == INT32_MIN)
        return true; // Qt's reader refuses these itself
    const auto width = static_cast<std::uint64_t>(signedWidth);
    const auto height = static_cast<std::uint64_t>(signedHeight < 0 ? -static_cast<std::int64_t>(signedHeight)
                                                                    : signedHeight);
    const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return pixelOffset <= bytes.size() && rowBytes * height <= bytes.size() - pixelOffset;
}

// Qt's readers, asked for exactly one format. Automatic detection is off, so
// a JPEG named ".bmp" is read as a bitmap and rejected, never sniffed.
// With `refuseShortRead`, a file the reader tried to read beyond the end of
// while decoding the pixels is refused: Qt keeps the rows it could not read
// as whatever the heap held.
Result<QImage> decodeWithQt(std::span<const unsigned char> bytes, const char* format, MessageId message,
                            bool refuseShortRead) {
    // Qt refuses any image above this limit inside its readers as well, as a
    // second line behind the size check below.
    QImageReader::setAllocationLimit(AllocationLimitMegabytes);

    ByteDevice device(bytes);
    if (!device.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return errorOf({message});
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return errorOf({message});
    // The header's size is checked before the reader allocates the pixels;
    // 4 bytes a pixel is what the largest of Qt's formats here needs.
    // A top-down bitmap reports a negative height.
    const QSize size = reader.size();
    const auto width = static_cast<std::uint64_t>(std::abs(static_cast<qint64>(size.width())));
    const auto height = static_cast<std::uint64_t>(std::abs(static_cast<qint64>(size.height())));
    if (exceedsDecodedLimit(width, height, 4))
        return errorOf({message});
    QImage image;
    device.forgetAskedPastEnd();
    if (!reader.read(&image) || image.isNull())
        return errorOf({message});
    if (refuseShortRead && device.askedPastEnd())
        return errorOf({message});
    if (static_cast<std::uint64_t>(image.sizeInBytes()) > MaxDecodedPictureBytes)
        return errorOf({message});
    return image;
}

// libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back to the decoder instead. Everything that must outlive
// the jump lives in JpegDecoding, outside the frame that calls setjmp.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

struct JpegProgress {
    jpeg_progress_mgr base;
    int maxScans = 0;
};

struct JpegDecoding {
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    JpegProgress progress{};
    QImage image;
    std::vector<unsigned char> row;
    int errorCode = 0;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Warnings (data libjpeg can repair) and traces are neither printed nor
// fatal.
void jpegEmitMessage(j_common_ptr, int) {}
void jpegOutputMessage(j_common_ptr) {}

// A progressive JPEG may hold any number of scans, and each one costs a pass
// over the whole image; a small hostile file could keep the decoder busy for
// minutes. The monitor stops a decode whose scans pass the budget that
// scanBudget gives for its image size.
void jpegProgressMonitor(j_common_ptr common) {
    if (!common->is_decompressor)
        return;
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    const auto* progress = reinterpret_cast<const JpegProgress*>(common->progress);
    if (info->input_scan_number > progress->maxScans)
        ERREXIT(common, JERR_BAD_PROGRESSION);
}

// How many scans a decode may read: enough for any encoder's progressive
// script, and few enough that pixels times scans stays near 2^28, which
// decodes in well under a second.
int scanBudget(std::uint64_t pixels) {
    constexpr std::uint64_t work = std::uint64_t{1} << 28;
    const std::uint64_t scans = pixels == 0 ? 1000 : work / pixels;
    if (scans < 64)
        return 64;
    if (scans > 1000)
        return 1000;
    return static_cast<int>(scans);
}

// Adobe's CMYK JPEGs store inverted ink values, and nearly every CMYK JPEG
// in the wild comes from Adobe's software; without Adobe's marker the values
// are taken as plain ink. This is how Qt's own JPEG reader turns them into RGB.
void cmykRowToRgb32(const unsigned char* cmyk, QRgb* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        if (inverted) {
            const int k = cmyk[3];
            out[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
        } else {
            const int k = 255 - cmyk[3];
            out[x] = qRgb(k - cmyk[0] * k / 255, k - cmyk[1] * k / 255, k - cmyk[2] * k / 255);
        }
    }
}

// Decodes into state.image; returns false with state.errorCode set when
// libjpeg fails. Holds no object with a destructor, so the jump back from
// libjpeg skips nothing.
bool runJpegDecode(JpegDecoding& state, std::span<const unsigned char> bytes) {
    jpeg_decompress_struct& info = state.info;
    info.err = jpeg_std_error(&state.errors.base);
    state.errors.base.error_exit = jpegErrorExit;
    state.errors.base.emit_message = jpegEmitMessage;
    state.errors.base.output_message = jpegOutputMessage;
    if (setjmp(state.errors.jump)) {
        state.errorCode = state.errors.base.msg_code;
        return false;
    }

    jpeg_create_decompress(&info);
    state.progress.base.progress_monitor = jpegProgressMonitor;
    state.progress.maxScans = 1000;
    info.progress = &state.progress.base;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);

    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    if (cmyk)
        info.out_color_space = JCS_CMYK;
    else if (gray)
        info.out_color_space = JCS_GRAYSCALE;
    else
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        info.out_color_space = JCS_EXT_BGRX; // the byte order of QImage::Format_RGB32
#else
        info.out_color_space = JCS_EXT_XRGB;
#endif

    jpeg_calc_output_dimensions(&info);
    // Every image ends as 4 bytes a pixel at most; refuse before libjpeg or
    // this decoder allocates anything of that size.
    if (exceedsDecodedLimit(info.output_width, info.output_height, 4)) {
        state.errorCode = JERR_IMAGE_TOO_BIG;
        return false;
    }
    // A file of several scans (progressive ones above all) is decoded through
    // a buffer of every block's coefficients, held beside the image: both
    // together must stay within the cap.
    if (jpeg_has_multiple_scans(&info)) {
        std::uint64_t coefficientBytes = 0;
        for (int c = 0; c < info.num_components; ++c)
            coefficientBytes += static_cast<std::uint64_t>(info.comp_info[c].width_in_blocks) *
                                info.comp_info[c].height_in_blocks * DCTSIZE2 * sizeof(JCOEF);
        const std::uint64_t imageBytes =
            static_cast<std::uint64_t>(info.output_width) * info.output_height * 4;
        if (imageBytes + coefficientBytes > MaxDecodedPictureBytes) {
            state.errorCode = JERR_IMAGE_TOO_BIG;
            return false;
        }
    }
    state.progress.maxScans = scanBudget(static_cast<std::uint64_t>(info.output_width) * info.output_height);

    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    state.image = QImage(width, height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (state.image.isNull()) {
        state.errorCode = JERR_OUT_OF_MEMORY;
        return false;
    }
    if (cmyk)
        state.row.resize(static_cast<std::size_t>(width) * 4);

    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW target = cmyk ? state.row.data() : state.image.scanLine(y);
        if (jpeg_read_scanlines(&info, &target, 1) != 1)
            break; // suspension cannot happen with a memory source
        if (cmyk)
            cmykRowToRgb32(state.row.data(), reinterpret_cast<QRgb*>(state.image.scanLine(y)),
                           info.output_width, info.saw_Adobe_marker);
    }
    // A file that ends early has already been padded by libjpeg with a
    // warning; whatever trails the image does not matter either.
    jpeg_abort_decompress(&info);
    return true;
}

} // namespace

Result<QImage> decodeBmp(std::span<const unsigned char> bytes) {
    if (!bitmapPixelsFitTheFile(bytes))
        return errorOf({MessageId::BitmapNotValid});
    return decodeWithQt(bytes, "bmp", MessageId::BitmapNotValid, true);
}

Result<QImage> decodeIco(std::span<const unsigned char> bytes) {
    return decodeWithQt(bytes, "ico", MessageId::IconNotValid, false);
}

Result<QImage> decodeJpeg(std::span<const unsigned char> bytes) {
    JpegDecoding state;
    const bool decoded = runJpegDecode(state, bytes);
    jpeg_destroy_decompress(&state.info);
    if (!decoded)
        return errorOf({MessageId::JpegError, {std::to_string(state.errorCode)}});
    return std::move(state.image);
}

} // namespace velkoran

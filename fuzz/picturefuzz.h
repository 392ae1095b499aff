#pragma once

// Pieces shared by the fuzz targets that decode pictures: a GUI application
// on the offscreen platform (Qt's icon reader is a plugin, and text in
// metafiles needs the font database), the sizes the fuzzers skip, and the
// promise every decoder keeps.

#include "common/result.h"
#include "fuzzsupport.h"
#include "pictures/imagedecoders.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace velkoran::fuzzing {

// Qt gets an argument list of its own: it removes the options it knows from
// the list it is given, and libFuzzer's flags must reach libFuzzer intact.
inline void startGuiApplication() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's own warnings about broken images would flood the fuzzer's output.
    ::setenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.critical=false", 0);
    static int argc = 1;
    static char name[] = "velkoran-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// Pictures between these sizes are legal, and decoding one writes up to
// 64 MB of pixels: a few hundred milliseconds natively, but several times
// that with the sanitizers, past libFuzzer's one-second limit. The fuzzers
// skip them so that a time-out always means a real hang; their cost is
// measured on a normal build instead. Claims above the cap stay in, since
// the decoders must refuse those from the header at once.
inline constexpr std::uint64_t SlowPixelsFrom = std::uint64_t{4} * 1024 * 1024;
inline constexpr std::uint64_t SlowPixelsTo = std::uint64_t{64} * 1024 * 1024 / 4;

inline bool slowPixelCount(std::uint64_t width, std::uint64_t height) {
    const std::uint64_t pixels = width * height;
    return pixels > SlowPixelsFrom && pixels <= SlowPixelsTo;
}

inline std::uint64_t readLe(std::span<const unsigned char> bytes, std::size_t at, int length) {
    std::uint64_t value = 0;
    for (int k = length - 1; k >= 0; --k)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

// The dimensions in a BITMAPINFOHEADER-style header (or the older 12-byte
// core header) at `at`; a negative height (a top-down bitmap) counts by its
// size. `rowsPerImage` is 2 for icons, whose height covers the mask too.
inline bool dibClaimsSlowSize(std::span<const unsigned char> bytes, std::size_t at,
                              std::uint64_t rowsPerImage) {
    if (at > bytes.size() || bytes.size() - at < 16)
        return false;
    const std::uint64_t headerSize = readLe(bytes, at, 4);
    if (headerSize == 12)
        return slowPixelCount(readLe(bytes, at + 4, 2), readLe(bytes, at + 6, 2) / rowsPerImage);
    const auto width = static_cast<std::int32_t>(readLe(bytes, at + 4, 4));
    const auto height = static_cast<std::int32_t>(readLe(bytes, at + 8, 4));
    const auto magnitude = [](std::int32_t value) {
        return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                         : static_cast<std::uint64_t>(value);
    };
    return slowPixelCount(magnitude(width), magnitude(height) / rowsPerImage);
}

inline bool bmpClaimsSlowSize(std::span<const unsigned char> bytes) {
    return dibClaimsSlowSize(bytes, 14, 1);
}

// Every image of an icon directory: a DIB, or a PNG with its IHDR size.
inline bool icoClaimsSlowSize(std::span<const unsigned char> bytes) {
    if (bytes.size() < 6)
        return false;
    const std::uint64_t count = readLe(bytes, 4, 2);
    for (std::uint64_t i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
        const std::uint64_t at = readLe(bytes, static_cast<std::size_t>(6 + 16 * i + 12), 4);
        if (at >= bytes.size())
            continue;
        const auto offset = static_cast<std::size_t>(at);
        if (bytes.size() - offset >= 24 && bytes[offset] == 0x89 && bytes[offset + 1] == 'P') {
            const auto bigEndian = [&](std::size_t p) {
                return (std::uint64_t{bytes[p]} << 24) | (std::uint64_t{bytes[p + 1]} << 16) |
                       (std::uint64_t{bytes[p + 2]} << 8) | bytes[p + 3];
            };
            if (slowPixelCount(bigEndian(offset + 16), bigEndian(offset + 20)))
                return true;
        } else if (dibClaimsSlowSize(bytes, offset, 2) || dibClaimsSlowSize(bytes, offset, 1)) {
            return true;
        }
    }
    return false;
}

// Any JPEG frame header (SOF0 to SOF15, without DHT, JPG and DAC) in the
// bytes; a false find inside entropy-coded data only skips one input.
inline bool jpegClaimsSlowSize(std::span<const unsigned char> bytes) {
    for (std::size_t i = 0; i + 9 <= bytes.size(); ++i) {
        const unsigned char marker = bytes[i + 1];
        if (bytes[i] != 0xFF || marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 ||
            marker == 0xCC)
            continue;
        const std::uint64_t height = (std::uint64_t{bytes[i + 5]} << 8) | bytes[i + 6];
        const std::uint64_t width = (std::uint64_t{bytes[i + 7]} << 8) | bytes[i + 8];
        if (slowPixelCount(width, height))
            return true;
    }
    return false;
}

inline bool claimsSlowSize(std::span<const unsigned char> bytes) {
    return jpegClaimsSlowSize(bytes) || bmpClaimsSlowSize(bytes) || icoClaimsSlowSize(bytes);
}

// The promise every picture decoder keeps: an image with pixels within the
// picture cap, or a failure whose message `messageIsRight` accepts.
template <class MessageCheck> int checkDecoded(const Result<QImage>& image, MessageCheck messageIsRight) {
    if (image) {
        require(!image.value().isNull(), "a decoded image has pixels");
        require(static_cast<std::uint64_t>(image.value().sizeInBytes()) <= MaxDecodedPictureBytes,
                "a decoded image stays within the picture cap");
        return 0;
    }
    require(messageIsRight(image.error().message), "a failure gives the format's message");
    return 0;
}

} // namespace velkoran::fuzzing

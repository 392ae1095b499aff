#pragma once

// Small picture files built byte by byte for the tests, so that each test
// states exactly what its input holds, and hostile headers can be written
// that no encoder would produce.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace velkoran::testing {

using Bytes = std::vector<unsigned char>;

inline void putU16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

inline void putU32(Bytes& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

struct Rgb {
    unsigned char r, g, b;
};

// A 24-bit bottom-up bitmap with the given header size. Pixels are written
// only up to `pixelRows` rows (all rows when negative), so a header can claim
// more than the file holds.
inline Bytes bmpFile(std::int32_t width, std::int32_t height, Rgb colour, int pixelRows = -1) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const int rows = pixelRows < 0 ? height : pixelRows;
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    putU32(out, 54 + rowBytes * static_cast<std::uint32_t>(rows)); // file size
    putU32(out, 0);
    putU32(out, 54); // pixel data offset
    putU32(out, 40); // BITMAPINFOHEADER
    putU32(out, static_cast<std::uint32_t>(width));
    putU32(out, static_cast<std::uint32_t>(height));
    putU16(out, 1);  // planes
    putU16(out, 24); // bits per pixel
    putU32(out, 0);  // no compression
    putU32(out, rowBytes * static_cast<std::uint32_t>(rows));
    putU32(out, 2835);
    putU32(out, 2835);
    putU32(out, 0);
    putU32(out, 0);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            out.push_back(colour.b);
            out.push_back(colour.g);
            out.push_back(colour.r);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

// A one-image icon of 32-bit pixels, all opaque in the given colour. The
// directory entry's size bytes hold width and height modulo 256, as the
// format stores them.
inline Bytes icoFile(std::uint32_t width, std::uint32_t height, Rgb colour) {
    const std::uint32_t maskRowBytes = ((width + 31) / 32) * 4;
    const std::uint32_t imageBytes = 40 + width * height * 4 + maskRowBytes * height;
    Bytes out;
    putU16(out, 0); // reserved
    putU16(out, 1); // icon
    putU16(out, 1); // one image
    out.push_back(static_cast<unsigned char>(width & 0xFF));
    out.push_back(static_cast<unsigned char>(height & 0xFF));
    out.push_back(0); // no palette
    out.push_back(0);
    putU16(out, 1);  // planes
    putU16(out, 32); // bits per pixel
    putU32(out, imageBytes);
    putU32(out, 6 + 16); // image offset
    putU32(out, 40);
    putU32(out, width);
    putU32(out, height * 2); // colour rows and mask rows
    putU16(out, 1);
    putU16(out, 32);
    putU32(out, 0);
    putU32(out, width * height * 4);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    for (std::uint32_t i = 0; i < width * height; ++i) {
        out.push_back(colour.b);
        out.push_back(colour.g);
        out.push_back(colour.r);
        out.push_back(0xFF);
    }
    out.insert(out.end(), static_cast<std::size_t>(maskRowBytes) * height, 0); // all visible
    return out;
}

struct JpegOptions {
    int width = 16;
    int height = 16;
    Rgb colour{200, 40, 40};
    bool grayscale = false;
    bool cmyk = false;
    unsigned char black = 255; // the fourth CMYK value
    bool adobeMarker = true;   // CMYK only: Adobe's marker, which means inverted inks
    bool progressive = false;
    int quality = 90;
};

// A JPEG written by libjpeg itself, so the decoder sees what real encoders
// produce.
inline Bytes jpegFile(const JpegOptions& options) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(options.width);
    info.image_height = static_cast<JDIMENSION>(options.height);
    if (options.grayscale) {
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
    } else if (options.cmyk) {
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
    } else {
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
    }
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&info);
    if (options.cmyk)
        info.write_Adobe_marker = options.adobeMarker ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(options.width) *
                                   static_cast<std::size_t>(info.input_components));
    for (int x = 0; x < options.width; ++x) {
        unsigned char* pixel = row.data() + static_cast<std::size_t>(x) * info.input_components;
        if (options.grayscale) {
            pixel[0] = options.colour.r;
        } else if (options.cmyk) {
            pixel[0] = options.colour.r;
            pixel[1] = options.colour.g;
            pixel[2] = options.colour.b;
            pixel[3] = options.black;
        } else {
            pixel[0] = options.colour.r;
            pixel[1] = options.colour.g;
            pixel[2] = options.colour.b;
        }
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// Offset of the first occurrence of the marker FF <code>, or npos.
inline std::size_t findMarker(const Bytes& bytes, unsigned char code, std::size_t from = 0) {
    for (std::size_t i = from; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == code)
            return i;
    }
    return std::string::npos;
}

// Sets the height and width of the first baseline or progressive frame.
inline Bytes withJpegFrameSize(Bytes jpeg, unsigned height, unsigned width) {
    std::size_t frame = findMarker(jpeg, 0xC0);
    if (frame == std::string::npos)
        frame = findMarker(jpeg, 0xC2);
    if (frame == std::string::npos)
        throw std::runtime_error("no frame header");
    jpeg[frame + 5] = static_cast<unsigned char>(height >> 8);
    jpeg[frame + 6] = static_cast<unsigned char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<unsigned char>(width >> 8);
    jpeg[frame + 8] = static_cast<unsigned char>(width & 0xFF);
    return jpeg;
}

// A progressive JPEG with its last scan repeated `copies` more times before
// the end-of-image marker. Each copy costs the decoder a pass over the whole
// image, and libjpeg only warns about the repeats.
inline Bytes withLastScanRepeated(const Bytes& jpeg, std::size_t copies) {
    const std::size_t end = findMarker(jpeg, 0xD9);
    std::size_t lastScan = std::string::npos;
    for (std::size_t at = findMarker(jpeg, 0xDA); at != std::string::npos && at < end; at = findMarker(jpeg, 0xDA, at + 2))
        lastScan = at;
    if (end == std::string::npos || lastScan == std::string::npos)
        throw std::runtime_error("not a JPEG with a scan and an end marker");
    const auto begin = jpeg.begin();
    Bytes out(begin, begin + static_cast<std::ptrdiff_t>(end));
    for (std::size_t i = 0; i < copies; ++i)
        out.insert(out.end(), begin + static_cast<std::ptrdiff_t>(lastScan), begin + static_cast<std::ptrdiff_t>(end));
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

} // namespace velkoran::testing

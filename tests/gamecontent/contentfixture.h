#pragma once

// Game content made by the tests themselves: ZIP packages written with
// libzip, ship pictures as paletted PNGs whose tRNS chunk holds the
// transparency (as the game's are), and content folders laid out as the
// game's installations lay theirs.

#include "support/scratchfolder.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <zip.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkoran::testing {

using Entries = std::map<std::string, std::string>;

// A ZIP archive holding `entries` (name to bytes), deflated.
inline std::string zipBytes(const Entries& entries, const ScratchFolder& scratch, const std::string& name = "zip.tmp") {
    const std::string path = scratch / name;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        throw std::runtime_error("cannot create " + path);
    for (const auto& [entry, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("cannot add " + entry);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path);
    const std::vector<unsigned char> written = scratch.read(name);
    std::filesystem::remove(utf8Path(path));
    return std::string(written.begin(), written.end());
}

// A paletted picture of `width` x `height`: index 0 transparent (in the
// PNG's own tRNS chunk), index 1 the given colour, index 2 black; a frame
// of index 2, the rest index 1 but the top-left pixel transparent.
inline QImage palettedPicture(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgba(0, 0, 0, 0), colour, qRgb(0, 0, 0)});
    image.fill(1);
    for (int x = 0; x < width; ++x) {
        image.setPixel(x, 0, 2);
        image.setPixel(x, height - 1, 2);
    }
    image.setPixel(0, 0, 0);
    return image;
}

inline std::string pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot write a PNG");
    return bytes.toStdString();
}

// The index line, animation and picture of one race, as the game's content
// holds them: "base/ships/<race>/<race>-meleeicons.ani" and its frame 0.
inline void addRace(Entries& entries, std::string& index, const std::string& race, const QImage& picture,
                    int hotspotX, int hotspotY, const std::string& folder = "base/ships/") {
    const std::string stem = folder + race + "/" + race + "-meleeicons";
    index += "ship." + race + ".meleeicons = GFXRES:" + stem + ".ani\n";
    entries[stem + ".ani"] = race + "-meleeicons-000.png 0 1 " + std::to_string(hotspotX) + " " +
                             std::to_string(hotspotY) + "\n" + race + "-meleeicons-001.png 0 1 0 0\n";
    entries[stem + "-000.png"] = pngBytes(picture);
}

} // namespace velkoran::testing

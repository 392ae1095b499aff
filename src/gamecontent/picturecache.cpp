/*
 * Turns the pictures and the stamps they depend on into one byte sequence and back, and keeps it
 * in a file. Writer and Reader are a matching pair: numbers take four bytes, and texts and pixels
 * carry their length in front. encodePictureCache and decodePictureCache must therefore go through
 * the same fields in the same order. Decoding gives either a complete cache or nothing, and
 * writePictureCache replaces the file by a rename, so a reader meets the old content or the new.
 */
#include "gamecontent/picturecache.h"

#include "common/programfolder.h"

#include "common/utf8path.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QStandardPaths>
#include <QString>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace velkoran {

namespace {

constexpr std::string_view Magic = "VELKORAN-GAME-PICTURES\n";
// A change to the order or meaning of the fields needs a new number here; decoding refuses every
// other one.
constexpr std::uint32_t Version = 1;
// A cache with more pictures or longer fields than this was not written by
// the program.
constexpr std::uint32_t MaxCount = 4096;
// Just enough for the largest picture's pixels: 4096 x 4096 x 4 bytes = 67108864 = 64 x 1024 x
// 1024.
constexpr std::uint32_t MaxField = 64 * 1024 * 1024;
// The largest picture the program decodes (meleeicon.h).
constexpr std::int32_t MaxSide = 4096;

class Writer {
public:
    // Lowest byte first, whatever the machine's own order: 258 is written as 2, 1, 0, 0.
    void u32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void bytes(std::span<const unsigned char> data) {
        u32(static_cast<std::uint32_t>(data.size()));
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    }
    void text(std::string_view data) {
        bytes({reinterpret_cast<const unsigned char*>(data.data()), data.size()});
    }
    std::vector<unsigned char> take() { return std::move(m_bytes); }

private:
    std::vector<unsigned char> m_bytes;
};

// Reads what Writer wrote, and returns false when too little is left. The position never passes
// the end, so the size minus the position cannot wrap below zero; each method checks what remains
// before it moves on.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : m_bytes(bytes) {}
    bool u32(std::uint32_t& out) {
        if (m_bytes.size() - m_at < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i)
            out |= static_cast<std::uint32_t>(m_bytes[m_at + static_cast<std::size_t>(i)]) << (8 * i);
        m_at += 4;
        return true;
    }
    bool i32(std::int32_t& out) {
        std::uint32_t value = 0;
        if (!u32(value))
            return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }
    bool bytes(std::vector<unsigned char>& out) {
        std::uint32_t size = 0;
        // The length is compared with the limit and with the bytes left before anything is
        // allocated, so a damaged length cannot ask for memory the file does not back.
        if (!u32(size) || size > MaxField || m_bytes.size() - m_at < size)
            return false;
        out.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at),
                   m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at + size));
        m_at += size;
        return true;
    }
    bool text(std::string& out) {
        std::uint32_t size = 0;
        if (!u32(size) || size > MaxField || m_bytes.size() - m_at < size)
            return false;
        out.assign(reinterpret_cast<const char*>(m_bytes.data()) + m_at, size);
        m_at += size;
        return true;
    }
    bool literal(std::string_view expected) {
        if (m_bytes.size() - m_at < expected.size() ||
            std::memcmp(m_bytes.data() + m_at, expected.data(), expected.size()) != 0)
            return false;
        m_at += expected.size();
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    std::span<const unsigned char> m_bytes;
    std::size_t m_at = 0;
};

} // namespace

std::vector<unsigned char> encodePictureCache(const PictureCacheFile& cache) {
    Writer w;
    // The opening text goes in without a length in front, which is why decoding matches it with
    // literal() and not text().
    std::vector<unsigned char> bytes(Magic.begin(), Magic.end());
    w.u32(Version);
    w.text(cache.stamp);
    w.u32(static_cast<std::uint32_t>(cache.looseStamps.size()));
    for (const auto& [path, stamp] : cache.looseStamps) {
        w.text(path);
        w.text(stamp);
    }
    w.u32(static_cast<std::uint32_t>(cache.pictures.size()));
    for (const CachedPicture& picture : cache.pictures) {
        w.text(picture.raceKey);
        w.text(picture.container);
        w.text(picture.entry);
        w.u32(picture.inArchive ? 1 : 0);
        w.i32(picture.hotspotX);
        w.i32(picture.hotspotY);
        w.i32(picture.scale);
        w.i32(picture.width);
        w.i32(picture.height);
        w.bytes(picture.pixels);
    }
    const std::vector<unsigned char> body = w.take();
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::optional<PictureCacheFile> decodePictureCache(std::span<const unsigned char> bytes) {
    Reader in(bytes);
    std::uint32_t version = 0;
    if (!in.literal(Magic) || !in.u32(version) || version != Version)
        return std::nullopt;
    PictureCacheFile cache;
    std::uint32_t count = 0;
    // The count is checked before the loop; the same variable then serves for the pictures.
    if (!in.text(cache.stamp) || !in.u32(count) || count > MaxCount)
        return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::pair<std::string, std::string> loose;
        if (!in.text(loose.first) || !in.text(loose.second))
            return std::nullopt;
        cache.looseStamps.push_back(std::move(loose));
    }
    if (!in.u32(count) || count > MaxCount)
        return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        CachedPicture picture;
        std::uint32_t inArchive = 0;
        if (!in.text(picture.raceKey) || !in.text(picture.container) || !in.text(picture.entry) ||
            !in.u32(inArchive) || inArchive > 1 || !in.i32(picture.hotspotX) || !in.i32(picture.hotspotY) ||
            !in.i32(picture.scale) || !in.i32(picture.width) || !in.i32(picture.height) ||
            !in.bytes(picture.pixels))
            return std::nullopt;
        // The pixels must fit the size exactly: 2 x 3 pixels need 4 x 2 x 3 = 24 bytes. The sides
        // are checked first, so the casts never see a negative number.
        if (picture.width < 1 || picture.width > MaxSide || picture.height < 1 || picture.height > MaxSide ||
            picture.pixels.size() != std::size_t{4} * static_cast<std::size_t>(picture.width) *
                                         static_cast<std::size_t>(picture.height))
            return std::nullopt;
        picture.inArchive = inArchive == 1;
        cache.pictures.push_back(std::move(picture));
    }
    // Bytes left over mean that this is not what encodePictureCache wrote.
    if (!in.atEnd())
        return std::nullopt;
    return cache;
}

void keepPixels(CachedPicture& picture, const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    picture.width = pixels.width();
    picture.height = pixels.height();
    // Rows are copied one at a time, so the cache holds them without gaps however QImage spaces
    // its lines in memory.
    const std::size_t row = std::size_t{4} * static_cast<std::size_t>(pixels.width());
    picture.pixels.resize(row * static_cast<std::size_t>(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(picture.pixels.data() + row * static_cast<std::size_t>(y), pixels.constScanLine(y), row);
}

QImage imageOf(const CachedPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    const std::size_t row = std::size_t{4} * static_cast<std::size_t>(picture.width);
    // A size that QImage refuses, such as 0 x 0, gives a null image, which recall() takes as a
    // reason to drop the cache.
    if (image.isNull() || picture.pixels.size() != row * static_cast<std::size_t>(picture.height))
        return {};
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.pixels.data() + row * static_cast<std::size_t>(y), row);
    return image;
}

std::string pictureCachePath(const std::string& cacheFolder, const std::string& contentFolder) {
    // Half of the 64 hexadecimal digits of the hash make a file name of fixed length, free of
    // separators, whatever the folder is called. The same folder spelled differently gets a cache
    // of its own.
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(contentFolder),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(32);
    return joinPath(cacheFolder, hash.toStdString() + ".pictures");
}

std::string defaultPictureCacheFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // An empty result makes readGamePictures work without a cache.
    if (base.isEmpty())
        return {};
    return joinPath(base.toStdString(), "game-pictures");
}

bool writePictureCache(const std::string& path, const PictureCacheFile& cache) {
    // The cache may be lost at any time, and a file cut short by a crash
    // reads as no cache, so it is written without waiting for the disk: a
    // file of its own, renamed over the old one.
    namespace fs = std::filesystem;
    const fs::path target = utf8Path(path);
    std::error_code failed;
    fs::create_directories(target.parent_path(), failed);
    if (failed)
        return false;
    // Process id and counter keep writers in different processes or threads off each other's file:
    // process 4120 starts with ".new-4120-0", then ".new-4120-1". The file lies beside its target,
    // so that the rename stays within one folder.
    static std::atomic<unsigned> counter{0};
    fs::path temporary = target;
    temporary += ".new-" + std::to_string(QCoreApplication::applicationPid()) + "-" + std::to_string(counter++);
    const std::vector<unsigned char> bytes = encodePictureCache(cache);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so the check after it also catches a disk that
        // filled up at the last moment.
        out.close();
        if (!out) {
            fs::remove(temporary, failed);
            return false;
        }
    }
    fs::rename(temporary, target, failed);
    if (failed) {
        // This overwrites the error of the rename, which no longer matters: the answer is false
        // whether or not the temporary file could be removed.
        fs::remove(temporary, failed);
        return false;
    }
    return true;
}

} // namespace velkoran

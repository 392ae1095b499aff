/*
 * Wraps one read-only libzip handle that a ZipArchive owns alone: open creates it, a move passes
 * it on, and the destructor releases it. Look-ups and reads go through that handle and match names
 * by their raw bytes. A read checks an entry's stated size before allocating, then checks the
 * expanded bytes against that size. Failures come back as values carrying libzip's text.
 */
#include "gamecontent/ziparchive.h"

#include <zip.h>

#include <utility>

namespace velkoran {

namespace {

std::string reasonOf(zip_error_t* error) {
    std::string reason = zip_error_strerror(error);
    return reason;
}

std::string reasonOfCode(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text is copied out before the error object that may own it is finalised.
    std::string reason = reasonOf(&error);
    zip_error_fini(&error);
    return reason;
}

} // namespace

std::variant<ZipArchive, std::string> ZipArchive::open(const std::string& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr)
        return reasonOfCode(code);
    return ZipArchive(archive);
}

// The source is left null, so its destructor does not release the handle a second time.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept : m_archive(std::exchange(other.m_archive, nullptr)) {}

ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
    // Without this test a self-move would release the handle and then go on holding it.
    if (this != &other) {
        if (m_archive != nullptr)
            zip_discard(m_archive);
        m_archive = std::exchange(other.m_archive, nullptr);
    }
    return *this;
}

ZipArchive::~ZipArchive() {
    if (m_archive != nullptr)
        zip_discard(m_archive);
}

bool ZipArchive::contains(std::string_view name) const {
    // libzip needs a terminated string, which a view does not promise.
    const std::string terminated(name);
    return zip_name_locate(m_archive, terminated.c_str(), ZIP_FL_ENC_RAW) >= 0;
}

std::vector<std::string> ZipArchive::names(const std::function<bool(std::string_view)>& keep) const {
    std::vector<std::string> out;
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (name != nullptr && keep(name))
            out.emplace_back(name);
    }
    return out;
}

ZipArchive::ReadResult ZipArchive::read(std::string_view name, std::size_t maxBytes) const {
    const std::string terminated(name);
    const zip_int64_t index = zip_name_locate(m_archive, terminated.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0)
        return Failed{reasonOfCode(ZIP_ER_NOENT)};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        return Failed{reasonOf(zip_get_error(m_archive))};
    // The size field means something only when libzip sets this flag, and both the limit and the
    // buffer depend on it.
    if ((stat.valid & ZIP_STAT_SIZE) == 0)
        return Failed{reasonOfCode(ZIP_ER_INCONS)};
    if (stat.size > maxBytes)
        return TooLarge{};

    zip_file_t* file = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr)
        return Failed{reasonOf(zip_get_error(m_archive))};
    // One byte more than the entry says it holds shows an entry that expands
    // beyond its size; libzip checks the checksum at the end.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stat.size) + 1);
    std::size_t filled = 0;
    // For a stated size of 10 the buffer holds 11 bytes. After 10 bytes the next call asks for one
    // more: 0 means the entry ended where it should, 1 fills the buffer and fails. The spare byte
    // also keeps the requested length above 0, even for an empty entry, so a result of 0 always
    // means the end.
    for (;;) {
        const zip_int64_t got = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            // The reason is taken before closing, because the error belongs to `file`.
            Failed failed{reasonOf(zip_file_get_error(file))};
            zip_fclose(file);
            return failed;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
        if (filled == bytes.size()) {
            zip_fclose(file);
            return Failed{reasonOfCode(ZIP_ER_INCONS)};
        }
    }
    const int closed = zip_fclose(file);
    if (closed != 0)
        return Failed{reasonOfCode(closed)};
    // Catches an entry that ended early, such as 7 bytes where 10 were stated.
    if (filled != stat.size)
        return Failed{reasonOfCode(ZIP_ER_INCONS)};
    // Drops the spare byte, so the caller gets exactly the entry's length.
    bytes.resize(filled);
    return bytes;
}

} // namespace velkoran

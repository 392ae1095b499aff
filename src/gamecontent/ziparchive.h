#pragma once

// A ZIP archive of the game's content (a .uqm or .zip package), read through
// libzip. The archive is opened once and its central directory kept, so
// every later look-up and read costs no further pass over it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

typedef struct zip zip_t;

namespace velkoran {

class ZipArchive {
public:
    // The archive at `path` (UTF-8), or libzip's reason why it cannot be
    // read ("Not a zip archive", "No such file or directory" ...).
    static std::variant<ZipArchive, std::string> open(const std::string& path);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // Whether an entry has exactly this name (case-sensitive, as the game
    // reads its packages).
    bool contains(std::string_view name) const;

    // The names of the entries that `keep` keeps, in the archive's order.
    std::vector<std::string> names(const std::function<bool(std::string_view)>& keep) const;

    struct TooLarge {};
    struct Failed {
        std::string reason;
    };
    using ReadResult = std::variant<std::vector<unsigned char>, TooLarge, Failed>;

    // An entry's bytes, expanded. An entry that says it expands to more than
    // `maxBytes` is refused before anything is expanded, and one that
    // expands to more than it says, or whose bytes fail their checksum, is a
    // failure. A missing entry fails too.
    ReadResult read(std::string_view name, std::size_t maxBytes) const;

private:
    explicit ZipArchive(zip_t* archive) : m_archive(archive) {}
    zip_t* m_archive = nullptr;
};

} // namespace velkoran

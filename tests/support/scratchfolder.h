#pragma once

// The tests' one temporary folder: a fresh folder under the system's
// temporary folder, removed with all its contents when the test ends. Paths
// are UTF-8 text joined with the system's separator, as the program makes
// them, so a test can compare them with the paths the program reports.

#include "common/programfolder.h"
#include "common/utf8path.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran::testing {

class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix = "velkoran-test-") {
        namespace fs = std::filesystem;
        static std::atomic<unsigned long long> counter{0};
        const auto base = fs::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const unsigned long long stamp =
                static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) +
                counter.fetch_add(1) * 7919u;
            const fs::path candidate = base / utf8Path(std::string(prefix) + std::to_string(stamp));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                m_path = utf8String(candidate);
                return;
            }
        }
        throw std::runtime_error("cannot create a temporary folder");
    }
    ~ScratchFolder() {
        namespace fs = std::filesystem;
        const fs::path root = utf8Path(m_path);
        std::error_code ignored;
        // Folders that a test made read-only must be writable again before
        // their contents can go; each is mended as the walk meets it, before
        // the walk enters it.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (fs::recursive_directory_iterator entry(root, ignored), end; entry != end;
             entry.increment(ignored)) {
            if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    // A path below the folder; "/" in `relative` separates folders.
    std::string operator/(std::string_view relative) const { return joinPath(m_path, std::string(relative)); }

    // Makes a folder below this one, with the folders it is in.
    std::string makeFolder(std::string_view relative) const {
        const std::string target = *this / relative;
        std::filesystem::create_directories(utf8Path(target));
        return target;
    }

    // Writes bytes to a file below the folder, making its folders.
    std::string write(std::string_view relative, std::string_view bytes) const {
        const std::string target = *this / relative;
        const std::filesystem::path path = utf8Path(target);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + target);
        return target;
    }
    std::string write(std::string_view relative, const std::vector<unsigned char>& bytes) const {
        return write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    std::vector<unsigned char> read(std::string_view relative) const {
        std::ifstream in(utf8Path(*this / relative), std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};

} // namespace velkoran::testing

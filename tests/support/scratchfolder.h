#pragma once

// A fresh folder under the system's temporary folder, removed with all its
// contents when the test ends; for tests that build on every system. Paths
// are UTF-8 text joined with the system's separator, as the program makes
// them.

#include "common/programfolder.h"
#include "common/utf8path.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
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
        std::error_code ignored;
        std::filesystem::remove_all(utf8Path(m_path), ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(std::string_view relative) const { return joinPath(m_path, std::string(relative)); }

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

    std::vector<unsigned char> read(std::string_view relative) const {
        std::ifstream in(utf8Path(*this / relative), std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};

} // namespace velkoran::testing

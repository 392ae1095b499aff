#pragma once

// Helpers shared by the catalogue tests: a scratch program folder that is
// removed afterwards, and file writing.

#include <QGuiApplication>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran::testing {

// A fresh folder under the system's temporary folder, removed with all its
// contents when the test ends. It serves as a program folder: pictures go
// into its "pics" subfolder.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<unsigned long long> counter{0};
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const unsigned long long stamp =
                static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) +
                counter.fetch_add(1) * 7919u;
            const std::filesystem::path candidate = base / ("velkoran-catalogue-" + std::to_string(stamp));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error))
                m_path = candidate;
        }
        if (m_path.empty())
            throw std::runtime_error("cannot create a temporary folder");
        std::filesystem::create_directory(m_path / "pics");
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return m_path.string(); }
    std::string file(std::string_view relative) const { return (m_path / relative).string(); }

    // Writes bytes to a file below the folder, creating subfolders.
    std::string write(std::string_view relative, std::string_view bytes) const {
        const std::filesystem::path target = m_path / relative;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + target.string());
        return target.string();
    }
    std::string write(std::string_view relative, const std::vector<unsigned char>& bytes) const {
        return write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    std::filesystem::path m_path;
};

// A path as the program joins it: on Windows with "\\" between its parts.
inline std::string nativePath(std::string path) {
#ifdef _WIN32
    for (char& c : path)
        if (c == '/')
            c = '\\';
#endif
    return path;
}

// Qt's icon reader is a plugin, and painting wants a GUI application; the
// command-line tool runs one on the offscreen platform, and so do these
// tests.
inline void ensureGuiApplication() {
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "catalogue_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

} // namespace velkoran::testing

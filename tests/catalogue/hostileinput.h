#pragma once

// The fixture of the hostile input tests: a program folder holding the
// committed hostile pictures (tests/data/hostile/pics), and each test's
// catalogue written beside them.

#include "catalogue/catalogue.h"

#include "pictures/picturereaders.h"
#include "support/imagefixtures.h"
#include "support/scratchfolder.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran::testing {

inline std::string jpegError(int code) {
    return "JPEG error #" + std::to_string(code);
}

// A program folder holding the committed hostile pictures in its "pics"
// folder; each test writes its catalogue beside them.
class HostileInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    void SetUp() override {
        const std::filesystem::path source = std::filesystem::path(VELKORAN_TEST_DATA) / "hostile" / "pics";
        const std::filesystem::path pics = utf8Path(m_folder.makeFolder("pics"));
        for (const auto& entry : std::filesystem::directory_iterator(source))
            std::filesystem::copy_file(entry.path(), pics / entry.path().filename());
    }

    std::string catalogueFile() const { return (m_folder / "ships/hostile.csv"); }
    std::string picturePath(std::string_view name) const { return m_folder.path() + "/pics/" + std::string(name); }

    Result<LoadedCatalogue> load(std::string_view text) {
        return readCatalogue(m_folder.write("ships/hostile.csv", text), m_folder.path());
    }
    Result<LoadedCatalogue> loadPictureNamed(std::string_view picture) {
        return load("Nr;Name;Cost;Picture;Game;Alliance;Hierarchy;Neutral;New Alliance\r\n1;Ship;12;" +
                    std::string(picture) + ";sc2;1;0;0;0\r\n");
    }

    // Makes a file of the given size without writing its bytes, so a file
    // past the 16 MB limit costs no disk space.
    std::string sparseFile(std::string_view relative, std::uintmax_t size) const {
        const std::string path = m_folder.write(relative, "");
        std::filesystem::resize_file(path, size);
        return path;
    }

    std::vector<unsigned char> committed(std::string_view name) const {
        std::ifstream in(picturePath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ScratchFolder m_folder;
};

// One row: a picture in pics/ and what loading a catalogue that names it
// gives: the picture's size when it loads, or the exact message.
struct PictureCase {
    const char* what;
    std::string picture;
    std::string message; // empty: the picture loads
    int width = 0;
    int height = 0;
};

inline void expectPictureCase(const PictureCase& c, const Result<LoadedCatalogue>& loaded) {
    SCOPED_TRACE(c.what);
    if (!c.message.empty()) {
        ASSERT_FALSE(loaded.ok()) << "loaded, expected: " << c.message;
        EXPECT_EQ(loaded.error().message, c.message);
        return;
    }
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    ASSERT_EQ(loaded.value().ships.size(), 1u);
    const PicturePtr& picture = loaded.value().ships[0].Picture;
    ASSERT_NE(picture, nullptr);
    QImage image;
    if (const auto* stretched = dynamic_cast<const StretchedPicture*>(picture.get()))
        image = stretched->image();
    else if (const auto* icon = dynamic_cast<const IconPicture*>(picture.get()))
        image = icon->image();
    if (c.width > 0) {
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
    }
}

} // namespace velkoran::testing

#pragma once

// The fixture of the catalogue load tests: a program folder with one picture
// of each kind, and a catalogue file written per test.

#include "catalogue/catalogue.h"
#include "common/programfolder.h"

#include "support/imagefixtures.h"
#include "support/scratchfolder.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace velkoran::testing {

// A ship line with the given cost, picture and game that is otherwise valid.
inline std::string shipLine(const std::string& cost, const std::string& picture = "a.bmp",
                            const std::string& game = "sc2") {
    return "1;Ship;" + cost + ";" + picture + ";" + game + ";1;0;0;0";
}

// A program folder with one picture of each kind that ship lines name, and a
// catalogue file written per test.
class CatalogueLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    void SetUp() override {
        m_folder.write("pics/a.bmp", bmpFile(4, 4, {200, 0, 0}));
        m_folder.write("pics/b.jpg", jpegFile({}));
        m_folder.write("pics/c.ico", icoFile(16, 16, {0, 200, 0}));
    }

    Result<LoadedCatalogue> load(std::string_view text) {
        return readCatalogue(m_folder.write("ships/test.csv", text), m_folder.path());
    }

    // A ship line that fails the load, the message it fails with and the
    // lines below it, if any.
    struct FailingLine {
        const char* what;
        std::string line;
        std::string message;
        std::string detail{};
    };

    // Loads each line after a good one and before another, which must not
    // keep the load from failing as a whole, and expects its message, its
    // detail, and the catalogue's file and line 3 (after the header and the
    // good line) as the place of the failure.
    void expectFailures(const std::vector<FailingLine>& cases) {
        for (const FailingLine& c : cases) {
            SCOPED_TRACE(c.what);
            const auto loaded =
                load("header\n" + shipLine("5") + "\n" + c.line + "\n" + shipLine("6") + "\n");
            ASSERT_FALSE(loaded.ok());
            EXPECT_EQ(loaded.error().message, c.message);
            EXPECT_EQ(loaded.error().detail, c.detail);
            EXPECT_EQ(loaded.error().file, catalogueFile());
            EXPECT_EQ(loaded.error().line, 3u);
        }
    }

    // The detail line of a picture that no folder holds: the catalogue's
    // folders as readCatalogue searches them.
    std::string searched(std::string_view name) const {
        return "The picture \"" + std::string(name) + "\" was looked for in \"" +
               joinPath(m_folder.path(), "pics") + "\" and \"" + joinPath(m_folder.path(), "ships") + "\".";
    }

    std::string catalogueFile() const { return (m_folder / "ships/test.csv"); }
    std::string picture(std::string_view name) const {
        return joinPath(joinPath(m_folder.path(), "pics"), std::string(name));
    }

    ScratchFolder m_folder;
};

} // namespace velkoran::testing

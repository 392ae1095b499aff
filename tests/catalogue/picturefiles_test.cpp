/*
 * Checks where the picture named in a ship row is looked for and which copy is used. The path
 * tests compare strings only: picturePath joins a program folder and a picture name, and
 * pictureFolders turns the program folder and the catalogue's path into an ordered list of
 * folders. The last test passes such a list to loadPicture, with real files in a scratch folder.
 * The order of the list matters throughout, because the first folder that holds the picture
 * decides the result.
 */
#include "catalogue/picturefiles.h"

#include "support/imagefixtures.h"
#include "support/scratchfolder.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkoran {
namespace {

TEST(PictureFiles, FormsThePathBelowPicsWithBackslashesAsSeparators) {
    using testing::nativePath;
    // Only the part below the program folder goes through nativePath, so the folder itself is
    // expected back exactly as it was given.
    EXPECT_EQ(picturePath("/opt/velkoran", "scout.bmp"), "/opt/velkoran" + nativePath("/pics/scout.bmp"));
    EXPECT_EQ(picturePath("/opt/velkoran", "sub\\scout.bmp"),
              "/opt/velkoran" + nativePath("/pics/sub/scout.bmp"));
    // A program folder that is the root must not produce a double slash, and each backslash in the
    // name becomes a separator.
    EXPECT_EQ(picturePath("/", "a\\b\\c.jpg"), nativePath("/pics/a/b/c.jpg"));
    // The space at the end of the name is part of it and must not be trimmed.
    EXPECT_EQ(picturePath("/opt/v", "scout.bmp "), "/opt/v" + nativePath("/pics/scout.bmp "));
}

TEST(PictureFiles, PicturesAreLookedForInThePlacesOfTheCatalogue) {
#ifdef _WIN32
    EXPECT_EQ(pictureFolders("C:\\v", "C:\\games\\p6014\\ships\\uqm.csv"),
              (std::vector<std::string>{"C:\\v\\pics", "C:\\games\\p6014\\pics", "C:\\games\\p6014\\ships"}));
    // Forward slashes, "." and ".." are resolved before the folders are formed: ships/../ships/.
    // comes down to ships, whose parent is p6014.
    EXPECT_EQ(pictureFolders("C:\\v", "C:/games/p6014/ships/../ships/./uqm.csv"),
              (std::vector<std::string>{"C:\\v\\pics", "C:\\games\\p6014\\pics", "C:\\games\\p6014\\ships"}));
    // The default catalogue's own places are the program's: each is named once.
    EXPECT_EQ(pictureFolders("C:\\v", "C:\\v\\ships\\uqm.csv"),
              (std::vector<std::string>{"C:\\v\\pics", "C:\\v\\ships"}));
#else
    // The order is the program's pics folder, then pics beside the catalogue's folder, then the
    // catalogue's folder itself.
    EXPECT_EQ(pictureFolders("/opt/v", "/games/p6014/ships/uqm.csv"),
              (std::vector<std::string>{"/opt/v/pics", "/games/p6014/pics", "/games/p6014/ships"}));
    EXPECT_EQ(pictureFolders("/opt/v", "/games/p6014/ships/../ships/./uqm.csv"),
              (std::vector<std::string>{"/opt/v/pics", "/games/p6014/pics", "/games/p6014/ships"}));
    // The default catalogue's own places are the program's: each is named once.
    EXPECT_EQ(pictureFolders("/opt/v", "/opt/v/ships/uqm.csv"),
              (std::vector<std::string>{"/opt/v/pics", "/opt/v/ships"}));
    // The root is its own parent, so a catalogue lying there gives /pics and the root, with no
    // step above it.
    EXPECT_EQ(pictureFolders("/opt/v", "/uqm.csv"), (std::vector<std::string>{"/opt/v/pics", "/pics", "/"}));
#endif
}

TEST(PictureFiles, TheFirstPlaceThatHoldsThePictureIsRead) {
    // A valid bitmap where the row says, a file that is no bitmap in the
    // other places that hold one: whichever is read decides the outcome.
    testing::ensureGuiApplication();
    // The outcome is "ok", "missing" or, for anything else, the exact error message expected.
    struct Case {
        const char* what;
        std::vector<std::string> valid, broken; // below the test's folder
        std::string outcome;
    };
    const std::string invalid = "Bitmap image is not valid";
    // The fourth row fixes the rule that the search stops at the first file found, not at the
    // first that decodes: a broken program picture is reported although mod/pics holds a valid
    // one.
    const Case cases[] = {
        {"the program's pics folder first",
         {"program/pics/x.bmp"},
         {"mod/pics/x.bmp", "mod/ships/x.bmp"},
         "ok"},
        {"pics beside the catalogue's folder", {"mod/pics/x.bmp"}, {"mod/ships/x.bmp"}, "ok"},
        {"the catalogue's own folder", {"mod/ships/x.bmp"}, {}, "ok"},
        {"the program's picture wins even when broken", {"mod/pics/x.bmp"}, {"program/pics/x.bmp"}, invalid},
        {"none: the program's place is named", {}, {}, "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the pictures of earlier rows from being found by later
        // ones.
        testing::ScratchFolder folder;
        for (const std::string& path : c.valid)
            folder.write(path, testing::bmpFile(2, 2, {0, 0, 200}));
        for (const std::string& path : c.broken)
            folder.write(path, "not a bitmap at all");
        // The catalogue ships.csv is never written, as only its path is needed to work out the
        // folders. They come out as program/pics, mod/pics and mod/ships, in that order.
        const Result<PicturePtr> loaded =
            loadPicture(pictureFolders(folder / "program", folder / "mod/ships/ships.csv"), "x.bmp");
        if (c.outcome == "ok") {
            EXPECT_TRUE(loaded.ok()) << loaded.error().message;
        } else if (c.outcome == "missing") {
            ASSERT_FALSE(loaded.ok());
            // When no folder holds the picture, the message names the path in the first one, the
            // program's, and the detail lists all three.
            const std::string named =
                "Cannot open file \"" + testing::nativePath(folder / "program/pics/x.bmp") + "\". ";
#ifdef _WIN32
            // The reason is the system's own text, in the system's language.
            EXPECT_EQ(loaded.error().message.substr(0, named.size()), named);
#else
            EXPECT_EQ(loaded.error().message, named + "No such file or directory");
#endif
            // Every place searched is named below.
            EXPECT_EQ(loaded.error().detail, "The picture \"x.bmp\" was looked for in \"" +
                                                 testing::nativePath((folder / "program/pics")) + "\", \"" +
                                                 testing::nativePath((folder / "mod/pics")) + "\" and \"" +
                                                 testing::nativePath((folder / "mod/ships")) + "\".");
        } else {
            ASSERT_FALSE(loaded.ok());
            EXPECT_EQ(loaded.error().message, c.outcome);
        }
    }
}

} // namespace
} // namespace velkoran

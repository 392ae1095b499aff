// The readers of the game's own files, each on its own: content paths, the
// resource index, the animation's first frame, the race keys of the ships
// and the cache file's format.

#include "gamecontent/animation.h"
#include "gamecontent/contentpath.h"
#include "gamecontent/picturecache.h"
#include "gamecontent/resourceindex.h"
#include "gamecontent/shipraces.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velkoran {
namespace {

// Checks the content readers one at a time on text and bytes held in memory, mostly through tables
// of named cases. The text readers are checked both for what they return and for the problems they
// report, which carry the quoted file name and, for a bad line, its number. The ship tests go from
// a ship's number and game to a race key. The cache tests share sampleCache, and the one with
// damaged files finds its bytes by offsets that depend on that sample's contents and on the file's
// layout.
TEST(ContentPath, KeepsPathsInsideTheContentAndRefusesTheRest) {
    struct Case {
        const char* name;
        std::string path;
        // Empty optional means refused. Parts that are "." or empty are dropped, so
        // "./base//ships/./x.png" becomes "base/ships/x.png", and "./." is refused because nothing
        // remains. A ".." part is refused, not resolved.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain", "base/ships/vux/intruder-meleeicons.ani", "base/ships/vux/intruder-meleeicons.ani"},
        {"dot parts and doubled slashes", "./base//ships/./x.png", "base/ships/x.png"},
        {"parent part", "base/../../etc/passwd", std::nullopt},
        {"parent at the start", "../x.png", std::nullopt},
        {"a lone parent", "..", std::nullopt},
        {"absolute", "/etc/passwd", std::nullopt},
        {"drive", "C:/Windows/win.ini", std::nullopt},
        {"backslash", "base\\..\\x.png", std::nullopt},
        {"empty", "", std::nullopt},
        {"nothing but dots", "./.", std::nullopt},
        {"three dots are a name", "base/.../x", "base/.../x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contentPath(c.path), c.expected) << c.name;
}

// The picture's name takes the place of the last part of the animation's path, and the result is
// held to the same rules as any content path.
TEST(ContentPath, APictureIsFoundBesideItsAnimation) {
    EXPECT_EQ(contentPathBeside("base/ships/vux/intruder-meleeicons.ani", "intruder-000.png"),
              "base/ships/vux/intruder-000.png");
    // An animation at the top has no folder, and the result must not begin with a slash.
    EXPECT_EQ(contentPathBeside("top.ani", "x.png"), "x.png");
    // Refused although it would resolve to base/ships/vux2/x.png, which is still inside the
    // content: ".." is not allowed even when it does not climb out.
    EXPECT_EQ(contentPathBeside("base/ships/vux/a.ani", "../vux2/x.png"), std::nullopt);
    EXPECT_EQ(contentPathBeside("base/a.ani", "/x.png"), std::nullopt);
}

TEST(ResourceIndex, ReadsKeysAsTheGameDoesAndNamesEveryBrokenLine) {
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, std::string> expected; // key to "TYPE:path"
        // Expected in the order of the lines, each with the file and the line number as text.
        std::vector<ContentProblem> problems;
    };
    // The name carries its own quotes because it is put into the problem as it is given, here for
    // an index inside an archive.
    const std::string file = "\"uqm.rmp\" in \"/c/p.uqm\"";
    const Case cases[] = {
        {"key with spaces around the equals sign",
         "ship.vux.meleeicons = GFXRES:base/ships/vux/intruder-meleeicons.ani\n",
         {{"ship.vux.meleeicons", "GFXRES:base/ships/vux/intruder-meleeicons.ani"}},
         {}},
        {"comments, blank lines, tabs and CR LF",
         "# ships\r\n\r\n\tship.a.meleeicons\t=\tGFXRES:a.ani \r\n   \n",
         {{"ship.a.meleeicons", "GFXRES:a.ani"}},
         {}},
        {"a later entry replaces an earlier one", "k = A:one\nk = B:two\n", {{"k", "B:two"}}, {}},
        {"lone CR ends a line", "a = T:x\rb = T:y", {{"a", "T:x"}, {"b", "T:y"}}, {}},
        {"a line without an equals sign is skipped",
         "a = T:x\nthis line has none\nb = T:y\n",
         {{"a", "T:x"}, {"b", "T:y"}},
         {{ContentProblemKind::IndexLineNoEquals, {file, "2"}}}},
        {"a value without a type is skipped",
         "a = base/x.ani\nb = :y\n",
         {},
         {{ContentProblemKind::IndexLineNoType, {file, "1"}}, {ContentProblemKind::IndexLineNoType, {file, "2"}}}},
        {"the path may hold colons", "a = T:x:y\n", {{"a", "T:x:y"}}, {}},
        {"empty text", "", {}, {}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, because the reader adds to what it is handed and one row's
        // entries would otherwise show up in the next.
        ResourceIndex index;
        std::vector<ContentProblem> problems;
        readResourceIndex(c.text, file, 1, index, problems);
        // Type and path are joined again, so that a row can state an entry as one string.
        std::map<std::string, std::string> got;
        for (const auto& [key, entry] : index.entries)
            got[key] = entry.type + ":" + entry.path;
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(problems, c.problems) << c.name;
    }
}

TEST(ResourceIndex, TheProblemSentencesNameTheFileAndLine) {
    ResourceIndex index;
    std::vector<ContentProblem> problems;
    readResourceIndex("x\n", "\"/game/content/uqm.rmp\"", 1, index, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(contentProblemText(problems[0]),
              "Line 1 of \"/game/content/uqm.rmp\" has no \"=\" between a key and its value.");
}

TEST(Animation, FrameZeroIsTheFirstLineThatIsNotBlank) {
    struct Case {
        const char* name;
        std::string text;
        std::variant<AnimationFrame, ContentProblem> expected;
    };
    const std::string ani = "base/ships/vux/intruder-meleeicons.ani";
    // The plain path is what the picture's name is resolved against; the quoted one serves only to
    // name the file in a problem.
    const std::string named = "\"" + ani + "\"";
    const auto frame = [](std::string picture, int transparent, int map, int x, int y) {
        return AnimationFrame{std::move(picture), transparent, map, x, y};
    };
    // Signs are accepted, so "+3" reads as 3. The value 99999999999 does not fit a 32-bit int and
    // makes the frame bad instead of being cut down. A refused picture path is reported as the
    // file wrote it, not in a resolved form.
    const Case cases[] = {
        {"the game's own", "intruder-meleeicons-000.png 0 1 7 9\nintruder-meleeicons-001.png 0 1 3 4\n",
         frame("base/ships/vux/intruder-meleeicons-000.png", 0, 1, 7, 9)},
        {"blank lines before, tabs, CR LF, no final break", "\r\n  \r\n\tx.png\t-1 0 -2 +3",
         frame("base/ships/vux/x.png", -1, 0, -2, 3)},
        {"more fields than five", "x.png 0 1 2 3 extra", frame("base/ships/vux/x.png", 0, 1, 2, 3)},
        {"empty", "", ContentProblem{ContentProblemKind::AnimationNoFrame, {named}}},
        {"only blank lines", "\n \n\t\n", ContentProblem{ContentProblemKind::AnimationNoFrame, {named}}},
        {"too few fields", "\nx.png 0 1 2\n", ContentProblem{ContentProblemKind::AnimationBadFrame, {named, "2"}}},
        {"a field that is no number", "x.png 0 1 2 three",
         ContentProblem{ContentProblemKind::AnimationBadFrame, {named, "1"}}},
        {"a number past any picture", "x.png 0 1 2 99999999999",
         ContentProblem{ContentProblemKind::AnimationBadFrame, {named, "1"}}},
        {"a path that climbs out", "../../../../etc/passwd 0 1 2 3",
         ContentProblem{ContentProblemKind::PathOutside, {named, "../../../../etc/passwd"}}},
        {"an absolute path", "/etc/passwd 0 1 2 3",
         ContentProblem{ContentProblemKind::PathOutside, {named, "/etc/passwd"}}},
    };
    for (const Case& c : cases) {
        const auto got = readFirstFrame(c.text, ani, named);
        // Has to come before the std::get calls below, which throw when the variant holds the
        // other alternative.
        ASSERT_EQ(got.index(), c.expected.index()) << c.name;
        if (const auto* expected = std::get_if<AnimationFrame>(&c.expected)) {
            const AnimationFrame& read = std::get<AnimationFrame>(got);
            EXPECT_EQ(read.picture, expected->picture) << c.name;
            EXPECT_EQ(read.transparentIndex, expected->transparentIndex) << c.name;
            EXPECT_EQ(read.colourMap, expected->colourMap) << c.name;
            EXPECT_EQ(read.hotspotX, expected->hotspotX) << c.name;
            EXPECT_EQ(read.hotspotY, expected->hotspotY) << c.name;
        } else {
            EXPECT_EQ(std::get<ContentProblem>(got), std::get<ContentProblem>(c.expected)) << c.name;
        }
    }
}

// For sc1 and sc2 the number alone picks the race, from 0 to 24, and the name is ignored: 22 gives
// "vux" under a German name. For p6014 the name counts as well, since number 26 gives "lurg" for
// "Lurg" but nothing for "Survey Cutter", and the edition must be Project6014.
TEST(ShipRaces, TheGamesShipNumbersGiveItsRaceKeys) {
    struct Case {
        const char* name;
        ShipIdentity ship;
        ContentEdition edition;
        std::optional<std::string> race;
    };
    const Case cases[] = {
        {"first ship", {0, "sc1", "Androsynth Guardian"}, ContentEdition::UrQuanMasters, "androsynth"},
        {"the Earthling Cruiser is the earthling", {5, "sc1", "Earthling Cruiser"}, ContentEdition::UrQuanMasters,
         "earthling"},
        {"the Kohr-Ah", {7, "sc2", "Kohr-Ah Marauder"}, ContentEdition::UrQuanMasters, "kohrah"},
        {"a translated name changes nothing", {22, "sc1", "Intruder der VUX"}, ContentEdition::UrQuanMasters,
         "vux"},
        {"last ship", {24, "sc2", "Zoq-Fot-Pik Stinger"}, ContentEdition::UrQuanMasters, "zoqfotpik"},
        {"a ship beyond the game's 25", {25, "sc2", "Extra"}, ContentEdition::UrQuanMasters, std::nullopt},
        {"a negative number", {-1, "sc1", "x"}, ContentEdition::UrQuanMasters, std::nullopt},
        {"Star Control 3 has none", {3, "sc3", "Kill-O-Matic"}, ContentEdition::UrQuanMasters, std::nullopt},
        {"Star Control 3 has none in Project 6014 either", {3, "sc3", "Lurg"}, ContentEdition::Project6014,
         std::nullopt},
        {"Project 6014's ship with its own content", {27, "p6014", "ISD"}, ContentEdition::Project6014, "isd"},
        {"Project 6014's explorer", {29, "p6014", "Chmmr Explorer"}, ContentEdition::Project6014, "explorer"},
        {"Project 6014's lurg", {26, "p6014", "Lurg"}, ContentEdition::Project6014, "lurg"},
        {"Project 6014's ship without its content", {27, "p6014", "ISD"}, ContentEdition::UrQuanMasters,
         std::nullopt},
        {"a Project 6014 ship the table does not know", {26, "p6014", "Survey Cutter"}, ContentEdition::Project6014,
         std::nullopt},
        {"the game's ships in Project 6014's content", {20, "sc1", "Ur-Quan Dreadnought"},
         ContentEdition::Project6014, "urquan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(raceKeyFor(c.ship, c.edition), c.race) << c.name;
    // The same form of key as in the resource index rows above, which is where an animation's path
    // is listed.
    EXPECT_EQ(meleeIconsKey("vux"), "ship.vux.meleeicons");
}

TEST(ShipRaces, ACataloguesShipsAreNumberedByTheirPosition) {
    // The first two ships have no game set, so the third gets number 2 only if the whole list is
    // counted; counting the sc2 ships alone would give 0.
    std::vector<Ship> ships(3);
    ships[2].Game = "sc2";
    ships[2].Name = "Chenjesu Broodhome";
    const auto identities = shipIdentities(ships);
    ASSERT_EQ(identities.size(), 3u);
    EXPECT_EQ(identities[2].numberInGame, 2);
    EXPECT_EQ(raceKeyFor(identities[2], ContentEdition::UrQuanMasters), "chenjesu");
}

// Covers a picture from an archive and a loose one, a negative hotspot and a stamp of "-". Pixels
// take four bytes each, so the 2 by 1 picture has 8 and the 1 by 1 picture has 4. The small
// picture has to stay last, because the test of damaged files counts back from the end over its 4
// bytes.
PictureCacheFile sampleCache() {
    PictureCacheFile cache;
    cache.stamp = "folder /c\narchive  /c/packages/a.uqm 10 20\n";
    cache.looseStamps = {{"uqm.rmp", "-"}, {"base/x.ani", "12 345"}};
    cache.pictures.push_back({"vux", "/c/packages/a.uqm", "base/x.png", true, 7, -9, 4, 2, 1,
                              {1, 2, 3, 4, 5, 6, 7, 8}});
    cache.pictures.push_back({"arilou", "/c", "base/y.png", false, 0, 0, 1, 1, 1, {0, 0, 0, 0}});
    return cache;
}

TEST(PictureCache, AFileReadsBackAsWritten) {
    const PictureCacheFile cache = sampleCache();
    const auto bytes = encodePictureCache(cache);
    EXPECT_EQ(decodePictureCache(bytes), cache);
}

// Every row is a copy of a good file with one thing wrong, and decoding has to give nothing at
// all, not the part that could still be read.
TEST(PictureCache, AnythingButAWholeFileOfThisVersionIsNoCache) {
    const auto bytes = encodePictureCache(sampleCache());
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // The cuts fall in different places: 5 is inside the 23-byte header line, 30 is one byte short
    // of the end of the stamp's length, and the last one loses a single pixel byte.
    for (std::size_t cut : {std::size_t{5}, std::size_t{30}, bytes.size() / 2, bytes.size() - 1})
        cases.push_back({"cut short", std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut))});
    auto longer = bytes;
    // Every field before it is whole, so this fails only if the decoder insists on using up the
    // input.
    longer.push_back(0);
    cases.push_back({"a byte more", longer});
    auto otherVersion = bytes;
    // Must differ from the version now written. If the format itself reaches 2, this row becomes a
    // good file and needs another number.
    otherVersion[23] = 2; // the version after the 23-byte header line
    cases.push_back({"another version", otherVersion});
    auto hugeCount = bytes;
    const std::size_t stampLength = sampleCache().stamp.size();
    // The count follows the header line, the version, the stamp's length and the stamp. The
    // sample's stamp has 43 characters, so the count starts at 23 + 4 + 4 + 43 = 74.
    const std::size_t countAt = 23 + 4 + 4 + stampLength;
    // Numbers are stored with the low byte first, so this is the count's highest byte and makes it
    // at least 0x7F000000, over two billion. The decoder has to refuse it by comparison with the
    // bytes that are left, not by trying to make room for it.
    hugeCount[countAt + 3] = 0x7F;
    cases.push_back({"a count of billions", hugeCount});
    // The last picture's height, 1, made 2: its pixels no longer fill it.
    auto taller = bytes;
    // Counted from the end: 4 pixel bytes, 4 for their length, then the 4 of the height, whose low
    // byte comes first. A 1 by 2 picture needs 8 bytes and only 4 are there.
    taller[bytes.size() - 4 - 4 - 4] = 2;
    cases.push_back({"pixels that do not fill the picture", taller});
    for (const Case& c : cases)
        EXPECT_EQ(decodePictureCache(c.bytes), std::nullopt) << c.name;
}

TEST(PictureCache, KeepsAPicturesPixelsAsTheyAre) {
    QImage image(3, 2, QImage::Format_ARGB32);
    // Fully transparent yet with a colour. A detour through a premultiplied format would turn the
    // colour to 0, and the comparison below would fail.
    image.fill(qRgba(10, 20, 30, 0));
    // A single different pixel in the last corner, so that swapped rows or columns or a lost final
    // pixel would show.
    image.setPixel(2, 1, qRgba(200, 100, 50, 255));
    CachedPicture picture;
    keepPixels(picture, image);
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(imageOf(picture), image);
}

} // namespace
} // namespace velkoran

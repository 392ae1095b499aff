// The game's pictures read from content folders that the tests make: the
// game's order of loose files, packages, index files and addons; every bad
// input giving its sentence while the ships keep the program's own
// pictures; and the cache that spares a later start the archives.

#include "gamecontent/contentfiles.h"
#include "gamecontent/gamepictures.h"
#include "gamecontent/picturecache.h"

#include "contentfixture.h"
#include "support/childprocess.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::testing;

// Lays out small content folders in a scratch folder, has the picture reader work through them,
// and compares the images, origins, problems and cache flags it returns with what was laid out.
// The fixture carries a case from start to end: content() and package() write the input, request()
// points the reader at it, and the expected values come from the same picture helpers that made
// the input. Table tests delete the content before each case, so a case sees just what its own
// lambda wrote. The colours tell sources apart: a case gives competing files different colours,
// and the pixel read back shows which one won.
constexpr QRgb Red = qRgb(200, 0, 0);
constexpr QRgb Green = qRgb(0, 200, 0);
constexpr QRgb Blue = qRgb(0, 0, 200);

// The cases' lambdas lay out the content through the fixture, so its
// helpers are public.
class GameContent : public ::testing::Test {
public:
    void SetUp() override { ensureGuiApplication(); }

    // A content folder "content" with its version file.
    std::string content() const {
        m_scratch.write("content/version", std::string("0.8.0\n"));
        return m_scratch / "content";
    }

    // Zips the entries, writes the archive at a path relative to the content folder and returns
    // the written path, which tests compare with origins and sentences. It adds no version file,
    // so a test that wants a complete content folder calls content() as well.
    std::string package(const std::string& relative, const Entries& entries) const {
        return m_scratch.write("content/" + relative, zipBytes(entries, m_scratch));
    }

    // Points the search at the scratch content folder and lets its two probes ask the real file
    // system. With cache set to false the request's cacheFolder keeps its default, so nothing that
    // an earlier read stored in the scratch cache can answer this one.
    GamePictureRequest request(std::vector<ShipIdentity> ships, bool cache = true) const {
        GamePictureRequest out;
        out.search.chosen = m_scratch / "content";
        out.search.exists = [](const std::string& path) { return std::filesystem::exists(utf8Path(path)); };
        out.search.isFile = [](const std::string& path) { return std::filesystem::is_regular_file(utf8Path(path)); };
        out.ships = std::move(ships);
        if (cache)
            out.cacheFolder = cacheFolder();
        return out;
    }

    // Stands beside the content folder, not inside it, so a test can delete or replace either one
    // and leave the other as it was.
    std::string cacheFolder() const { return m_scratch / "cache"; }
    // Looks for the folder alone, whatever it holds, so a false answer also means that the reader
    // did not even create the folder.
    bool cacheExists() const { return std::filesystem::exists(utf8Path(cacheFolder())); }

    // The first two ships have their pictures in twoRaces(). The third belongs to a game without
    // pictures here, so it shows that a ship can go without an image and still cause no problem.
    static std::vector<ShipIdentity> firstShips() {
        return {{0, "sc1", "Androsynth Guardian"}, {1, "sc1", "Arilou Skiff"}, {2, "sc3", "Kill-O-Matic"}};
    }

    // A package with the pictures of the Androsynth (16 x 21, hotspot 8, 10)
    // and the Arilou (17 x 14, hotspot 8, 7).
    static Entries twoRaces(QRgb androsynth = Red, QRgb arilou = Green) {
        Entries entries;
        std::string index;
        addRace(entries, index, "androsynth", palettedPicture(16, 21, androsynth), 8, 10);
        addRace(entries, index, "arilou", palettedPicture(17, 14, arilou), 8, 7);
        // The index text is stored after both addRace calls because each call adds to it; stored
        // earlier, the copy in the entries would lack the later race.
        entries["uqm.rmp"] = index;
        return entries;
    }

    // Turns problems into their sentences, so that a failed expectation prints readable text.
    static std::vector<std::string> texts(const std::vector<ContentProblem>& problems) {
        std::vector<std::string> out;
        for (const ContentProblem& problem : problems)
            out.push_back(contentProblemText(problem));
        return out;
    }

    ScratchFolder m_scratch;
};

// The conversion matters: QImage's comparison treats images of different formats as unequal, so
// the paletted source could not match the reader's ARGB32 image directly.
QImage expected(QRgb colour, int width, int height) {
    return palettedPicture(width, height, colour).convertToFormat(QImage::Format_ARGB32);
}

TEST_F(GameContent, EachShipGetsItsPictureFromThePackageAsTheGameDrawsIt) {
    content();
    const std::string archive = package("packages/uqm-0.8.0-content.uqm", twoRaces());
    std::vector<std::size_t> reported;
    // The callback notes ship numbers as the read goes on, which lets the test check the order of
    // the reports apart from the order of the returned list.
    const GamePicturesRead read =
        readGamePictures(request(firstShips()), [&](const ShipPicture& ship) { reported.push_back(ship.ship); });

    EXPECT_EQ(reported, (std::vector<std::size_t>{0, 1, 2})) << "each ship is reported, in order";
    EXPECT_EQ(read.problems, std::vector<ContentProblem>{});
    EXPECT_EQ(read.contentFolder, m_scratch / "content");
    ASSERT_EQ(read.ships.size(), 3u);

    const ShipPicture& androsynth = read.ships[0];
    EXPECT_EQ(androsynth.raceKey, "androsynth");
    EXPECT_EQ(androsynth.image, expected(Red, 16, 21));
    // The corner pixel is transparent in these pictures, which is why the other tests take their
    // colour from pixel (5, 5).
    EXPECT_EQ(qAlpha(androsynth.image.pixel(0, 0)), 0) << "transparent where the PNG's tRNS says";
    EXPECT_EQ(androsynth.hotspot, QPoint(8, 10));
    EXPECT_EQ(androsynth.scale, 1);
    EXPECT_EQ(androsynth.origin,
              (PictureOrigin{archive, "base/ships/androsynth/androsynth-meleeicons-000.png", true}));
    EXPECT_EQ(androsynth.missing, std::nullopt);
    // The cell's centre is (17, 17). Taking away the hotspot (8, 10) gives the top left corner (9,
    // 7), and at scale 1 the size stays 16 x 21.
    EXPECT_EQ(pictureRectInCell(androsynth, QRectF(0, 0, 34, 34)), QRectF(9, 7, 16, 21))
        << "the hotspot at the cell's centre";

    EXPECT_EQ(read.ships[1].image, expected(Green, 17, 14));
    EXPECT_EQ(read.ships[2].raceKey, "") << "Star Control 3's ships have no picture of the game's";
    EXPECT_TRUE(read.ships[2].image.isNull());
    // Having no picture in the game is not the same as missing one: the image is null, yet no
    // problem is attached to the ship.
    EXPECT_EQ(read.ships[2].missing, std::nullopt);
}

TEST_F(GameContent, FilesAreFoundInTheGamesOrder) {
    // Each case lays out rival sources of the Androsynth picture and names the colour, scale and
    // archive or folder entry that must win.
    struct Case {
        const char* name;
        std::function<void(GameContent&)> lay;
        QRgb colour;
        int scale;
        std::string originEntry;
    };
    const Case cases[] = {
        {"a loose file wins over the package",
         [](GameContent& t) {
             t.package("packages/a.uqm", twoRaces(Red));
             t.m_scratch.write("content/base/ships/androsynth/androsynth-meleeicons-000.png",
                               pngBytes(palettedPicture(16, 21, Blue)));
         },
         Blue, 1, "base/ships/androsynth/androsynth-meleeicons-000.png"},
        {"of two packages the later name wins",
         [](GameContent& t) {
             // b.zip is written before a.UQM, so Blue cannot win by having been written last; the
             // name has to decide.
             t.package("packages/b.zip", twoRaces(Blue));
             t.package("packages/a.UQM", twoRaces(Red));
         },
         Blue, 1, "base/ships/androsynth/androsynth-meleeicons-000.png"},
        {"files that are no package are not read",
         [](GameContent& t) {
             t.package("packages/a.uqm", twoRaces(Red));
             // By name this file would come after a.uqm and win, so reading it by mistake would
             // turn the result Blue.
             t.package("packages/b.uqm.bak", twoRaces(Blue));
         },
         Red, 1, "base/ships/androsynth/androsynth-meleeicons-000.png"},
        {"a later index file replaces an earlier one's key",
         [](GameContent& t) {
             Entries entries = twoRaces(Red);
             std::string index;
             // The second picture lies under "other/", so both pictures exist side by side in the
             // archive and nothing but the index entry decides between them. "zz.rmp" sorts after
             // "uqm.rmp", which makes it the later index.
             addRace(entries, index, "androsynth", palettedPicture(16, 21, Green), 8, 10, "other/");
             entries["zz.rmp"] = index;
             t.package("packages/a.uqm", entries);
         },
         Green, 1, "other/androsynth/androsynth-meleeicons-000.png"},
        {"a loose index file counts among the package's",
         [](GameContent& t) {
             t.package("packages/a.uqm", twoRaces(Red));
             Entries loose;
             std::string index;
             addRace(loose, index, "androsynth", palettedPicture(16, 21, Blue), 8, 10, "mine/");
             // The entries are written as plain files instead of being zipped, so the loose index
             // names loose pictures while the package keeps its own index and pictures.
             for (const auto& [path, bytes] : loose)
                 t.m_scratch.write("content/" + path, bytes);
             t.m_scratch.write("content/zz.rmp", index);
         },
         Blue, 1, "mine/androsynth/androsynth-meleeicons-000.png"},
        {"the HD edition's larger picture from its addon",
         [](GameContent& t) {
             t.package("packages/a.uqm", twoRaces(Red));
             Entries hires;
             std::string index;
             // Four times the size and hotspot of the normal picture: 16 x 21 with (8, 10) becomes
             // 64 x 84 with (32, 40). That ratio is the scale of 4 expected below.
             addRace(hires, index, "androsynth", palettedPicture(64, 84, Green), 32, 40, "ships/");
             // The addon's index names its files by their content path.
             std::string named;
             // Copies the index and puts the addon's folder behind each "GFXRES:", so
             // "GFXRES:ships/x" becomes "GFXRES:addons/hires4x/ships/x". Despite its name, colon
             // is where the prefix starts, and 7 is the prefix's length. Moving on past the prefix
             // keeps the search from finding the same one again. The zip's entries keep their
             // short names, as the expected origin shows.
             for (std::size_t at = 0; at < index.size();) {
                 const std::size_t colon = index.find("GFXRES:", at);
                 if (colon == std::string::npos) {
                     named += index.substr(at);
                     break;
                 }
                 named += index.substr(at, colon + 7 - at) + "addons/hires4x/";
                 at = colon + 7;
             }
             hires["hires4x.rmp"] = named;
             t.package("addons/hires4x/hires4x.zip", hires);
         },
         Green, 4, "ships/androsynth/androsynth-meleeicons-000.png"},
    };
    for (const Case& c : cases) {
        // Without this, packages of earlier cases would stay in the folder and compete with the
        // new ones.
        std::filesystem::remove_all(utf8Path(m_scratch / "content"));
        content();
        c.lay(*this);
        const GamePicturesRead read = readGamePictures(request(firstShips(), false));
        EXPECT_EQ(read.problems, std::vector<ContentProblem>{}) << c.name << ": " << ::testing::PrintToString(texts(read.problems));
        ASSERT_EQ(read.ships.size(), 3u);
        const ShipPicture& ship = read.ships[0];
        // A null image has no pixel to compare, so the test ends here; being an assertion, it also
        // skips the cases that follow.
        ASSERT_FALSE(ship.image.isNull()) << c.name;
        EXPECT_EQ(ship.image.pixel(5, 5), c.colour) << c.name;
        EXPECT_EQ(ship.scale, c.scale) << c.name;
        EXPECT_EQ(ship.origin.entry, c.originEntry) << c.name;
    }
}

TEST_F(GameContent, HDPicturesShrinkByTheirScaleIntoTheCell) {
    ShipPicture picture;
    picture.image = QImage(64, 84, QImage::Format_ARGB32);
    picture.hotspot = QPoint(32, 40);
    picture.scale = 4;
    // The hotspot and the size are both divided by the scale of 4, giving (8, 10) and 16 x 21. The
    // cell's centre is (27, 27), so the top left corner lands on (19, 17). The image's pixels are
    // left unset, as the expected rectangle does not depend on them.
    EXPECT_EQ(pictureRectInCell(picture, QRectF(10, 10, 34, 34)), QRectF(19, 17, 16, 21));
}

TEST_F(GameContent, BadInputGivesItsSentenceAndTheShipKeepsTheProgramsPicture) {
    struct Case {
        const char* name;
        std::function<void(GameContent&)> lay;
        std::string sentence; // the one problem said, with "<C>" for the content folder
        bool arilouShown;     // whether the other ship still shows the game's picture
    };
    // Builds a layout step that starts from a good package and spoils one thing in it. The
    // returned lambda holds its own copy of change, because it runs from the table long after this
    // call has ended. The changes themselves may refer to aniName and pngName, which are declared
    // before the table and outlive it.
    const auto withAndrosynth = [](std::function<void(Entries&)> change) {
        return [change](GameContent& t) {
            Entries entries = twoRaces();
            change(entries);
            t.package("packages/a.uqm", entries);
        };
    };
    const std::string aniName = "base/ships/androsynth/androsynth-meleeicons.ani";
    const std::string pngName = "base/ships/androsynth/androsynth-meleeicons-000.png";
    // Begins with the quote that closes an entry's name, so a sentence is put together as an
    // opening quote, the name and then this.
    const std::string inArchive = "\" in \"<C>/packages/a.uqm\"";
    // The limits are passed by the smallest step: 4097 pixels in width alone, and one byte more
    // than MaxContentFileBytes. The PNG cut to 40 bytes still holds its 8-byte signature and
    // 25-byte header chunk, so it passes as a PNG with a known size and fails in the decoding.
    // That sentence stops at the colon because the decoder's own reason follows.
    const Case cases[] = {
        {"a broken archive",
         [](GameContent& t) { t.m_scratch.write("content/packages/a.uqm", std::string(300, 'x')); },
         "Cannot read the archive \"<C>/packages/a.uqm\": Not a zip archive.", false},
        {"a truncated archive",
         [](GameContent& t) {
             const std::string whole = zipBytes(twoRaces(), t.m_scratch);
             // A zip archive keeps its directory at the end, so the first half has none, and the
             // sentence is the same as for a file that was no zip at all.
             t.m_scratch.write("content/packages/a.uqm", whole.substr(0, whole.size() / 2));
         },
         "Cannot read the archive \"<C>/packages/a.uqm\": Not a zip archive.", false},
        {"an entry that is not a PNG",
         withAndrosynth([&](Entries& e) { e[pngName] = "GIF89a not a png"; }),
         "\"" + pngName + inArchive + " is not a PNG picture.", true},
        {"a PNG larger than 4096 x 4096",
         withAndrosynth([&](Entries& e) { e[pngName] = pngBytes(palettedPicture(4097, 2, Red)); }),
         "\"" + pngName + inArchive + " is 4097 x 2 pixels, larger than 4096 x 4096.", true},
        {"a PNG cut short",
         withAndrosynth([&](Entries& e) { e[pngName] = e[pngName].substr(0, 40); }),
         "\"" + pngName + inArchive + " cannot be decoded: ", true},
        {"an entry that expands far beyond the limit",
         withAndrosynth([&](Entries& e) { e[pngName] = std::string(MaxContentFileBytes + 1, '\0'); }),
         "\"" + pngName + inArchive + " is larger than 16777216 bytes.", true},
        {"an index line without an equals sign",
         withAndrosynth([](Entries& e) { e["uqm.rmp"] = "no equals sign here\n" + e["uqm.rmp"]; }),
         "Line 1 of \"uqm.rmp" + inArchive + " has no \"=\" between a key and its value.", true},
        {"a ship's key missing from the index",
         withAndrosynth([](Entries& e) {
             // Drops the first line of the index, which is the Androsynth's because twoRaces()
             // adds that race first. The Arilou's entry stays whole.
             e["uqm.rmp"] = e["uqm.rmp"].substr(e["uqm.rmp"].find('\n') + 1);
         }),
         "The game's content has no key \"ship.androsynth.meleeicons\".", true},
        {"an animation that names a missing file",
         withAndrosynth([&](Entries& e) { e[aniName] = "gone.png 0 1 8 10\n"; }),
         "\"" + aniName + inArchive + " names \"base/ships/androsynth/gone.png\", which is not in the game's content.",
         true},
        {"an animation that names a path with ..",
         withAndrosynth([&](Entries& e) { e[aniName] = "../../../../../etc/passwd 0 1 8 10\n"; }),
         "\"" + aniName + inArchive + " names \"../../../../../etc/passwd\", which is not a path inside the game's content.",
         true},
        {"an index that names a path with ..",
         withAndrosynth([](Entries& e) {
             // Added behind the good line for the same key. The case expects the ship to end
             // without a picture, so the earlier value must not step in.
             e["uqm.rmp"] += "ship.androsynth.meleeicons = GFXRES:../outside.ani\n";
         }),
         "\"uqm.rmp" + inArchive + " names \"../outside.ani\", which is not a path inside the game's content.", true},
        {"an animation without a frame",
         withAndrosynth([&](Entries& e) { e[aniName] = "\n\n"; }), "\"" + aniName + inArchive + " lists no frame.",
         true},
        {"an animation whose frame is broken",
         withAndrosynth([&](Entries& e) { e[aniName] = "x.png 0 1\n"; }),
         "Line 1 of \"" + aniName + inArchive +
             " is not a frame (file, transparent colour, colour map, hotspot x and y).",
         true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(utf8Path(m_scratch / "content"));
        // The cache goes too, because the last check in this loop takes the mere existence of its
        // folder as a sign that something was written.
        std::filesystem::remove_all(utf8Path(cacheFolder()));
        const std::string folder = content();
        c.lay(*this);
        const GamePicturesRead read = readGamePictures(request(firstShips()));
        std::string sentence = c.sentence;
        // Replaces the placeholder, three characters long, until none is left. This ends because
        // the folder's path does not contain "<C>" itself.
        for (std::size_t at; (at = sentence.find("<C>")) != std::string::npos;)
            sentence.replace(at, 3, folder);
        ASSERT_EQ(read.problems.size(), 1u) << c.name << ": " << ::testing::PrintToString(texts(read.problems));
        // Compares the beginning alone, since the decoding sentence ends in a reason that the
        // table does not spell out.
        EXPECT_TRUE(contentProblemText(read.problems[0]).starts_with(sentence))
            << c.name << ": " << contentProblemText(read.problems[0]);
        // The case with the bad index line is let off: the problem concerns one line and not the
        // ship, so its picture may still be found through the rest of the index.
        EXPECT_TRUE(read.ships[0].image.isNull() || c.sentence.starts_with("Line 1 of \"uqm.rmp")) << c.name;
        if (read.ships[0].image.isNull()) {
            // The ship must carry the very problem that was reported, also where the cause was the
            // whole archive and not the ship's own file.
            EXPECT_EQ(read.ships[0].missing, read.problems[0]) << c.name;
        }
        // Both races share one package, so a broken archive takes the Arilou's picture as well,
        // while a fault in the Androsynth's files must leave it alone.
        EXPECT_EQ(!read.ships[1].image.isNull(), c.arilouShown) << c.name;
        EXPECT_FALSE(cacheExists()) << c.name << ": nothing is written after a problem";
    }
}

TEST_F(GameContent, NoContentFoundLeavesEveryShipWithoutAPictureAndSaysWhere) {
    GamePictureRequest asked = request(firstShips());
    asked.search.chosen = m_scratch / "nowhere";
    const GamePicturesRead read = readGamePictures(asked);
    EXPECT_EQ(read.contentFolder, std::nullopt);
    ASSERT_FALSE(read.problems.empty());
    EXPECT_EQ(read.problems.front().kind, ContentProblemKind::ChosenNotContent);
    EXPECT_EQ(read.problems.back().kind, ContentProblemKind::NotFound);
    // Just the two ships with pictures in the game are checked. Their reason is the last problem,
    // that no content was found, and not the first one about the chosen folder.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(read.ships[i].image.isNull());
        EXPECT_EQ(read.ships[i].missing, read.problems.back());
    }
    EXPECT_FALSE(cacheExists());
}

TEST_F(GameContent, AContentFolderThatCannotBeListedIsSaid) {
    const std::string folder = content();
    package("packages/a.uqm", twoRaces());
    // Others may enter the folder and see its version file, not list it.
    ASSERT_EQ(::chmod(folder.c_str(), 0711), 0);
    // The scratch folder has to be open to others as well, or the child would fail on the way to
    // the content folder and not at listing it.
    ASSERT_EQ(::chmod(m_scratch.path().c_str(), 0755), 0);
    const GamePictureRequest asked = request(firstShips(), false);
    // The child hands its findings back as text and the parent does the comparing, since an
    // expectation that failed inside another process would not be recorded in this one.
    const std::string report = inChildProcess(true, [&] {
        const GamePicturesRead read = readGamePictures(asked);
        std::string out;
        for (const std::string& line : texts(read.problems))
            out += line + "\n";
        out += read.ships[0].image.isNull() ? "no picture\n" : "picture\n";
        return out;
    });
    EXPECT_EQ(report, "Cannot read the folder \"" + folder + "\": Permission denied.\nno picture\n");
}

TEST_F(GameContent, APackageTruncatedWhileItIsReadStopsWithASentence) {
    content();
    // A megabyte that does not compress between the two races' entries, so
    // that the second race is read from the file after the cut, not from
    // what the system kept of the file's start.
    Entries entries = twoRaces();
    std::string padding(1 << 20, '\0');
    unsigned state = 12345;
    for (char& c : padding) {
        // Unsigned arithmetic wraps, so this generator is well defined, and its fixed start gives
        // the same padding in each run. The next line takes the top byte because the low bits of
        // such a generator repeat after few steps.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    // By name this falls between "base/ships/androsynth/" and "base/ships/arilou/": "andr" comes
    // before "andz", and "an" before "ar".
    entries["base/ships/andz-padding.bin"] = padding;
    const std::string archive = package("packages/a.uqm", entries);
    const GamePicturesRead read = readGamePictures(request(firstShips()), [&](const ShipPicture& ship) {
        // The cut depends on ship 0 being reported before ship 1 is read. It then happens while
        // the reader is still at work on the open archive.
        if (ship.ship == 0)
            std::filesystem::resize_file(utf8Path(archive), 0);
    });
    EXPECT_FALSE(read.ships[0].image.isNull());
    EXPECT_TRUE(read.ships[1].image.isNull());
    ASSERT_TRUE(read.ships[1].missing.has_value());
    EXPECT_EQ(read.ships[1].missing->kind, ContentProblemKind::EntryUnreadable);
    EXPECT_TRUE(contentProblemText(*read.ships[1].missing)
                    .starts_with("Cannot read \"base/ships/arilou/arilou-meleeicons.ani\" in \"" + archive + "\": "))
        << contentProblemText(*read.ships[1].missing);
    EXPECT_FALSE(cacheExists());
}

TEST_F(GameContent, APackageThatVanishesBeforeItIsOpenedIsSaid) {
    const std::string folder = content();
    const std::string archive = package("packages/a.uqm", twoRaces());
    auto scanned = scanContent(folder);
    ASSERT_TRUE(std::holds_alternative<ContentLayout>(scanned));
    // The removal has to come between the scan and the reading: the layout still lists the
    // package, but the file is gone when it is to be opened.
    std::filesystem::remove(utf8Path(archive));
    ContentFiles files(std::get<ContentLayout>(scanned));
    const auto read = files.read("uqm.rmp", "the test");
    ASSERT_TRUE(std::holds_alternative<ContentProblem>(read));
    // Two results come out of one lost package: the read says that the file is not in the content,
    // and the reason why the archive failed is kept apart in archiveProblems().
    EXPECT_EQ(std::get<ContentProblem>(read).kind, ContentProblemKind::NotInContent);
    ASSERT_EQ(files.archiveProblems().size(), 1u);
    EXPECT_EQ(contentProblemText(files.archiveProblems()[0]),
              "Cannot read the archive \"" + archive + "\": No such file.");
}

TEST_F(GameContent, ALaterStartReadsTheCacheAndNoArchive) {
    content();
    const std::string archive = package("packages/a.uqm", twoRaces());
    const GamePicturesRead first = readGamePictures(request(firstShips()));
    ASSERT_TRUE(first.problems.empty());
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(first.archivesOpened, 1u);
    EXPECT_TRUE(first.cacheWritten);

    // The same request again, with nothing changed on disk, so the content and the cache folder
    // are those of the first read.
    const GamePicturesRead second = readGamePictures(request(firstShips()));
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.archivesOpened, 0u);
    EXPECT_TRUE(second.problems.empty());
    for (std::size_t i = 0; i < first.ships.size(); ++i) {
        // The ship without a picture passes here too, as two null images compare equal.
        EXPECT_EQ(second.ships[i].image, first.ships[i].image) << i;
        EXPECT_EQ(second.ships[i].hotspot, first.ships[i].hotspot) << i;
        EXPECT_EQ(second.ships[i].origin, first.ships[i].origin) << i;
        EXPECT_EQ(second.ships[i].raceKey, first.ships[i].raceKey) << i;
    }
}

TEST_F(GameContent, TheCacheHoldsOnlyWhileTheContentIsUnchanged) {
    struct Case {
        const char* name;
        std::function<void(GameContent&, const std::string& archive)> change;
        std::vector<ShipIdentity> ships;
        QRgb androsynth;
    };
    const Case cases[] = {
        {"the package replaced",
         [](GameContent& t, const std::string&) { t.package("packages/a.uqm", twoRaces(Blue)); }, firstShips(),
         Blue},
        {"a loose file now stands where a picture was read",
         [](GameContent& t, const std::string&) {
             // The package itself stays untouched, so the cache has to notice a new file at a path
             // that was formerly read from the archive.
             t.m_scratch.write("content/base/ships/androsynth/androsynth-meleeicons-000.png",
                               pngBytes(palettedPicture(16, 21, Green)));
         },
         firstShips(), Green},
        {"another package added",
         [](GameContent& t, const std::string&) { t.package("packages/b.uqm", twoRaces(Green)); }, firstShips(),
         Green},
        {"a race that the cache does not hold", [](GameContent&, const std::string&) {},
         {{0, "sc1", "Androsynth Guardian"}, {5, "sc1", "Earthling Cruiser"}}, Red},
        {"a damaged cache file",
         [](GameContent& t, const std::string&) {
             // Cuts down whatever files the cache folder holds, so the test need not know their
             // names.
             for (const auto& entry : std::filesystem::directory_iterator(utf8Path(t.cacheFolder())))
                 std::filesystem::resize_file(entry.path(), 100);
         },
         firstShips(), Red},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(utf8Path(m_scratch / "content"));
        std::filesystem::remove_all(utf8Path(cacheFolder()));
        content();
        const std::string archive = package("packages/a.uqm", twoRaces(Red));
        // Makes sure that there is a cache to turn down; otherwise the check that the second read
        // did not use it would prove nothing.
        ASSERT_TRUE(readGamePictures(request(firstShips())).cacheWritten) << c.name;
        c.change(*this, archive);
        const GamePicturesRead read = readGamePictures(request(c.ships));
        // One race that the cache lacks is enough to turn the whole read away from it, even though
        // the Androsynth's picture was stored.
        EXPECT_FALSE(read.fromCache) << c.name;
        // At least one and not exactly one, since the case with an added package has two archives.
        EXPECT_GE(read.archivesOpened, 1u) << c.name;
        ASSERT_FALSE(read.ships[0].image.isNull()) << c.name;
        // Where the content changed, the new colour shows that no stale picture was used. In the
        // last two cases it is Red before and after, so there the two checks above carry the
        // proof.
        EXPECT_EQ(read.ships[0].image.pixel(5, 5), c.androsynth) << c.name;
    }
}

} // namespace
} // namespace velkoran

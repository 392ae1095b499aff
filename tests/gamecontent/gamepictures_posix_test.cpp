// The system's part of the game's pictures on POSIX systems: the search
// that the program hands the player's choice to, and the cache in the
// system's cache folder for the program.

#include "gamecontent/gamepictures.h"
#include "gamecontent/picturecache.h"

#include "contentfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>

namespace velkoran {
namespace {

using namespace velkoran::testing;

// Runs the search and the cache on real files in a scratch folder. The first test gives
// systemContentSearch three kinds of choice that must lead to the same content folder, then one
// that does not exist. The second builds a one-race package, reads it twice through
// readGamePicturesOf and expects the second read to come from the cache, whose place follows from
// XDG_CACHE_HOME and the application's names, so these are set before the first read.
TEST(SystemContentSearch, FindsTheChosenFolderTheGamesFolderOrBesideItsExecutable) {
    const ScratchFolder scratch;
    scratch.write("game/content/version", std::string("0.8.0\n"));
    scratch.write("game/uqm", std::string("#!/bin/sh\n"));
    struct Case {
        const char* name;
        std::string chosen;
    };
    const Case cases[] = {
        {"the content folder", scratch / "game/content"},
        {"the game's folder", scratch / "game"},
        {"the game's executable", scratch / "game/uqm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findContentFolder(systemContentSearch(c.chosen)).folder, scratch / "game/content") << c.name;
    // Only the first problem is checked: what follows depends on whether the machine running the
    // test has the game installed.
    EXPECT_EQ(findContentFolder(systemContentSearch(scratch / "game/missing")).problems.front().kind,
              ContentProblemKind::ChosenNotContent);
}

TEST(SystemContentSearch, TheOneCallKeepsThePicturesInTheProgramsCacheFolder) {
    ensureGuiApplication();
    const ScratchFolder scratch;
    ::setenv("XDG_CACHE_HOME", (scratch / "xdg-cache").c_str(), 1);
    // Both names become folders in the expected path, xdg-cache/velkoran-test/gamecontent.
    QCoreApplication::setOrganizationName("velkoran-test");
    QCoreApplication::setApplicationName("gamecontent");
    scratch.write("content/version", std::string("0.8.0\n"));
    Entries entries;
    std::string index;
    addRace(entries, index, "androsynth", palettedPicture(16, 21, qRgb(1, 2, 3)), 8, 10);
    // Stored only after addRace, which also writes the race's line into index; an earlier copy
    // would lack it.
    entries["uqm.rmp"] = index;
    scratch.write("content/packages/a.uqm", zipBytes(entries, scratch));

    // One ship at position 0 of sc1 is number 0, the androsynth, the only race in the package.
    std::vector<Ship> ships(1);
    ships[0].Game = GameSc1;
    const GamePicturesRead first = readGamePicturesOf(ships, scratch / "content");
    EXPECT_TRUE(first.problems.empty());
    EXPECT_TRUE(first.cacheWritten);
    EXPECT_EQ(defaultPictureCacheFolder(), scratch / "xdg-cache/velkoran-test/gamecontent/game-pictures");
    EXPECT_TRUE(std::filesystem::is_regular_file(
        utf8Path(pictureCachePath(defaultPictureCacheFolder(), scratch / "content"))));
    const GamePicturesRead second = readGamePicturesOf(ships, scratch / "content");
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.ships[0].image, first.ships[0].image);
    ::unsetenv("XDG_CACHE_HOME");
}

} // namespace
} // namespace velkoran

// The session: the program state and the operations on it that the window
// and the command-line tool share.

#include "session/session.h"

#include "support/imagefixtures.h"
#include "support/scratchfolder.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace velkoran {
namespace {

using namespace velkoran::testing;

// The session alone changes the program state: the window and the tool get
// it to read, and change it only through the session's operations.
static_assert(std::is_same_v<decltype(std::declval<Session&>().state()), const ProgramState&>);

// A program folder with two pictures and a catalogue written per test.
class SessionLoad : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite, while SetUp runs again
    // before each test.
    static void SetUpTestSuite() { ensureGuiApplication(); }

    // Catalogue lines name these pictures without their folder. A line that names any other
    // picture, such as missing.bmp, makes the load fail.
    void SetUp() override {
        m_folder.write("pics/a.bmp", bmpFile(4, 4, {200, 0, 0}));
        m_folder.write("pics/b.jpg", jpegFile({}));
    }

    // Each call writes the same file, so a second load in one test replaces the text of the first.
    // Tests that need a second catalogue path or a BanKeeping argument call loadCatalogue
    // themselves.
    Status load(Session& session, std::string_view text) {
        return session.loadCatalogue(m_folder.write("ships/test.csv", text));
    }

    // GoogleTest builds a new fixture object for every test, so no test sees the files of another.
    ScratchFolder m_folder;
};

// A ship line with the given cost, picture and game that is otherwise valid.
std::string shipLine(const std::string& cost, const std::string& picture = "a.bmp",
                     const std::string& game = "sc2") {
    // The cost is the third field, the picture the fourth and the game the fifth: shipLine("5")
    // gives "1;Ship;5;a.bmp;sc2;1;0;0;0".
    return "1;Ship;" + cost + ";" + picture + ";" + game + ";1;0;0;0";
}

TEST_F(SessionLoad, FailedLoadLeavesTheProgramStateAsItWas) {
    // The window writes the state only from a successful read; a failure in
    // the last line of a catalogue must not hand back any of its ships.
    Session session(m_folder.path());
    // A reference, not a copy: the checks after each later load read the session's current state
    // through it.
    const ProgramState& state = session.state();
    // The first line of a catalogue is not read as a ship, so the 20 lines added below give a
    // ShipCount of exactly 20.
    std::string twenty = "header\n";
    // The costs 100 to 119 mark each record with its index, which lets the end of the test tell
    // old records from new ones.
    for (int i = 0; i < 20; ++i)
        twenty += shipLine(std::to_string(100 + i), "a.bmp", "sc3") + "\n";
    ASSERT_TRUE(load(session, twenty).ok());
    ASSERT_EQ(state.ShipCount, 20);
    ASSERT_TRUE(state.HasSc3);

    // Ten valid lines come before the bad one and differ from the loaded ships in cost, picture
    // and game. A load that stored ships while reading would show up in ShipCount or in HasSc3.
    std::string broken = "header\n";
    for (int i = 0; i < 10; ++i)
        broken += shipLine("1", "b.jpg") + "\n";
    broken += shipLine("1", "missing.bmp") + "\n";
    ASSERT_FALSE(load(session, broken).ok());
    EXPECT_EQ(state.ShipCount, 20);
    EXPECT_TRUE(state.HasSc3);

    // A shorter catalogue replaces only its own records.
    std::string ten = "header\n";
    for (int i = 0; i < 10; ++i)
        ten += shipLine(std::to_string(i), "b.jpg", "sc2") + "\n";
    ASSERT_TRUE(load(session, ten).ok());
    EXPECT_EQ(state.ShipCount, 10);
    EXPECT_FALSE(state.HasSc3);
    EXPECT_EQ(state.Ships[9].Cost, 9);
    // Records from ShipCount on keep what the longer catalogue left there: index 10 still costs
    // 100 + 10. Code that walks Ships therefore has to stop at ShipCount.
    EXPECT_EQ(state.Ships[10].Cost, 110);
    EXPECT_EQ(state.Ships[19].Cost, 119);
}

TEST_F(SessionLoad, ALoadDerivesTheLayoutTheCostRangeAndEmptiesBothTeams) {
    struct Case {
        const char* name;
        std::string catalogue;
        // The index of the last slot, counted from 0: 13 means 14 slots and 24 means 25.
        std::uint8_t lastSlot;
        std::int32_t lowest, highest;
        bool hasSc3, hasP6014;
    };
    // The header-only case shows the range with no ship in it, lowest 10000 and highest 0. A ship
    // of -4 moves the lowest cost down to -4 but leaves the highest at 0, as -4 is not above it.
    const Case cases[] = {
        {"standard", "h\n" + shipLine("12") + "\n" + shipLine("30") + "\n", 13, 12, 30, false, false},
        {"Star Control 3", "h\n" + shipLine("5", "a.bmp", "sc3") + "\n", 24, 5, 5, true, false},
        {"Project 6014", "h\n" + shipLine("-4", "a.bmp", "p6014") + "\n", 13, -4, 0, false, true},
        {"header only", "h\n", 13, 10000, 0, false, false},
    };
    // Before each load both teams fill all 25 slots of a Star Control 3
    // catalogue.
    std::string fourShips = "h\n";
    // setTeam refuses a number past the catalogue and a ship past the last slot. Four ships make
    // the numbers 3 and 4 valid, and the game sc3 makes all 25 slots usable.
    for (int i = 0; i < 4; ++i)
        fourShips += shipLine("1", "a.bmp", "sc3") + "\n";
    Team threes{}, fours{};
    threes.fill(3);
    fours.fill(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(m_folder.path());
        const ProgramState& state = session.state();
        ASSERT_TRUE(load(session, fourShips).ok());
        ASSERT_TRUE(session.setTeam(Player::One, threes).ok());
        ASSERT_TRUE(session.setTeam(Player::Two, fours).ok());
        // The second load runs in the same session, so a team, a flag or a cost left over from the
        // first one would fail the checks below.
        ASSERT_TRUE(load(session, c.catalogue).ok());
        EXPECT_EQ(state.LastSlot, c.lastSlot);
        EXPECT_EQ(state.HasSc3, c.hasSc3);
        EXPECT_EQ(state.HasP6014, c.hasP6014);
        EXPECT_EQ(session.catalogue().lowestCost, c.lowest);
        EXPECT_EQ(session.catalogue().highestCost, c.highest);
        EXPECT_EQ(state.team(Player::One), Team{});
        EXPECT_EQ(state.team(Player::Two), Team{});
    }
}

TEST_F(SessionLoad, ADrawReplacesThePreviousTeamWhole) {
    Session session(m_folder.path());
    // The game sc3 gives the layout 25 slots, without which setTeam would refuse the full team
    // below.
    ASSERT_TRUE(load(session, "h\n" + shipLine("10", "a.bmp", "sc3") + "\n").ok());
    const ProgramState& state = session.state();
    session.filter(Player::One, PoolFilter{.lowestCost = 0, .highestCost = 100});
    Team full{};
    full.fill(1);
    ASSERT_TRUE(session.setTeam(Player::One, full).ok());
    Random random(1);
    // With one ship in the catalogue and at most one copy of it allowed, the draw can place ship 1
    // once, for 10 points, however much of the 200 is left. The 24 other slots held a ship before
    // and have to come back as 0.
    EXPECT_EQ(session.drawTeams(DrawSettings{200, 1, {}}, random, random).totals()[0], 10);
    Team expected{};
    expected[0] = 1;
    EXPECT_EQ(state.team(Player::One), expected);
}

// A catalogue of `count` ships of the given game, costing 10 each.
std::string catalogueOf(int count, const std::string& game = "sc2") {
    std::string text = "header\n";
    for (int i = 0; i < count; ++i)
        text += shipLine("10", "a.bmp", game) + "\n";
    return text;
}

// Lets through every ship of the tests that use it, as their costs lie between 5 and 30. What then
// leaves a pool does so through a ban.
const PoolFilter everything{.lowestCost = 0, .highestCost = 1000};

TEST_F(SessionLoad, BansLeaveThePoolAndSurviveOnlyAKeepingLoad) {
    Session session(m_folder.path());
    ASSERT_TRUE(load(session, catalogueOf(4)).ok());
    for (const Player player : BothPlayers)
        session.filter(player, everything);
    // Bans and pools are indexed from 0, so this is ship number 3. The ban takes it out of player
    // 1's pool at once, without a call of filter.
    session.setBanned(Player::One, 2, true);
    EXPECT_TRUE(session.isBanned(Player::One, 2));
    EXPECT_FALSE(session.isBanned(Player::Two, 2));
    EXPECT_FALSE(session.state().Pool1[2]);
    EXPECT_TRUE(session.state().Pool2[2]);

    // The filter's next recomputation keeps the ban out of the pool.
    session.filter(Player::One, everything);
    EXPECT_FALSE(session.state().Pool1[2]);

    // A switch between the default catalogue and its translation keeps it.
    ASSERT_TRUE(
        session.loadCatalogue(m_folder.write("ships/other.csv", catalogueOf(4)), BanKeeping::Keep).ok());
    // The kept ban is looked up in two places: in the ban table, and in the pool after filter has
    // worked it out again for the new catalogue.
    session.filter(Player::One, everything);
    EXPECT_TRUE(session.isBanned(Player::One, 2));
    EXPECT_FALSE(session.state().Pool1[2]);

    // A failed load changes nothing; any other load clears the bans.
    EXPECT_FALSE(session.loadCatalogue((m_folder / "ships/missing.csv")).ok());
    EXPECT_TRUE(session.isBanned(Player::One, 2));
    // The catalogue has the same content as before and the ban is still cleared: what decides is
    // the missing BanKeeping::Keep, not whether the ships differ.
    ASSERT_TRUE(load(session, catalogueOf(4)).ok());
    EXPECT_FALSE(session.isBanned(Player::One, 2));

    session.setBanned(Player::Two, 0, true);
    session.setBanned(Player::Two, 3, true);
    // Player 2's filter was last set before the loads above. Lifting the bans still puts ship 0
    // back into the pool at once, with no new call of filter.
    session.allowAll(Player::Two);
    EXPECT_EQ(session.bans(Player::Two), BannedShips{});
    EXPECT_TRUE(session.state().Pool2[0]);
}

TEST_F(SessionLoad, ABannedShipIsNeverDrawn) {
    Session session(m_folder.path());
    // Ships of 10 points against a budget of 100 leave room for ten ships a team, so each draw
    // makes many picks that could hit a banned ship.
    ASSERT_TRUE(load(session, catalogueOf(25)).ok());
    for (const Player player : BothPlayers)
        session.filter(player, everything);
    // The indices cover both ends of the 25 ships and two places between them.
    for (const int index : {0, 7, 18, 24})
        session.setBanned(Player::One, index, true);
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        Random random(seed);
        // Every seed asks for the whole budget, and the even ones ask for equal totals as well, so
        // the bans are tested under both sets of goals.
        session.drawTeams(DrawSettings{100, 2, {true, seed % 2 == 0}}, random, random);
        for (const std::uint8_t number : session.state().team(Player::One)) {
            // A team holds ship numbers counted from 1, with 0 for an empty slot, while bans are
            // indexed from 0. Number 8, for example, is looked up as index 7. The test for 0 comes
            // first, because an empty slot would otherwise ask for index -1.
            ASSERT_TRUE(number == 0 || !session.isBanned(Player::One, number - 1)) << "seed " << seed;
        }
    }
}

TEST_F(SessionLoad, AFilteredOutShipIsToldApartFromABannedOne) {
    Session session(m_folder.path());
    ASSERT_TRUE(
        load(session, "h\n" + shipLine("5") + "\n" + shipLine("10") + "\n" + shipLine("20") + "\n").ok());
    // Of the costs 5, 10 and 20 only 10 lies between 8 and 15, so the filter alone drops the first
    // and the third ship.
    session.filter(Player::One, PoolFilter{.lowestCost = 8, .highestCost = 15});
    session.filter(Player::Two, everything);
    session.setBanned(Player::One, 1, true);
    session.setBanned(Player::One, 2, true);
    // Ship 1 is outside the cost range, ship 2 only banned, ship 3 both.
    EXPECT_TRUE(session.isFilteredOut(Player::One, 0));
    // The ship is out of the pool because of its ban, yet its cost passes the filter. The answer
    // therefore cannot be read off the pool and has to come from the filter itself.
    EXPECT_FALSE(session.isFilteredOut(Player::One, 1));
    EXPECT_TRUE(session.isFilteredOut(Player::One, 2));
    for (const int index : {0, 1, 2})
        EXPECT_FALSE(session.isFilteredOut(Player::Two, index)) << index;
    // An index outside the table is answered with false on either side: -1 lies before the first
    // entry and ShipTableSize just past the last.
    EXPECT_FALSE(session.isFilteredOut(Player::One, -1));
    EXPECT_FALSE(session.isFilteredOut(Player::One, ShipTableSize));
}

TEST_F(SessionLoad, AnEmptyTeamSaysWhyAndASaveOfItSaysSo) {
    struct Case {
        const char* name;
        DrawSettings settings;
        PoolFilter player1;
        std::optional<std::string> notice;
        std::optional<std::string> savedNotice; // after saving both teams
    };
    // Every ship of catalogueOf costs 10, so a lowest cost of 11 leaves player 1 with an empty
    // pool.
    const PoolFilter nothing{.lowestCost = 11, .highestCost = 1000};
    // An empty pool is named before a budget that is too small: at 9.5 points player 1 hears about
    // the pool and player 2 about the costs. Ship costs are whole numbers, so the 9.5 is reported
    // as "9 points or less".
    const Case cases[] = {
        {"both teams hold ships", {200, 1, {}}, everything, std::nullopt, std::nullopt},
        {"a cause of both teams is said once",
         {200, 0, {}},
         everything,
         "Max duplicate ships is 0, so no ship may be drawn.",
         "Both teams were saved empty."},
        {"only player 1's team is empty",
         {200, 1, {}},
         nothing,
         "Player 1's pool is empty: every ship is banned or filtered out.",
         "Team 1 was saved empty."},
        {"each team's own cause",
         {9.5, 1, {}},
         nothing,
         "Player 1's pool is empty: every ship is banned or filtered out. No ship of player 2's pool "
         "costs 9 points or less.",
         "Both teams were saved empty."},
        {"the goals do not change the cause",
         {5, 1, {true, true}},
         everything,
         "No ship of player 1's pool costs 5 points or less. No ship of player 2's pool costs 5 points or "
         "less.",
         "Both teams were saved empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(m_folder.path());
        ASSERT_TRUE(load(session, catalogueOf(3)).ok());
        session.filter(Player::One, c.player1);
        session.filter(Player::Two, everything);
        Random random(3);
        session.drawTeams(c.settings, random, random);
        // The notice is worked out from the settings passed in and the pools as they stand, so it
        // has to be given the settings of the draw just made.
        EXPECT_EQ(session.emptyTeamsNotice(c.settings), c.notice);
        EXPECT_EQ(session.emptySaveNotice({Player::One, Player::Two}), c.savedNotice);
        // A save of only the team that holds ships says nothing.
        for (const Player player : BothPlayers) {
            // Runs for both players in the first case and for player 2 in the third; in the other
            // cases both teams are empty.
            if (!session.isTeamEmpty(player)) {
                EXPECT_EQ(session.emptySaveNotice({player}), std::nullopt);
            }
        }
    }
}

TEST_F(SessionLoad, WithoutAGameFolderTheNoticeSaysWhereTheTeamsGoForTheWindowAndTheTool) {
    // No game's folder is found here: the session reads no environment, so
    // it knows no home folder and no APPDATA.
    m_folder.makeFolder("teams");
    // This folder has to exist before detection. With it the teams go to "teams" beside the
    // program; without it detection falls back to the program folder itself.
    const std::string teams = m_folder / "teams";
    struct Case {
        const char* what;
        std::string catalogue;
        bool chosenFolder;
        // Picks the advice: the window points to its autodetect box, while the tool names the
        // folder in use and its --folder option.
        SaveFront front;
        std::string notice;
    };
    const std::string found = "No game folder found: the game lists only its own teams folder.";
    // An empty notice means that nothing should be said. That holds for a Star Control 3 catalogue
    // and for a folder the user set, although the teams land in the same folder in all four cases.
    const Case cases[] = {
        {"the window", "header\n" + shipLine("5") + "\n", false, SaveFront::Window,
         found + " Start the game once, or untick autodetect and choose it."},
        {"the tool names the folder", "header\n" + shipLine("5") + "\n", false, SaveFront::Tool,
         found + " The teams are saved in \"" + teams +
             "\", where the game does not list them. Start the game once, or choose its teams folder with "
             "--folder."},
        {"fleet files go beside the program on purpose", "header\n" + shipLine("5", "a.bmp", "sc3") + "\n",
         false, SaveFront::Tool, ""},
        {"a folder the user chose", "header\n" + shipLine("5") + "\n", true, SaveFront::Tool, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session session(m_folder.path());
        ASSERT_TRUE(load(session, c.catalogue).ok());
        session.setSaveFront(c.front);
        // The question has an answer only after detectSavingFolder has run; until then it is
        // false.
        EXPECT_FALSE(session.savesWhereNoGameLists()); // nothing detected yet
        EXPECT_EQ(session.detectSavingFolder().folder, teams);
        // The chosen folder is the very one detection found, so what silences the notice is the
        // choice and not the path.
        if (c.chosenFolder)
            session.setSavingFolder(teams);
        // The flag and the text have to agree, or a caller that tests the flag could show an empty
        // notice or drop a real one.
        EXPECT_EQ(session.savesWhereNoGameLists(), !c.notice.empty());
        EXPECT_EQ(messageText(session.noGameFolderNotice(), " "), c.notice);
    }
}

TEST_F(SessionLoad, ASingleSaveIsGivenTheOtherTeamsName) {
    Session session(m_folder.path());
    ASSERT_TRUE(load(session, "header\n" + shipLine("5") + "\n").ok());
    session.setSavingFolder(m_folder.makeFolder("teams"));
    // The third argument is the name of the team that is not being saved. No file has been written
    // yet, so the refusal comes from comparing the two names and not from finding a file on the
    // disk.
    const SaveOutcome refused = session.saveTeam(Player::Two, "Same", "Same");
    EXPECT_EQ(refused.kind, SaveOutcome::Kind::Refused);
    EXPECT_EQ(refused.message, "Team 2 would be saved as \"Same.mle\", the file of team 1's name, and would "
                               "replace team 1. Please give the teams different names.");
    EXPECT_EQ(session.saveTeam(Player::Two, "Same", "Other").message, "Team 2 saved.");
}

TEST(SessionSaving, AChosenFolderAndTeamsBesideTheProgramAreNeverMade) {
    // No game's folder is known: the session reads no environment.
    const ScratchFolder scratch("velkoran-saving-");
    // The program folder is left without a "teams" folder, so detection answers with the program
    // folder itself.
    const std::string program = scratch.makeFolder("program");
    Session session(program);
    const SavingFolderChoice choice = session.detectSavingFolder();
    EXPECT_EQ(choice.folder, program);
    EXPECT_EQ(choice.label, "Can not autodetect. All will be saved in program folder.");
    // Setting a folder does not check that it exists; the save below is what reports it.
    session.setSavingFolder(scratch / "chosen");
    const SaveOutcome outcome = session.saveTeam(Player::One, "A", "B");
    EXPECT_EQ(outcome.message, "Invalid filename");
    EXPECT_EQ(outcome.detail, "The folder \"" + (scratch / "chosen") + "\" does not exist.");
    // A failed save leaves no folder behind, so a mistyped path does not turn into a new folder.
    EXPECT_FALSE(std::filesystem::exists(utf8Path(scratch / "chosen")));
    EXPECT_FALSE(std::filesystem::exists(utf8Path(scratch / "program/teams")));
}

TEST_F(SessionLoad, ATeamIsEmptyByTheSlotsOfItsLayout) {
    // A slot past the layout's last is not saved, so a ship there does not
    // make the team any less empty.
    Session session(m_folder.path(), [] {
        ProgramState start;
        start.LastSlot = StandardLastSlot;
        start.ShipCount = 1;
        // Index 14 is one past the last slot of the standard layout and does not count, while
        // index 13 in the other team is that last slot and does.
        start.Teams[0][14] = 1;
        start.Teams[1][13] = 1;
        return start;
    }());
    EXPECT_TRUE(session.isTeamEmpty(Player::One));
    EXPECT_FALSE(session.isTeamEmpty(Player::Two));
    EXPECT_EQ(session.emptySaveNotice({Player::One}), "Team 1 was saved empty.");
    EXPECT_EQ(session.emptySaveNotice({Player::Two}), std::nullopt);
}

TEST_F(SessionLoad, TheArenaBanNeedsTheGamesShipOrder) {
    struct Case {
        const char* what;
        std::string catalogue;
        bool banned;
    };
    // The ban falls on index 18, so 19 ships are the fewest that contain it. In the last case that
    // ship is an ordinary one, but a single Star Control 3 ship elsewhere in the catalogue is
    // enough to stop the ban.
    const Case cases[] = {
        {"The Ur-Quan Masters' 25 ships", catalogueOf(25), true},
        {"19 ships", catalogueOf(19), true},
        {"18 ships", catalogueOf(18), false},
        {"a Star Control 3 ship", catalogueOf(24) + shipLine("10", "a.bmp", "sc3") + "\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session session(m_folder.path());
        ASSERT_TRUE(load(session, c.catalogue).ok());
        // The return value tells whether the ban was made; when it is false, neither player has
        // gained a ban.
        EXPECT_EQ(session.banArenaShip(), c.banned);
        for (const Player player : BothPlayers) {
            EXPECT_EQ(session.isBanned(player, 18), c.banned);
            // Counting the whole table shows that ship 19 is the one ship banned and that no
            // neighbour went with it.
            EXPECT_EQ(std::count(session.bans(player).begin(), session.bans(player).end(), true),
                      c.banned ? 1 : 0);
        }
    }
}

TEST_F(SessionLoad, ShipsAreFoundByNameWithoutRegardToCase) {
    Session session(m_folder.path());
    // The position in this list is the index the cases below expect. Some strings are split in two
    // because a hex escape takes in every hex digit that follows it: without the split, the "c" of
    // "chter" would become part of the escape before it.
    const char* names[] = {
        "Arilou Skiff",
        "Androsynth-W\xC3\xA4"
        "chter",
        "Kohr-Ah-Pl\xC3\xBCnderer",
        "\xD0\x9A\xD0\xBE\xD1\x80\xD0\xB0\xD0\xB1\xD0\xBB\xD1\x8C", // Cyrillic "Korabl'"
        "\xCE\xA3\xCE\xBA\xCE\xAC\xCF\x86\xCE\xBF\xCF\x82",         // Greek "Skafos"
        "Sp\xE4her",                                                // a Latin-1 byte
        "  Spaced  ",
        "Twin",
        "twin",
        "TWIN",
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA", // Polish "Lodz"
        "Twain",
    };
    std::string catalogue = "h\n";
    for (const char* name : names)
        catalogue += std::string("1;") + name + ";10;a.bmp;sc2;1;0;0;0\n";
    // The load accepts the name with a byte that is not valid UTF-8, which the lookups below rely
    // on.
    ASSERT_TRUE(load(session, catalogue).ok());

    struct Case {
        const char* what;
        std::string name;
        std::vector<int> found;
    };
    // An exact match is tried first, so "twin" finds index 8 alone, while "tWIN" matches none
    // exactly and returns all three spellings in catalogue order. A capital sigma has to match
    // both the ordinary and the final small sigma. The byte E4 stands for itself and is not taken
    // for the "ä" that UTF-8 writes as C3 A4.
    const Case cases[] = {
        {"exact", "Arilou Skiff", {0}},
        {"other case", "aRILOU sKIFF", {0}},
        {"umlaut in either case",
         "ANDROSYNTH-W\xC3\x84"
         "CHTER",
         {1}},
        {"umlaut as written", "kohr-ah-pl\xC3\xBCnderer", {2}},
        {"Cyrillic capitals", "\xD0\x9A\xD0\x9E\xD0\xA0\xD0\x90\xD0\x91\xD0\x9B\xD0\xAC", {3}},
        {"Greek capitals with tonos and the final sigma",
         "\xCE\xA3\xCE\x9A\xCE\x86\xCE\xA6\xCE\x9F\xCE\xA3",
         {4}},
        {"Latin Extended-A capitals",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         {10}},
        {"a byte outside UTF-8 matches itself", "SP\xE4HER", {5}},
        {"but no character that decodes otherwise", "Sp\xC3\xA4her", {}},
        {"outer spaces do not count", " spaced ", {6}},
        {"inner spaces do", "Arilou  Skiff", {}},
        {"an exact match wins over others", "twin", {8}},
        {"several that differ only in case", "tWIN", {7, 8, 9}},
        {"no such ship", "Twine", {}},
        {"a prefix is no match", "Arilou", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(session.shipsNamed(c.name), c.found);
    }
}

TEST_F(SessionLoad, ARerolledSlotChangesOnlyThatSlotAndTheTotalFollows) {
    Session session(m_folder.path());
    ASSERT_TRUE(
        load(session, "h\n" + shipLine("10") + "\n" + shipLine("20") + "\n" + shipLine("30") + "\n").ok());
    for (const Player player : BothPlayers)
        session.filter(player, everything);
    Team team{};
    team[0] = 1;
    team[1] = 2;
    ASSERT_TRUE(session.setTeam(Player::Two, team).ok());
    // A budget of 40 points with at most one copy of each ship.
    const DrawSettings settings{40, 1, {}};
    // Slot 0 keeps its 10 points, which leaves 30 for slot 1. Ship 1 is used up by the duplicate
    // limit and ship 2 is the one being replaced, so ship 3 with exactly 30 points remains.
    EXPECT_EQ(session.rerollCandidates(Player::Two, 1, settings), std::vector<std::uint8_t>{3});
    Random random(4);
    EXPECT_EQ(session.rerollSlot(Player::Two, 1, settings, random), 40);
    EXPECT_EQ(session.state().team(Player::Two)[0], 1);
    EXPECT_EQ(session.state().team(Player::Two)[1], 3);
    EXPECT_EQ(session.teamTotal(Player::Two), 40);
    // Nothing else fits slot 0 now: 20 + 30 is over 40.
    EXPECT_EQ(session.rerollSlot(Player::Two, 0, settings, random), std::nullopt);
    // A re-roll that finds no other ship keeps the old one in place and does not empty the slot.
    EXPECT_EQ(session.state().team(Player::Two)[0], 1);
}

TEST_F(SessionLoad, ATeamIsSetOnlyWhenItFitsTheCatalogueAndItsLayout) {
    Session session(m_folder.path());
    ASSERT_TRUE(load(session, catalogueOf(3)).ok()); // the standard layout: 14 slots
    const ProgramState& state = session.state();
    // The team that each refusal has to leave untouched. It differs from every team tried below,
    // so a refused team that was stored anyway would be noticed.
    Team before{};
    before[0] = 2;
    ASSERT_TRUE(session.setTeam(Player::One, before).ok());

    struct Case {
        const char* what;
        std::size_t slot;
        std::uint8_t number;
        std::optional<std::string> refusal;
    };
    // Each limit is tried on both sides: ship 3 of 3 in slot index 13 is accepted, ship 4 and
    // index 14 are refused. The messages count slots from 1, so index 14 is reported as slot 15.
    const Case cases[] = {
        {"the last ship in the last slot", 13, 3, std::nullopt},
        {"a ship past the catalogue", 0, 4, "Ship number 4 is not in the catalogue, which has 3 ships"},
        {"the largest number a slot holds", 5, 255,
         "Ship number 255 is not in the catalogue, which has 3 ships"},
        {"a slot past the layout", 14, 1, "Slot 15 holds a ship, but teams of this catalogue have 14 slots"},
        {"the last slot of all", 24, 3, "Slot 25 holds a ship, but teams of this catalogue have 14 slots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Team team{};
        team[c.slot] = c.number;
        const Status set = session.setTeam(Player::One, team);
        ASSERT_EQ(set.ok(), !c.refusal);
        if (c.refusal) {
            EXPECT_EQ(set.error().message, *c.refusal);
            EXPECT_EQ(state.team(Player::One), before); // a refusal changes nothing
        } else {
            EXPECT_EQ(state.team(Player::One), team);
            EXPECT_EQ(state.team(Player::Two), Team{}); // only that player's team
            // Puts the starting team back, because a refused case that follows compares the state
            // with it.
            ASSERT_TRUE(session.setTeam(Player::One, before).ok());
        }
    }

    // A one-ship catalogue says so in the singular.
    ASSERT_TRUE(load(session, catalogueOf(1)).ok());
    Team two{};
    two[0] = 2;
    EXPECT_EQ(session.setTeam(Player::Two, two).error().message,
              "Ship number 2 is not in the catalogue, which has 1 ship");
}

// A catalogue of ships with the given costs, all of The Ur-Quan Masters.
std::string catalogueCosting(const std::vector<int>& costs) {
    std::string text = "header\n";
    // Ship numbers follow the order of the list: the ship with number n costs costs[n - 1].
    for (const int cost : costs)
        text += shipLine(std::to_string(cost)) + "\n";
    return text;
}

int shipCount(const Team& team) {
    // Counts filled slots and not different ships, so two copies of one ship count as two.
    return static_cast<int>(std::count_if(team.begin(), team.end(), [](std::uint8_t n) { return n != 0; }));
}

TEST_F(SessionLoad, WithoutHouseRulesADrawIsThePlainDrawWithItsGoalsSeedForSeed) {
    Session session(m_folder.path());
    ASSERT_TRUE(
        load(session, catalogueCosting({15, 16, 28, 30, 17, 11, 10, 30, 18, 19, 21, 23, 20, 5})).ok());
    for (const Player player : BothPlayers)
        session.filter(player, everything);
    const ProgramState& state = session.state();
    // The first flag asks for the whole budget and the second for equal totals; the four pairs
    // cover every combination.
    const DrawGoals goalSets[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const DrawGoals goals : goalSets) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            Random drawn(seed);
            const DrawReport report = session.drawTeams(DrawSettings{200, 1, goals, {}}, drawn, drawn);
            // One set of rules serves both teams. Both players were given the same filter and no
            // bans, so player 1's pool is right for player 2 as well.
            const DrawRules rules{state.Ships, state.Pool1, state.ShipCount, state.LastSlot, 200, 1};
            // The second generator starts from the same seed and is passed in the same way. If the
            // session took even one random number more or fewer than drawWithGoals, the teams
            // would soon part.
            Random plain(seed);
            const GoalDraw expected = drawWithGoals(rules, rules, goals, plain, plain);
            EXPECT_EQ(state.team(Player::One), expected.teams[0].team);
            EXPECT_EQ(state.team(Player::Two), expected.teams[1].team);
            EXPECT_EQ(report.totals()[1], expected.teams[1].total);
        }
    }
}

TEST_F(SessionLoad, TheHouseRulesReachTheDrawAndAreKeptWithTheTeams) {
    Session session(m_folder.path());
    // Ships 1 and 2 are the two that cost 30, which is why the count below looks for these two
    // numbers.
    ASSERT_TRUE(load(session, catalogueCosting({30, 30, 10, 10, 10, 10, 5, 5})).ok());
    for (const Player player : BothPlayers)
        session.filter(player, everything);
    const ProgramState& state = session.state();
    struct Case {
        const char* what;
        HouseRules rules;
    };
    HouseRules noCostly, size, handicap, margin, mirror;
    // The first value is the cost from which a ship counts as costly, the second how many such
    // ships a team may hold. A ship of exactly 30 counts, so a count of 0 bars ships 1 and 2.
    noCostly.cap = ShipCap{30, 0};
    size.maxShips = 2;
    // Taking 150 from a budget of 100 would leave -50. No ship here costs less than 0, so the
    // total of team 2 can stay within its budget only if playerBudgets does not go below 0.
    handicap.handicap = Handicap{Player::Two, -150};
    margin.margin = 5;
    mirror.mirror = true;
    // The cap comes on top of the mirror rule, so this case checks two rules at once on the same
    // teams.
    mirror.cap = ShipCap{30, 1};
    const Case cases[] = {
        {"no ship of 30 points", noCostly}, {"two ships a team", size}, {"a handicap of 150", handicap},
        {"totals within 5", margin},        {"mirror teams", mirror},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint64_t seed = 0; seed < 60; ++seed) {
            Random random(seed);
            const DrawSettings settings{100, 2, {}, c.rules};
            const DrawReport report = session.drawTeams(settings, random, random);
            ASSERT_EQ(session.drawnSettings().has_value(), true);
            // The session keeps the rules of its latest draw. A later re-roll can take them from
            // here and follow the same rules.
            EXPECT_EQ(session.drawnSettings()->rules, c.rules);
            EXPECT_EQ(report.rules, c.rules);
            const std::array<Team, 2> teams = state.Teams;
            for (const Player player : BothPlayers) {
                const Team& team = teams[playerIndex(player)];
                // A handicap gives the players different budgets, so each total is held against
                // its own player's budget and not against the 100 of the settings.
                const std::array<double, 2> budgets = playerBudgets(100, c.rules);
                EXPECT_LE(static_cast<double>(session.teamTotal(player)), budgets[playerIndex(player)]);
                const int costly = static_cast<int>(
                    std::count_if(team.begin(), team.end(), [](std::uint8_t n) { return n == 1 || n == 2; }));
                if (c.rules.cap) {
                    EXPECT_LE(costly, c.rules.cap->count) << "seed " << seed;
                }
                if (c.rules.maxShips) {
                    EXPECT_LE(shipCount(team), *c.rules.maxShips) << "seed " << seed;
                }
            }
            if (c.rules.margin) {
                EXPECT_LE(std::abs(session.teamTotal(Player::One) - session.teamTotal(Player::Two)),
                          *c.rules.margin);
            }
            if (c.rules.mirror) {
                // Compares slot by slot, so mirror teams need the same ships in the same order and
                // not just equal totals.
                EXPECT_EQ(teams[0], teams[1]) << "seed " << seed;
            }
        }
    }

    // Teams from elsewhere were drawn by no settings the session knows.
    ASSERT_TRUE(session.setTeam(Player::One, Team{1}).ok());
    EXPECT_FALSE(session.drawnSettings().has_value());
    Random random(3);
    // The new draw gives the session settings again; otherwise the check after the load would pass
    // without the load having cleared anything.
    session.drawTeams(DrawSettings{}, random, random);
    ASSERT_TRUE(load(session, catalogueCosting({10})).ok());
    EXPECT_FALSE(session.drawnSettings().has_value());
}

TEST_F(SessionLoad, AReRollKeepsEveryRuleAndSaysWhichOneStopsIt) {
    Session session(m_folder.path());
    // Ships 1 and 2 cost 30, 3 costs 10, 4 costs 8 and 5 costs 5.
    ASSERT_TRUE(load(session, catalogueCosting({30, 30, 10, 8, 5})).ok());
    for (const Player player : BothPlayers)
        session.filter(player, everything);
    struct Case {
        const char* what;
        Team one, two;
        double budget;
        HouseRules rules;
        DrawGoals goals;
        int slot;
        // The ships the slot may take instead of its present one. stop names a rule in the cases
        // where this list is empty and holds nothing in the others.
        std::vector<std::uint8_t> ships;
        std::optional<RerollStop> stop;
    };
    HouseRules oneCostly, twoShips, withinFive, withinOne, mirror;
    oneCostly.cap = ShipCap{30, 1};
    twoShips.maxShips = 2;
    // Team 2 has 30 + 30 = 60 points and team 1 keeps 30 beside the slot. Ship 2 brings team 1 to
    // 60, while ships 4 and 5 reach 38 and 35 and fall more than 5 points behind.
    withinFive.margin = 5;
    // The other team has 10 points. Under a budget of 9 the slot could take ship 4 or 5, but 8 and
    // 5 points are 2 and 5 away from 10, so a margin of 1 rules both out. With equal totals as the
    // goal the same teams fail because neither ship reaches 10.
    withinOne.margin = 1;
    mirror.mirror = true;
    // In the first case ship 1 takes 30 of 40 points, and the 10 left admit ships 4 and 5. In the
    // second every ship but ship 2 is already in the team; it would fit at 78 of 100 points, so
    // the cap is what stops it. For the whole budget slot 1 needs exactly 10 points, which only
    // the ship being replaced costs.
    const Case cases[] = {
        {"the cap leaves the cheap ships", {1, 3}, {}, 40, oneCostly, {}, 1, {4, 5}, std::nullopt},
        {"the cap keeps out a second costly ship",
         {1, 3, 4, 5},
         {},
         100,
         oneCostly,
         {},
         3,
         {},
         RerollStop::Cap},
        {"the team size leaves an empty slot empty",
         {3, 4},
         {},
         40,
         twoShips,
         {},
         2,
         {},
         RerollStop::TeamSize},
        {"the margin keeps the totals from parting",
         {1, 3},
         {1, 2},
         100,
         withinFive,
         {},
         1,
         {2},
         std::nullopt},
        {"the margin leaves no ship", {3}, {3}, 9, withinOne, {}, 0, {}, RerollStop::Margin},
        {"equal totals", {3}, {3}, 9, {}, {false, true}, 0, {}, RerollStop::EqualTotals},
        {"the whole budget", {1, 3}, {}, 40, {}, {true, false}, 1, {}, RerollStop::WholeBudget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // setTeam does not look at any budget, which lets a team of 10 points stand against the
        // budget of 9 in two of the cases.
        ASSERT_TRUE(session.setTeam(Player::One, c.one).ok());
        ASSERT_TRUE(session.setTeam(Player::Two, c.two).ok());
        const DrawSettings settings{c.budget, 1, c.goals, c.rules};
        const RerollChoice choice = session.rerollChoice(Player::One, c.slot, settings);
        EXPECT_EQ(choice.ships, c.ships);
        EXPECT_EQ(choice.stop, c.stop);
        // rerollCandidates has to give the same ships as rerollChoice, without the reason.
        EXPECT_EQ(session.rerollCandidates(Player::One, c.slot, settings), c.ships);
        Random random(7);
        const std::optional<std::int64_t> total = session.rerollSlot(Player::One, c.slot, settings, random);
        // A re-roll succeeds exactly when there is a ship to choose from, so the list can tell in
        // advance whether it will.
        EXPECT_EQ(total.has_value(), !c.ships.empty());
        if (!total) {
            EXPECT_EQ(session.state().team(Player::One), c.one); // a stopped re-roll changes nothing
        }
    }

    // Mirror teams take the new ship in both teams; the draw's settings stay.
    Random random(5);
    session.drawTeams(DrawSettings{40, 1, {}, mirror}, random, random);
    // A copy of the settings, taken after the draw: drawnSettings is empty while no draw stands,
    // and reading it then would be undefined.
    const DrawSettings drawn = *session.drawnSettings();
    ASSERT_EQ(session.state().team(Player::One), session.state().team(Player::Two));
    // A slot with a ship in it is needed here, so that the call below replaces a ship and does not
    // just fill a gap.
    ASSERT_NE(session.state().team(Player::One)[0], 0);
    // The re-roll is asked for player 2, and player 1's team has to follow. The total returned is
    // then the total of both teams.
    const std::optional<std::int64_t> total = session.rerollSlot(Player::Two, 0, drawn, random);
    ASSERT_TRUE(total.has_value());
    EXPECT_EQ(session.state().team(Player::One), session.state().team(Player::Two));
    EXPECT_EQ(session.teamTotal(Player::One), *total);
    // Unlike setTeam, a re-roll keeps the settings of the draw, so one re-roll can follow another
    // under the same rules.
    EXPECT_EQ(session.drawnSettings()->rules, mirror);
}

TEST_F(SessionLoad, ThePresetBanOfTheArenaShipIsSetOrLiftedForBoth) {
    Session session(m_folder.path());
    ASSERT_TRUE(load(session, catalogueOf(25)).ok());
    // A ban that has nothing to do with the arena ship, there to show that lifting the preset
    // leaves it alone.
    session.setBanned(Player::One, 3, true);
    EXPECT_FALSE(session.arenaShipBannedForBoth());
    ASSERT_TRUE(session.setArenaShipBanned(true));
    EXPECT_TRUE(session.arenaShipBannedForBoth());
    // Lifting the ban for one player is enough to make the question about both false.
    session.setBanned(Player::Two, 18, false);
    EXPECT_FALSE(session.arenaShipBannedForBoth());
    // The result tells whether the preset applies to this catalogue and not whether the ship is
    // banned now, so lifting returns true as well.
    ASSERT_TRUE(session.setArenaShipBanned(false));
    for (const Player player : BothPlayers)
        EXPECT_FALSE(session.isBanned(player, 18));
    EXPECT_TRUE(session.isBanned(Player::One, 3)); // other bans stay

    // Another catalogue's ship 19 is another ship: nothing changes.
    ASSERT_TRUE(load(session, catalogueOf(24) + shipLine("10", "a.bmp", "sc3") + "\n").ok());
    // Set by hand for one player. Where the preset does not apply, lifting it has to leave even a
    // ban on the same index in place.
    session.setBanned(Player::One, 18, true);
    EXPECT_FALSE(session.setArenaShipBanned(false));
    EXPECT_TRUE(session.isBanned(Player::One, 18));
    EXPECT_FALSE(session.arenaShipBannedForBoth());
}

TEST(DrawNotice, NamesTheHouseRuleThatWasMissed) {
    // No teams are drawn in this test. The rules and the outcome of each case are written into a
    // report by hand, and the texts are checked against that.
    HouseRules handicap, mirror, mirrorHandicap, margin, equalMargin;
    handicap.handicap = Handicap{Player::Two, -10};
    mirror.mirror = true;
    mirrorHandicap.mirror = true;
    mirrorHandicap.handicap = Handicap{Player::One, -10};
    margin.margin = 5;
    // A margin of 0 asks for the same thing as equal totals, and its notice uses the wording of
    // that goal.
    equalMargin.margin = 0;
    struct Case {
        const char* what;
        DrawGoals goals;
        HouseRules rules;
        // The budget each team was meant to reach, after any handicap: with 10 points off for
        // player 2, 200 becomes 200 and 190.
        std::array<std::optional<std::int64_t>, 2> targets;
        std::array<std::int64_t, 2> totals;
        std::array<bool, 2> exactReached;
        std::optional<std::int64_t> margin;
        bool equalReached, marginReached;
        std::optional<std::string> notice;
    };
    // The shortfall is the target less the total, 190 - 187 = 3 in the first case. The handicap is
    // mentioned for the team that has it and not for the other. Mirror teams share one line, and
    // under a handicap both aim at the lower budget, 190 here. In the margin cases without a goal,
    // 180 of 200 points is no shortfall to report.
    const Case cases[] = {
        {"team 2 short of its handicapped budget",
         {true, false},
         handicap,
         {200, 190},
         {200, 187},
         {true, false},
         std::nullopt,
         true,
         true,
         "Team 2 falls 3 points short of its budget under the handicap: it has 187 of 190 points."},
        {"team 1 short of the budget beside a handicap",
         {true, false},
         handicap,
         {200, 190},
         {196, 190},
         {false, true},
         std::nullopt,
         true,
         true,
         "Team 1 falls 4 points short of the budget: it has 196 of 200 points."},
        {"one line for the mirror team",
         {true, false},
         mirror,
         {200, 200},
         {195, 195},
         {false, false},
         std::nullopt,
         true,
         true,
         "The mirror team falls 5 points short of the budget: it has 195 of 200 points."},
        {"the mirror team under a handicap",
         {true, false},
         mirrorHandicap,
         {190, 190},
         {188, 188},
         {false, false},
         std::nullopt,
         true,
         true,
         "The mirror team falls 2 points short of the lower budget: it has 188 of 190 points."},
        {"the margin missed",
         {},
         margin,
         {200, 200},
         {180, 170},
         {true, true},
         5,
         true,
         false,
         "No two teams within 5 points of each other were drawn: team 1 has 180 points and team 2 has 170."},
        {"the margin met", {}, margin, {200, 200}, {180, 176}, {true, true}, 5, true, true, std::nullopt},
        {"the margin 0 is equal totals",
         {},
         equalMargin,
         {200, 200},
         {180, 170},
         {true, true},
         0,
         false,
         true,
         "No total was drawn for both teams: team 1 has 180 points and team 2 has 170."},
        {"both the whole budget and the margin",
         {true, false},
         margin,
         {200, 200},
         {200, 190},
         {true, false},
         5,
         true,
         false,
         "Team 2 falls 10 points short of the budget: it has 190 of 200 points.\n"
         "No two teams within 5 points of each other were drawn: team 1 has 200 points and team 2 has 190."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawReport report;
        // The goals decide what may be reported and the flags of the draw whether it was reached,
        // so both have to be filled in for a line to appear.
        report.goals = c.goals;
        report.rules = c.rules;
        report.draw.targets = c.targets;
        report.draw.teams[0].total = c.totals[0];
        report.draw.teams[1].total = c.totals[1];
        report.draw.exactReached = c.exactReached;
        report.draw.margin = c.margin;
        report.draw.equalReached = c.equalReached;
        report.draw.marginReached = c.marginReached;
        // drawNotice is called on the class and works from the report alone, so no session or
        // catalogue is needed here.
        EXPECT_EQ(Session::drawNotice(report), c.notice);
    }
}

TEST(DrawNotice, SaysWhichGoalWasMissedAndByHowMuch) {
    struct Case {
        const char* what;
        DrawGoals goals;
        std::array<std::int64_t, 2> totals;
        std::array<bool, 2> exactReached;
        bool equalReached;
        std::optional<std::string> notice;
    };
    // Each missed goal gives a line of its own, parted by a line break, and no missed goal gives
    // no notice at all. In the case of two short teams the totals are equal at 196, so just the
    // two shortfalls of 200 - 196 = 4 are named.
    const Case cases[] = {
        {"no goal", {}, {190, 150}, {true, true}, true, std::nullopt},
        {"both exact", {true, false}, {200, 200}, {true, true}, true, std::nullopt},
        {"team 2 short",
         {true, false},
         {200, 197},
         {true, false},
         true,
         "Team 2 falls 3 points short of the budget: it has 197 of 200 points."},
        {"both short, equal",
         {true, true},
         {196, 196},
         {false, false},
         true,
         "Team 1 falls 4 points short of the budget: it has 196 of 200 points.\n"
         "Team 2 falls 4 points short of the budget: it has 196 of 200 points."},
        {"no common total",
         {false, true},
         {199, 197},
         {true, true},
         false,
         "No total was drawn for both teams: team 1 has 199 points and team 2 has 197."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawReport report;
        report.goals = c.goals;
        // Both targets are the plain budget, as there is no handicap here. The rules and the
        // margin of the report keep their defaults, which add nothing to the notice.
        report.draw.targets = {200, 200};
        report.draw.teams[0].total = c.totals[0];
        report.draw.teams[1].total = c.totals[1];
        report.draw.exactReached = c.exactReached;
        report.draw.equalReached = c.equalReached;
        EXPECT_EQ(Session::drawNotice(report), c.notice);
    }
}

} // namespace
} // namespace velkoran

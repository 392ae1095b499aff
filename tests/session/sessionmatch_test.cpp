// The session's match: the code of the teams in the state, which follows
// every draw, re-roll and applied code, and the application of a code, which
// sets the match and leaves the player's own bans and filters alone.

#include "session/session.h"

#include "matchcode/matchtext.h"
#include "support/imagefixtures.h"
#include "support/scratchfolder.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::testing;

// Ship lines of the given costs, each with the same picture, game and
// faction, as a catalogue file.
std::string catalogueCosting(const std::vector<int>& costs, const std::string& name = "Ship") {
    std::string text = "header\n";
    for (const int cost : costs)
        text += "1;" + name + std::to_string(cost) + ";" + std::to_string(cost) + ";a.bmp;sc2;1;0;0;0\n";
    return text;
}

const std::vector<int> Costs{15, 16, 28, 30, 17, 11, 10, 30, 18, 19, 21, 23, 20, 5, 7, 12};
const PoolFilter everything{.lowestCost = 0, .highestCost = 1000};

class SessionMatch : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    void SetUp() override {
        m_folder.write("pics/a.bmp", bmpFile(4, 4, {200, 0, 0}));
        ASSERT_TRUE(load(m_session, catalogueCosting(Costs)).ok());
        for (const Player player : BothPlayers)
            m_session.filter(player, everything);
    }

    Status load(Session& session, const std::string& text, const char* file = "ships/test.csv") {
        return session.loadCatalogue(m_folder.write(file, text));
    }

    ScratchFolder m_folder;
    Session m_session{m_folder.path()};
};

TEST_F(SessionMatch, TheCodeFollowsEveryDrawReRollAndCodeAndIsEmptyWithoutTeams) {
    EXPECT_EQ(m_session.matchCode(), "");
    EXPECT_EQ(m_session.matchText(), "");
    EXPECT_FALSE(m_session.shownMatch().has_value());

    m_session.setBanned(Player::Two, 3, true);
    HouseRules rules;
    rules.cap = ShipCap{30, 1};
    const DrawSettings settings{150, 2, {true, false}, rules};
    Random random(11);
    m_session.drawTeams(settings, random, random);
    const std::string drawn = m_session.matchCode();
    ASSERT_FALSE(drawn.empty());
    // The code holds the teams on screen and what produced them.
    Result<Match> read = m_session.readMatchCode(drawn);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value().teams, m_session.state().Teams);
    EXPECT_EQ(read.value().settings.maxPoints, 150);
    EXPECT_EQ(read.value().settings.maxDupes, 2);
    EXPECT_TRUE(read.value().settings.goals.exact);
    EXPECT_EQ(read.value().settings.rules.cap, rules.cap);
    EXPECT_TRUE(read.value().settings.bans[1][3]);
    EXPECT_FALSE(read.value().settings.bans[0][3]);
    const std::array<Team, 2> drawnTeams = m_session.state().Teams;
    // A ban set after the draw did not produce these teams.
    m_session.setBanned(Player::One, 0, true);
    EXPECT_EQ(m_session.matchCode(), drawn);

    // A re-roll gives a new code, under the re-roll's settings.
    const DrawSettings rerolled{200, 2, {}, rules};
    int slot = 0;
    while (m_session.state().team(Player::One)[static_cast<std::size_t>(slot)] == 0)
        ++slot;
    Random again(5);
    ASSERT_TRUE(m_session.rerollSlot(Player::One, slot, rerolled, again).has_value());
    const std::string afterReroll = m_session.matchCode();
    read = m_session.readMatchCode(afterReroll);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().teams, m_session.state().Teams);
    EXPECT_EQ(read.value().settings.maxPoints, 200);
    EXPECT_FALSE(read.value().settings.goals.exact);
    EXPECT_TRUE(read.value().settings.bans[0][0]); // in force at the re-roll

    // An applied code is the code of the teams on screen.
    Session other(m_folder.path());
    ASSERT_TRUE(load(other, catalogueCosting(Costs)).ok());
    ASSERT_TRUE(other.applyMatchCode(drawn).ok());
    EXPECT_EQ(other.matchCode(), drawn);
    EXPECT_EQ(other.state().Teams, drawnTeams);

    // A load empties the teams: no code.
    ASSERT_TRUE(load(m_session, catalogueCosting(Costs)).ok());
    EXPECT_EQ(m_session.matchCode(), "");
    // Teams set from elsewhere were produced by nothing the session knows.
    for (const Player player : BothPlayers)
        m_session.filter(player, everything);
    ASSERT_TRUE(m_session.setTeam(Player::One, Team{1, 2}).ok());
    EXPECT_EQ(m_session.matchCode(), "");
    // Two empty teams are no match to share.
    Random none(1);
    m_session.drawTeams(DrawSettings{200, 0, {}, {}}, none, none);
    EXPECT_EQ(m_session.matchCode(), "");
}

TEST_F(SessionMatch, ApplyingACodeSetsTheMatchButNotThePlayersOwnBansOrFilters) {
    // Player 1 draws with an arena-like setting and bans.
    Session drawer(m_folder.path());
    ASSERT_TRUE(load(drawer, catalogueCosting(Costs)).ok());
    for (const Player player : BothPlayers)
        drawer.filter(player, everything);
    drawer.setBanned(Player::One, 6, true);
    drawer.setBanned(Player::Two, 6, true);
    drawer.setBanned(Player::Two, 2, true);
    HouseRules rules;
    rules.handicap = Handicap{Player::Two, -20};
    rules.maxShips = 6;
    Random random(42);
    drawer.drawTeams(DrawSettings{180, 1, {false, false}, rules}, random, random);
    const std::string code = drawer.matchCode();

    // The other player has bans and a filter of their own.
    m_session.setBanned(Player::One, 9, true);
    PoolFilter cheap = everything;
    cheap.highestCost = 20;
    m_session.filter(Player::Two, cheap);
    const std::array<BannedShips, 2> own{m_session.ownBans(Player::One), m_session.ownBans(Player::Two)};

    const Result<DrawSettings> applied = m_session.applyMatchCode(matchCodeLine(code) + "\n");
    ASSERT_TRUE(applied.ok()) << applied.error().message;
    EXPECT_EQ(applied.value().budget, 180);
    EXPECT_EQ(applied.value().maxDupes, 1);
    EXPECT_FALSE(applied.value().goals.exact);
    EXPECT_EQ(applied.value().rules, rules);
    EXPECT_EQ(m_session.drawnSettings()->rules, rules);
    EXPECT_EQ(m_session.state().Teams, drawer.state().Teams);
    for (const Player player : BothPlayers) {
        SCOPED_TRACE(playerNumber(player));
        // The code's bans are in force and the pools follow them...
        EXPECT_EQ(m_session.bans(player), drawer.bans(player));
        EXPECT_FALSE(m_session.state().pool(player)[6]);
        // ...but the player's own bans stay as they were.
        EXPECT_EQ(m_session.ownBans(player), own[playerIndex(player)]);
    }
    EXPECT_FALSE(m_session.isBanned(Player::One, 9));
    // Player 2's filter still keeps the costly ships out.
    EXPECT_FALSE(m_session.state().pool(Player::Two)[3]);
    EXPECT_TRUE(m_session.state().pool(Player::Two)[0]);

    // A ban set afterwards is the player's own change, added to their bans.
    m_session.setBanned(Player::One, 0, true);
    BannedShips expected = own[0];
    expected[0] = true;
    EXPECT_EQ(m_session.ownBans(Player::One), expected);
    EXPECT_TRUE(m_session.isBanned(Player::One, 6)); // the code's ban stays in force
}

TEST_F(SessionMatch, AWrongCodeChangesNothing) {
    Random random(3);
    m_session.setBanned(Player::One, 4, true);
    m_session.drawTeams(DrawSettings{200, 1, {}, {}}, random, random);
    const ProgramState before = m_session.state();
    const std::string code = m_session.matchCode();
    const std::array<BannedShips, 2> bans{m_session.bans(Player::One), m_session.bans(Player::Two)};

    Session smaller(m_folder.path());
    ASSERT_TRUE(load(smaller, catalogueCosting({10, 20, 30})).ok());
    smaller.filter(Player::One, everything);
    Random other(4);
    smaller.drawTeams(DrawSettings{}, other, other);
    const std::string otherCatalogue = smaller.matchCode();

    std::string mistyped = code;
    mistyped[mistyped.size() - 3] = mistyped[mistyped.size() - 3] == 'X' ? 'Y' : 'X';
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not a code", "hello"},
        {"too short", "VK1"},
        {"a wrong character", code + "U"},
        {"a mistyped character", mistyped},
        {"another catalogue", otherCatalogue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<DrawSettings> applied = m_session.applyMatchCode(c.text);
        ASSERT_FALSE(applied.ok());
        EXPECT_FALSE(applied.error().message.empty());
        EXPECT_EQ(m_session.state().Teams, before.Teams);
        EXPECT_EQ(m_session.state().Pool1, before.Pool1);
        EXPECT_EQ(m_session.state().Pool2, before.Pool2);
        EXPECT_EQ(m_session.bans(Player::One), bans[0]);
        EXPECT_EQ(m_session.bans(Player::Two), bans[1]);
        EXPECT_EQ(m_session.matchCode(), code);
    }
    const Result<DrawSettings> applied = m_session.applyMatchCode(otherCatalogue);
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(applied.error().message, "The code was drawn from a catalogue of 3 ships; this one has 16.");
}

TEST_F(SessionMatch, ACodeOfATranslatedCatalogueReadsOnTheOriginal) {
    // The same ships under other names: the translation of the catalogue.
    Session translated(m_folder.path());
    ASSERT_TRUE(load(translated, catalogueCosting(Costs, "Schiff"), "ships/lang.csv").ok());
    for (const Player player : BothPlayers)
        translated.filter(player, everything);
    translated.setBanned(Player::One, 1, true);
    Random random(8);
    translated.drawTeams(DrawSettings{200, 1, {false, true}, {}}, random, random);
    const std::string code = translated.matchCode();
    ASSERT_TRUE(m_session.applyMatchCode(code).ok());
    EXPECT_EQ(m_session.state().Teams, translated.state().Teams);
    EXPECT_EQ(m_session.matchCode(), code);
    EXPECT_NE(m_session.matchText(), translated.matchText()); // the names differ
    EXPECT_NE(m_session.matchText().find(matchCodeLine(code)), std::string::npos);
}

} // namespace
} // namespace velkoran

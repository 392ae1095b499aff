// The session: the program state and the operations on it that the window
// and the command-line tool share.

#include "session/session.h"

#include "support/imagefixtures.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace velkoran {
namespace {

using namespace velkoran::testing;

// A program folder with two pictures and a catalogue written per test.
class SessionLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    void SetUp() override {
        m_folder.write("pics/a.bmp", bmpFile(4, 4, {200, 0, 0}));
        m_folder.write("pics/b.jpg", jpegFile({}));
    }

    Status load(Session& session, std::string_view text) {
        return session.loadCatalogue(m_folder.write("ships/test.csv", text));
    }

    TempFolder m_folder;
};

// A ship line with the given cost, picture and game that is otherwise valid.
std::string shipLine(const std::string& cost, const std::string& picture = "a.bmp",
                     const std::string& game = "sc2") {
    return "1;Ship;" + cost + ";" + picture + ";" + game + ";1;0;0;0";
}

TEST_F(SessionLoad, FailedLoadLeavesTheProgramStateAsItWas) {
    // The window writes the state only from a successful read; a failure in
    // the last line of a catalogue must not hand back any of its ships.
    Session session(m_folder.path());
    const ProgramState& state = session.state();
    std::string twenty = "header\n";
    for (int i = 0; i < 20; ++i)
        twenty += shipLine(std::to_string(100 + i), "a.bmp", "sc3") + "\n";
    ASSERT_TRUE(load(session, twenty).ok());
    ASSERT_EQ(state.ShipCount, 20);
    ASSERT_TRUE(state.HasSc3);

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
    EXPECT_EQ(state.Ships[10].Cost, 110);
    EXPECT_EQ(state.Ships[19].Cost, 119);
}

TEST_F(SessionLoad, ALoadDerivesTheLayoutTheCostRangeAndEmptiesBothTeams) {
    struct Case {
        const char* name;
        std::string catalogue;
        std::uint8_t lastSlot;
        std::int32_t lowest, highest;
        bool hasSc3, hasP6014;
    };
    const Case cases[] = {
        {"standard", "h\n" + shipLine("12") + "\n" + shipLine("30") + "\n", 13, 12, 30, false, false},
        {"Star Control 3", "h\n" + shipLine("5", "a.bmp", "sc3") + "\n", 24, 5, 5, true, false},
        {"Project 6014", "h\n" + shipLine("-4", "a.bmp", "p6014") + "\n", 13, -4, 0, false, true},
        {"header only", "h\n", 13, 10000, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(m_folder.path());
        ProgramState& state = session.state();
        state.team(Player::One).fill(3);
        state.team(Player::Two).fill(4);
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
    ASSERT_TRUE(load(session, "h\n" + shipLine("10", "a.bmp", "sc3") + "\n").ok());
    ProgramState& state = session.state();
    session.filter(Player::One, PoolFilter{.lowestCost = 0, .highestCost = 100});
    state.team(Player::One).fill(5);
    Random random(1);
    EXPECT_EQ(session.drawTeam(Player::One, DrawSettings{200, 1}, random), 10);
    Team expected{};
    expected[0] = 1;
    EXPECT_EQ(state.team(Player::One), expected);
}

} // namespace
} // namespace velkoran

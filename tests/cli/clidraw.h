#pragma once

// What the tests know about the default catalogue, and the JSON that
// velkoran-cli draw and reroll print, read back as a JSON reader would.

#include "clirun.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velkoran::clitest {

// The default catalogue as ships.md gives it, in the game's order.
struct DefaultShip {
    const char* name;
    const char* translated;
    int cost;
    const char* picture;
    const char* game;
    bool alliance, hierarchy, neutral, newAlliance;
};
extern const std::array<DefaultShip, 25> DefaultShips;

inline constexpr int ThraddashTorch = 19; // the arena's banned ship, counted from 1

// The folder of the built tool, which holds the default data.
std::string programFolder();

// One team as the JSON output gives it.
struct DrawnTeam {
    int player = 0;
    std::vector<int> slots;                        // ship numbers, 0 for an empty slot
    std::vector<std::optional<std::string>> ships; // the names beside them, nothing for an empty slot
    long long total = 0;
    std::vector<int> banned;
};

struct DrawnGoals {
    bool exact = false;
    bool equal = false;
    std::optional<std::array<bool, 2>> exactReached;
    std::optional<bool> equalReached;
};

// The house rules in force as the JSON gives them.
struct DrawnRules {
    std::optional<std::array<long long, 2>> handicap; // player, points
    std::optional<std::array<long long, 2>> cap;      // cost, count
    std::optional<int> maxShips;
    std::optional<long long> margin;
    bool mirror = false;
};

struct Drawn {
    unsigned long long seed = 0;         // as printed
    std::optional<std::string> seedText; // "seedText", for a seed above 2^53
    std::optional<std::string> code;     // the match code; nothing when null
    double seedAsRead = 0; // as a reader that holds numbers as doubles (jq, JavaScript) reads it
    std::array<DrawnTeam, 2> teams;
    DrawnGoals goals;
    std::optional<bool> marginReached; // "goals"."marginReached": with a margin only
    std::array<double, 2> budgets{};
    DrawnRules rules;
    std::string saved;   // the "saved" list's strings, quoted and joined with commas, when present
    std::string message; // the "message" value, when present
    bool hasSaved = false;
};

struct Rerolled {
    unsigned long long seed = 0;
    std::optional<std::string> seedText;
    std::optional<std::string> code;
    int slot = 0;
    int replaced = 0;
    DrawnTeam team;
    std::optional<DrawnTeam> otherTeam; // with --other-team or --mirror
    std::array<double, 2> budgets{};
    DrawnRules rules;
};

// What match --json prints.
struct Matched {
    std::optional<std::string> code;
    std::array<DrawnTeam, 2> teams;
    bool exact = false;
    bool equal = false;
    double maxDupes = 0;
    std::array<double, 2> budgets{};
    DrawnRules rules;
    std::vector<std::string> saved; // the files written, with --save
};

// Reads the output of draw --json, reroll --json or match --json, failing
// the test when it is not one line of JSON with exactly the documented
// members.
Drawn parseDraw(const std::string& json);
Rerolled parseReroll(const std::string& json);
Matched parseMatch(const std::string& json);

// Runs draw --json (reroll --json) with the options and expects success
// with nothing on stderr.
Drawn draw(const std::vector<std::string>& options, const Environment& environment = {},
           const std::string& program = VELKORAN_CLI);
Rerolled reroll(const std::vector<std::string>& options, const Environment& environment = {});
// Runs draw --json and expects success with exactly `err` on stderr: the
// notices of a missed goal or an empty team.
Drawn drawSaying(const std::vector<std::string>& options, const std::string& err);
// Runs reroll with the options and expects it to refuse: exit status 1,
// nothing on stdout and exactly `err` on stderr.
void rerollRefused(const std::vector<std::string>& options, const std::string& err);

int costOf(int number); // of a default ship, counted from 1

// The filled slots' ship numbers, in slot order.
std::vector<int> shipsIn(const DrawnTeam& team);

// The sum of the costs of a team's ships, counted from the default
// catalogue.
long long costSum(const DrawnTeam& team);

// The two lines of a usage error of a command, as the tool prints them.
std::string usageError(const std::string& command, const std::string& message);

// "[a][b]" for a trace of the arguments of a run.
std::string shown(const std::vector<std::string>& arguments);

} // namespace velkoran::clitest

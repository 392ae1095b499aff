#pragma once

#include "common/result.h"
#include "common/team.h"
#include "generator/presets.h"
#include "pools/poolfilter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran::cli {

// What the user asked for on the command line, checked for form but not yet
// against any catalogue. Parsing never touches a file, so a usage error is
// reported before anything is loaded; what only the loaded catalogue can
// tell (which ship a name or number means) the commands check after the load.

struct CheckOptions {
    bool json = false;
    std::optional<std::string> catalogue; // the default catalogue when absent
};

// A cost range as given to --pN-cost; a side left out takes the lowest or
// highest cost that the catalogue load derives.
struct CostRange {
    std::optional<std::int32_t> lowest;
    std::optional<std::int32_t> highest;
    bool operator==(const CostRange&) const = default;
};

// A ship named in a list on the command line, by its number counted from 1
// or by its name. A text of digits only is always a number.
struct ShipReference {
    std::string option;                  // the option that named it, for messages
    std::string text;                    // as given, without spaces at either end
    std::optional<std::uint64_t> number; // the digits' value, at most UINT64_MAX
    bool operator==(const ShipReference&) const = default;
};

// One player's filter, all boxes ticked unless a list names the ticked ones,
// and the ships the player may not draw. The filter's two cost values come
// from `cost` once the catalogue is loaded, which gives a side left out.
struct PlayerOptions {
    PoolFilter filter;
    CostRange cost;
    std::vector<ShipReference> bans; // --ban and --pN-ban, in the order given
};

// What --rules names: no rules, one of the built-in presets, or a preset
// that the player saved in the window.
enum class Rules { None, Arena, TwoOfEach, NoThirtyPoint, OneThirtyPoint, Saved };

// The options that draw and reroll share: the catalogue, the limits, the
// house rules, both players' pools and the seed. A value left out is the
// rules' own (the preset's, or else the window's default), so an explicit
// one wins whatever the order of the options; `inForce` holds the outcome.
struct TeamOptions {
    std::optional<std::string> catalogue;
    std::optional<double> budget;
    std::optional<double> maxDupes;
    Rules rules = Rules::None;
    std::string rulesName;                             // as given to --rules
    std::array<std::optional<double>, 2> playerBudget; // --p1-budget, --p2-budget
    std::optional<ShipCap> cap;
    std::optional<int> maxShips;
    // A --max-ships value that is no team size of any catalogue, as given:
    // refused with the loaded catalogue's range of sizes.
    std::optional<std::string> maxShipsRefused;
    std::optional<std::int64_t> margin;
    bool mirror = false;
    std::optional<std::uint64_t> seed;
    std::array<PlayerOptions, 2> players;
    bool json = false;

    // The rules in force: the preset's values with every option given
    // instead, each budget held within the window field's limits and the two
    // budgets as "Max points" and a handicap (splitBudgets).
    RuleSet inForce;
};

struct DrawOptions : TeamOptions {
    bool exact = false; // each team spends its budget's whole part
    bool equal = false; // both teams' totals are equal
    bool save = false;
    std::optional<std::string> folder; // the detected saving folder when absent
    std::string name1 = "Random Team 1";
    std::string name2 = "Random Team 2";
};

struct RerollOptions : TeamOptions {
    std::vector<std::uint64_t> team; // ship numbers slot by slot, 0 for an empty slot
    int slot = 0;                    // counted from 1
    Player player = Player::One;     // whose pool and bans apply
    // The other player's team, which the margin compares the totals with;
    // mirror teams are the same team.
    std::optional<std::vector<std::uint64_t>> otherTeam;
};

// velkoran-cli match: the teams and rules of a match code, and their save.
struct MatchOptions {
    std::string code; // the words after the command, joined by spaces
    // The code is "-": it is read from standard input (readCodeText).
    bool codeFromInput = false;
    std::optional<std::string> catalogue;
    bool json = false;
    bool save = false;
    std::optional<Player> only; // with --save: only this player's team
    std::optional<std::string> folder;
    std::string name1 = "Random Team 1";
    std::string name2 = "Random Team 2";
};

enum class Command { Check, Draw, Reroll, Match, Help, Version };

struct Invocation {
    Command command = Command::Help;
    Command helpTopic = Command::Help; // with Command::Help: Help for the whole tool, or one command
    CheckOptions check;
    DrawOptions draw;
    RerollOptions reroll;
    MatchOptions match;
};

struct UsageError {
    std::string message;             // one line saying what is wrong
    Command command = Command::Help; // whose help the error points to
    // The known words nearest to a mistyped command or option, as "draw" or
    // "--p1-games or --p2-games"; empty when none is close.
    std::string suggestion{};
};

// The rule presets that the player saved in the window, by name: the
// preset's values, or the reason its line cannot be read; nothing when no
// preset has that name.
using SavedPresetLookup = std::function<std::optional<Result<RuleSet>>(std::string_view name)>;

// Parses the arguments after the program name. A --rules name that is no
// built-in one is looked up in `saved`, which may be empty (no presets).
Result<Invocation, UsageError> parseArguments(const std::vector<std::string>& arguments,
                                              const SavedPresetLookup& saved = {});

// What a usage error prints on stderr: "velkoran-cli: " with the message
// and, for a near miss, "; did you mean ...?", then a line that points to
// the help of the command concerned.
std::string usageErrorText(const UsageError& error);

// The help for the whole tool (Command::Help) or for one command.
std::string helpText(Command topic);

// "velkoran-cli" and the version, as --version prints it.
std::string versionText();

// The commands, and the options before a command, as a user may type them.
std::vector<std::string_view> knownCommands();
std::vector<std::string_view> knownToolOptions();
// The options that a command takes, as its help lists them ("--" and the
// help options included).
std::vector<std::string_view> knownOptions(Command command);

// The edit distance of two words: each insertion, deletion, substitution
// and swap of two neighbours counts 1 (the optimal string alignment
// distance), so that "drwa" is one step from "draw".
std::size_t editDistance(std::string_view a, std::string_view b);

// The known words that a mistyped `word` most likely meant: a word that
// differs only in the case of its letters; else the nearest words by edit
// distance, when that is at most 2 and at most a third of their length
// without leading dashes (so "-x" suggests nothing); else the one known word
// that begins with `word`. Empty when none is close.
std::vector<std::string_view> nearestWords(std::string_view word, const std::vector<std::string_view>& known);

// The pieces of the option syntax, exposed for tests.
std::optional<double> parseDecimal(std::string_view text);      // B and D: "." as decimal point
std::optional<std::uint64_t> parseSeed(std::string_view text);  // decimal, unsigned 64-bit
std::optional<std::int32_t> parseInt32(std::string_view text);  // decimal, optional sign
std::optional<CostRange> parseCostRange(std::string_view text); // MIN..MAX, either side optional
std::optional<ShipCap> parseCap(std::string_view text);         // COST:COUNT, COUNT at least 0
std::string cutTeamName(std::string_view name);                 // to 55 characters

} // namespace velkoran::cli

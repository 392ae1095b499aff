/*
 * Builds the one table of options and operands and answers lookups in it. A lookup filters entries
 * by the bit of the current command, compares the typed text with each entry's spellings and hands
 * back a pointer into the table together with a player index. The entry's apply function then
 * reads the value from the Parsing object, checks it and writes the result into the options held
 * there, or returns a usage error. The small helpers before the table do that work for the entries
 * that share a value format. Applying an option of one player relies on the player index being in
 * Parsing beforehand.
 */
#include "cli/optiontable.h"

#include "cli/parsing.h"
#include "common/ascii.h"
#include "common/rules.h"
#include "common/utf8.h"
#include "generator/presets.h"
#include "teamfiles/teamfile.h"

#include <array>
#include <limits>
#include <span>
#include <utility>

namespace velkoran::cli {
namespace {

// The two commands that draw ships. The match command is left out, so it refuses budgets, pools,
// bans and rules, which are declared with this mask.
constexpr unsigned TeamCommands = DrawBit | RerollBit;
// Leaves ToolBit out, so an entry with this mask is not found before a command is given. The help
// option adds ToolBit itself for that reason.
constexpr unsigned AllCommands = CheckBit | DrawBit | RerollBit | MatchBit;

// The names that --pN-games and --pN-factions take, in the order of the
// boxes they tick.
constexpr std::array<std::string_view, 4> GameNames{"sc1", "sc2", "sc3", "p6014"};
constexpr std::array<std::string_view, 4> FactionNames{"alliance", "hierarchy", "neutral", "newalliance"};
// The players that --player and --only take.
constexpr std::array<std::string_view, 2> PlayerNumbers{"1", "2"};

// Copies the views, not the characters: the vector refers to the text behind the list, which here
// is string literals that last for the whole run.
std::vector<std::string_view> words(std::span<const std::string_view> list) {
    return {list.begin(), list.end()};
}

// The names --rules takes: none, then the built-in presets.
std::vector<std::string_view> rulesNames() {
    // These are views too, and the table keeps them in its choices for the rest of the run, so the
    // text of the tool names has to live as long.
    std::vector<std::string_view> names{NoRulesToolName};
    for (const BuiltInPreset& preset : builtInPresets())
        names.push_back(preset.toolName);
    return names;
}

// "a, b, c".
std::string commaSeparated(const std::vector<std::string_view>& names) {
    std::string text;
    // The separator goes before each name but the first, so nothing has to be cut off the end, and
    // an empty list gives an empty text.
    for (const std::string_view name : names)
        text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// Can only turn a setting on, so giving the flag twice is the same as giving it once. It returns a
// Checked like the helpers that can fail, which lets an entry's apply return it directly.
Checked flag(bool& target) {
    target = true;
    return {};
}

// Ticks the boxes named by a comma-separated list and clears the others.
// An empty list ticks none, which leaves the player's pool empty.
template <std::size_t N>
Checked tickBoxes(const Parsing& p, const std::array<std::string_view, N>& names,
                  const std::array<bool*, N>& boxes) {
    // Clearing first makes a repeated option replace the earlier list instead of adding to it.
    // With the games, "sc1,sc3" leaves the first and third box ticked and the other two clear.
    for (bool* box : boxes)
        *box = false;
    std::string_view list = p.value;
    if (list.empty())
        return {};
    for (;;) {
        const std::size_t comma = list.find(',');
        // Without a comma the position is npos, and substr then takes the whole rest. Names are
        // compared exactly, with no trimming or case folding: "sc1, sc2" is refused for " sc2",
        // and "sc1," for the empty name after the comma.
        const std::string_view name = list.substr(0, comma);
        bool known = false;
        // The index ties a name to its box, so both arrays have to be in the same order.
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == name) {
                *boxes[i] = true;
                known = true;
            }
        }
        // Names before the unknown one have already ticked their boxes, so after an error the
        // boxes hold a partial result that must not be used.
        if (!known)
            return p.usage("unknown name " + quoted(name) + " in " + p.name);
        if (comma == std::string_view::npos)
            return {};
        list.remove_prefix(comma + 1);
    }
}

// Splits a comma-separated list of ship numbers and names. An empty list
// names no ship; an empty entry inside a list is a mistake.
Checked addShips(const Parsing& p, std::vector<ShipReference>& ships) {
    // Entries are appended and the vector is never cleared, which is what makes repeated ban
    // options add up. Spaces around an entry are dropped, so "19, Thraddash Torch" gives one
    // reference with the number 19 and one with only its text.
    std::string_view list = p.value;
    if (list.empty())
        return {};
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view entry = trimSpaces(list.substr(0, comma));
        if (entry.empty()) {
            return p.usage("empty entry in " + p.name + " " + quoted(p.value) +
                           ": give ship numbers or names separated by commas");
        }
        // The option's name and the entry's text are kept with the reference. Whether such a ship
        // exists is not checked here, since no catalogue is consulted.
        ShipReference ship{p.name, std::string(entry), std::nullopt};
        // An entry made only of digits counts as a number; anything else leaves number empty, so a
        // ship whose name is all digits could not be named by it.
        if (allDigits(entry))
            ship.number = digitsValue(entry);
        ships.push_back(std::move(ship));
        if (comma == std::string_view::npos)
            return {};
        list.remove_prefix(comma + 1);
    }
}

// A team as --team and --other-team take it: ship numbers slot by slot.
Checked teamList(const Parsing& p, std::vector<std::uint64_t>& team) {
    // Starts afresh, so the last list given wins. "3,12,0,5" becomes four slots with the third one
    // empty, and an empty value gives a team with no slots listed. For --other-team the caller
    // creates the optional first, so an empty list still differs from an option that was not
    // given.
    team.clear();
    std::string_view list = p.value;
    if (list.empty())
        return {};
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view entry = trimSpaces(list.substr(0, comma));
        if (!allDigits(entry))
            return p.usage(quoted(entry) + " in " + p.name +
                           " is not a ship number (0 stands for an empty slot)");
        team.push_back(digitsValue(entry));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    // Checked after the loop rather than inside it, so that the message can tell how many slots
    // were listed in all. The position in the list is the slot, so zeros count towards the limit
    // as well.
    if (team.size() > static_cast<std::size_t>(TeamSlots)) {
        return p.usage(p.name + " lists " + std::to_string(team.size()) + " slots, but a team has at most " +
                       std::to_string(TeamSlots));
    }
    return {};
}

Checked decimal(const Parsing& p, std::optional<double>& target) {
    // Written before the check, so a value that does not parse leaves the target empty, even if an
    // earlier use of the option had filled it.
    target = parseDecimal(p.value);
    if (!target)
        return p.usage(quoted(p.value) + " is not a decimal number for " + p.name);
    return {};
}

// Compares the text itself, so "01" or " 1" is refused. On a refusal the target is left as it was.
Checked player(const Parsing& p, Player& target) {
    if (p.value != PlayerNumbers[0] && p.value != PlayerNumbers[1])
        return p.usage(quoted(p.value) + " is not a player for " + p.name + ": give 1 or 2");
    // The check above leaves only the two known texts, so whatever is not the first is the second.
    target = p.value == PlayerNumbers[0] ? Player::One : Player::Two;
    return {};
}

// Checks in three steps: the encoding of the text as typed, then the cut to the permitted length,
// then the rules for names. The refusal is therefore judged on the shortened name, the one that is
// kept, and not on what was typed.
Checked teamName(Parsing& p, int number) {
    // The game reads a team name as UTF-8 and shows it only up to the first
    // bad byte, and the file would be named by bytes that no file manager
    // shows as they were typed.
    if (!utf8::isValid(p.value))
        return p.usage(quoted(p.value) + " for " + p.name + " is not valid UTF-8 text");
    // A reference into the parsed options: the name is stored before it is judged, so it is
    // already in place when the refusal is returned.
    std::string& name = p.teamName(number);
    name = cutTeamName(p.value);
    // A name that no team file may hold, which the window refuses too.
    if (const std::optional<Message> refusal = teamNameRefusal(number == 1 ? Player::One : Player::Two, name))
        return p.usage(messageText(*refusal));
    return {};
}

// --rules: "none", a built-in preset by its tool name, or a preset that
// the player saved in the window.
Checked rules(Parsing& p) {
    TeamOptions& team = p.team();
    // Kept as typed whichever branch follows, also when the name turns out to be unknown.
    team.rulesName = p.value;
    if (p.value == NoRulesToolName) {
        team.rules = Rules::None;
        // Drops the values that an earlier --rules may have set. Without this, "--rules arena
        // --rules none" would still carry the arena's preset.
        p.preset.reset();
        return {};
    }
    const std::span<const BuiltInPreset> builtIn = builtInPresets();
    // Built-in names are tried before saved ones, so a saved preset that shares its name with a
    // built-in one, or with the word for no rules, is not reached from the command line.
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        if (builtIn[i].toolName == p.value) {
            // Rules lists the built-in presets in their order, after None.
            team.rules = static_cast<Rules>(i + 1);
            p.preset = builtIn[i].values;
            return {};
        }
    }
    // Two layers of failure: an empty optional means that no preset has this name, or that no
    // lookup function was supplied, while a Result holding an error means that the preset was
    // found but could not be read. They lead to different messages below.
    const std::optional<Result<RuleSet>> saved = p.saved ? p.saved(p.value) : std::nullopt;
    if (!saved) {
        // The suggestions are drawn from the fixed names only; saved presets are mentioned in the
        // message but not listed.
        const std::vector<std::string_view> names = rulesNames();
        return nearMiss("unknown rules " + quoted(p.value) + " for " + p.name + ": give " +
                            commaSeparated(names) + " or the name of a preset saved in the window",
                        p.value, names, p.command);
    }
    if (!*saved) {
        return p.usage("the preset " + quoted(p.value) +
                       " saved in the window cannot be read: " + saved->error().message);
    }
    // Reached only with a preset that was read, so Rules::Saved goes together with a filled
    // p.preset.
    team.rules = Rules::Saved;
    p.preset = saved->value();
    return {};
}

Checked maxShips(Parsing& p) {
    // The team size's range is the loaded catalogue's (1 to 14, or to 25 for
    // Star Control 3): a size outside every catalogue's range is refused
    // once the catalogue says which range holds.
    TeamOptions& team = p.team();
    // Text that is not a number becomes 0, which lies outside the range, so the one test below
    // handles "abc", "0" and a size that is too large.
    const std::uint64_t size = allDigits(p.value) ? digitsValue(p.value) : 0;
    if (size < 1 || size > static_cast<std::uint64_t>(TeamSlots)) {
        // Exactly one of maxShips and maxShipsRefused is set afterwards, and each branch clears
        // the other so that the last use of the option wins. The refused text is kept as typed,
        // and parsing goes on without an error: "0" leaves maxShips empty and maxShipsRefused
        // holding "0".
        team.maxShips.reset();
        team.maxShipsRefused = p.value;
    } else {
        team.maxShips = static_cast<int>(size);
        team.maxShipsRefused.reset();
    }
    return {};
}

// Equal ends are accepted as a range of a single cost: "10..10" passes, "20..10" is refused, and
// "20.." passes because there is no upper side to compare with.
Checked costRange(Parsing& p) {
    const std::optional<CostRange> range = parseCostRange(p.value);
    if (!range)
        return p.usage(quoted(p.value) + " is not a cost range MIN..MAX for " + p.name);
    // A range whose two given sides are the wrong way round holds no cost
    // at all, which is never what was meant. A side left out takes the
    // catalogue's cost and is not known here.
    if (range->lowest && range->highest && *range->lowest > *range->highest) {
        return p.usage(quoted(p.value) + " is a reversed cost range for " + p.name +
                       ": give MIN..MAX with MIN at most MAX");
    }
    // p.player is the index that findOption gives, 0 for --p1-cost and 1 for --p2-cost. The whole
    // range is replaced, so a side left out here also discards the one from an earlier use.
    p.team().players[p.player].cost = *range;
    return {};
}

// The order of the entries is the order of the help, and a heading is attached to the entry that
// opens its group, so moving such an entry moves the heading with it. The apply functions are
// plain function pointers: their lambdas can capture nothing and reach everything through Parsing.
// The version entry and "--" set no apply, so it stays null and has to be tested before a call.
// Text fields are views and need literals or other text that outlives the table.
std::vector<OptionEntry> makeTable() {
    return {
        {.kind = EntryKind::Help,
         .name = "--help",
         .shortName = "-h",
         .commands = ToolBit | AllCommands,
         .help = {{ToolBit, "show this help; after a command, that command's help"}},
         .apply = [](Parsing& p) -> Checked {
             // The command to run becomes Help, while p.command still tells where the option was
             // typed and so becomes the topic: after draw, the help is about draw.
             p.invocation.command = Command::Help;
             p.invocation.helpTopic = p.command;
             p.done = true;
             return {};
         }},
        {.kind = EntryKind::Version,
         .name = "--version",
         .shortName = "-V",
         .commands = ToolBit,
         .help = {{ToolBit, "print the version and exit"}}},

        {.kind = EntryKind::Operand,
         .name = "CATALOGUE",
         .commands = CheckBit,
         .help = {{CheckBit, "the catalogue file (default: ships/uqm.csv beside the\nprogram)"}},
         .completion = ValueCompletion::Catalogue,
         .apply = [](Parsing& p) -> Checked {
             // A filled optional marks that an operand came before, so the second one is refused
             // instead of silently replacing the first.
             std::optional<std::string>& catalogue = p.invocation.check.catalogue;
             if (catalogue)
                 return p.usage("check takes one catalogue, but " + quoted(p.value) + " is a second one");
             catalogue = p.value;
             return {};
         }},
        {.kind = EntryKind::Operand,
         .name = "CODE",
         .commands = MatchBit,
         .help = {{MatchBit, "the match code; upper or lower case, with or without its\n"
                             "dashes and its \"Match code:\" label, in one or several\n"
                             "words, or - to read it from standard input (required)"}},
         .missing = "a code: the match code that the other player sent",
         .apply = [](Parsing& p) -> Checked {
             // Unlike the catalogue operand, this one may come many times, since a code may be
             // typed as several words. They are collected in the order given.
             p.words.push_back(p.value);
             return {};
         }},

        {.name = "--exact",
         .commands = DrawBit,
         .help = {{DrawBit, "each team spends its budget's whole part (default: off)", "Goals:"}},
         .apply = [](Parsing& p) { return flag(p.invocation.draw.exact); }},
        {.name = "--equal",
         .commands = DrawBit,
         .help = {{DrawBit, "both teams' totals are equal (default: off); not with\n"
                            "--margin, nor with two different budgets\n"
                            "A goal that is not reached is said on stderr; the teams\n"
                            "are printed all the same and the exit status is 0."}},
         .apply = [](Parsing& p) { return flag(p.invocation.draw.equal); }},

        {.name = "--team",
         .value = "LIST",
         .commands = RerollBit,
         .help = {{RerollBit, "the team's ship numbers slot by slot, 0 for an empty\n"
                              "slot, e.g. 3,12,0,5; slots left out are empty (required)"}},
         .missing = "the team's ship numbers slot by slot",
         .apply = [](Parsing& p) { return teamList(p, p.invocation.reroll.team); }},
        {.name = "--slot",
         .value = "N",
         .commands = RerollBit,
         .help = {{RerollBit, "the slot to draw again, counted from 1 (required)"}},
         .missing = "the slot to draw again",
         .apply = [](Parsing& p) -> Checked {
             // Anything but digits turns into 0, which the range test refuses along with a real 0,
             // since slots are counted from 1.
             const std::uint64_t slot = allDigits(p.value) ? digitsValue(p.value) : 0;
             if (slot < 1 || slot > static_cast<std::uint64_t>(TeamSlots)) {
                 return p.usage(quoted(p.value) + " is not a slot number from 1 to " +
                                std::to_string(TeamSlots) + " for " + p.name);
             }
             // The range was tested on the 64-bit value, so narrowing to int cannot change the
             // number.
             p.invocation.reroll.slot = static_cast<int>(slot);
             return {};
         }},
        {.name = "--player",
         .value = "1|2",
         .commands = RerollBit,
         .help = {{RerollBit, "the player whose pool options and bans apply (default: 1)"}},
         .completion = ValueCompletion::Choice,
         .choices = words(PlayerNumbers),
         .apply = [](Parsing& p) { return player(p, p.invocation.reroll.player); }},
        {.name = "--other-team",
         .value = "LIST",
         .commands = RerollBit,
         .help = {{RerollBit, "the other player's team, as --team: --margin keeps the\n"
                              "two totals within it (default: none; with --mirror, the\n"
                              "same team)"}},
         .apply = [](Parsing& p) { return teamList(p, p.invocation.reroll.otherTeam.emplace()); }},

        {.name = "--catalogue",
         .value = "FILE",
         .commands = TeamCommands | MatchBit,
         .help = {{TeamCommands, "the catalogue to draw from (default: ships/uqm.csv\nbeside the program)",
                   "Catalogue, limits and seed:"},
                  {MatchBit, "the catalogue the code was drawn from (default:\n"
                             "ships/uqm.csv beside the program); its translation reads\n"
                             "the same codes"}},
         .completion = ValueCompletion::Catalogue,
         .apply = [](Parsing& p) -> Checked {
             p.catalogue() = p.value;
             return {};
         }},
        {.name = "--save",
         .commands = DrawBit | MatchBit,
         .help = {{DrawBit, "write both team files (default: only print the teams)", "Saving:"},
                  {MatchBit, "write the team files (default: only print the teams)"}},
         .apply = [](Parsing& p) { return flag(p.save()); }},
        {.name = "--only",
         .value = "1|2",
         .commands = MatchBit,
         .help = {{MatchBit, "with --save, write only that player's team"}},
         .completion = ValueCompletion::Choice,
         .choices = words(PlayerNumbers),
         .apply = [](Parsing& p) { return player(p, p.invocation.match.only.emplace()); }},
        {.name = "--folder",
         .value = "DIR",
         .commands = DrawBit | MatchBit,
         .help = {{DrawBit | MatchBit, "the folder to save into; needs --save (default: the\n"
                                       "detected saving folder)"}},
         .completion = ValueCompletion::Folder,
         .apply = [](Parsing& p) -> Checked {
             p.folder() = p.value;
             return {};
         }},
        {.name = "--name1",
         .value = "TEXT",
         .commands = DrawBit | MatchBit,
         .help = {{DrawBit | MatchBit, "team 1's name, UTF-8 text, cut to 55 characters\n"
                                       "(default: \"Random Team 1\")"}},
         .apply = [](Parsing& p) { return teamName(p, 1); }},
        {.name = "--name2",
         .value = "TEXT",
         .commands = DrawBit | MatchBit,
         .help = {{DrawBit | MatchBit, "team 2's name (default: \"Random Team 2\")"}},
         .apply = [](Parsing& p) { return teamName(p, 2); }},

        {.name = "--budget",
         .value = "B",
         .commands = TeamCommands,
         .help = {{TeamCommands, "the most points a team may cost (default: 200); below 0\n"
                                 "counts as 0, above 1e16 as 1e16"}},
         .apply = [](Parsing& p) { return decimal(p, p.team().budget); }},
        {.name = "--max-dupes",
         .value = "D",
         .commands = TeamCommands,
         .help = {{TeamCommands, "how often one ship may be in a team, rounded down\n"
                                 "(default: 1); 0 or more"}},
         .apply = [](Parsing& p) -> Checked {
             std::optional<double>& limit = p.team().maxDupes;
             // Returning early matters for the next test: a failed read leaves the optional empty,
             // and *limit may be read only when it holds a number.
             if (Checked read = decimal(p, limit); !read)
                 return read;
             // A limit below 0 is a typing mistake rather than a limit: no
             // ship could be drawn even once. A limit of 0 stays, since it
             // says what it does, and a draw under it says why the teams
             // are empty.
             if (*limit < 0) {
                 return p.usage(quoted(p.value) + " is not a duplicate limit for " + p.name +
                                ": give a number of 0 or more");
             }
             return {};
         }},
        {.name = "--rules",
         .value = "NAME",
         .commands = TeamCommands,
         .help = {{TeamCommands, "a preset of rules; every option given as well wins over\n"
                                 "its value. arena: budget 200, max duplicates 1, and the\n"
                                 "Thraddash Torch (ship 19) banned for both players if the\n"
                                 "catalogue lists The Ur-Quan Masters' ships. two-of-each:\n"
                                 "the arena with max duplicates 2. no-30, one-30: the arena\n"
                                 "with the cap 30:0 or 30:1. Or the name of a preset saved\n"
                                 "in the window's Rules dialog. none: no rules (default)"}},
         .completion = ValueCompletion::Choice,
         .choices = rulesNames(),
         .apply = rules},
        {.name = "--seed",
         .value = "N",
         .commands = TeamCommands,
         .help = {{TeamCommands, "the random seed, 0 to 18446744073709551615; one seed\n"
                                 "repeats a draw (default: picked from the clock, below\n"
                                 "2^53, and printed)"}},
         .apply = [](Parsing& p) -> Checked {
             std::optional<std::uint64_t>& seed = p.team().seed;
             // Assigned before the test, so a seed that does not parse also wipes one given
             // earlier.
             seed = parseSeed(p.value);
             if (!seed)
                 return p.usage(quoted(p.value) + " is not an unsigned 64-bit decimal number for " + p.name);
             return {};
         }},
        {.name = "--json",
         .commands = AllCommands,
         .help = {{CheckBit, "print JSON instead of a table"},
                  {TeamCommands | MatchBit, "print JSON instead of text"}},
         .apply = [](Parsing& p) { return flag(p.json()); }},
        {.kind = EntryKind::EndOfOptions,
         .name = "--",
         .commands = AllCommands,
         .help = {{CheckBit, "ends the options: CATALOGUE may then begin with \"-\""},
                  {TeamCommands, "ends the options; nothing may follow, since the command\n"
                                 "takes no arguments"},
                  {MatchBit, "ends the options: the code follows"}}},

        {.kind = EntryKind::PlayerOption,
         .name = "--pN-budget",
         .value = "B",
         .commands = TeamCommands,
         .help = {{TeamCommands,
                   "player N's own budget, which wins over --budget; the\n"
                   "players' budgets may differ by whole points (a handicap)",
                   "House rules (default: none of them):"}},
         .apply = [](Parsing& p) { return decimal(p, p.team().playerBudget[p.player]); }},
        {.name = "--cap",
         .value = "COST:COUNT",
         .commands = TeamCommands,
         .help = {{TeamCommands, "at most COUNT ships costing COST or more in a team, such\n"
                                 "as 30:1; a COUNT of 0 allows none of them"}},
         .apply = [](Parsing& p) -> Checked {
             std::optional<ShipCap>& cap = p.team().cap;
             // The optional itself serves as the result of the parse: empty means that the text
             // was not a cap. "30:1" fills it, and a bare "30" is refused by the message below.
             cap = parseCap(p.value);
             if (!cap) {
                 return p.usage(quoted(p.value) + " is not a cap COST:COUNT for " + p.name +
                                ": a whole cost, a colon and a count of 0 or more, such as 30:1");
             }
             return {};
         }},
        {.name = "--max-ships",
         .value = "N",
         .commands = TeamCommands,
         .help = {{TeamCommands, "at most N ships in a team, from 1 to the slots of the\n"
                                 "catalogue's teams (14, or 25 for Star Control 3), which\n"
                                 "is no limit"}},
         .apply = maxShips},
        {.name = "--margin",
         .value = "M",
         .commands = TeamCommands,
         .help = {{TeamCommands, "the two teams' totals differ by at most M points, a whole\n"
                                 "number, 0 or more (0 draws as --equal); not with two\n"
                                 "different budgets"}},
         .apply = [](Parsing& p) -> Checked {
             // Zero is a valid margin, so it cannot mark bad text as it does for --slot. The
             // largest unsigned value stands in instead, which the next test always refuses.
             const std::uint64_t margin =
                 allDigits(p.value) ? digitsValue(p.value) : std::numeric_limits<std::uint64_t>::max();
             // The margin is stored as a signed number, so the limit is 9223372036854775807. "5"
             // passes, "-1" is refused because the minus sign is no digit, and 9223372036854775808
             // is refused for its size.
             if (margin > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                 return p.usage(quoted(p.value) + " is not a margin for " + p.name +
                                ": give a whole number of points, 0 or more");
             }
             p.team().margin = static_cast<std::int64_t>(margin);
             return {};
         }},
        {.name = "--mirror",
         .commands = TeamCommands,
         .help = {{TeamCommands, "both players get one team, drawn from the ships that both\n"
                                 "may draw, within the lower budget"}},
         .apply = [](Parsing& p) { return flag(p.team().mirror); }},

        {.kind = EntryKind::PlayerOption,
         .name = "--pN-games",
         .value = "LIST",
         .commands = TeamCommands,
         .help = {{TeamCommands, "the games to draw from: sc1,sc2,sc3,p6014 (default: all)",
                   "Each player's pool (N is 1 or 2):"}},
         .completion = ValueCompletion::List,
         .choices = words(GameNames),
         .apply =
             [](Parsing& p) {
                 PoolFilter& f = p.team().players[p.player].filter;
                 // The pointers follow the order of GameNames, since tickBoxes pairs them by
                 // index. A name added there needs its box added here: an array with too few
                 // pointers still compiles, and the rest are null pointers that tickBoxes would
                 // write through.
                 return tickBoxes(p, GameNames, {&f.sc1, &f.sc2, &f.sc3, &f.p6014});
             }},
        {.kind = EntryKind::PlayerOption,
         .name = "--pN-factions",
         .value = "LIST",
         .commands = TeamCommands,
         .help = {{TeamCommands, "the factions to draw from, a ship needs one of them:\n"
                                 "alliance,hierarchy,neutral,newalliance (default: all)"}},
         .completion = ValueCompletion::List,
         .choices = words(FactionNames),
         .apply =
             [](Parsing& p) {
                 PoolFilter& f = p.team().players[p.player].filter;
                 // Paired with FactionNames by index, under the same rule as the games above.
                 return tickBoxes(p, FactionNames, {&f.alliance, &f.hierarchy, &f.neutral, &f.newAlliance});
             }},
        {.kind = EntryKind::PlayerOption,
         .name = "--pN-cost",
         .value = "MIN..MAX",
         .commands = TeamCommands,
         .help = {{TeamCommands, "the cost range, MIN at most MAX; either side may be left\n"
                                 "out (default: the catalogue's lowest..highest cost)"}},
         .apply = costRange},
        {.kind = EntryKind::PlayerOption,
         .name = "--pN-ban",
         .value = "LIST",
         .commands = TeamCommands,
         .help = {{TeamCommands, "ships that player N never draws (default: none)"}},
         .apply = [](Parsing& p) { return addShips(p, p.team().players[p.player].bans); }},
        {.name = "--ban",
         .value = "LIST",
         .commands = TeamCommands,
         .help = {{TeamCommands, "ships that neither player draws (default: none)\n"
                                 "A ban list names ships by number, counted from 1 as\n"
                                 "check lists them, or by name in any case, separated by\n"
                                 "commas; a name with a comma in it goes by its number.\n"
                                 "Bans given several times add up."}},
         .apply = [](Parsing& p) -> Checked {
             // The list is parsed once for each player and added to that player's own bans, so
             // --ban and --pN-ban combine in any order. A mistake in the list shows up on the
             // first pass, before the second player is touched, though the first player may
             // already have the entries that came before it.
             for (PlayerOptions& player : p.team().players) {
                 if (Checked added = addShips(p, player.bans); !added)
                     return added;
             }
             return {};
         }},
    };
}

// "--pN-" before the rest of an option of each player's name.
constexpr std::string_view PlayerPattern = "--pN-";

} // namespace

// Turns a command into the mask bit that entries are tested against. Help and Version share
// ToolBit with the tool itself. They are listed by name instead of under a default, which lets a
// compiler warn when a new command has no case.
unsigned commandBit(Command command) {
    switch (command) {
    case Command::Check:
        return CheckBit;
    case Command::Draw:
        return DrawBit;
    case Command::Reroll:
        return RerollBit;
    case Command::Match:
        return MatchBit;
    case Command::Help:
    case Command::Version:
        break;
    }
    return ToolBit;
}

const std::vector<OptionEntry>& optionTable() {
    // Built on the first call and never changed afterwards, so the entry pointers that findOption
    // and findOperand return stay valid for the rest of the run. The language makes this first
    // construction happen once even with several threads.
    static const std::vector<OptionEntry> table = makeTable();
    return table;
}

// The order of the result matters to findOption, which takes the position as the player's index:
// player 1's form has to come first.
std::vector<std::string> spellings(const OptionEntry& entry) {
    if (entry.kind == EntryKind::Operand)
        return {};
    if (entry.kind == EntryKind::PlayerOption) {
        // Cuts the five characters of the pattern off without comparing them, so each entry of
        // this kind has to be named with that beginning. "--pN-budget" leaves "budget" and gives
        // "--p1-budget" and "--p2-budget"; the pattern itself is not something a user can type.
        const std::string rest(entry.name.substr(PlayerPattern.size()));
        return {"--p1-" + rest, "--p2-" + rest};
    }
    std::vector<std::string> typed{std::string(entry.name)};
    if (!entry.shortName.empty())
        typed.emplace_back(entry.shortName);
    return typed;
}

// Matches whole spellings only, with case, so abbreviations are not found. When nothing matches,
// player is left unchanged and must not be relied on.
const OptionEntry* findOption(Command command, std::string_view typed, std::size_t& player) {
    for (const OptionEntry& entry : optionTable()) {
        // An option of another command counts as unknown: --team is found for reroll but not for
        // draw. Operands have no spelling, so there is nothing to compare them with.
        if ((entry.commands & commandBit(command)) == 0 || entry.kind == EntryKind::Operand)
            continue;
        const std::vector<std::string> forms = spellings(entry);
        for (std::size_t i = 0; i < forms.size(); ++i) {
            if (forms[i] == typed) {
                // The position is a player only for an option of each player: "--p2-cost" gives 1.
                // For other entries it tells the long name from the short one, so "-h", the second
                // form of --help, would wrongly give 1 without this test.
                player = entry.kind == EntryKind::PlayerOption ? i : 0;
                return &entry;
            }
        }
    }
    return nullptr;
}

// Returns the first match, so a command can have only one operand entry in the table. The check
// command gets CATALOGUE, match gets CODE, and draw and reroll get nullptr.
const OptionEntry* findOperand(Command command) {
    for (const OptionEntry& entry : optionTable()) {
        if (entry.kind == EntryKind::Operand && (entry.commands & commandBit(command)) != 0)
            return &entry;
    }
    return nullptr;
}

// The first text whose mask holds the command wins, so the masks within one entry should not
// overlap. For --json, check gets the text about a table and the other commands the one about
// text. The pointer leads into the entry and lives as long as it does.
const OptionHelp* helpFor(const OptionEntry& entry, Command command) {
    for (const OptionHelp& help : entry.help) {
        if ((help.commands & commandBit(command)) != 0)
            return &help;
    }
    return nullptr;
}

} // namespace velkoran::cli

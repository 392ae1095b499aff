#include "cli/options.h"

#include "common/ascii.h"
#include "common/rules.h"
#include "common/utf8.h"
#include "common/version.h"
#include "generator/rulewords.h"
#include "teamfiles/teamfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace velkoran::cli {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string quoted(std::string_view text) {
    return "\"" + utf8::displayText(text) + "\"";
}

// A step of parsing: done, or the usage error that stops it.
using Checked = Result<void, UsageError>;

// The option at arguments[at] of a command: "--name" or "--name=value". A
// value option takes the value after "=", or else the next argument
// whatever it looks like, so "--budget -5" works.
class OptionArgument {
public:
    OptionArgument(const std::vector<std::string>& arguments, std::size_t& at, Command command)
        : m_arguments(arguments), m_at(at), m_command(command) {
        const std::string& argument = arguments[at];
        const std::size_t equals = argument.find('=');
        name = argument.substr(0, equals);
        if (equals != std::string::npos)
            m_attached = argument.substr(equals + 1);
    }

    std::string name;

    // A flag: sets `target`, and refuses a value.
    Checked flag(bool& target) const {
        if (m_attached)
            return UsageError{"option " + name + " takes no value", m_command};
        target = true;
        return {};
    }

    // A value option: its value into `value`, moving past it when it is
    // the next argument.
    Checked take(std::string& value) {
        if (m_attached) {
            value = *m_attached;
            return {};
        }
        if (m_at + 1 >= m_arguments.size())
            return UsageError{"option " + name + " needs a value", m_command};
        value = m_arguments[++m_at];
        return {};
    }

private:
    const std::vector<std::string>& m_arguments;
    std::size_t& m_at;
    Command m_command;
    std::optional<std::string> m_attached;
};

// Sets the boxes named by a comma-separated list and clears the others. An
// empty list ticks none, which leaves the player's pool empty.
template <std::size_t N>
Checked applyList(std::string_view option, std::string_view list, Command command,
                  const std::array<std::pair<std::string_view, bool*>, N>& boxes) {
    for (const auto& box : boxes)
        *box.second = false;
    if (list.empty())
        return {};
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        bool known = false;
        for (const auto& box : boxes) {
            if (box.first == name) {
                *box.second = true;
                known = true;
            }
        }
        if (!known)
            return UsageError{"unknown name " + quoted(name) + " in " + std::string(option), command};
        if (comma == std::string_view::npos)
            return {};
        list.remove_prefix(comma + 1);
    }
}

Checked applyGames(std::string_view option, std::string_view list, Command command, PoolFilter& filter) {
    const std::array<std::pair<std::string_view, bool*>, 4> boxes{{
        {"sc1", &filter.sc1},
        {"sc2", &filter.sc2},
        {"sc3", &filter.sc3},
        {"p6014", &filter.p6014},
    }};
    return applyList(option, list, command, boxes);
}

Checked applyFactions(std::string_view option, std::string_view list, Command command, PoolFilter& filter) {
    const std::array<std::pair<std::string_view, bool*>, 4> boxes{{
        {"alliance", &filter.alliance},
        {"hierarchy", &filter.hierarchy},
        {"neutral", &filter.neutral},
        {"newalliance", &filter.newAlliance},
    }};
    return applyList(option, list, command, boxes);
}

bool allDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// The value of a text of digits, or UINT64_MAX when it is larger: either is
// then checked against a range that says what was wrong.
std::uint64_t digitsValue(std::string_view digits) {
    return parseSeed(digits).value_or(std::numeric_limits<std::uint64_t>::max());
}

// What stands for a value that is not digits at all, outside every range.
constexpr std::uint64_t Unreadable = std::numeric_limits<std::uint64_t>::max();

// Splits a comma-separated list of ship numbers and names. An empty list
// names no ship; an empty entry inside a list is a mistake.
Checked addShips(std::string_view option, std::string_view list, Command command,
                 std::vector<ShipReference>& ships) {
    if (list.empty())
        return {};
    const std::string_view whole = list;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view entry = trimSpaces(list.substr(0, comma));
        if (entry.empty()) {
            return UsageError{"empty entry in " + std::string(option) + " " + quoted(whole) +
                                  ": give ship numbers or names separated by commas",
                              command};
        }
        ShipReference ship{std::string(option), std::string(entry), std::nullopt};
        if (allDigits(entry))
            ship.number = digitsValue(entry);
        ships.push_back(std::move(ship));
        if (comma == std::string_view::npos)
            return {};
        list.remove_prefix(comma + 1);
    }
}

Checked parseTeamList(const std::string& option, std::string_view list, std::vector<std::uint64_t>& team) {
    team.clear();
    if (list.empty())
        return {};
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view entry = trimSpaces(list.substr(0, comma));
        if (!allDigits(entry)) {
            return UsageError{quoted(entry) + " in " + option +
                                  " is not a ship number (0 stands for an empty slot)",
                              Command::Reroll};
        }
        team.push_back(digitsValue(entry));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    if (team.size() > static_cast<std::size_t>(TeamSlots)) {
        return UsageError{option + " lists " + std::to_string(team.size()) +
                              " slots, but a team has at most " + std::to_string(TeamSlots),
                          Command::Reroll};
    }
    return {};
}

// The names --rules takes, for the message that refuses another.
std::string rulesNames() {
    std::string names(NoRulesToolName);
    for (const BuiltInPreset& preset : builtInPresets())
        names += ", " + std::string(preset.toolName);
    return names;
}

Rules rulesOfTool(std::string_view toolName) {
    const std::pair<std::string_view, Rules> named[] = {
        {"arena", Rules::Arena},
        {"two-of-each", Rules::TwoOfEach},
        {"no-30", Rules::NoThirtyPoint},
        {"one-30", Rules::OneThirtyPoint},
    };
    for (const auto& [name, rules] : named) {
        if (name == toolName)
            return rules;
    }
    return Rules::Saved;
}

double withinBudgetLimits(double budget) {
    return std::clamp(budget, LowestBudget, HighestBudget);
}

// The rules in force for draw and reroll (TeamOptions::inForce), from the
// preset named by --rules (`preset`) and the options given, or the usage
// error of a combination that cannot be.
Checked resolveRules(TeamOptions& team, const std::optional<RuleSet>& preset, bool equal, Command command) {
    const auto usage = [command](std::string message) { return UsageError{std::move(message), command}; };
    RuleSet values = preset.value_or(RuleSet{});
    if (team.budget)
        values.maxPoints = *team.budget;
    values.maxPoints = withinBudgetLimits(values.maxPoints);
    if (team.maxDupes)
        values.maxDupes = *team.maxDupes;

    // Each player's budget, the preset's handicap included, then the ones
    // given, and back to "Max points" and a handicap.
    std::array<double, 2> budgets = playerBudgets(values.maxPoints, values.rules);
    for (std::size_t p = 0; p < 2; ++p) {
        if (team.playerBudget[p])
            budgets[p] = withinBudgetLimits(*team.playerBudget[p]);
    }
    const std::optional<BudgetSplit> split = splitBudgets(budgets[0], budgets[1]);
    if (!split) {
        return usage(
            "the budgets " + pointsText(budgets[0]) + " and " + pointsText(budgets[1]) +
            " differ by a fraction of a point: the players' budgets may differ by whole points only");
    }
    values.maxPoints = split->maxPoints;
    values.rules.handicap = split->handicap;

    if (team.cap)
        values.rules.cap = team.cap;
    if (team.maxShips)
        values.rules.maxShips = team.maxShips;
    if (team.margin)
        values.rules.margin = team.margin;
    if (team.mirror)
        values.rules.mirror = true;
    if (equal && team.margin)
        return usage("--equal and --margin cannot go together: --equal keeps the totals equal, the margin 0");
    // The equal goal is the stricter: a preset's margin gives way to it.
    if (equal)
        values.rules.margin.reset();

    const std::string marginSource =
        team.margin ? "--margin" : "the margin of --rules " + quoted(team.rulesName);
    if (split->handicap && (equal || values.rules.margin)) {
        return usage((equal ? std::string("--equal") : marginSource) +
                     " compares two teams of equal standing, but the players' budgets differ: " +
                     pointsText(budgets[0]) + " and " + pointsText(budgets[1]));
    }
    team.inForce = values;
    return {};
}

const char* commandName(Command command) {
    switch (command) {
    case Command::Check:
        return "check";
    case Command::Draw:
        return "draw";
    case Command::Reroll:
        return "reroll";
    case Command::Match:
        return "match";
    case Command::Help:
    case Command::Version:
        break;
    }
    return "";
}

bool isHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

bool isVersion(std::string_view argument) {
    return argument == "--version" || argument == "-V";
}

// "a", "a or b", "a, b or c".
std::string alternatives(const std::vector<std::string_view>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? " or " : ", ";
        text += words[i];
    }
    return text;
}

// A usage error about a word that is not one of `known`, with the known
// words it most likely meant.
UsageError nearMiss(std::string message, std::string_view word, const std::vector<std::string_view>& known,
                    Command command) {
    return UsageError{std::move(message), command, alternatives(nearestWords(word, known))};
}

UsageError unknownOption(std::string_view name, Command command) {
    std::string message = "unknown option " + quoted(name);
    if (command != Command::Help)
        message += std::string(" for ") + commandName(command);
    return nearMiss(std::move(message), name, knownOptions(command), command);
}

// A duplicate limit below 0 is a typing mistake rather than a limit: no
// ship could be drawn even once. A limit of 0 stays, since it says what it
// does, and a draw under it says why the teams are empty.
std::optional<std::string> duplicateLimitRefusal(std::string_view name, std::string_view value,
                                                 double limit) {
    if (limit >= 0)
        return std::nullopt;
    return quoted(value) + " is not a duplicate limit for " + std::string(name) +
           ": give a number of 0 or more";
}

// A range whose two given sides are the wrong way round holds no cost at
// all, which is never what was meant. A side left out takes the
// catalogue's cost and is not known here.
std::optional<std::string> costRangeRefusal(std::string_view name, std::string_view value,
                                            const CostRange& range) {
    if (!range.lowest || !range.highest || *range.lowest <= *range.highest)
        return std::nullopt;
    return quoted(value) + " is a reversed cost range for " + std::string(name) +
           ": give MIN..MAX with MIN at most MAX";
}

Result<Invocation, UsageError> parseCheck(const std::vector<std::string>& arguments) {
    Invocation invocation;
    invocation.command = Command::Check;
    const auto usage = [](std::string message) { return UsageError{std::move(message), Command::Check}; };
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--json") {
            invocation.check.json = true;
        } else if (!optionsEnded && isHelp(argument)) {
            invocation.command = Command::Help;
            invocation.helpTopic = Command::Check;
            return invocation;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return unknownOption(argument.substr(0, argument.find('=')), Command::Check);
        } else if (invocation.check.catalogue) {
            return usage("check takes one catalogue, but " + quoted(argument) + " is a second one");
        } else {
            invocation.check.catalogue = argument;
        }
    }
    return invocation;
}

// A team name as --name1 and --name2 take it, or the usage error.
Checked takeTeamName(const std::string& name, const std::string& value, Command command,
                     std::string& target) {
    // The game reads a team name as UTF-8 and shows it only up to the first
    // bad byte, and the file would be named by bytes that no file manager
    // shows as they were typed.
    if (!utf8::isValid(value))
        return UsageError{quoted(value) + " for " + name + " is not valid UTF-8 text", command};
    target = cutTeamName(value);
    // A name that no team file may hold, which the window refuses too.
    const Player player = name == "--name1" ? Player::One : Player::Two;
    if (const std::optional<Message> refusal = teamNameRefusal(player, target))
        return UsageError{messageText(*refusal), command};
    return {};
}

// draw and reroll: the options they share and those of each.
Result<Invocation, UsageError> parseTeamCommand(const std::vector<std::string>& arguments, Command command,
                                                const SavedPresetLookup& saved) {
    Invocation invocation;
    invocation.command = command;
    const bool drawing = command == Command::Draw;
    DrawOptions& draw = invocation.draw;
    RerollOptions& reroll = invocation.reroll;
    TeamOptions& team = drawing ? static_cast<TeamOptions&>(draw) : static_cast<TeamOptions&>(reroll);
    const std::string commandText = commandName(command);
    const auto usage = [command](std::string message) { return UsageError{std::move(message), command}; };
    bool teamGiven = false;
    bool slotGiven = false;
    // The values of the preset that --rules names, if any.
    std::optional<RuleSet> preset;

    bool optionsEnded = false;

    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "--" ends the options, as it does for check; the command takes no
        // other arguments, so nothing may follow it.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && isHelp(argument)) {
            invocation.command = Command::Help;
            invocation.helpTopic = command;
            return invocation;
        }
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-' && argument[1] != '-')
            return unknownOption(argument.substr(0, argument.find('=')), command);
        if (optionsEnded || argument.size() < 3 || argument.compare(0, 2, "--") != 0)
            return usage(commandText + " takes no argument " + quoted(argument));

        OptionArgument option(arguments, i, command);
        const std::string& name = option.name;
        const auto flag = [&option](bool& target) { return option.flag(target); };
        std::string value;
        const auto takeValue = [&option, &value] { return option.take(value); };
        // --rules: "none", a built-in preset by its tool name, or a preset
        // the player saved in the window.
        const auto takeRules = [&]() -> Checked {
            team.rulesName = value;
            if (value == NoRulesToolName) {
                team.rules = Rules::None;
                preset.reset();
                return {};
            }
            if (const BuiltInPreset* builtIn = builtInPresetForTool(value)) {
                team.rules = rulesOfTool(value);
                preset = builtIn->values;
                return {};
            }
            const std::optional<Result<RuleSet>> savedPreset = saved ? saved(value) : std::nullopt;
            if (!savedPreset) {
                return usage("unknown rules " + quoted(value) + " for --rules: give " + rulesNames() +
                             " or the name of a preset saved in the window");
            }
            if (!*savedPreset) {
                return usage("the preset " + quoted(value) +
                             " saved in the window cannot be read: " + savedPreset->error().message);
            }
            team.rules = Rules::Saved;
            preset = savedPreset->value();
            return {};
        };
        const auto decimal = [&](std::optional<double>& target) -> Checked {
            if (Checked taken = takeValue(); !taken)
                return taken;
            target = parseDecimal(value);
            if (!target)
                return usage(quoted(value) + " is not a decimal number for " + name);
            return {};
        };

        // Each branch leaves the option's outcome here; a value option's own
        // check runs only once its value was there to take.
        Checked checked;
        if (name == "--json") {
            checked = flag(team.json);
        } else if (name == "--catalogue") {
            if ((checked = takeValue()))
                team.catalogue = value;
        } else if (name == "--budget") {
            checked = decimal(team.budget);
        } else if (name == "--max-dupes") {
            if ((checked = decimal(team.maxDupes))) {
                if (const std::optional<std::string> refusal =
                        duplicateLimitRefusal(name, value, *team.maxDupes))
                    checked = usage(*refusal);
            }
        } else if (name == "--rules") {
            if ((checked = takeValue()))
                checked = takeRules();
        } else if (name == "--cap") {
            if ((checked = takeValue())) {
                team.cap = parseCap(value);
                if (!team.cap) {
                    checked =
                        usage(quoted(value) +
                              " is not a cap COST:COUNT for --cap: a whole cost, a colon and a count of 0 "
                              "or more, such as 30:1");
                }
            }
        } else if (name == "--max-ships") {
            if ((checked = takeValue())) {
                const std::uint64_t size = allDigits(value) ? digitsValue(value) : 0;
                if (size < 1 || size > static_cast<std::uint64_t>(TeamSlots))
                    checked = usage(quoted(value) + " is not a team size from 1 to " +
                                    std::to_string(TeamSlots) + " for --max-ships");
                else
                    team.maxShips = static_cast<int>(size);
            }
        } else if (name == "--margin") {
            if ((checked = takeValue())) {
                const std::uint64_t margin = allDigits(value) ? digitsValue(value) : Unreadable;
                if (margin > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    checked =
                        usage(quoted(value) +
                              " is not a margin for --margin: give a whole number of points, 0 or more");
                else
                    team.margin = static_cast<std::int64_t>(margin);
            }
        } else if (name == "--mirror") {
            checked = flag(team.mirror);
        } else if (name == "--seed") {
            if ((checked = takeValue())) {
                team.seed = parseSeed(value);
                if (!team.seed)
                    checked = usage(quoted(value) + " is not an unsigned 64-bit decimal number for --seed");
            }
        } else if (name == "--ban") {
            if ((checked = takeValue())) {
                for (PlayerOptions& player : team.players) {
                    if (!(checked = addShips(name, value, command, player.bans)))
                        break;
                }
            }
        } else if (name.size() > 5 &&
                   (name.compare(0, 5, "--p1-") == 0 || name.compare(0, 5, "--p2-") == 0)) {
            PlayerOptions& player = team.players[name[3] == '1' ? 0 : 1];
            const std::string what = name.substr(5);
            if (what == "budget") {
                checked = decimal(team.playerBudget[name[3] == '1' ? 0 : 1]);
            } else if (what == "games") {
                if ((checked = takeValue()))
                    checked = applyGames(name, value, command, player.filter);
            } else if (what == "factions") {
                if ((checked = takeValue()))
                    checked = applyFactions(name, value, command, player.filter);
            } else if (what == "cost") {
                if ((checked = takeValue())) {
                    const std::optional<CostRange> range = parseCostRange(value);
                    if (!range)
                        checked = usage(quoted(value) + " is not a cost range MIN..MAX for " + name);
                    else if (const std::optional<std::string> refusal = costRangeRefusal(name, value, *range))
                        checked = usage(*refusal);
                    else
                        player.cost = *range;
                }
            } else if (what == "ban") {
                if ((checked = takeValue()))
                    checked = addShips(name, value, command, player.bans);
            } else {
                checked = unknownOption(name, command);
            }
        } else if (drawing && name == "--exact") {
            checked = flag(draw.exact);
        } else if (drawing && name == "--equal") {
            checked = flag(draw.equal);
        } else if (drawing && name == "--save") {
            checked = flag(draw.save);
        } else if (drawing && name == "--folder") {
            if ((checked = takeValue()))
                draw.folder = value;
        } else if (drawing && (name == "--name1" || name == "--name2")) {
            if ((checked = takeValue()))
                checked = takeTeamName(name, value, command, name == "--name1" ? draw.name1 : draw.name2);
        } else if (!drawing && name == "--team") {
            if ((checked = takeValue())) {
                checked = parseTeamList(name, value, reroll.team);
                teamGiven = true;
            }
        } else if (!drawing && name == "--other-team") {
            if ((checked = takeValue())) {
                reroll.otherTeam.emplace();
                checked = parseTeamList(name, value, *reroll.otherTeam);
            }
        } else if (!drawing && name == "--slot") {
            if ((checked = takeValue())) {
                const std::uint64_t slot = allDigits(value) ? digitsValue(value) : 0;
                if (slot < 1 || slot > static_cast<std::uint64_t>(TeamSlots))
                    checked = usage(quoted(value) + " is not a slot number from 1 to " +
                                    std::to_string(TeamSlots) + " for --slot");
                else
                    reroll.slot = static_cast<int>(slot);
                slotGiven = true;
            }
        } else if (!drawing && name == "--player") {
            if ((checked = takeValue())) {
                if (value == "1" || value == "2")
                    reroll.player = value == "1" ? Player::One : Player::Two;
                else
                    checked = usage(quoted(value) + " is not a player for --player: give 1 or 2");
            }
        } else {
            checked = unknownOption(name, command);
        }
        if (!checked)
            return checked.error();
    }

    if (drawing && draw.folder && !draw.save)
        return usage("--folder needs --save: it names the folder that the teams are saved into");
    if (!drawing && !teamGiven)
        return usage("reroll needs --team, the team's ship numbers slot by slot");
    if (!drawing && !slotGiven)
        return usage("reroll needs --slot, the slot to draw again");
    if (Checked resolved = resolveRules(team, preset, drawing && draw.equal, command); !resolved)
        return resolved.error();
    if (!drawing && team.inForce.rules.margin && !team.inForce.rules.mirror && !reroll.otherTeam) {
        return usage(
            (team.margin ? std::string("--margin") : "the margin of --rules " + quoted(team.rulesName)) +
            " compares both teams' totals: give the other player's team with --other-team");
    }
    return invocation;
}

Result<Invocation, UsageError> parseMatch(const std::vector<std::string>& arguments) {
    Invocation invocation;
    invocation.command = Command::Match;
    MatchOptions& match = invocation.match;
    const auto usage = [](std::string message) { return UsageError{std::move(message), Command::Match}; };
    // A code pasted without quotes comes as several words, a chat's
    // "Match code:" label among them; the words are the code again.
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            words.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (isHelp(argument)) {
            invocation.command = Command::Help;
            invocation.helpTopic = Command::Match;
            return invocation;
        }
        OptionArgument option(arguments, i, Command::Match);
        const std::string& name = option.name;
        const auto flag = [&option](bool& target) { return option.flag(target); };
        std::string value;
        const auto takeValue = [&option, &value] { return option.take(value); };
        Checked checked;
        if (name == "--json") {
            checked = flag(match.json);
        } else if (name == "--catalogue") {
            if ((checked = takeValue()))
                match.catalogue = value;
        } else if (name == "--save") {
            checked = flag(match.save);
        } else if (name == "--folder") {
            if ((checked = takeValue()))
                match.folder = value;
        } else if (name == "--only") {
            if ((checked = takeValue())) {
                if (value == "1" || value == "2")
                    match.only = value == "1" ? Player::One : Player::Two;
                else
                    checked = usage(quoted(value) + " is not a player for --only: give 1 or 2");
            }
        } else if (name == "--name1" || name == "--name2") {
            if ((checked = takeValue()))
                checked =
                    takeTeamName(name, value, Command::Match, name == "--name1" ? match.name1 : match.name2);
        } else {
            checked = unknownOption(name, Command::Match);
        }
        if (!checked)
            return checked.error();
    }
    if (words.empty())
        return usage("match needs a code: the match code that the other player sent");
    for (const std::string& word : words)
        match.code += (match.code.empty() ? "" : " ") + word;
    if (match.folder && !match.save)
        return usage("--folder needs --save: it names the folder that the teams are saved into");
    if (match.only && !match.save)
        return usage("--only needs --save: it names the player whose team is saved");
    return invocation;
}

} // namespace

Result<Invocation, UsageError> parseArguments(const std::vector<std::string>& arguments,
                                              const SavedPresetLookup& saved) {
    if (arguments.empty())
        return UsageError{"no command given"};
    const std::string& command = arguments[0];
    if (command == "check")
        return parseCheck(arguments);
    if (command == "draw")
        return parseTeamCommand(arguments, Command::Draw, saved);
    if (command == "reroll")
        return parseTeamCommand(arguments, Command::Reroll, saved);
    if (command == "match")
        return parseMatch(arguments);
    if (isHelp(command) || command == "help") {
        // "help draw" and "--help draw" both give draw's help.
        Invocation invocation;
        if (arguments.size() > 2)
            return UsageError{command + " takes at most one command"};
        if (arguments.size() == 2) {
            const std::string& topic = arguments[1];
            if (topic == "check")
                invocation.helpTopic = Command::Check;
            else if (topic == "draw")
                invocation.helpTopic = Command::Draw;
            else if (topic == "reroll")
                invocation.helpTopic = Command::Reroll;
            else if (topic == "match")
                invocation.helpTopic = Command::Match;
            else
                return nearMiss("no help for " + quoted(topic) +
                                    ": the commands are check, draw, reroll and match",
                                topic, {"check", "draw", "reroll", "match"}, Command::Help);
        }
        return invocation;
    }
    if (isVersion(command)) {
        if (arguments.size() > 1)
            return UsageError{command + " takes no arguments"};
        Invocation invocation;
        invocation.command = Command::Version;
        return invocation;
    }
    if (!command.empty() && command[0] == '-')
        return unknownOption(command.substr(0, command.find('=')), Command::Help);
    return nearMiss("unknown command " + quoted(command), command, knownCommands(), Command::Help);
}

std::vector<std::string_view> knownCommands() {
    return {"check", "draw", "reroll", "match", "help"};
}

std::vector<std::string_view> knownToolOptions() {
    return {"--help", "-h", "--version", "-V"};
}

std::vector<std::string_view> knownOptions(Command command) {
    // Kept beside the parser's branches: a new option joins both, and the
    // tests check this list against each command's help.
    std::vector<std::string_view> options{"--help", "-h", "--"};
    switch (command) {
    case Command::Check:
        options.insert(options.end(), {"--json"});
        break;
    case Command::Draw:
    case Command::Reroll:
        options.insert(options.end(),
                       {"--catalogue", "--budget",      "--max-dupes",   "--rules",     "--seed",
                        "--json",      "--p1-games",    "--p1-factions", "--p1-cost",   "--p1-ban",
                        "--p2-games",  "--p2-factions", "--p2-cost",     "--p2-ban",    "--ban",
                        "--p1-budget", "--p2-budget",   "--cap",         "--max-ships", "--margin",
                        "--mirror"});
        if (command == Command::Draw)
            options.insert(options.end(), {"--exact", "--equal", "--save", "--folder", "--name1", "--name2"});
        else
            options.insert(options.end(), {"--team", "--slot", "--player", "--other-team"});
        break;
    case Command::Match:
        options.insert(options.end(),
                       {"--json", "--catalogue", "--save", "--only", "--folder", "--name1", "--name2"});
        break;
    case Command::Help:
    case Command::Version:
        return knownToolOptions();
    }
    return options;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
    // Three rows of the distance table: the current one, the one above it
    // and the one above that (for the swap of two neighbours).
    std::vector<std::size_t> older(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], older[j - 2] + 1);
        }
        std::swap(older, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::vector<std::string_view> nearestWords(std::string_view word,
                                           const std::vector<std::string_view>& known) {
    const auto core = [](std::string_view text) {
        const std::size_t start = text.find_first_not_of('-');
        return start == std::string_view::npos ? std::string_view() : text.substr(start);
    };
    std::vector<std::string_view> nearest;
    if (core(word).empty())
        return nearest;
    // "-v" for "-V", "DRAW" for "draw".
    for (const std::string_view candidate : known) {
        if (candidate != word && asciiLower(candidate) == asciiLower(word))
            nearest.push_back(candidate);
    }
    if (!nearest.empty())
        return nearest;
    std::size_t best = 3;
    for (const std::string_view candidate : known) {
        const std::size_t distance = editDistance(word, candidate);
        if (distance == 0 || distance > 2 || 3 * distance > core(candidate).size() || distance > best)
            continue;
        if (distance < best)
            nearest.clear();
        best = distance;
        nearest.push_back(candidate);
    }
    if (!nearest.empty())
        return nearest;
    for (const std::string_view candidate : known) {
        if (candidate.size() > word.size() && candidate.substr(0, word.size()) == word)
            nearest.push_back(candidate);
    }
    if (nearest.size() != 1)
        nearest.clear();
    return nearest;
}

std::string usageErrorText(const UsageError& error) {
    const std::string command = commandName(error.command);
    const std::string help = command.empty() ? "velkoran-cli --help" : "velkoran-cli " + command + " --help";
    const std::string hint = error.suggestion.empty() ? "" : "; did you mean " + error.suggestion + "?";
    return "velkoran-cli: " + error.message + hint + "\nTry '" + help + "' for more information.\n";
}

namespace {

const char* const ToolSummary =
    "velkoran-cli draws random, fair Super Melee teams for two players of Star Control\n"
    "1 to 3, The Ur-Quan Masters and Project 6014, as the Velkoran window does, and\n"
    "writes each team as the file the game loads.\n"
    "\n"
    "usage: velkoran-cli check [--json] [CATALOGUE]\n"
    "       velkoran-cli draw [OPTIONS]\n"
    "       velkoran-cli reroll --team LIST --slot N [OPTIONS]\n"
    "       velkoran-cli match CODE [OPTIONS]\n"
    "       velkoran-cli help [COMMAND]\n"
    "       velkoran-cli --help | --version\n"
    "\n"
    "  -h, --help          show this help; after a command, that command's help\n"
    "  -V, --version       print the version and exit\n";

const char* const CheckHelp = "velkoran-cli check [--json] [CATALOGUE]\n"
                              "\n"
                              "Loads a catalogue with all its pictures, as the window would, and lists its\n"
                              "ships with their numbers.\n"
                              "\n"
                              "  CATALOGUE           the catalogue file (default: ships/uqm.csv beside the\n"
                              "                      program)\n"
                              "  --json              print JSON instead of a table\n"
                              "  --                  ends the options: CATALOGUE may then begin with \"-\"\n";

const char* const DrawHelp =
    "velkoran-cli draw [OPTIONS]\n"
    "\n"
    "Draws both players' teams, each within the budget and the duplicate limit from\n"
    "its player's pool, and prints them with their match code (see match); with\n"
    "--save, also writes both team files.\n"
    "When a team comes out empty, a notice on stderr says why; the teams are\n"
    "printed, and saved with --save, all the same, and the exit status is 0.\n"
    "\n"
    "Goals:\n"
    "  --exact             each team spends its budget's whole part (default: off)\n"
    "  --equal             both teams' totals are equal (default: off); not with\n"
    "                      --margin, nor with two different budgets\n"
    "                      A goal that is not reached is said on stderr; the teams\n"
    "                      are printed all the same and the exit status is 0.\n"
    "Saving:\n"
    "  --save              write both team files (default: only print the teams)\n"
    "  --folder DIR        the folder to save into; needs --save (default: the\n"
    "                      detected saving folder)\n"
    "  --name1 TEXT        team 1's name, UTF-8 text, cut to 55 characters\n"
    "                      (default: \"Random Team 1\")\n"
    "  --name2 TEXT        team 2's name (default: \"Random Team 2\")\n";

const char* const RerollHelp =
    "velkoran-cli reroll --team LIST --slot N [OPTIONS]\n"
    "\n"
    "Draws a new ship for one slot of a team, uniformly among the player's pool\n"
    "ships, other than the slot's own, that keep the team within the budget and the\n"
    "duplicate limit, and prints the new team and the match code of the teams.\n"
    "Exits with 1 when no ship fits.\n"
    "\n"
    "  --team LIST         the team's ship numbers slot by slot, 0 for an empty\n"
    "                      slot, e.g. 3,12,0,5; slots left out are empty (required)\n"
    "  --slot N            the slot to draw again, counted from 1 (required)\n"
    "  --player 1|2        the player whose pool options and bans apply (default: 1)\n"
    "  --other-team LIST   the other player's team, as --team: --margin keeps the\n"
    "                      two totals within it (default: none; with --mirror, the\n"
    "                      same team)\n"
    "With house rules the new ship keeps them too: the cap, the team size, the\n"
    "margin, and with --mirror both teams take it.\n";

const char* const MatchHelp =
    "velkoran-cli match CODE [OPTIONS]\n"
    "\n"
    "Shows the teams and rules of a match code, as draw shows a draw; with --save,\n"
    "also writes the team files. A match code is the line \"Match code: ...\" that\n"
    "draw, reroll and the window's Teams > Copy match code give: it holds both teams\n"
    "and the rules they were drawn under, so two players at two machines get the\n"
    "same match. A code that cannot be read exits with 1, its reason on stderr, and\n"
    "writes nothing.\n"
    "\n"
    "  CODE                the match code; upper or lower case, with or without its\n"
    "                      dashes and its \"Match code:\" label, in one or several\n"
    "                      words (required)\n"
    "  --catalogue FILE    the catalogue the code was drawn from (default:\n"
    "                      ships/uqm.csv beside the program); its translation reads\n"
    "                      the same codes\n"
    "  --save              write the team files (default: only print the teams)\n"
    "  --only 1|2          with --save, write only that player's team\n"
    "  --folder DIR        the folder to save into; needs --save (default: the\n"
    "                      detected saving folder)\n"
    "  --name1 TEXT        team 1's name, UTF-8 text, cut to 55 characters\n"
    "                      (default: \"Random Team 1\")\n"
    "  --name2 TEXT        team 2's name (default: \"Random Team 2\")\n"
    "  --json              print JSON instead of text\n"
    "  --                  ends the options: the code follows\n"
    "\n"
    "A match over the network: one player draws and sends the code; the other runs\n"
    "match CODE --only 2 --save (or pastes it in the window's Teams > Enter match\n"
    "code...); each saves their own team, and both load it in the game's Super\n"
    "Melee screen.\n";

const char* const MatchExamples =
    "  velkoran-cli match VK1S-009B-148E-WE74-A5YK-QYNF-54EJ-V4AR-4\n"
    "  velkoran-cli match VK1S-009B-148E-WE74-A5YK-QYNF-54EJ-V4AR-4 --only 2 --save\n";

const char* const TeamOptionsHelp =
    "Catalogue, limits and seed:\n"
    "  --catalogue FILE    the catalogue to draw from (default: ships/uqm.csv\n"
    "                      beside the program)\n"
    "  --budget B          the most points a team may cost (default: 200); below 0\n"
    "                      counts as 0, above 1e16 as 1e16\n"
    "  --max-dupes D       how often one ship may be in a team, rounded down\n"
    "                      (default: 1); 0 or more\n"
    "  --rules NAME        a preset of rules; every option given as well wins over\n"
    "                      its value. arena: budget 200, max duplicates 1, and the\n"
    "                      Thraddash Torch (ship 19) banned for both players if the\n"
    "                      catalogue lists The Ur-Quan Masters' ships. two-of-each:\n"
    "                      the arena with max duplicates 2. no-30, one-30: the arena\n"
    "                      with the cap 30:0 or 30:1. Or the name of a preset saved\n"
    "                      in the window's Rules dialog. none: no rules (default)\n"
    "  --seed N            the random seed, 0 to 18446744073709551615; one seed\n"
    "                      repeats a draw (default: picked from the clock, below\n"
    "                      2^53, and printed)\n"
    "  --json              print JSON instead of text\n"
    "  --                  ends the options; nothing may follow, since the command\n"
    "                      takes no arguments\n"
    "House rules (default: none of them):\n"
    "  --pN-budget B       player N's own budget, which wins over --budget; the\n"
    "                      players' budgets may differ by whole points (a handicap)\n"
    "  --cap COST:COUNT    at most COUNT ships costing COST or more in a team, such\n"
    "                      as 30:1; a COUNT of 0 allows none of them\n"
    "  --max-ships N       at most N ships in a team, from 1 to the slots of the\n"
    "                      catalogue's teams (14, or 25 for Star Control 3), which\n"
    "                      is no limit\n"
    "  --margin M          the two teams' totals differ by at most M points, a whole\n"
    "                      number, 0 or more (0 draws as --equal); not with two\n"
    "                      different budgets\n"
    "  --mirror            both players get one team, drawn from the ships that both\n"
    "                      may draw, within the lower budget\n"
    "Each player's pool (N is 1 or 2):\n"
    "  --pN-games LIST     the games to draw from: sc1,sc2,sc3,p6014 (default: all)\n"
    "  --pN-factions LIST  the factions to draw from, a ship needs one of them:\n"
    "                      alliance,hierarchy,neutral,newalliance (default: all)\n"
    "  --pN-cost MIN..MAX  the cost range, MIN at most MAX; either side may be left\n"
    "                      out (default: the catalogue's lowest..highest cost)\n"
    "  --pN-ban LIST       ships that player N never draws (default: none)\n"
    "  --ban LIST          ships that neither player draws (default: none)\n"
    "                      A ban list names ships by number, counted from 1 as\n"
    "                      check lists them, or by name in any case, separated by\n"
    "                      commas; a name with a comma in it goes by its number.\n"
    "                      Bans given several times add up.\n";

const char* const DrawExamples =
    "  velkoran-cli draw --rules arena --exact\n"
    "  velkoran-cli draw --rules one-30 --margin 5\n"
    "  velkoran-cli draw --rules arena --p1-budget 180 --max-ships 6\n"
    "  velkoran-cli draw --p1-games sc1 --p2-games sc2 --ban \"Ur-Quan Dreadnought,8\"\n"
    "  velkoran-cli draw --seed 42 --save --name1 Alpha --name2 Beta\n";
const char* const RerollExamples = "  velkoran-cli reroll --team 3,12,0,5 --slot 2 --rules arena\n"
                                   "  velkoran-cli reroll --team 1,2,3 --slot 4 --player 2 --p2-games sc2\n";

const char* const ExitStatus =
    "Exit status: 0 on success, also when a goal is not reached or a team is empty;\n"
    "1 when a load, a save or a reroll fails or a match code cannot be read; 2 for a\n"
    "usage error.\n";

} // namespace

std::string helpText(Command topic) {
    std::string text;
    switch (topic) {
    case Command::Check:
        text = std::string(CheckHelp) + "\nExample:\n  velkoran-cli check --json ships/mine.csv\n";
        break;
    case Command::Draw:
        text = std::string(DrawHelp) + TeamOptionsHelp + "\nExamples:\n" + DrawExamples;
        break;
    case Command::Reroll:
        text = std::string(RerollHelp) + "\nOptions shared with draw:\n" + TeamOptionsHelp + "\nExamples:\n" +
               RerollExamples;
        break;
    case Command::Match:
        text = std::string(MatchHelp) + "\nExamples:\n" + MatchExamples;
        break;
    case Command::Help:
    case Command::Version:
        text = std::string(ToolSummary) + "\n" + CheckHelp + "\n" + DrawHelp + "\n" + RerollHelp +
               "\nOptions of draw and reroll:\n" + TeamOptionsHelp + "\n" + MatchHelp +
               "\nExamples:\n  velkoran-cli check --json\n" + DrawExamples + RerollExamples + MatchExamples;
        break;
    }
    return text + "\n" + ExitStatus;
}

std::string versionText() {
    return std::string("velkoran-cli ") + ProgramVersion + "\n";
}

std::optional<double> parseDecimal(std::string_view text) {
    // The form is checked here, so that std::from_chars, which would also
    // take "inf", "nan" and hexadecimal floats, only ever sees a plain
    // decimal number. from_chars ignores the locale, so "," never counts as
    // the decimal point.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt; // also a number too large or too small for a double
    return negative ? -value : value;
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
    }
    // Read the magnitude wide, so that -2147483648 is in range.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (magnitude > std::uint64_t{1} << 32)
        return std::nullopt;
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<CostRange> parseCostRange(std::string_view text) {
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos)
        return std::nullopt;
    const std::string_view low = text.substr(0, dots);
    const std::string_view high = text.substr(dots + 2);
    CostRange range;
    if (!low.empty()) {
        range.lowest = parseInt32(low);
        if (!range.lowest)
            return std::nullopt;
    }
    if (!high.empty()) {
        range.highest = parseInt32(high);
        if (!range.highest)
            return std::nullopt;
    }
    return range;
}

std::optional<ShipCap> parseCap(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::int32_t> cost = parseInt32(text.substr(0, colon));
    const std::string_view countText = text.substr(colon + 1);
    const std::optional<std::int32_t> count = allDigits(countText) ? parseInt32(countText) : std::nullopt;
    if (!cost || !count)
        return std::nullopt;
    return ShipCap{*cost, *count};
}

std::string cutTeamName(std::string_view name) {
    return std::string(name.substr(0, utf8::characterPrefixLength(name, TeamNameCharacters)));
}

} // namespace velkoran::cli

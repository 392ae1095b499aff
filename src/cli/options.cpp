/*
 * Turns the argument list into an Invocation, or into a UsageError that says which help to read.
 * parseArguments picks the command from the first argument, and parseCommand matches the rest
 * against the option table, whose entries store their values through a shared Parsing. Only when
 * all arguments are read does finishCommand check the options against each other and, for draw and
 * reroll, let resolveRules work out the rules in force, so the order of the options does not
 * matter there. Misspelt words go through nearMiss, whose suggestion usageErrorText prints.
 */
#include "cli/options.h"

#include "cli/optiontable.h"
#include "cli/parsing.h"
#include "cli/textout.h"
#include "common/rules.h"
#include "common/version.h"
#include "generator/rulewords.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <utility>

namespace velkoran::cli {

std::string quoted(std::string_view text) {
    return "\"" + terminalText(text) + "\"";
}

// False for an empty text. Comparing with '0' and '9' directly keeps the test to ASCII digits,
// whatever the locale.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects a text that passed allDigits, so that a refusal by parseSeed can only mean a number too
// large for 64 bits. Such a number is held at the maximum: 18446744073709551616 gives
// 18446744073709551615.
std::uint64_t digitsValue(std::string_view digits) {
    return parseSeed(digits).value_or(std::numeric_limits<std::uint64_t>::max());
}

// Help and Version have no name here; usageErrorText takes the empty result as the sign to point
// to the whole tool's help.
std::string_view commandName(Command command) {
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

// With three nearest words, the second is joined by ", " and the third, where i + 1 equals the
// size, by " or ". With none, the suggestion stays empty and usageErrorText prints no hint.
UsageError nearMiss(std::string message, std::string_view word, const std::vector<std::string_view>& known,
                    Command command) {
    // "a", "a or b", "a, b or c".
    const std::vector<std::string_view> nearest = nearestWords(word, known);
    std::string text;
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        if (i > 0)
            text += i + 1 == nearest.size() ? " or " : ", ";
        text += nearest[i];
    }
    return UsageError{std::move(message), command, std::move(text)};
}

// Gives the part that draw and reroll have in common, so one table entry can serve both. Every
// command but reroll gets the draw options.
TeamOptions& Parsing::team() {
    if (command == Command::Reroll)
        return invocation.reroll;
    return invocation.draw;
}

bool& Parsing::json() {
    switch (command) {
    case Command::Check:
        return invocation.check.json;
    case Command::Match:
        return invocation.match.json;
    default:
        return team().json;
    }
}

// The catalogue of check is not reached through here: for that command this would give the draw
// options' field.
std::optional<std::string>& Parsing::catalogue() {
    return command == Command::Match ? invocation.match.catalogue : team().catalogue;
}

// Meant for draw and match; reroll has no such field and would get draw's. finishCommand therefore
// tests the command before it calls save() or folder().
bool& Parsing::save() {
    return command == Command::Match ? invocation.match.save : invocation.draw.save;
}

std::optional<std::string>& Parsing::folder() {
    return command == Command::Match ? invocation.match.folder : invocation.draw.folder;
}

std::string& Parsing::teamName(int number) {
    if (command == Command::Match)
        return number == 1 ? invocation.match.name1 : invocation.match.name2;
    return number == 1 ? invocation.draw.name1 : invocation.draw.name2;
}

namespace {

UsageError unknownOption(std::string_view name, Command command) {
    std::string message = "unknown option " + quoted(name);
    // Command::Help stands for an option typed before any command, so there is no command to name.
    if (command != Command::Help)
        message += " for " + std::string(commandName(command));
    return nearMiss(std::move(message), name, knownOptions(command), command);
}

// What sets the margin in force, for the messages about it.
std::string marginSource(const TeamOptions& team) {
    // A margin given as an option replaces the preset's in resolveRules, so it is also the one to
    // name first. Call this only when a margin is in force, or the message would blame a preset
    // that set none.
    return team.margin ? std::string("--margin") : "the margin of --rules " + quoted(team.rulesName);
}

double withinBudgetLimits(double budget) {
    return std::clamp(budget, LowestBudget, HighestBudget);
}

// The rules in force for draw and reroll (TeamOptions::inForce), from the
// preset named by --rules (`preset`) and the options given, or the usage
// error of a combination that cannot be.
Checked resolveRules(TeamOptions& team, const std::optional<RuleSet>& preset, bool equal, Command command) {
    const auto usage = [command](std::string message) { return UsageError{std::move(message), command}; };
    // Without a preset, the defaults of RuleSet are the starting point, and each option below
    // replaces its value only when it was given.
    RuleSet values = preset.value_or(RuleSet{});
    if (team.budget)
        values.maxPoints = *team.budget;
    // Clamped even without --budget, since a preset's value may lie outside the limits too. The
    // players' budgets are then derived from the clamped value.
    values.maxPoints = withinBudgetLimits(values.maxPoints);
    if (team.maxDupes)
        values.maxDupes = *team.maxDupes;

    // Each player's budget, the preset's handicap included, then the ones
    // given, and back to "Max points" and a handicap.
    std::array<double, 2> budgets = playerBudgets(values.maxPoints, values.rules);
    for (std::size_t p = 0; p < 2; ++p) {
        // Replaces this player's budget alone; the other keeps what the preset and its handicap
        // gave.
        if (team.playerBudget[p])
            budgets[p] = withinBudgetLimits(*team.playerBudget[p]);
    }
    // Budgets of 100.5 and 98.5 differ by 2 and can be split; 100.5 and 98 differ by 1.5 and are
    // refused.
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
    // The option can only turn mirror on; without it, a preset's own setting stays.
    if (team.mirror)
        values.rules.mirror = true;
    // Reads team.margin and not values.rules.margin, which may hold the preset's margin and is no
    // conflict.
    if (equal && team.margin)
        return usage("--equal and --margin cannot go together: --equal keeps the totals equal, the margin 0");
    // The equal goal is the stricter: a preset's margin gives way to it.
    if (equal)
        values.rules.margin.reset();

    // Runs after the reset above, so a margin still present here means that equal is false, and
    // the message names the right source. For example, --equal with budgets of 200 and 190 is
    // refused.
    if (split->handicap && (equal || values.rules.margin)) {
        return usage((equal ? std::string("--equal") : marginSource(team)) +
                     " compares two teams of equal standing, but the players' budgets differ: " +
                     pointsText(budgets[0]) + " and " + pointsText(budgets[1]));
    }
    // Stored only once every check has passed; on an error, inForce keeps its earlier value.
    team.inForce = values;
    return {};
}

// What a command checks once all its arguments are read: the options that
// need each other, and the rules in force.
Checked finishCommand(Parsing& p) {
    Invocation& invocation = p.invocation;
    if ((p.command == Command::Draw || p.command == Command::Match) && p.folder() && !p.save())
        return p.usage("--folder needs --save: it names the folder that the teams are saved into");
    switch (p.command) {
    case Command::Draw:
    case Command::Reroll: {
        const bool drawing = p.command == Command::Draw;
        DrawOptions& draw = invocation.draw;
        TeamOptions& team = p.team();
        // Only draw has an equal goal, so reroll passes false. This must come before the margin
        // check below, which reads team.inForce.
        if (Checked resolved = resolveRules(team, p.preset, drawing && draw.equal, p.command); !resolved)
            return resolved;
        // A preset can bring the margin as well, hence the look at the rules in force. Mirror
        // teams are the same team, so they need no --other-team.
        if (!drawing && team.inForce.rules.margin && !team.inForce.rules.mirror &&
            !invocation.reroll.otherTeam) {
            return p.usage(marginSource(team) +
                           " compares both teams' totals: give the other player's team with --other-team");
        }
        return {};
    }
    case Command::Match: {
        MatchOptions& match = invocation.match;
        // A code pasted without quotes comes as several words, a chat's
        // "Match code:" label among them; the words are the code again.
        // A code of "-" alone is read from standard input.
        match.codeFromInput = p.words.size() == 1 && p.words.front() == "-";
        if (!match.codeFromInput) {
            // The space goes before each word but the first: "Match", "code:" and "X" become
            // "Match code: X".
            for (const std::string& word : p.words)
                match.code += (match.code.empty() ? "" : " ") + word;
        }
        if (match.only && !match.save)
            return p.usage("--only needs --save: it names the player whose team is saved");
        return {};
    }
    case Command::Check:
    case Command::Help:
    case Command::Version:
        break;
    }
    return {};
}

// Reads the arguments of one command (arguments[0] is the command itself)
// by the option table: "--name", "--name=value" or "--name value" for an
// option, the command's operand for anything else, and after "--" only
// operands. A value option takes the value after "=", or else the next
// argument whatever it looks like, so "--budget -5" works.
Result<Invocation, UsageError> parseCommand(const std::vector<std::string>& arguments, Command command,
                                            const SavedPresetLookup& saved) {
    Invocation invocation;
    invocation.command = command;
    // The table's entries write through p into invocation, which is the object returned at the
    // end.
    Parsing p{invocation, command, saved};
    // Entries are told apart by address, so the lookups and optionTable() must hand out the same
    // objects for the check on missing ones to work.
    std::set<const OptionEntry*> given;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const OptionEntry* entry = nullptr;
        // A lone "-" is an operand, which lets match take it as the sign to read standard input.
        // After "--", everything is an operand.
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            // Only the first "=" separates: "--ban=a=b" gives the value "a=b", and "--ban=" an
            // empty value rather than the next argument. Without "=", find gives npos and substr
            // takes the whole argument.
            const std::size_t equals = argument.find('=');
            p.name = argument.substr(0, equals);
            entry = findOption(command, p.name, p.player);
            if (!entry)
                return unknownOption(p.name, command);
            if (entry->kind == EntryKind::EndOfOptions) {
                if (equals != std::string::npos)
                    return p.usage("option " + p.name + " takes no value");
                optionsEnded = true;
                continue;
            }
            if (entry->value.empty()) {
                if (equals != std::string::npos)
                    return p.usage("option " + p.name + " takes no value");
                // Clears what an earlier option left in p.value, as p is shared by all arguments.
                p.value.clear();
            } else if (equals != std::string::npos) {
                p.value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // Moves i past the value, so that the loop does not read it again as an option or
                // operand.
                p.value = arguments[++i];
            } else {
                return p.usage("option " + p.name + " needs a value");
            }
        } else {
            entry = findOperand(command);
            if (!entry)
                return p.usage(std::string(commandName(command)) + " takes no argument " + quoted(argument));
            p.name = entry->name;
            p.value = argument;
        }
        if (Checked applied = entry->apply(p); !applied)
            return applied.error();
        // An entry that sets done ends the parsing at once, before the checks on missing and
        // conflicting options, so it succeeds even when a needed operand is absent.
        if (p.done)
            return invocation;
        given.insert(entry);
    }

    for (const OptionEntry& entry : optionTable()) {
        // The first missing entry in the table's order is reported, and only that one. An option
        // is named before its description; an operand is described alone.
        if (entry.missing.empty() || (entry.commands & commandBit(command)) == 0 || given.count(&entry))
            continue;
        const std::string what = entry.kind == EntryKind::Operand
                                     ? std::string(entry.missing)
                                     : std::string(entry.name) + ", " + std::string(entry.missing);
        return p.usage(std::string(commandName(command)) + " needs " + what);
    }
    // Comes after the check on missing entries, so finishCommand can count on the needed ones
    // being there.
    if (Checked finished = finishCommand(p); !finished)
        return finished.error();
    return invocation;
}

// Whether the first argument is the tool's own option of `kind` (the help
// or the version).
bool isToolOption(std::string_view argument, EntryKind kind) {
    // findOption needs a place for a player number; the value is not used here.
    std::size_t player = 0;
    const OptionEntry* entry = findOption(Command::Help, argument, player);
    return entry && entry->kind == kind;
}

} // namespace

Result<Invocation, UsageError> parseArguments(const std::vector<std::string>& arguments,
                                              const SavedPresetLookup& saved) {
    if (arguments.empty())
        return UsageError{"no command given"};
    const std::string& command = arguments[0];
    // The match is exact, so "Draw" is no command; it falls through to the unknown-command error
    // at the end.
    for (const Command each : {Command::Check, Command::Draw, Command::Reroll, Command::Match}) {
        if (command == commandName(each))
            return parseCommand(arguments, each, saved);
    }
    if (isToolOption(command, EntryKind::Help) || command == "help") {
        // "help draw" and "--help draw" both give draw's help.
        Invocation invocation;
        // The count includes the help word itself, so a size of 2 means one topic. Without a
        // topic, the defaults of Invocation already ask for the whole tool's help.
        if (arguments.size() > 2)
            return UsageError{command + " takes at most one command"};
        if (arguments.size() == 2) {
            const std::string& topic = arguments[1];
            // Unlike knownCommands(), this leaves out "help", which is no topic and so must not be
            // suggested as one.
            const std::vector<std::string_view> commands = {"check", "draw", "reroll", "match"};
            bool known = false;
            for (const Command each : {Command::Check, Command::Draw, Command::Reroll, Command::Match}) {
                if (topic == commandName(each)) {
                    invocation.helpTopic = each;
                    known = true;
                }
            }
            if (!known) {
                return nearMiss("no help for " + quoted(topic) +
                                    ": the commands are check, draw, reroll and match",
                                topic, commands, Command::Help);
            }
        }
        return invocation;
    }
    if (isToolOption(command, EntryKind::Version)) {
        if (arguments.size() > 1)
            return UsageError{command + " takes no arguments"};
        Invocation invocation;
        invocation.command = Command::Version;
        return invocation;
    }
    // The empty test protects command[0]; an empty first argument is reported as an unknown
    // command. The name is cut at "=", so that a value does not count in the search for near
    // words.
    if (!command.empty() && command[0] == '-')
        return unknownOption(command.substr(0, command.find('=')), Command::Help);
    return nearMiss("unknown command " + quoted(command), command, knownCommands(), Command::Help);
}

std::vector<std::string_view> knownCommands() {
    return {"check", "draw", "reroll", "match", "help"};
}

std::vector<std::string_view> knownToolOptions() {
    // The options before a command are filed in the table under Command::Help.
    return knownOptions(Command::Help);
}

std::vector<std::string_view> knownOptions(Command command) {
    // Every spelling of every entry that the command takes, in the table's
    // order, kept for the program's run so that the views stay valid.
    static const auto spelled = [] {
        // One list for each Command, indexed by the enumerator's value. A seventh command needs a
        // larger array here and a place in the loop below.
        std::array<std::vector<std::string>, 6> all;
        for (const Command each : {Command::Check, Command::Draw, Command::Reroll, Command::Match,
                                   Command::Help, Command::Version}) {
            for (const OptionEntry& entry : optionTable()) {
                if ((entry.commands & commandBit(each)) == 0)
                    continue;
                for (std::string& form : spellings(entry))
                    all[static_cast<std::size_t>(each)].push_back(std::move(form));
            }
        }
        return all;
    }();
    const std::vector<std::string>& forms = spelled[static_cast<std::size_t>(command)];
    return {forms.begin(), forms.end()};
}

std::string usageErrorText(const UsageError& error) {
    const std::string command(commandName(error.command));
    // For "drwa" typed as the command, the first line ends in "; did you mean draw?" and the
    // second points to "velkoran-cli --help". An error within draw points to "velkoran-cli draw
    // --help".
    const std::string help = command.empty() ? "velkoran-cli --help" : "velkoran-cli " + command + " --help";
    const std::string hint = error.suggestion.empty() ? "" : "; did you mean " + error.suggestion + "?";
    return "velkoran-cli: " + error.message + hint + "\nTry '" + help + "' for more information.\n";
}

std::string versionText() {
    return std::string("velkoran-cli ") + ProgramVersion + "\n";
}

} // namespace velkoran::cli

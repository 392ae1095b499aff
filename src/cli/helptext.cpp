// The help of the tool and of each command: the prose written here, and
// every option's line from the option table.

#include "cli/options.h"
#include "cli/optiontable.h"
#include "cli/parsing.h"

#include <string_view>

namespace velkoran::cli {
namespace {

// The column where an entry's help text begins.
constexpr std::size_t HelpColumn = 22;

// What a command's help says besides its options.
struct CommandProse {
    Command command;
    // Whether the usage line lists the command's options one by one, or
    // says [OPTIONS].
    bool listsOptions;
    std::string_view description; // after the usage line and a blank line
    // Follows the option list at once, so a text that wants a blank line before it starts with a
    // line break, as match's does and reroll's does not.
    std::string_view after;       // after the command's own options
    // Whole lines, each with its own indent and line break, so that helpText can join the examples
    // of several commands as they stand.
    std::string_view examples;
};

constexpr CommandProse Prose[] = {
    {Command::Check, true,
     "Loads a catalogue with all its pictures, as the window would, and lists its\n"
     "ships with their numbers.\n",
     "", "  velkoran-cli check --json ships/mine.csv\n"},
    {Command::Draw, false,
     "Draws both players' teams, each within the budget and the duplicate limit from\n"
     "its player's pool, and prints them with their match code (see match); with\n"
     "--save, also writes both team files.\n"
     "When a team comes out empty, a notice on stderr says why; the teams are\n"
     "printed, and saved with --save, all the same, and the exit status is 0.\n",
     "",
     "  velkoran-cli draw --rules arena --exact\n"
     "  velkoran-cli draw --rules one-30 --margin 5\n"
     "  velkoran-cli draw --rules arena --p1-budget 180 --max-ships 6\n"
     "  velkoran-cli draw --p1-games sc1 --p2-games sc2 --ban \"Ur-Quan Dreadnought,8\"\n"
     "  velkoran-cli draw --seed 42 --save --name1 Alpha --name2 Beta\n"},
    {Command::Reroll, false,
     "Draws a new ship for one slot of a team, uniformly among the player's pool\n"
     "ships, other than the slot's own, that keep the team within the budget and the\n"
     "duplicate limit, and prints the new team and the match code of the teams.\n"
     "Exits with 1 when no ship fits.\n",
     "With house rules the new ship keeps them too: the cap, the team size, the\n"
     "margin, and with --mirror both teams take it.\n",
     "  velkoran-cli reroll --team 3,12,0,5 --slot 2 --rules arena\n"
     "  velkoran-cli reroll --team 1,2,3 --slot 4 --player 2 --p2-games sc2\n"},
    {Command::Match, false,
     "Shows the teams and rules of a match code, as draw shows a draw; with --save,\n"
     "also writes the team files. A match code is the line \"Match code: ...\" that\n"
     "draw, reroll and the window's Teams > Copy match code give: it holds both teams\n"
     "and the rules they were drawn under, so two players at two machines get the\n"
     "same match. A code that cannot be read exits with 1, its reason on stderr, and\n"
     "writes nothing.\n",
     "\n"
     "A match over the network: one player draws and sends the code; the other runs\n"
     "match CODE --only 2 --save (or pastes it in the window's Teams > Enter match\n"
     "code...); each saves their own team, and both load it in the game's Super\n"
     "Melee screen.\n",
     "  velkoran-cli match VK1S-009B-148E-WE74-A5YK-QYNF-54EJ-V4AR-4\n"
     "  velkoran-cli match VK1S-009B-148E-WE74-A5YK-QYNF-54EJ-V4AR-4 --only 2 --save\n"},
};

const CommandProse& proseOf(Command command) {
    for (const CommandProse& prose : Prose) {
        if (prose.command == command)
            return prose;
    }
    // Reached only for a command without a row. The callers here ask for the four that have one; a
    // new command needs its row before helpText shows it, or it would get check's prose.
    return Prose[0];
}

constexpr std::string_view ToolIntro =
    "velkoran-cli draws random, fair Super Melee teams for two players of Star Control\n"
    "1 to 3, The Ur-Quan Masters and Project 6014, as the Velkoran window does, and\n"
    "writes each team as the file the game loads.\n";

// The numbers repeat ExitSuccess, ExitFailure and ExitUsage from commands.h by hand, so a change
// there must be made here too.
constexpr std::string_view ExitStatus =
    "Exit status: 0 on success, also when a goal is not reached or a team is empty;\n"
    "1 when a load, a save or a reroll fails or a match code cannot be read; 2 for a\n"
    "usage error.\n";

// One entry as a help list shows it: "  --name VALUE" and its text from the
// help column on, each further line of the text indented to that column.
std::string entryLines(const OptionEntry& entry, const OptionHelp& help) {
    std::string text = "  ";
    if (!entry.shortName.empty())
        text += std::string(entry.shortName) + ", ";
    text += entry.name;
    if (!entry.value.empty())
        text += " " + std::string(entry.value);
    // At least two spaces part the form from its text. "  --slot N" is 10 characters and gets 12
    // spaces; a form of 20 still fits with two, and one of 21 puts the text on the next line. The
    // test also keeps the subtraction below from wrapping round, as the size is unsigned.
    if (text.size() + 2 > HelpColumn)
        text += "\n" + std::string(HelpColumn, ' ');
    else
        text.append(HelpColumn - text.size(), ' ');
    for (const char c : help.text) {
        text += c;
        // The indent follows each break, and the last line's break is added after the loop, so a
        // text that ended in one would leave a line of blanks.
        if (c == '\n')
            text.append(HelpColumn, ' ');
    }
    return text + "\n";
}

// The entries whose help is listed for all the commands of `listed` and
// for none of `others`, each after its group's heading.
std::string helpList(unsigned listed, unsigned others) {
    std::string text;
    for (const OptionEntry& entry : optionTable()) {
        for (const OptionHelp& help : entry.help) {
            // A row must carry all the bits of `listed` and none of `others`. One with both
            // DrawBit and RerollBit fails helpList(DrawBit, RerollBit) but passes helpList(DrawBit
            // | RerollBit, 0), so it goes to the shared list; one with DrawBit but not RerollBit
            // does the reverse.
            if ((help.commands & listed) != listed || (help.commands & others) != 0)
                continue;
            // A heading hangs on its row: when the filter drops the row, the heading goes too.
            if (!help.heading.empty())
                text += std::string(help.heading) + "\n";
            text += entryLines(entry, help);
            // An entry shows at most once in a list: its first matching row wins, so the order of
            // its rows matters where two would match.
            break;
        }
    }
    return text;
}

// A command's own list: for draw and reroll the options that the other one
// does not take, which the list they share holds.
std::string ownList(Command command) {
    switch (command) {
    case Command::Draw:
        return helpList(DrawBit, RerollBit);
    case Command::Reroll:
        return helpList(RerollBit, DrawBit);
    default:
        return helpList(commandBit(command), 0);
    }
}

std::string sharedList() {
    return helpList(DrawBit | RerollBit, 0);
}

// "velkoran-cli reroll --team LIST --slot N [OPTIONS]": what the command
// needs, then what it may take.
std::string usageLine(Command command) {
    const unsigned bit = commandBit(command);
    // Three parts, because the table's order need not be the usage line's: required forms come
    // first, then the optional ones, then an operand that may be left out.
    std::string required, optional, operand;
    for (const OptionEntry& entry : optionTable()) {
        if ((entry.commands & bit) == 0 || entry.kind == EntryKind::EndOfOptions || !helpFor(entry, command))
            continue;
        std::string form(entry.name);
        if (!entry.value.empty())
            form += " " + std::string(entry.value);
        if (entry.kind == EntryKind::Operand) {
            // A non-empty `missing` is what makes an entry required here, for operands as for
            // options.
            if (entry.missing.empty())
                operand += " [" + form + "]";
            else
                required += " " + form;
        } else if (!entry.missing.empty()) {
            required += " " + form;
        } else if (proseOf(command).listsOptions) {
            optional += " [" + form + "]";
        } else {
            // Assigned, not appended: ten optional entries still give one [OPTIONS].
            optional = " [OPTIONS]";
        }
    }
    return "velkoran-cli " + std::string(commandName(command)) + required + optional + operand + "\n";
}

std::string commandHelp(Command command) {
    const CommandProse& prose = proseOf(command);
    // Draw and reroll get only their own options here; helpText adds the shared list, so that the
    // full help can print it once for both.
    return usageLine(command) + "\n" + std::string(prose.description) + "\n" + ownList(command) +
           std::string(prose.after);
}

std::string toolSummary() {
    std::string text = std::string(ToolIntro) + "\nusage: ";
    // Seven spaces, the width of "usage: ", line up each further form under the first. The last
    // round leaves the indent for the help line that follows the loop.
    for (const Command command : {Command::Check, Command::Draw, Command::Reroll, Command::Match})
        text += usageLine(command) + "       ";
    text += "velkoran-cli help [COMMAND]\n       velkoran-cli";
    // The first name follows the program's name after a space, later ones after a bar: two entries
    // A and B give "velkoran-cli A | B".
    std::string_view separator = " ";
    for (const OptionEntry& entry : optionTable()) {
        if (helpFor(entry, Command::Help)) {
            text += std::string(separator) + std::string(entry.name);
            separator = " | ";
        }
    }
    return text + "\n\n" + ownList(Command::Help);
}

} // namespace

std::string helpText(Command topic) {
    std::string text;
    // There is no default: a Command without a case here would leave the text empty and print
    // nothing but the exit status lines.
    switch (topic) {
    case Command::Check:
        text = commandHelp(topic) + "\nExample:\n" + std::string(proseOf(topic).examples);
        break;
    case Command::Draw:
        text = commandHelp(topic) + sharedList() + "\nExamples:\n" + std::string(proseOf(topic).examples);
        break;
    case Command::Reroll:
        text = commandHelp(topic) + "\nOptions shared with draw:\n" + sharedList() + "\nExamples:\n" +
               std::string(proseOf(topic).examples);
        break;
    case Command::Match:
        text = commandHelp(topic) + "\nExamples:\n" + std::string(proseOf(topic).examples);
        break;
    case Command::Help:
    case Command::Version:
        // The examples of all the commands are gathered under one heading at the end, with a
        // shorter line for check than the one in its own help.
        text = toolSummary() + "\n" + commandHelp(Command::Check) + "\n" + commandHelp(Command::Draw) + "\n" +
               commandHelp(Command::Reroll) + "\nOptions of draw and reroll:\n" + sharedList() + "\n" +
               commandHelp(Command::Match) + "\nExamples:\n  velkoran-cli check --json\n" +
               std::string(proseOf(Command::Draw).examples) + std::string(proseOf(Command::Reroll).examples) +
               std::string(proseOf(Command::Match).examples);
        break;
    }
    return text + "\n" + std::string(ExitStatus);
}

} // namespace velkoran::cli

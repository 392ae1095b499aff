#pragma once

// Every option and operand of velkoran-cli, declared once: its name, its
// value, the commands that take it, its lines of help, how a shell
// completes its value and what it does to the parsed options. The parser,
// the lists of known options for near-miss suggestions and the help come
// from this table; tests hold the manual page and the bash and zsh
// completions to it. A new option is one more entry.

#include "cli/options.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran::cli {

struct Parsing;

// The commands an entry belongs to, as bits; Tool is the tool itself,
// before any command.
enum CommandBits : unsigned {
    ToolBit = 1u << 0,
    CheckBit = 1u << 1,
    DrawBit = 1u << 2,
    RerollBit = 1u << 3,
    MatchBit = 1u << 4,
};
unsigned commandBit(Command command);

// What a shell offers for an option's value or an operand.
enum class ValueCompletion {
    None,      // free text: nothing to offer
    Catalogue, // *.csv files, and folders to walk into
    Folder,    // folders
    Choice,    // one of `choices`
    List,      // a comma-separated list of `choices`
};

// An entry's help for some of its commands: the text after its name, its
// lines separated by "\n", and the heading of the group it opens there.
struct OptionHelp {
    unsigned commands;
    std::string_view text;
    std::string_view heading = {};
};

enum class EntryKind {
    Option,       // --name, --name VALUE or --name=VALUE
    Help,         // the help option, which every command takes too
    Version,      // the version option, the tool's alone
    PlayerOption, // --pN-name: --p1-name and --p2-name, one for each player
    Operand,      // an argument that is no option (CATALOGUE, CODE)
    EndOfOptions, // "--"
};

struct OptionEntry {
    EntryKind kind = EntryKind::Option;
    std::string_view name = {};        // "--budget", "--pN-games", "CATALOGUE", "--"
    std::string_view shortName = {};   // "-h", or empty
    std::string_view value = {};       // "B", "MIN..MAX"; empty for a flag and an operand
    unsigned commands = 0;             // the commands that take it
    std::vector<OptionHelp> help = {}; // where its help is listed
    ValueCompletion completion = ValueCompletion::None;
    std::vector<std::string_view> choices = {};
    // A required entry: what the command needs, said after "needs"
    // ("--team, the team's ..." is written as name and this text).
    std::string_view missing = {};
    // What it does: sets the parsed options from Parsing::value (nothing
    // for "--", which the parser reads itself).
    Result<void, UsageError> (*apply)(Parsing&) = nullptr;
};

// The whole table, in the order each command's help lists its entries.
const std::vector<OptionEntry>& optionTable();

// How an entry is typed on the command line: its name and short name, and
// "--p1-..." and "--p2-..." for an option of each player.
std::vector<std::string> spellings(const OptionEntry& entry);

// The entry of `command` that an option typed as `typed` (without its
// value) names, or nullptr; `player` gets the player's index for an option
// of each player.
const OptionEntry* findOption(Command command, std::string_view typed, std::size_t& player);
// The operand entry of a command, or nullptr when it takes none.
const OptionEntry* findOperand(Command command);

// An entry's help text for `command`, or nullptr when its help is not
// listed there.
const OptionHelp* helpFor(const OptionEntry& entry, Command command);

} // namespace velkoran::cli

#pragma once

// The parser's state while it reads one command's arguments, which the
// option table's handlers (optiontable.cpp) change, and the pieces of the
// syntax that they share with the parser (options.cpp).

#include "cli/options.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran::cli {

// A step of parsing: done, or the usage error that stops it.
using Checked = Result<void, UsageError>;

// A text in quotes for a message, as the terminal shows it.
std::string quoted(std::string_view text);

bool allDigits(std::string_view text);

// The value of a text of digits, or UINT64_MAX when it is larger: either is
// then checked against a range that says what was wrong.
std::uint64_t digitsValue(std::string_view digits);

// "check", "draw", "reroll" or "match"; empty for the tool itself.
std::string_view commandName(Command command);

// A usage error about a word that is not one of `known`, with the known
// words it most likely meant.
UsageError nearMiss(std::string message, std::string_view word, const std::vector<std::string_view>& known,
                    Command command);

struct Parsing {
    Invocation& invocation;
    Command command;
    const SavedPresetLookup& saved;

    // The option as typed, without its value ("--p2-ban", "-h"), or the
    // operand.
    std::string name = {};
    // For an option of each player ("--pN-..."), that player's index.
    std::size_t player = 0;
    // The option's value, or the operand itself.
    std::string value = {};

    // The values of the preset that --rules names, if any.
    std::optional<RuleSet> preset = {};
    // The words of a match code, in the order given.
    std::vector<std::string> words = {};
    // Set by the help option: the arguments after it are not read.
    bool done = false;

    UsageError usage(std::string message) const { return UsageError{std::move(message), command}; }

    // The options of the command being read, where several commands take
    // the same option.
    TeamOptions& team();
    bool& json();
    std::optional<std::string>& catalogue();
    bool& save();
    std::optional<std::string>& folder();
    std::string& teamName(int number); // 1 or 2
};

} // namespace velkoran::cli

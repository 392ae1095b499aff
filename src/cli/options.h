#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velkoran::cli {

// What the user asked for on the command line, checked for form but not yet
// against any catalogue. Parsing never touches a file, so a usage error is
// reported before anything is loaded.

inline constexpr std::size_t TeamNameCharacters = 55; // what the window's name field holds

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

// One player's filter boxes, all ticked unless a list names the ticked ones.
struct PlayerOptions {
    bool sc1 = true, sc2 = true, sc3 = true, p6014 = true;
    bool alliance = true, hierarchy = true, neutral = true, newAlliance = true;
    CostRange cost;
};

struct DrawOptions {
    std::optional<std::string> catalogue;
    double budget = 200; // the window's defaults
    double maxDupes = 1;
    std::optional<std::uint64_t> seed;
    std::array<PlayerOptions, 2> players;
    bool save = false;
    std::optional<std::string> folder; // the detected saving folder when absent
    std::string name1 = "Random Team 1";
    std::string name2 = "Random Team 2";
    bool json = false;
};

enum class Command { Check, Draw, Help };

struct Invocation {
    Command command = Command::Help;
    CheckOptions check;
    DrawOptions draw;
};

struct UsageError {
    std::string message; // one line saying what is wrong, without the usage text
};

// Parses the arguments after the program name.
std::variant<Invocation, UsageError> parseArguments(const std::vector<std::string>& arguments);

// The usage text printed with a usage error and for --help.
std::string usageText();

// The pieces of the option syntax, exposed for tests.
std::optional<double> parseDecimal(std::string_view text);      // B and D: "." as decimal point
std::optional<std::uint64_t> parseSeed(std::string_view text);  // decimal, unsigned 64-bit
std::optional<std::int32_t> parseInt32(std::string_view text);  // decimal, optional sign
std::optional<CostRange> parseCostRange(std::string_view text); // MIN..MAX, either side optional
std::string cutTeamName(std::string_view name);                 // to 55 characters

} // namespace velkoran::cli

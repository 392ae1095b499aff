#include "cli/options.h"

#include "common/utf8.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace velkoran::cli {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string quoted(std::string_view text) {
    return "\"" + utf8::displayText(text) + "\"";
}

// Sets the boxes named by a comma-separated list and clears the others. An
// empty list ticks none, which leaves the player's pool empty.
template <std::size_t N>
std::optional<UsageError> applyList(std::string_view option, std::string_view list,
                                    const std::array<std::pair<std::string_view, bool*>, N>& boxes) {
    for (const auto& box : boxes)
        *box.second = false;
    if (list.empty())
        return std::nullopt;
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
            return UsageError{"unknown name " + quoted(name) + " in " + std::string(option)};
        if (comma == std::string_view::npos)
            return std::nullopt;
        list.remove_prefix(comma + 1);
    }
}

std::optional<UsageError> applyGames(std::string_view option, std::string_view list, PlayerOptions& player) {
    const std::array<std::pair<std::string_view, bool*>, 4> boxes{{
        {"sc1", &player.sc1},
        {"sc2", &player.sc2},
        {"sc3", &player.sc3},
        {"p6014", &player.p6014},
    }};
    return applyList(option, list, boxes);
}

std::optional<UsageError> applyFactions(std::string_view option, std::string_view list,
                                        PlayerOptions& player) {
    const std::array<std::pair<std::string_view, bool*>, 4> boxes{{
        {"alliance", &player.alliance},
        {"hierarchy", &player.hierarchy},
        {"neutral", &player.neutral},
        {"newalliance", &player.newAlliance},
    }};
    return applyList(option, list, boxes);
}

std::variant<Invocation, UsageError> parseCheck(const std::vector<std::string>& arguments) {
    Invocation invocation;
    invocation.command = Command::Check;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--json") {
            invocation.check.json = true;
        } else if (!optionsEnded && argument == "--help") {
            invocation.command = Command::Help;
            return invocation;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return UsageError{"unknown option " + quoted(argument) + " for check"};
        } else if (invocation.check.catalogue) {
            return UsageError{"check takes one catalogue, but " + quoted(argument) + " is a second one"};
        } else {
            invocation.check.catalogue = argument;
        }
    }
    return invocation;
}

std::variant<Invocation, UsageError> parseDraw(const std::vector<std::string>& arguments) {
    Invocation invocation;
    invocation.command = Command::Draw;
    DrawOptions& draw = invocation.draw;

    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            invocation.command = Command::Help;
            return invocation;
        }
        if (argument.size() < 3 || argument.compare(0, 2, "--") != 0)
            return UsageError{"draw takes no argument " + quoted(argument)};

        // "--option=value" carries its value; otherwise a value option takes
        // the next argument whatever it looks like, so "--budget -5" works.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> attached;
        if (equals != std::string::npos)
            attached = argument.substr(equals + 1);

        const auto flag = [&](bool& target) -> std::optional<UsageError> {
            if (attached)
                return UsageError{"option " + name + " takes no value"};
            target = true;
            return std::nullopt;
        };
        std::string value;
        const auto takeValue = [&]() -> std::optional<UsageError> {
            if (attached) {
                value = *attached;
                return std::nullopt;
            }
            if (i + 1 >= arguments.size())
                return UsageError{"option " + name + " needs a value"};
            value = arguments[++i];
            return std::nullopt;
        };

        std::optional<UsageError> error;
        if (name == "--json") {
            error = flag(draw.json);
        } else if (name == "--save") {
            error = flag(draw.save);
        } else if (name == "--catalogue") {
            if (!(error = takeValue()))
                draw.catalogue = value;
        } else if (name == "--folder") {
            if (!(error = takeValue()))
                draw.folder = value;
        } else if (name == "--name1" || name == "--name2") {
            if (!(error = takeValue()))
                (name == "--name1" ? draw.name1 : draw.name2) = cutTeamName(value);
        } else if (name == "--budget" || name == "--max-dupes") {
            if (!(error = takeValue())) {
                const std::optional<double> number = parseDecimal(value);
                if (!number)
                    error = UsageError{quoted(value) + " is not a decimal number for " + name};
                else
                    (name == "--budget" ? draw.budget : draw.maxDupes) = *number;
            }
        } else if (name == "--seed") {
            if (!(error = takeValue())) {
                draw.seed = parseSeed(value);
                if (!draw.seed)
                    error =
                        UsageError{quoted(value) + " is not an unsigned 64-bit decimal number for --seed"};
            }
        } else if (name.size() > 5 &&
                   (name.compare(0, 5, "--p1-") == 0 || name.compare(0, 5, "--p2-") == 0)) {
            PlayerOptions& player = draw.players[name[3] == '1' ? 0 : 1];
            const std::string what = name.substr(5);
            if (what == "games") {
                if (!(error = takeValue()))
                    error = applyGames(name, value, player);
            } else if (what == "factions") {
                if (!(error = takeValue()))
                    error = applyFactions(name, value, player);
            } else if (what == "cost") {
                if (!(error = takeValue())) {
                    const std::optional<CostRange> range = parseCostRange(value);
                    if (!range)
                        error = UsageError{quoted(value) + " is not a cost range MIN..MAX for " + name};
                    else
                        player.cost = *range;
                }
            } else {
                error = UsageError{"unknown option " + quoted(name) + " for draw"};
            }
        } else {
            error = UsageError{"unknown option " + quoted(name) + " for draw"};
        }
        if (error)
            return *error;
    }
    return invocation;
}

} // namespace

std::variant<Invocation, UsageError> parseArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return UsageError{"no command given"};
    const std::string& command = arguments[0];
    if (command == "check")
        return parseCheck(arguments);
    if (command == "draw")
        return parseDraw(arguments);
    if (command == "--help" || command == "-h" || command == "help") {
        if (arguments.size() > 1)
            return UsageError{"help takes no arguments"};
        return Invocation{};
    }
    return UsageError{"unknown command " + quoted(command)};
}

std::string usageText() {
    return "usage: velkoran-cli check [--json] [CATALOGUE]\n"
           "       velkoran-cli draw [--catalogue FILE] [--budget B] [--max-dupes D] [--seed N]\n"
           "                         [--p1-games LIST] [--p1-factions LIST] [--p1-cost MIN..MAX]\n"
           "                         [--p2-games LIST] [--p2-factions LIST] [--p2-cost MIN..MAX]\n"
           "                         [--save] [--folder DIR] [--name1 TEXT] [--name2 TEXT] [--json]\n"
           "  games: sc1,sc2,sc3,p6014   factions: alliance,hierarchy,neutral,newalliance\n";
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

std::string cutTeamName(std::string_view name) {
    return std::string(name.substr(0, utf8::characterPrefixLength(name, TeamNameCharacters)));
}

} // namespace velkoran::cli

/*
 * Holds the English sentence of every message and builds the finished text from it. A Message
 * carries an id and its arguments as strings: messageText looks up the template by the id, picks
 * the singular or plural form from the argument that holds the count, and has fillArguments put
 * the arguments in place of %1 to %9. The table is matched to MessageId by position alone, so the
 * two must be changed together. The functions keep no state, and the table is constant.
 */
#include "common/message.h"

#include "common/rules.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velkoran {

namespace {

// Fills both forms with the same text. The -1 says that no argument is a count, and messageText
// then takes the plural form without looking at the arguments.
constexpr MessageTemplate single(std::string_view text) {
    return {text, text, -1};
}

// A text that English writes the same for every count, while the window's
// other languages pick a plural form by the argument `countArgument`.
constexpr MessageTemplate counted(std::string_view text, int countArgument) {
    // The index counts from 0 while the placeholders count from 1: in "No ship of player %1's pool
    // costs %2 points or less." the count is %2, so countArgument is 1. For the English text the
    // choice makes no difference, as both forms are equal.
    return {text, text, countArgument};
}

// Every English sentence of a message, in the order of MessageId.
constexpr std::array<MessageTemplate, MessageIdCount> Templates{{
    single("The team has no such slot."),
    single("No other ship is in the pool."),
    {"No ship can be added: the team already has %1 ship.",
     "No ship can be added: the team already has %1 ships.", 0},
    single("No other ship fits the budget."),
    single("No other ship stays within the duplicate limit."),
    {"No other ship keeps the team within the cap: no ship of %1 point or more.",
     "No other ship keeps the team within the cap: no ship of %1 points or more.", 0},
    {"No other ship keeps the team within the cap: at most one ship of %1 point or more.",
     "No other ship keeps the team within the cap: at most one ship of %1 points or more.", 0},
    {"No other ship keeps the team within the cap: at most %1 ships of %2 point or more.",
     "No other ship keeps the team within the cap: at most %1 ships of %2 points or more.", 1},
    single("No other ship keeps the total at the budget."),
    single("No other ship keeps the totals equal."),
    {"No other ship keeps the totals within %1 point.", "No other ship keeps the totals within %1 points.",
     0},

    {"Player %1: %2 point.", "Player %1: %2 points.", 1},
    {"Each player: %1 point.", "Each player: %1 points.", 0},
    {"No ship of %1 point or more.", "No ship of %1 points or more.", 0},
    {"At most one ship of %1 point or more.", "At most one ship of %1 points or more.", 0},
    {"At most %1 ships of %2 point or more.", "At most %1 ships of %2 points or more.", 1},
    single("At most one ship."),
    counted("At most %1 ships.", 0),
    single("Equal totals."),
    {"Totals within %1 point.", "Totals within %1 points.", 0},
    single("Mirror teams: both players get the same team."),
    single("Mirror teams: both players get the same team, within the lower budget."),
    single("No ship may be drawn."),
    single("No duplicate ships."),
    single("At most %1 of each ship."),
    single("Duplicate ships without limit."),
    single("The Thraddash Torch is banned for both players."),

    single("The mirror team falls %1 points short of the budget: it has %2 of %3 points."),
    single("The mirror team falls %1 points short of the lower budget: it has %2 of %3 points."),
    single("The mirror team cannot spend the whole budget: the budget is not a number of points."),
    single("Team %1 falls %2 points short of the budget: it has %3 of %4 points."),
    single("Team %1 falls %2 points short of its budget under the handicap: it has %3 of %4 points."),
    single("Team %1 cannot spend the whole budget: the budget is not a number of points."),
    single("No total was drawn for both teams: team 1 has %1 points and team 2 has %2."),
    {"No two teams within %1 point of each other were drawn: team 1 has %2 points and team 2 has %3.",
     "No two teams within %1 points of each other were drawn: team 1 has %2 points and team 2 has %3.", 0},

    single(ArenaBanRefused),

    single("Team %1 saved."),
    single("Both teams saved."),
    single("Invalid filename: %1"),
    single("Invalid filename: %1 and/or %2"),
    single(
        "Both teams would be saved as %1, and team 2 would replace team 1. Please give the teams different "
        "names."),
    single("Team 1 was saved as \"%1\"."),

    single("Max duplicate ships is %1, so no ship may be drawn."),
    single("The team size is %1, so no ship may be drawn."),
    single("No ships are loaded, so no ship may be drawn."),
    single("Player %1's pool is empty: every ship is banned or filtered out."),
    single("The budget of player %1 is not a number, so no ship may be drawn."),
    counted("No ship of player %1's pool costs %2 points or less.", 1),
    single("The budget of player %1 is %2 points, and a team takes ships only while its total is below its "
           "budget."),
    single("The cap allows no ship of %1 points or more, and every ship of player %2's pool within the "
           "budget costs that much."),
    single("Both teams were saved empty."),
    single("Team %1 was saved empty."),

    single("File not found"),
    single("Invalid filename"),
    single("Too many open files"),
    single("File access denied"),
    single("I/O error %1"),
    single("List index out of bounds (%1)"),
    single(
        "The ship catalogue \"%1\" has no lines; it needs a header line followed by at most 30 ship lines"),
    single("The ship catalogue \"%1\" has %2 ship lines; at most 30 are allowed"),
    single("Line %1 of \"%2\"."),

    single("A preset needs a name."),
    single("%1 stands for no rules in velkoran-cli: choose another name."),
    single("%1 is the name of a built-in preset: choose another name."),

    single("The code is too long."),
    single("The code has \"%1\" at position %2, which no code holds."),
    single("The code has an unprintable character at position %1, which no code holds."),
    single("The code is empty."),
    single("A match code begins with \"VK\"."),
    single("The code is too short."),
    single("The code is mistyped: its check does not match."),
    single("The code was made by a newer Velkoran."),
    {"The code was drawn from a catalogue of %1 ship; this one has %2.",
     "The code was drawn from a catalogue of %1 ships; this one has %2.", 0},
    {"The code was drawn from another catalogue of %1 ship: their costs, games or factions differ from this "
     "one's.",
     "The code was drawn from another catalogue of %1 ships: their costs, games or factions differ from this "
     "one's.",
     0},
    single("The code is mistyped: it does not hold a match."),
    single("The code is not complete yet."),
    single("The code is not complete yet, or a character in it is mistyped."),

    single("Max duplicate ships: %1."),
    single("Spend the whole budget."),
    single("Banned for both players: %1."),
    single("Banned for player %1: %2."),
    single("No bans."),
    {"Team %1: %2 point.", "Team %1: %2 points.", 1},

    single("Max points"),
    single("Max duplicate ships"),
    single("Spend the whole budget"),
    single("Equal totals"),
    single("Handicap"),
    single("Cap on costly ships"),
    single("Team size"),
    single("Totals within"),
    single("Mirror teams"),
    single("Bans"),

    single("%1"),
    single("on"),
    single("off"),
    single("none"),
    {"player %1, +%2 point", "player %1, +%2 points", 1},
    {"player %1, %2 point", "player %1, %2 points", 1},
    {"no ship of %1 point or more", "no ship of %1 points or more", 0},
    {"at most one ship of %1 point or more", "at most one ship of %1 points or more", 0},
    {"at most %1 ships of %2 point or more", "at most %1 ships of %2 points or more", 1},
    single("at most one ship"),
    counted("at most %1 ships", 0),
    single("no limit"),
    {"%1 point", "%1 points", 0},
    single("no margin"),
    single("%1 banned for both players"),
    single("%1 banned for player %2"),
    single("%1 allowed for both players"),
    single("%1 allowed for player %2"),

    single("\"%1\" is a file, not a folder."),
    single("\"%1\" is not a folder."),
    single("The folder \"%1\" does not exist."),
    single("Could not write \"%1\": %2."),
    single("Could not make the folder \"%1\": %2."),
    single("No saving folder is set."),
    single("The team name holds a folder separator, so its file would not be in the saving folder."),
    single("The team name holds a 0 byte, which no file name can hold."),

    single("Cannot open file \"%1\". %2"),
    single("Cannot open file \"%1\". It is not a regular file"),
    single("Cannot open file \"%1\". It is larger than %2 MB"),
    single("Cannot open file \"%1\". It is larger than %2 bytes"),
    single("'%1' is not a valid integer value"),

    single("Unknown picture file extension (.%1)"),
    single("The picture \"%1\" was looked for in \"%2\"."),
    single("The picture \"%1\" was looked for in \"%2\" and \"%3\"."),
    single("The picture \"%1\" was looked for in \"%2\", \"%3\" and \"%4\"."),
    single("Bitmap image is not valid"),
    single("Icon image is not valid"),
    single("Metafile is not valid"),
    single("JPEG error #%1"),

    single("The game does not list %1: a file whose name begins with \".\" is hidden. Please choose a team "
           "name that does not begin with \".\"."),
    single("The game does not list %1 or %2: a file whose name begins with \".\" is hidden. Please choose a "
           "team name that does not begin with \".\"."),
    single(
        "Team %1 cannot be saved as a Star Control 3 fleet file: it holds ship number %2, and a fleet file "
        "counts ship numbers 1 to 25 only"),
    {"Team %1 holds a Project 6014 ship (%2)", "Team %1 holds Project 6014 ships (%2)", 2},
    {"Team %1 holds a ship numbered above 25 (%2)", "Team %1 holds ships numbered above 25 (%2)", 2},
    {" and team %1 holds a Project 6014 ship (%2)", " and team %1 holds Project 6014 ships (%2)", 2},
    {" and team %1 holds a ship numbered above 25 (%2)", " and team %1 holds ships numbered above 25 (%2)",
     2},
    {", which %1 cannot load: its teams folder would get an empty slot instead. ",
     ", which %1 cannot load: its teams folder would get empty slots instead. ", 1},
    single("Start Project 6014 once, so that its folder exists, or untick autodetect and choose a folder."),
    single("Untick autodetect and choose a folder."),

    single("\"%1\" for %2"),

    single("Team %1 would be saved as %2, the file of team %3's name, and would replace team %3. Please give "
           "the teams different names."),
    single("Team %1's name holds a line break, which no team name may hold."),
    single("Team %1's name holds a tab, which no team name may hold."),
    single("Team %1's name holds an escape character, which no team name may hold."),
    single("Team %1's name holds the control character %2, which no team name may hold."),
    single("Team %1's name holds nothing but blanks. Please give the team a name."),
    counted("A preset's name has at most %1 characters.", 0),
    single("\"%1\" holds no ships: it ends at a NUL byte in its first line: not a text ship list."),
    single("\"%1\" holds no ships: it has a header line and no ship lines."),
    single("No game folder found: the game lists only its own teams folder."),
    single("Start the game once, or untick autodetect and choose it."),
    single("The teams are saved in \"%1\", where the game does not list them."),
    single("Start the game once, or choose its teams folder with --folder."),
    single("Start Project 6014 once, so that its folder exists, or choose a folder with --folder."),
    single("Choose a folder with --folder."),
}};

} // namespace

// The reference points into the constant table, so it stays valid for the whole run and the caller
// may keep it.
const MessageTemplate& messageTemplate(MessageId id) {
    // The id is used as a plain index. An entry added, removed or moved in only one of the table
    // and the enumeration gives the messages after it the wrong sentences, with no error to show
    // it. An id past the end of the table makes at() throw std::out_of_range.
    return Templates.at(static_cast<std::size_t>(id));
}

// Reads an argument as a number only when the whole text is one, as arguments may also be names or
// paths. Unlike the option parser's parseDecimal it does not check the form first, so a leading
// "+" is left to from_chars, which refuses it.
std::optional<double> argumentNumber(std::string_view text) {
    double value = 0;
    const char* const end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    // Three cases give no number: text that from_chars cannot read or that is out of range, such
    // as "" or "1e999"; text with something left over, such as "1,000", where reading stops at the
    // comma; and "inf" or "nan", which from_chars accepts but which are no count.
    if (parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Decides between the singular and the plural form by value, not by spelling: "1" and "1.0" are
// both one. "0", "1.5" and "-1" take the plural, so a handicap of -1 reads "player 1, -1 points".
bool isCountOne(std::string_view count) {
    // An argument that is no number gives an empty optional, which never equals 1.0, so it takes
    // the plural too.
    return argumentNumber(count) == 1.0;
}

// Goes over the template once and appends the arguments as they are, without reading them again. A
// team named "%2" therefore shows as "%2" and does not pull in the second argument, which
// replacing the placeholders one after another would do.
std::string fillArguments(std::string_view text, const std::vector<std::string>& args) {
    std::string built;
    built.reserve(text.size());
    // Walking byte by byte does not harm multibyte characters: in UTF-8 the bytes of "%" and of
    // the digits never occur inside one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A placeholder is "%" and one digit from 1 to 9, so "%10" is the first argument followed
        // by a 0. Any other "%" is copied as it stands, also one at the very end, where the size
        // test keeps the look ahead inside the text.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            // A placeholder whose argument was not given disappears from the text; it is neither
            // shown nor treated as an error.
            if (index < args.size())
                built += args[index];
            // Steps over the digit as well, which would otherwise be copied after the argument.
            ++i;
        } else {
            built += text[i];
        }
    }
    return built;
}

// With the arguments "2" and "1", the template "Player %1: %2 point." has its count at index 1,
// finds "1" there and gives "Player 2: 1 point."; with "2" and "5" it takes the other form and
// gives "Player 2: 5 points."
std::string messageText(const Message& message) {
    const MessageTemplate& form = messageTemplate(message.id);
    // For a template without a count the -1 becomes a huge index here, so the test for 0 or more
    // below must stay in front of the use of countAt.
    const auto countAt = static_cast<std::size_t>(form.countArgument);
    // A count that the message does not carry is treated like any count other than one, so a
    // message with too few arguments still gets a text.
    const bool one =
        form.countArgument >= 0 && countAt < message.args.size() && isCountOne(message.args[countAt]);
    return fillArguments(one ? form.one : form.other, message.args);
}

// Joins the texts in the order given; an empty list gives an empty text.
std::string messageText(const std::vector<Message>& messages, std::string_view separator) {
    std::string text;
    for (const Message& message : messages) {
        // Looks at the text so far, not at the position in the list, so a first message that comes
        // out empty, such as "%1" filled with an empty argument, puts no separator in front of the
        // next one. An empty message later in the list still gets its separator.
        if (!text.empty())
            text.append(separator);
        text += messageText(message);
    }
    return text;
}

} // namespace velkoran

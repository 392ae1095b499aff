/*
 * Turns what the core reports (messages, errors, preset names, saving-folder notes) into text in
 * the window's language. The English wording is itself the lookup key, under one context for each
 * kind of text, and a wording without a translation comes back in English, so the strings here
 * must match the core's letter for letter. A message goes from its id to a sentence in Sources,
 * through the translator, which may pick a plural form, and then has its arguments filled in.
 * Error boxes and message lists are built on that same path. The lookups use the translators
 * installed in the application at the time of the call, except for the list of preset names in
 * every language, which loads its own and keeps the result.
 */
#include "ui/messagetext.h"

#include "common/errorbox.h"
#include "generator/presets.h"
#include "ui/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <cmath>
#include <optional>

using velkoran::MessageId;

namespace {

// Translators see each sentence in the context "Message"; the numbers it
// carries are written by the core, the %1 .. %4 stand for them as the
// comments beside the ids in common/message.h say. Each text is written out
// in QT_TRANSLATE_NOOP, which lupdate reads (it expands no macros of ours).
// In the order of MessageId.
const std::array<MessageSource, velkoran::MessageIdCount> Sources{{
    MessageSource{QT_TRANSLATE_NOOP("Message", "The team has no such slot.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship is in the pool.")},
    MessageSource{"No ship can be added: the team already has %1 ship.",
                  QT_TRANSLATE_N_NOOP("Message", "No ship can be added: the team already has %1 ships.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship fits the budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship stays within the duplicate limit.")},
    MessageSource{
        "No other ship keeps the team within the cap: no ship of %1 point or more.",
        QT_TRANSLATE_N_NOOP("Message",
                            "No other ship keeps the team within the cap: no ship of %1 points or more.")},
    MessageSource{"No other ship keeps the team within the cap: at most one ship of %1 point or more.",
                  QT_TRANSLATE_N_NOOP(
                      "Message",
                      "No other ship keeps the team within the cap: at most one ship of %1 points or more.")},
    MessageSource{"No other ship keeps the team within the cap: at most %1 ships of %2 point or more.",
                  QT_TRANSLATE_N_NOOP(
                      "Message",
                      "No other ship keeps the team within the cap: at most %1 ships of %2 points or more.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship keeps the total at the budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship keeps the totals equal.")},
    MessageSource{"No other ship keeps the totals within %1 point.",
                  QT_TRANSLATE_N_NOOP("Message", "No other ship keeps the totals within %1 points.")},

    MessageSource{"Player %1: %2 point.", QT_TRANSLATE_N_NOOP("Message", "Player %1: %2 points.")},
    MessageSource{"Each player: %1 point.", QT_TRANSLATE_N_NOOP("Message", "Each player: %1 points.")},
    MessageSource{"No ship of %1 point or more.",
                  QT_TRANSLATE_N_NOOP("Message", "No ship of %1 points or more.")},
    MessageSource{"At most one ship of %1 point or more.",
                  QT_TRANSLATE_N_NOOP("Message", "At most one ship of %1 points or more.")},
    MessageSource{"At most %1 ships of %2 point or more.",
                  QT_TRANSLATE_N_NOOP("Message", "At most %1 ships of %2 points or more.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "At most one ship.")},
    MessageSource{"At most %1 ships.", QT_TRANSLATE_N_NOOP("Message", "At most %1 ships.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Equal totals.")},
    MessageSource{"Totals within %1 point.", QT_TRANSLATE_N_NOOP("Message", "Totals within %1 points.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Mirror teams: both players get the same team.")},
    MessageSource{QT_TRANSLATE_NOOP(
        "Message", "Mirror teams: both players get the same team, within the lower budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No ship may be drawn.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No duplicate ships.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "At most %1 of each ship.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Duplicate ships without limit.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The Thraddash Torch is banned for both players.")},

    MessageSource{QT_TRANSLATE_NOOP(
        "Message", "The mirror team falls %1 points short of the budget: it has %2 of %3 points.")},
    MessageSource{QT_TRANSLATE_NOOP(
        "Message", "The mirror team falls %1 points short of the lower budget: it has %2 of %3 points.")},
    MessageSource{QT_TRANSLATE_NOOP(
        "Message", "The mirror team cannot spend the whole budget: the budget is not a number of points.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "Team %1 falls %2 points short of the budget: it has %3 of %4 points.")},
    MessageSource{QT_TRANSLATE_NOOP(
        "Message",
        "Team %1 falls %2 points short of its budget under the handicap: it has %3 of %4 points.")},
    MessageSource{QT_TRANSLATE_NOOP(
        "Message", "Team %1 cannot spend the whole budget: the budget is not a number of points.")},
    MessageSource{QT_TRANSLATE_NOOP(
        "Message", "No total was drawn for both teams: team 1 has %1 points and team 2 has %2.")},
    MessageSource{
        "No two teams within %1 point of each other were drawn: team 1 has %2 points and team 2 has %3.",
        QT_TRANSLATE_N_NOOP("Message",
                            "No two teams within %1 points of each other were drawn: team 1 has %2 "
                            "points and team 2 has %3.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "The Thraddash Torch is not banned: the arena's ban needs The "
                                               "Ur-Quan Masters' ships in their order, "
                                               "at least 19 ships and none from Star Control 3.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Team %1 saved.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Both teams saved.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Invalid filename: %1")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Invalid filename: %1 and/or %2")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Both teams would be saved as %1, and team 2 would replace "
                                               "team 1. Please give the teams different "
                                               "names.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Team 1 was saved as \"%1\".")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Max duplicate ships is %1, so no ship may be drawn.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The team size is %1, so no ship may be drawn.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No ships are loaded, so no ship may be drawn.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "Player %1's pool is empty: every ship is banned or filtered out.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "The budget of player %1 is not a number, so no ship may be drawn.")},
    MessageSource{"No ship of player %1's pool costs %2 points or less.",
                  QT_TRANSLATE_N_NOOP("Message", "No ship of player %1's pool costs %2 points or less.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The budget of player %1 is %2 points, and a team takes ships "
                                               "only while its total is below its budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The cap allows no ship of %1 points or more, and every ship "
                                               "of player %2's pool within the budget costs that much.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Both teams were saved empty.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Team %1 was saved empty.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "File not found")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Invalid filename")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Too many open files")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "File access denied")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "I/O error %1")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "List index out of bounds (%1)")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The ship catalogue \"%1\" has no lines; it needs a header "
                                               "line followed by at most 30 ship lines")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "The ship catalogue \"%1\" has %2 ship lines; at most 30 are allowed")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Line %1 of \"%2\".")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "A preset needs a name.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "%1 stands for no rules in velkoran-cli: choose another name.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 is the name of a built-in preset: choose another name.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is too long.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code has \"%1\" at position %2, which no code holds.")},
    MessageSource{QT_TRANSLATE_NOOP(
        "Message", "The code has an unprintable character at position %1, which no code holds.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is empty.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "A match code begins with \"VK\".")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is too short.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is mistyped: its check does not match.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code was made by a newer Velkoran.")},
    MessageSource{
        "The code was drawn from a catalogue of %1 ship; this one has %2.",
        QT_TRANSLATE_N_NOOP("Message", "The code was drawn from a catalogue of %1 ships; this one has %2.")},
    MessageSource{"The code was drawn from another catalogue of %1 ship: their "
                  "costs, games or factions differ from this one's.",
                  QT_TRANSLATE_N_NOOP("Message",
                                      "The code was drawn from another catalogue of %1 ships: their "
                                      "costs, games or factions differ from this one's.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is mistyped: it does not hold a match.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is not complete yet.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "The code is not complete yet, or a character in it is mistyped.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Max duplicate ships: %1.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Spend the whole budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Banned for both players: %1.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Banned for player %1: %2.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No bans.")},
    MessageSource{"Team %1: %2 point.", QT_TRANSLATE_N_NOOP("Message", "Team %1: %2 points.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Max points")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Max duplicate ships")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Spend the whole budget")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Equal totals")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Handicap")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Cap on costly ships")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Team size")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Totals within")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Mirror teams")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Bans")},

    // A number shown as it stands: nothing to translate.
    MessageSource{"%1", "%1"},
    MessageSource{QT_TRANSLATE_NOOP("Message", "on")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "off")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "none")},
    MessageSource{"player %1, +%2 point", QT_TRANSLATE_N_NOOP("Message", "player %1, +%2 points")},
    MessageSource{"player %1, %2 point", QT_TRANSLATE_N_NOOP("Message", "player %1, %2 points")},
    MessageSource{"no ship of %1 point or more",
                  QT_TRANSLATE_N_NOOP("Message", "no ship of %1 points or more")},
    MessageSource{"at most one ship of %1 point or more",
                  QT_TRANSLATE_N_NOOP("Message", "at most one ship of %1 points or more")},
    MessageSource{"at most %1 ships of %2 point or more",
                  QT_TRANSLATE_N_NOOP("Message", "at most %1 ships of %2 points or more")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "at most one ship")},
    MessageSource{"at most %1 ships", QT_TRANSLATE_N_NOOP("Message", "at most %1 ships")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "no limit")},
    MessageSource{"%1 point", QT_TRANSLATE_N_NOOP("Message", "%1 points")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "no margin")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 banned for both players")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 banned for player %2")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 allowed for both players")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 allowed for player %2")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "\"%1\" is a file, not a folder.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "\"%1\" is not a folder.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The folder \"%1\" does not exist.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Could not write \"%1\": %2.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Could not make the folder \"%1\": %2.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No saving folder is set.")},
    MessageSource{QT_TRANSLATE_NOOP("Message",
                                    "The team name holds a folder separator, so its file would not "
                                    "be in the saving folder.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The team name holds a 0 byte, which no file name can hold.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Cannot open file \"%1\". %2")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Cannot open file \"%1\". It is not a regular file")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Cannot open file \"%1\". It is larger than %2 MB")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Cannot open file \"%1\". It is larger than %2 bytes")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "'%1' is not a valid integer value")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Unknown picture file extension (.%1)")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The picture \"%1\" was looked for in \"%2\".")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The picture \"%1\" was looked for in \"%2\" and \"%3\".")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "The picture \"%1\" was looked for in \"%2\", \"%3\" and \"%4\".")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Bitmap image is not valid")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Icon image is not valid")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Metafile is not valid")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "JPEG error #%1")},

    MessageSource{QT_TRANSLATE_NOOP("Message",
                                    "The game does not list %1: a file whose name begins with \".\" "
                                    "is hidden. Please choose a team name that does not begin with "
                                    "\".\".")},
    MessageSource{QT_TRANSLATE_NOOP("Message",
                                    "The game does not list %1 or %2: a file whose name begins with "
                                    "\".\" is hidden. Please choose a team name that does not begin "
                                    "with \".\".")},
    MessageSource{QT_TRANSLATE_NOOP("Message",
                                    "Team %1 cannot be saved as a Star Control 3 fleet file: it holds "
                                    "ship number %2, and a fleet file counts ship numbers 1 to 25 only")},
    //: The first part of a refusal: the team's ships that the game cannot
    //: load; the second team's part and the rest follow without a space.
    MessageSource{"Team %1 holds a Project 6014 ship (%2)",
                  QT_TRANSLATE_N_NOOP("Message", "Team %1 holds Project 6014 ships (%2)")},
    MessageSource{"Team %1 holds a ship numbered above 25 (%2)",
                  QT_TRANSLATE_N_NOOP("Message", "Team %1 holds ships numbered above 25 (%2)")},
    MessageSource{" and team %1 holds a Project 6014 ship (%2)",
                  QT_TRANSLATE_N_NOOP("Message", " and team %1 holds Project 6014 ships (%2)")},
    MessageSource{" and team %1 holds a ship numbered above 25 (%2)",
                  QT_TRANSLATE_N_NOOP("Message", " and team %1 holds ships numbered above 25 (%2)")},
    MessageSource{", which %1 cannot load: its teams folder would get an empty slot instead. ",
                  QT_TRANSLATE_N_NOOP(
                      "Message", ", which %1 cannot load: its teams folder would get empty slots instead. ")},
    MessageSource{QT_TRANSLATE_NOOP("Message",
                                    "Start Project 6014 once, so that its folder exists, or untick "
                                    "autodetect and choose a folder.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Untick autodetect and choose a folder.")},

    //: A line of the help window: a game's saving folder, then the game.
    MessageSource{QT_TRANSLATE_NOOP("Message", "\"%1\" for %2")},

    //: %2 is the quoted file name; %1 and %3 are the two teams' numbers.
    MessageSource{QT_TRANSLATE_NOOP("Message", "Team %1 would be saved as %2, the file of team %3's name, and "
                                               "would replace team %3. Please give the teams different names.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "Team %1's name holds a line break, which no team name may hold.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Team %1's name holds a tab, which no team name may hold.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "Team %1's name holds an escape character, which no team name may hold.")},
    //: %2 is the character's code, e.g. U+0007.
    MessageSource{QT_TRANSLATE_NOOP("Message",
                                    "Team %1's name holds the control character %2, which no team name may hold.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "Team %1's name holds nothing but blanks. Please give the team a name.")},
    MessageSource{"A preset's name has at most %1 characters.",
                  QT_TRANSLATE_N_NOOP("Message", "A preset's name has at most %1 characters.")},
    MessageSource{QT_TRANSLATE_NOOP(
        "Message", "\"%1\" holds no ships: it ends at a NUL byte in its first line: not a text ship list.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "\"%1\" holds no ships: it has a header line and no ship lines.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No game folder found: the game lists only its own teams folder.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Start the game once, or untick autodetect and choose it.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "The teams are saved in \"%1\", where the game does not list them.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Start the game once, or choose its teams folder with --folder.")},
    MessageSource{QT_TRANSLATE_NOOP(
        "Message", "Start Project 6014 once, so that its folder exists, or choose a folder with --folder.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Choose a folder with --folder.")},
}};

} // namespace

// Returns a copy of the table entry. Its pointers lead to string literals, which live as long as
// the program, so a caller may keep them. An entry given as two texts holds the English singular
// first and then the plural, and only the plural is marked for lupdate, so `other` is the lookup
// key even when the count is one.
MessageSource messageSource(MessageId id) {
    // The id's number is the index, so an entry left out or put in the wrong place would give the
    // ids after it a neighbour's sentence. at() checks the range and throws std::out_of_range for
    // a number past the table, where operator[] would read beyond it.
    return Sources.at(static_cast<std::size_t>(id));
}

namespace {

// The arguments of an id that are amounts (points, budgets, totals, margins,
// limits), as bits by index: a translated window writes them in its
// language's number format.
unsigned amountArguments(MessageId id) {
    // Bit 0 stands for %1, bit 1 for %2 and so on. The bits follow the position in the message's
    // arguments, not the place in the sentence, so a translation may put %2 before %1 without a
    // change here. A message whose arguments are reordered in the core needs its mask changed with
    // it.
    switch (id) {
    case MessageId::RerollCapNone:
    case MessageId::RerollCapOne:
    case MessageId::RerollMargin:
    case MessageId::RulesEachPlayer:
    case MessageId::RulesCapNone:
    case MessageId::RulesCapOne:
    case MessageId::RulesMargin:
    case MessageId::DupesAtMost:
    case MessageId::EmptyDupes:
    case MessageId::EmptyCap:
    case MessageId::MatchMaxDupes:
    case MessageId::ValueNumber:
    case MessageId::ValueCapNone:
    case MessageId::ValueCapOne:
    case MessageId::ValuePoints:
        return 0b1;
    // Here %1 is a player, a team, a number of ships or a file name, and only %2 is an amount. In
    // "At most %1 ships of %2 points or more." the points get the language's number format and the
    // number of ships stays as the core wrote it.
    case MessageId::RerollCapMany:
    case MessageId::RulesPlayerBudget:
    case MessageId::RulesCapMany:
    case MessageId::EmptyNoShipFits:
    case MessageId::EmptyBudgetNotPositive:
    case MessageId::MatchTeamTotal:
    case MessageId::ValueHandicapMore:
    case MessageId::ValueHandicapLess:
    case MessageId::ValueCapMany:
    case MessageId::CannotOpenLargerMegabytes:
    case MessageId::CannotOpenLargerBytes:
        return 0b10;
    // Both arguments are totals: "team 1 has %1 points and team 2 has %2". The team numbers are
    // part of the sentence here, not arguments, so no bit has to be left out for them.
    case MessageId::NoticeNoEqualTotals:
        return 0b11;
    // All three arguments are points: for the mirror team the shortfall, the total and the budget,
    // and for the margin notice the margin and the two totals.
    case MessageId::NoticeMirrorShort:
    case MessageId::NoticeMirrorShortLower:
    case MessageId::NoticeNoMargin:
        return 0b111;
    // These sentences begin with the team's number as %1, so the mask of the mirror team's notice
    // moves up by one bit: 0b1110 takes in %2, %3 and %4 and leaves %1 alone.
    case MessageId::NoticeTeamShort:
    case MessageId::NoticeTeamShortHandicap:
        return 0b1110;
    // An id without a case has its arguments passed on without number formatting. That suits
    // names, team numbers, line numbers and error codes, which would be changed by a grouping
    // sign. A new message that carries points needs a case above, or a translated window shows
    // them in the core's format.
    default:
        return 0;
    }
}

// The arguments of an id that hold the system's reason for a failure.
bool isReasonArgument(MessageId id, std::size_t index) {
    // Index 1 is %2, as in "Could not write \"%1\": %2.". The path at index 0 must stay out of
    // this: a file that happens to be named like one of the known reasons would otherwise be shown
    // under a translated name.
    return index == 1 && (id == MessageId::CannotOpenFile || id == MessageId::DetailCouldNotWrite ||
                          id == MessageId::DetailCouldNotMakeFolder);
}

// The count that picks a translation's plural form: the amount itself when
// it is whole, and 2 for a fraction, which takes the form of a few in
// Russian ("2,5 очка") and the plural in German.
int pluralCount(const std::string& text) {
    // The argument has to come in as the core wrote it, before it is put into a language's number
    // format, since the number is read back from the text here.
    const std::optional<double> value = velkoran::argumentNumber(text);
    // A count that does not read as a number takes the same form as a fraction, so the caller gets
    // a usable plural form for any text.
    if (!value)
        return 2;
    // The sign plays no part in the choice of form: "-1" picks the same one as "1".
    const double whole = std::abs(*value);
    // The size limit keeps the cast below within int, where a larger double would be undefined
    // behaviour. Infinity is equal to its own floor and is caught by the limit, and NaN is unequal
    // to everything and is caught by the first test. Worked through: "3" gives 3, "2.5" has the
    // floor 2 and so gives the fixed 2, and "-1" gives 1.
    if (whole != std::floor(whole) || whole > 1e9)
        return 2;
    return static_cast<int>(whole);
}

} // namespace

// Looks up the whole reason as one key, so a text that differs by a single character, such as a
// period at its end, is not found and is returned as it came. The array is never read when the
// program runs: it is there so that lupdate collects the strings, and a reason added to it also
// needs an entry in the translations before anything changes on screen.
QString translatedReason(const std::string& reason) {
    // The reasons that the core writes in English itself: the C library's
    // texts on POSIX systems, Windows's texts of the failures a save or a
    // load meets on an English Windows (a Windows in another language words
    // its own), and the program's own words for a full disk and an error
    // that the system has no text for. Anything else is shown as the
    // system worded it.
    [[maybe_unused]] static const char* const Reasons[] = {
        QT_TRANSLATE_NOOP("SystemReason", "Operation not permitted"),
        QT_TRANSLATE_NOOP("SystemReason", "No such file or directory"),
        QT_TRANSLATE_NOOP("SystemReason", "Input/output error"),
        QT_TRANSLATE_NOOP("SystemReason", "No such device or address"),
        QT_TRANSLATE_NOOP("SystemReason", "Bad file descriptor"),
        QT_TRANSLATE_NOOP("SystemReason", "Cannot allocate memory"),
        QT_TRANSLATE_NOOP("SystemReason", "Permission denied"),
        QT_TRANSLATE_NOOP("SystemReason", "Device or resource busy"),
        QT_TRANSLATE_NOOP("SystemReason", "File exists"),
        QT_TRANSLATE_NOOP("SystemReason", "Invalid cross-device link"),
        QT_TRANSLATE_NOOP("SystemReason", "No such device"),
        QT_TRANSLATE_NOOP("SystemReason", "Not a directory"),
        QT_TRANSLATE_NOOP("SystemReason", "Is a directory"),
        QT_TRANSLATE_NOOP("SystemReason", "Invalid argument"),
        QT_TRANSLATE_NOOP("SystemReason", "Too many open files in system"),
        QT_TRANSLATE_NOOP("SystemReason", "Too many open files"),
        QT_TRANSLATE_NOOP("SystemReason", "Text file busy"),
        QT_TRANSLATE_NOOP("SystemReason", "File too large"),
        QT_TRANSLATE_NOOP("SystemReason", "No space left on device"),
        QT_TRANSLATE_NOOP("SystemReason", "Read-only file system"),
        QT_TRANSLATE_NOOP("SystemReason", "Too many links"),
        QT_TRANSLATE_NOOP("SystemReason", "File name too long"),
        QT_TRANSLATE_NOOP("SystemReason", "Too many levels of symbolic links"),
        QT_TRANSLATE_NOOP("SystemReason", "Disk quota exceeded"),
        QT_TRANSLATE_NOOP("SystemReason", "Invalid or incomplete multibyte or wide character"),
        QT_TRANSLATE_NOOP("SystemReason", "The system cannot find the file specified"),
        QT_TRANSLATE_NOOP("SystemReason", "The system cannot find the path specified"),
        QT_TRANSLATE_NOOP("SystemReason", "The system cannot open the file"),
        QT_TRANSLATE_NOOP("SystemReason", "Access is denied"),
        QT_TRANSLATE_NOOP("SystemReason", "The media is write protected"),
        QT_TRANSLATE_NOOP("SystemReason",
                          "The process cannot access the file because it is being used by another process"),
        QT_TRANSLATE_NOOP("SystemReason", "The file exists"),
        QT_TRANSLATE_NOOP("SystemReason", "Cannot create a file when that file already exists"),
        QT_TRANSLATE_NOOP("SystemReason",
                          "The filename, directory name, or volume label syntax is incorrect"),
        QT_TRANSLATE_NOOP("SystemReason", "The filename or extension is too long"),
        QT_TRANSLATE_NOOP("SystemReason", "The directory name is invalid"),
    };
    // Windows's own text is missing: "System error 1234".
    static const std::string SystemError = "System error ";
    // A text with a changing number cannot be a lookup key, so this form is recognised before the
    // general lookup and only its fixed part is translated. "System error 1234" is cut after its
    // 13 leading characters, and "1234" goes into %1 as text, without grouping. If what follows
    // the prefix is not a number, the reason goes on to the lookup below. The substr cannot throw,
    // since starts_with has already shown that the text is at least as long as the prefix.
    if (reason.starts_with(SystemError) && velkoran::argumentNumber(reason.substr(SystemError.size()))) {
        //: A failure that the system has no words for, by its number.
        return QCoreApplication::translate("SystemReason", "System error %1")
            .arg(QString::fromStdString(reason.substr(SystemError.size())));
    }
    // translate() returns the source text itself when it finds no translation, which is how a
    // reason worded by the system in its own language gets through unchanged.
    return QCoreApplication::translate("SystemReason", reason.c_str());
}

// Works in two stages: first the sentence is chosen, with its plural form, while its %1 .. %4
// still stand in it, and then the arguments are prepared one by one and filled in. The plural form
// is chosen from the core's own text of the count, so the number format of the second stage cannot
// disturb it.
QString translatedText(const velkoran::Message& message) {
    const MessageSource source = messageSource(message.id);
    const int countArgument = velkoran::messageTemplate(message.id).countArgument;
    const auto countAt = static_cast<std::size_t>(countArgument);
    // A negative countArgument means that the sentence has no count. Cast to size_t it would be a
    // huge index, but the sign is tested first. The second test keeps a message with too few
    // arguments from being read past its end: such a message takes the plain lookup below and
    // shows the plural wording.
    const bool counts = countArgument >= 0 && countAt < message.args.size();
    QString text;
    if (counts) {
        // A translation has a plural form for each count its language tells
        // apart; without one, the English form for the count stands.
        text =
            QCoreApplication::translate("Message", source.other, nullptr, pluralCount(message.args[countAt]));
        // A text equal to the key means that no translation was found, as in the English window.
        // "Team %1: %2 points." with the count "1" then becomes "Team %1: %2 point.". Both tests
        // are needed: without the first, a translated singular would be overwritten with English,
        // and without the second, English would say "5 point".
        if (text == QLatin1String(source.other) && velkoran::isCountOne(message.args[countAt]))
            text = QString::fromUtf8(source.one);
    } else {
        text = QCoreApplication::translate("Message", source.other);
    }
    // The English window shows the numbers as the core wrote them; another
    // language writes the amounts in its own format ("2,5" in German).
    const QString language = language::shownLanguage();
    // Only the exact code "en" keeps the core's number texts. The test is on the window's language
    // and not on whether this sentence was translated, so a sentence that fell back to English in
    // a German window still shows its amounts in the German format.
    const bool localNumbers = language != QLatin1String("en");
    const QLocale locale(language);
    const unsigned amounts = amountArguments(message.id);
    // Each argument adds exactly one element below, whichever branch it takes, so the positions
    // stay those of message.args and each %n still meets its own value.
    std::vector<std::string> arguments;
    arguments.reserve(message.args.size());
    for (std::size_t index = 0; index < message.args.size(); ++index) {
        const std::string& value = message.args[index];
        // The index test comes before the shift because shifting an unsigned by its full width or
        // more is undefined; arguments from the 33rd on would simply count as no amounts. For the
        // mask 0b1110, index 0 gives 0 and the team number is left alone, while index 1 shifts to
        // 0b111 and gives 1, so the value is formatted.
        const bool amount = localNumbers && index < 32 && (amounts >> index & 1u) != 0;
        // A marked amount that does not read as a number falls through and is passed on as text,
        // so nothing is lost. The format 'f' rules out exponents, and FloatingPointShortest writes
        // only the digits needed to read the same value back: 2.5 becomes "2,5" in German rather
        // than "2,500000". Large numbers also get the language's grouping, so 1200 becomes
        // "1.200".
        if (const std::optional<double> number = amount ? velkoran::argumentNumber(value) : std::nullopt)
            arguments.push_back(locale.toString(*number, 'f', QLocale::FloatingPointShortest).toStdString());
        else if (isReasonArgument(message.id, index))
            arguments.push_back(translatedReason(value).toStdString());
        else
            arguments.push_back(value);
    }
    // The sentence and the arguments pass through std::string as UTF-8, which both conversions
    // use, so letters outside ASCII and the no-break spaces that some languages group digits with
    // come through whole.
    return QString::fromStdString(velkoran::fillArguments(text.toStdString(), arguments));
}

// Translates each message by itself and joins the results in the order given. An empty list gives
// an empty text.
QString translatedText(const std::vector<velkoran::Message>& messages, const QString& separator) {
    QString text;
    for (const velkoran::Message& message : messages) {
        // The separator goes in only once there is text, so the result does not begin with one.
        // Sentence pieces that bring their own leading blank or comma, such as " and team %1 holds
        // ...", need an empty separator to join up properly.
        if (!text.isEmpty())
            text += separator;
        text += translatedText(message);
    }
    return text;
}

// Takes the core's English name and looks it up in the context "Preset". A name without a
// translation comes back as it was given. The array only shows the names to lupdate and does not
// limit what may be passed in.
QString builtInPresetName(std::string_view name) {
    // The names as the core gives them, for the translators.
    [[maybe_unused]] static const char* const Names[] = {
        QT_TRANSLATE_NOOP("Preset", "Arena"),
        QT_TRANSLATE_NOOP("Preset", "Two of each"),
        QT_TRANSLATE_NOOP("Preset", "No 30-point ships"),
        QT_TRANSLATE_NOOP("Preset", "One 30-point ship"),
    };
    // A string_view need not end in a 0 byte, and translate() reads its key up to one, so the name
    // is copied into a string first.
    const std::string text(name);
    return QCoreApplication::translate("Preset", text.c_str());
}

// The list is built on the first call and kept until the program ends, so the reference stays
// valid and a later change of the window's language does not alter it. It runs language by
// language, and by preset within each. The core's own English names are not added, and a name that
// two languages share appears twice.
const std::vector<std::string>& builtInPresetNamesInEveryLanguage() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> translated;
        for (const language::Language& shown : language::languages()) {
            // A translator of its own for each language, which is never installed in the
            // application: its texts can be read without changing what the window shows.
            QTranslator translator;
            if (!translator.load(QStringLiteral("velkoran_") + shown.code, QStringLiteral(":/i18n")))
                continue; // English, which has no translation of its own
            for (const velkoran::BuiltInPreset& preset : velkoran::builtInPresets()) {
                const std::string source(preset.name);
                const QString text = translator.translate("Preset", source.c_str());
                // Unlike QCoreApplication::translate(), a translator asked directly gives an empty
                // text for a key that it lacks, not the key itself. Without this test, a preset
                // that a language has not translated would put an empty name in the list.
                if (!text.isEmpty())
                    translated.push_back(text.toStdString());
            }
        }
        return translated;
    }();
    return names;
}

// Looks the text up as a whole in the context "SavingFolder", so only a text that equals one of
// these sentences exactly can be translated. Two sentences joined into one string would not be
// found and would be shown in English.
QString savingFolderText(const std::string& text) {
    // The core's sentences, for the translators.
    [[maybe_unused]] static const char* const Sentences[] = {
        QT_TRANSLATE_NOOP("SavingFolder", "Can not autodetect. All will be saved in \"teams\" folder."),
        QT_TRANSLATE_NOOP("SavingFolder", "Can not autodetect. All will be saved in program folder."),
        QT_TRANSLATE_NOOP("SavingFolder", "Can not autodetect. All will be saved in your data folder."),
        QT_TRANSLATE_NOOP(
            "SavingFolder",
            "If program cannot save in default folder, run program as administrator, disable UAC "
            "and remove non-english characters from %APPDATA%."),
        QT_TRANSLATE_NOOP(
            "SavingFolder",
            "If program cannot save in default folder, start the game once so that it makes its "
            "folder, and check that you may write in it."),
    };
    return QCoreApplication::translate("SavingFolder", text.c_str());
}

// Builds the box from the top down: the sentence of the failure, then the place in a file if there
// is one, then the details. For the first line and for the details alike, the form made of
// messages is preferred, as it can be translated, and the core's finished text is the fallback.
QString translatedErrorBoxText(const velkoran::Error& error) {
    // The period rule is the core's, on the first line as it is shown.
    const QString first = error.said ? translatedText(*error.said) : QString::fromStdString(error.message);
    // Must run before the other lines are added, so that the rule for the period sees the first
    // line alone. It gets the translated sentence, since a translation may end differently from
    // the English one.
    QString text = QString::fromStdString(velkoran::errorBoxText(first.toStdString()));
    if (error.line > 0) {
        text +=
            QLatin1Char('\n') + translatedText(velkoran::Message{velkoran::MessageId::ErrorLine,
                                                                 {std::to_string(error.line), error.file}});
    }
    // The detail lines are translated where the core has words for every
    // one of them, and shown as the core wrote them otherwise.
    if (!error.detailSaid.empty())
        text += QLatin1Char('\n') + translatedText(error.detailSaid, QStringLiteral("\n"));
    else if (!error.detail.empty())
        text += QLatin1Char('\n') + QString::fromStdString(error.detail);
    return text;
}

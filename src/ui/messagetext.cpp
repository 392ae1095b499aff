#include "ui/messagetext.h"

#include "common/errorbox.h"

#include <QCoreApplication>

#include <array>

using velkoran::MessageId;

namespace {

// Translators see each sentence in the context "Message"; the numbers it
// carries are written by the core, the %1 .. %4 stand for them as the
// comments beside the ids in common/message.h say. Each text is written out
// in QT_TRANSLATE_NOOP, which lupdate reads (it expands no macros of ours).
// In the order of MessageId.
const std::array<MessageSource, velkoran::MessageIdCount> Sources{{
    MessageSource{QT_TRANSLATE_NOOP("Message", "The team has no such slot."),
                  QT_TRANSLATE_NOOP("Message", "The team has no such slot.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship is in the pool."),
                  QT_TRANSLATE_NOOP("Message", "No other ship is in the pool.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No ship can be added: the team already has %1 ship."),
                  QT_TRANSLATE_NOOP("Message", "No ship can be added: the team already has %1 ships.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship fits the budget."),
                  QT_TRANSLATE_NOOP("Message", "No other ship fits the budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship stays within the duplicate limit."),
                  QT_TRANSLATE_NOOP("Message", "No other ship stays within the duplicate limit.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message",
                          "No other ship keeps the team within the cap: no ship of %1 point or more."),
        QT_TRANSLATE_NOOP("Message",
                          "No other ship keeps the team within the cap: no ship of %1 points or more.")},
    MessageSource{
        QT_TRANSLATE_NOOP(
            "Message", "No other ship keeps the team within the cap: at most one ship of %1 point or more."),
        QT_TRANSLATE_NOOP(
            "Message",
            "No other ship keeps the team within the cap: at most one ship of %1 points or more.")},
    MessageSource{
        QT_TRANSLATE_NOOP(
            "Message", "No other ship keeps the team within the cap: at most %1 ships of %2 point or more."),
        QT_TRANSLATE_NOOP(
            "Message",
            "No other ship keeps the team within the cap: at most %1 ships of %2 points or more.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship keeps the total at the budget."),
                  QT_TRANSLATE_NOOP("Message", "No other ship keeps the total at the budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship keeps the totals equal."),
                  QT_TRANSLATE_NOOP("Message", "No other ship keeps the totals equal.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No other ship keeps the totals within %1 point."),
                  QT_TRANSLATE_NOOP("Message", "No other ship keeps the totals within %1 points.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Player %1: %2 point."),
                  QT_TRANSLATE_NOOP("Message", "Player %1: %2 points.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Each player: %1 point."),
                  QT_TRANSLATE_NOOP("Message", "Each player: %1 points.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No ship of %1 point or more."),
                  QT_TRANSLATE_NOOP("Message", "No ship of %1 points or more.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "At most one ship of %1 point or more."),
                  QT_TRANSLATE_NOOP("Message", "At most one ship of %1 points or more.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "At most %1 ships of %2 point or more."),
                  QT_TRANSLATE_NOOP("Message", "At most %1 ships of %2 points or more.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "At most one ship."),
                  QT_TRANSLATE_NOOP("Message", "At most one ship.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "At most %1 ships."),
                  QT_TRANSLATE_NOOP("Message", "At most %1 ships.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Equal totals."),
                  QT_TRANSLATE_NOOP("Message", "Equal totals.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Totals within %1 point."),
                  QT_TRANSLATE_NOOP("Message", "Totals within %1 points.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Mirror teams: both players get the same team."),
                  QT_TRANSLATE_NOOP("Message", "Mirror teams: both players get the same team.")},
    MessageSource{QT_TRANSLATE_NOOP("Message",
                                    "Mirror teams: both players get the same team, within the lower budget."),
                  QT_TRANSLATE_NOOP(
                      "Message", "Mirror teams: both players get the same team, within the lower budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No ship may be drawn."),
                  QT_TRANSLATE_NOOP("Message", "No ship may be drawn.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No duplicate ships."),
                  QT_TRANSLATE_NOOP("Message", "No duplicate ships.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "At most %1 of each ship."),
                  QT_TRANSLATE_NOOP("Message", "At most %1 of each ship.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Duplicate ships without limit."),
                  QT_TRANSLATE_NOOP("Message", "Duplicate ships without limit.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The Thraddash Torch is banned for both players."),
                  QT_TRANSLATE_NOOP("Message", "The Thraddash Torch is banned for both players.")},

    MessageSource{
        QT_TRANSLATE_NOOP("Message",
                          "The mirror team falls %1 points short of the budget: it has %2 of %3 points."),
        QT_TRANSLATE_NOOP("Message",
                          "The mirror team falls %1 points short of the budget: it has %2 of %3 points.")},
    MessageSource{
        QT_TRANSLATE_NOOP(
            "Message", "The mirror team falls %1 points short of the lower budget: it has %2 of %3 points."),
        QT_TRANSLATE_NOOP(
            "Message", "The mirror team falls %1 points short of the lower budget: it has %2 of %3 points.")},
    MessageSource{
        QT_TRANSLATE_NOOP(
            "Message",
            "The mirror team cannot spend the whole budget: the budget is not a number of points."),
        QT_TRANSLATE_NOOP(
            "Message",
            "The mirror team cannot spend the whole budget: the budget is not a number of points.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "Team %1 falls %2 points short of the budget: it has %3 of %4 points."),
        QT_TRANSLATE_NOOP("Message", "Team %1 falls %2 points short of the budget: it has %3 of %4 points.")},
    MessageSource{
        QT_TRANSLATE_NOOP(
            "Message",
            "Team %1 falls %2 points short of its budget under the handicap: it has %3 of %4 points."),
        QT_TRANSLATE_NOOP(
            "Message",
            "Team %1 falls %2 points short of its budget under the handicap: it has %3 of %4 points.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message",
                          "Team %1 cannot spend the whole budget: the budget is not a number of points."),
        QT_TRANSLATE_NOOP("Message",
                          "Team %1 cannot spend the whole budget: the budget is not a number of points.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message",
                          "No total was drawn for both teams: team 1 has %1 points and team 2 has %2."),
        QT_TRANSLATE_NOOP("Message",
                          "No total was drawn for both teams: team 1 has %1 points and team 2 has %2.")},
    MessageSource{
        QT_TRANSLATE_NOOP(
            "Message",
            "No two teams within %1 point of each other were drawn: team 1 has %2 points and team 2 has %3."),
        QT_TRANSLATE_NOOP("Message", "No two teams within %1 points of each other were drawn: team 1 has %2 "
                                     "points and team 2 has %3.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "The Thraddash Torch is not banned: the arena's ban needs The "
                                               "Ur-Quan Masters' ships in their order, "
                                               "at least 19 ships and none from Star Control 3."),
                  QT_TRANSLATE_NOOP("Message", "The Thraddash Torch is not banned: the arena's ban needs The "
                                               "Ur-Quan Masters' ships in their order, "
                                               "at least 19 ships and none from Star Control 3.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Team %1 saved."),
                  QT_TRANSLATE_NOOP("Message", "Team %1 saved.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Both teams saved."),
                  QT_TRANSLATE_NOOP("Message", "Both teams saved.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Invalid filename: %1"),
                  QT_TRANSLATE_NOOP("Message", "Invalid filename: %1")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Invalid filename: %1 and/or %2"),
                  QT_TRANSLATE_NOOP("Message", "Invalid filename: %1 and/or %2")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Both teams would be saved as %1, and team 2 would replace "
                                               "team 1. Please give the teams different "
                                               "names."),
                  QT_TRANSLATE_NOOP("Message", "Both teams would be saved as %1, and team 2 would replace "
                                               "team 1. Please give the teams different "
                                               "names.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Team 1 was saved as \"%1\"."),
                  QT_TRANSLATE_NOOP("Message", "Team 1 was saved as \"%1\".")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Max duplicate ships is %1, so no ship may be drawn."),
                  QT_TRANSLATE_NOOP("Message", "Max duplicate ships is %1, so no ship may be drawn.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The team size is %1, so no ship may be drawn."),
                  QT_TRANSLATE_NOOP("Message", "The team size is %1, so no ship may be drawn.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No ships are loaded, so no ship may be drawn."),
                  QT_TRANSLATE_NOOP("Message", "No ships are loaded, so no ship may be drawn.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "Player %1's pool is empty: every ship is banned or filtered out."),
        QT_TRANSLATE_NOOP("Message", "Player %1's pool is empty: every ship is banned or filtered out.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "The budget of player %1 is not a number, so no ship may be drawn."),
        QT_TRANSLATE_NOOP("Message", "The budget of player %1 is not a number, so no ship may be drawn.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No ship of player %1's pool costs %2 points or less."),
                  QT_TRANSLATE_NOOP("Message", "No ship of player %1's pool costs %2 points or less.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The budget of player %1 is %2 points, and a team takes ships "
                                               "only while its total is below its budget."),
                  QT_TRANSLATE_NOOP("Message", "The budget of player %1 is %2 points, and a team takes ships "
                                               "only while its total is below its budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The cap allows no ship of %1 points or more, and every ship "
                                               "of player %2's pool within the budget costs that much."),
                  QT_TRANSLATE_NOOP("Message", "The cap allows no ship of %1 points or more, and every ship "
                                               "of player %2's pool within the budget costs that much.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Both teams were saved empty."),
                  QT_TRANSLATE_NOOP("Message", "Both teams were saved empty.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Team %1 was saved empty."),
                  QT_TRANSLATE_NOOP("Message", "Team %1 was saved empty.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "File not found"),
                  QT_TRANSLATE_NOOP("Message", "File not found")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Invalid filename"),
                  QT_TRANSLATE_NOOP("Message", "Invalid filename")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Too many open files"),
                  QT_TRANSLATE_NOOP("Message", "Too many open files")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "File access denied"),
                  QT_TRANSLATE_NOOP("Message", "File access denied")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "I/O error %1"), QT_TRANSLATE_NOOP("Message", "I/O error %1")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "List index out of bounds (%1)"),
                  QT_TRANSLATE_NOOP("Message", "List index out of bounds (%1)")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The ship catalogue \"%1\" has no lines; it needs a header "
                                               "line followed by at most 30 ship lines"),
                  QT_TRANSLATE_NOOP("Message", "The ship catalogue \"%1\" has no lines; it needs a header "
                                               "line followed by at most 30 ship lines")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "The ship catalogue \"%1\" has %2 ship lines; at most 30 are allowed"),
        QT_TRANSLATE_NOOP("Message", "The ship catalogue \"%1\" has %2 ship lines; at most 30 are allowed")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Line %1 of \"%2\"."),
                  QT_TRANSLATE_NOOP("Message", "Line %1 of \"%2\".")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "A preset needs a name."),
                  QT_TRANSLATE_NOOP("Message", "A preset needs a name.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "%1 stands for no rules in velkoran-cli: choose another name."),
        QT_TRANSLATE_NOOP("Message", "%1 stands for no rules in velkoran-cli: choose another name.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 is the name of a built-in preset: choose another name."),
                  QT_TRANSLATE_NOOP("Message", "%1 is the name of a built-in preset: choose another name.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is too long."),
                  QT_TRANSLATE_NOOP("Message", "The code is too long.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code has \"%1\" at position %2, which no code holds."),
                  QT_TRANSLATE_NOOP("Message", "The code has \"%1\" at position %2, which no code holds.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message",
                          "The code has an unprintable character at position %1, which no code holds."),
        QT_TRANSLATE_NOOP("Message",
                          "The code has an unprintable character at position %1, which no code holds.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is empty."),
                  QT_TRANSLATE_NOOP("Message", "The code is empty.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "A match code begins with \"VK\"."),
                  QT_TRANSLATE_NOOP("Message", "A match code begins with \"VK\".")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is too short."),
                  QT_TRANSLATE_NOOP("Message", "The code is too short.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is mistyped: its check does not match."),
                  QT_TRANSLATE_NOOP("Message", "The code is mistyped: its check does not match.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code was made by a newer Velkoran."),
                  QT_TRANSLATE_NOOP("Message", "The code was made by a newer Velkoran.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "The code was drawn from a catalogue of %1 ship; this one has %2."),
        QT_TRANSLATE_NOOP("Message", "The code was drawn from a catalogue of %1 ships; this one has %2.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code was drawn from another catalogue of %1 ship: their "
                                               "costs, games or factions differ from this one's."),
                  QT_TRANSLATE_NOOP("Message", "The code was drawn from another catalogue of %1 ships: their "
                                               "costs, games or factions differ from this one's.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is mistyped: it does not hold a match."),
                  QT_TRANSLATE_NOOP("Message", "The code is mistyped: it does not hold a match.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "The code is not complete yet."),
                  QT_TRANSLATE_NOOP("Message", "The code is not complete yet.")},
    MessageSource{
        QT_TRANSLATE_NOOP("Message", "The code is not complete yet, or a character in it is mistyped."),
        QT_TRANSLATE_NOOP("Message", "The code is not complete yet, or a character in it is mistyped.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Max duplicate ships: %1."),
                  QT_TRANSLATE_NOOP("Message", "Max duplicate ships: %1.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Spend the whole budget."),
                  QT_TRANSLATE_NOOP("Message", "Spend the whole budget.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Banned for both players: %1."),
                  QT_TRANSLATE_NOOP("Message", "Banned for both players: %1.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Banned for player %1: %2."),
                  QT_TRANSLATE_NOOP("Message", "Banned for player %1: %2.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "No bans."), QT_TRANSLATE_NOOP("Message", "No bans.")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Team %1: %2 point."),
                  QT_TRANSLATE_NOOP("Message", "Team %1: %2 points.")},

    MessageSource{QT_TRANSLATE_NOOP("Message", "Max points"), QT_TRANSLATE_NOOP("Message", "Max points")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Max duplicate ships"),
                  QT_TRANSLATE_NOOP("Message", "Max duplicate ships")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Spend the whole budget"),
                  QT_TRANSLATE_NOOP("Message", "Spend the whole budget")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Equal totals"), QT_TRANSLATE_NOOP("Message", "Equal totals")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Handicap"), QT_TRANSLATE_NOOP("Message", "Handicap")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Cap on costly ships"),
                  QT_TRANSLATE_NOOP("Message", "Cap on costly ships")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Team size"), QT_TRANSLATE_NOOP("Message", "Team size")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Totals within"),
                  QT_TRANSLATE_NOOP("Message", "Totals within")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Mirror teams"), QT_TRANSLATE_NOOP("Message", "Mirror teams")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "Bans"), QT_TRANSLATE_NOOP("Message", "Bans")},

    // A number shown as it stands: nothing to translate.
    MessageSource{"%1", "%1"},
    MessageSource{QT_TRANSLATE_NOOP("Message", "on"), QT_TRANSLATE_NOOP("Message", "on")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "off"), QT_TRANSLATE_NOOP("Message", "off")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "none"), QT_TRANSLATE_NOOP("Message", "none")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "player %1, +%2 point"),
                  QT_TRANSLATE_NOOP("Message", "player %1, +%2 points")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "player %1, %2 point"),
                  QT_TRANSLATE_NOOP("Message", "player %1, %2 points")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "no ship of %1 point or more"),
                  QT_TRANSLATE_NOOP("Message", "no ship of %1 points or more")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "at most one ship of %1 point or more"),
                  QT_TRANSLATE_NOOP("Message", "at most one ship of %1 points or more")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "at most %1 ships of %2 point or more"),
                  QT_TRANSLATE_NOOP("Message", "at most %1 ships of %2 points or more")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "at most one ship"),
                  QT_TRANSLATE_NOOP("Message", "at most one ship")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "at most %1 ships"),
                  QT_TRANSLATE_NOOP("Message", "at most %1 ships")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "no limit"), QT_TRANSLATE_NOOP("Message", "no limit")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 point"), QT_TRANSLATE_NOOP("Message", "%1 points")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "no margin"), QT_TRANSLATE_NOOP("Message", "no margin")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 banned for both players"),
                  QT_TRANSLATE_NOOP("Message", "%1 banned for both players")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 banned for player %2"),
                  QT_TRANSLATE_NOOP("Message", "%1 banned for player %2")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 allowed for both players"),
                  QT_TRANSLATE_NOOP("Message", "%1 allowed for both players")},
    MessageSource{QT_TRANSLATE_NOOP("Message", "%1 allowed for player %2"),
                  QT_TRANSLATE_NOOP("Message", "%1 allowed for player %2")},
}};

} // namespace

MessageSource messageSource(MessageId id) {
    return Sources.at(static_cast<std::size_t>(id));
}

QString translatedText(const velkoran::Message& message) {
    const MessageSource source = messageSource(message.id);
    const int countArgument = velkoran::messageTemplate(message.id).countArgument;
    const auto countAt = static_cast<std::size_t>(countArgument);
    const bool one =
        countArgument >= 0 && countAt < message.args.size() && velkoran::isCountOne(message.args[countAt]);
    const QString text = QCoreApplication::translate("Message", one ? source.one : source.other);
    // Each %N takes its argument in one pass, so that an argument's own "%2"
    // (a team name may hold one) stays as it is.
    QString built;
    built.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (text[i] == QLatin1Char('%') && next >= QLatin1Char('1') && next <= QLatin1Char('9')) {
            const auto index = static_cast<std::size_t>(next.unicode() - u'1');
            if (index < message.args.size())
                built += QString::fromStdString(message.args[index]);
            ++i;
        } else {
            built += text[i];
        }
    }
    return built;
}

QString translatedText(const std::vector<velkoran::Message>& messages, const QString& separator) {
    QString text;
    for (const velkoran::Message& message : messages) {
        if (!text.isEmpty())
            text += separator;
        text += translatedText(message);
    }
    return text;
}

QString builtInPresetName(std::string_view name) {
    // The names as the core gives them, for the translators.
    [[maybe_unused]] static const char* const Names[] = {
        QT_TRANSLATE_NOOP("Preset", "Arena"),
        QT_TRANSLATE_NOOP("Preset", "Two of each"),
        QT_TRANSLATE_NOOP("Preset", "No 30-point ships"),
        QT_TRANSLATE_NOOP("Preset", "One 30-point ship"),
    };
    const std::string text(name);
    return QCoreApplication::translate("Preset", text.c_str());
}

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

QString translatedErrorBoxText(const velkoran::Error& error) {
    // The period rule is the core's, on the first line as it is shown.
    const QString first = error.said ? translatedText(*error.said) : QString::fromStdString(error.message);
    QString text = QString::fromStdString(velkoran::errorBoxText(first.toStdString()));
    if (error.line > 0) {
        text +=
            QLatin1Char('\n') + translatedText(velkoran::Message{velkoran::MessageId::ErrorLine,
                                                                 {std::to_string(error.line), error.file}});
    }
    if (!error.detail.empty())
        text += QLatin1Char('\n') + QString::fromStdString(error.detail);
    return text;
}

#include "cli/commands.h"

#include "cli/textout.h"
#include "common/errorbox.h"
#include "common/programfolder.h"
#include "common/utf8.h"
#include "common/utf8path.h"
#include "generator/rulewords.h"
#include "matchcode/matchtext.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velkoran::cli {
namespace {

// The catalogue the tool reads when none is named: the default one beside
// the program, as the window loads it at start-up.
std::string catalogueToRead(const Session& session, const std::optional<std::string>& named) {
    if (!named)
        return session.defaultCataloguePath();
    // The load's messages name the catalogue by its full path, as the window's
    // open-file dialog gives it.
    if (named->empty() || utf8Path(*named).is_absolute())
        return *named;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(utf8Path(*named), error);
    return error ? *named : utf8String(absolute);
}

// Prints the error box's text for a failed operation: the message with the
// box's period and the lines below it. A failure at a line of a file starts
// "FILE:LINE: ", as compilers write it, where the box has a line of its own.
int fail(std::ostream& err, const Error& error) {
    err << utf8::displayText(errorLinesWithPlace(error)) << '\n';
    return ExitFailure;
}

std::string factionsText(const Ship& ship) {
    std::string text;
    const std::pair<bool, const char*> factions[] = {
        {ship.Alliance, "Alliance"},
        {ship.Hierarchy, "Hierarchy"},
        {ship.Neutral, "Neutral"},
        {ship.NewAlliance, "New Alliance"},
    };
    for (const auto& [member, name] : factions) {
        if (!member)
            continue;
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text.empty() ? "none" : text;
}

// Pads decoded text with spaces to a width counted in characters.
std::string padded(const std::string& text, std::size_t width) {
    const std::size_t count = utf8::characterCount(text);
    return count >= width ? text : text + std::string(width - count, ' ');
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

const char* boolText(bool value) {
    return value ? "true" : "false";
}

void printCheckJson(const Session& session, std::ostream& out) {
    const ProgramState& state = session.state();
    const CatalogueFacts& loaded = session.catalogue();
    out << "{\"ships\":[";
    for (std::size_t i = 0; i < state.ShipCount; ++i) {
        const Ship& ship = state.Ships[i];
        out << (i ? "," : "") << "{\"number\":" << i + 1 << ",\"name\":" << jsonString(ship.Name)
            << ",\"cost\":" << ship.Cost << ",\"picture\":" << jsonString(loaded.pictureFiles[i])
            << ",\"game\":" << jsonString(ship.Game) << ",\"alliance\":" << boolText(ship.Alliance)
            << ",\"hierarchy\":" << boolText(ship.Hierarchy) << ",\"neutral\":" << boolText(ship.Neutral)
            << ",\"newAlliance\":" << boolText(ship.NewAlliance) << "}";
    }
    out << "],\"hasP6014\":" << boolText(state.HasP6014) << ",\"hasSc3\":" << boolText(state.HasSc3)
        << ",\"lastSlot\":" << static_cast<int>(state.LastSlot) << ",\"lowestCost\":" << loaded.lowestCost
        << ",\"highestCost\":" << loaded.highestCost << "}\n";
}

void printCheckText(const std::string& path, const Session& session, std::ostream& out) {
    const ProgramState& state = session.state();
    const CatalogueFacts& loaded = session.catalogue();
    const std::size_t count = state.ShipCount;
    std::vector<std::string> names, games, pictures, costs;
    std::size_t nameWidth = 4, gameWidth = 4, costWidth = 4, factionWidth = 8;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(utf8::displayText(state.Ships[i].Name));
        games.push_back(utf8::displayText(state.Ships[i].Game));
        pictures.push_back(utf8::displayText(loaded.pictureFiles[i]));
        costs.push_back(std::to_string(state.Ships[i].Cost));
        nameWidth = std::max(nameWidth, utf8::characterCount(names.back()));
        gameWidth = std::max(gameWidth, utf8::characterCount(games.back()));
        costWidth = std::max(costWidth, costs.back().size());
        factionWidth = std::max(factionWidth, factionsText(state.Ships[i]).size());
    }

    out << "Catalogue: " << utf8::displayText(path) << "\n";
    if (count > 0) {
        out << rightAligned("#", 2) << "  " << padded("Name", nameWidth) << "  "
            << rightAligned("Cost", costWidth) << "  " << padded("Game", gameWidth) << "  "
            << padded("Factions", factionWidth) << "  Picture\n";
        for (std::size_t i = 0; i < count; ++i) {
            out << rightAligned(std::to_string(i + 1), 2) << "  " << padded(names[i], nameWidth) << "  "
                << rightAligned(costs[i], costWidth) << "  " << padded(games[i], gameWidth) << "  "
                << padded(factionsText(state.Ships[i]), factionWidth) << "  " << pictures[i] << "\n";
        }
    }
    // A file that is no ship list loads as an empty one: the reason, not the
    // start values of an empty cost range.
    if (loaded.noShipsReason) {
        out << utf8::displayText(messageText(*loaded.noShipsReason)) << "\n";
        return;
    }
    out << count << (count == 1 ? " ship" : " ships") << "; lowest cost " << loaded.lowestCost
        << ", highest cost " << loaded.highestCost << "; last slot " << static_cast<int>(state.LastSlot)
        << (state.HasSc3 ? " (Star Control 3 layout)" : " (standard layout)")
        << "; Project 6014 ships: " << (state.HasP6014 ? "yes" : "no")
        << "; Star Control 3 ships: " << (state.HasSc3 ? "yes" : "no") << "\n";
}

// A player's filter with its cost range: each side given, or else the
// loaded catalogue's lowest or highest cost, as the window's cost fields
// take them.
PoolFilter poolFilter(const PlayerOptions& player, const CatalogueFacts& catalogue) {
    PoolFilter filter = player.filter;
    filter.lowestCost = player.cost.lowest.value_or(catalogue.lowestCost);
    filter.highestCost = player.cost.highest.value_or(catalogue.highestCost);
    return filter;
}

// A seed that the tool picks itself stays below 2^53: JSON readers such as
// jq and JavaScript hold every number as a double, which keeps whole numbers
// exact only up to there, so the seed they read back repeats the draw.
std::uint64_t pickedSeed() {
    return clockSeed() >> (64 - 53);
}

// The rules in force as the draw takes them: "Max points", the duplicate
// limit and the house rules that parsing worked out, and the goals. A team
// size of the layout's slots or more is no limit, and is left out.
DrawSettings drawSettings(const TeamOptions& options, const ProgramState& state, DrawGoals goals = {}) {
    const RuleSet& values = options.inForce;
    DrawSettings settings{values.maxPoints, values.maxDupes, goals, values.rules};
    if (settings.rules.maxShips && *settings.rules.maxShips > state.LastSlot)
        settings.rules.maxShips.reset();
    return settings;
}

std::string shipCountText(int count) {
    return std::to_string(count) + (count == 1 ? " ship" : " ships");
}

// A usage error that only the loaded catalogue reveals: the same lines and
// exit status as one that parsing finds.
int usageFailure(std::ostream& err, Command command, const std::string& message) {
    err << usageErrorText(UsageError{message, command});
    return ExitUsage;
}

// The record indices of the ships a reference names, or the usage error's
// message when it names none.
Result<std::vector<int>> resolve(const Session& session, const ShipReference& ship) {
    const int count = session.state().ShipCount;
    if (ship.number) {
        if (*ship.number < 1 || *ship.number > static_cast<std::uint64_t>(count)) {
            return Error{"ship number " + ship.text + " in " + ship.option +
                         " is not in the catalogue, which has " + shipCountText(count)};
        }
        return std::vector<int>{static_cast<int>(*ship.number) - 1};
    }
    std::vector<int> found = session.shipsNamed(ship.text);
    if (found.empty()) {
        return Error{"unknown ship \"" + utf8::displayText(ship.text) + "\" in " + ship.option +
                     ": the catalogue has no ship of that name"};
    }
    return found;
}

// Everything draw and reroll do before drawing: the load, both pools, the
// arena's rule and the bans. Returns the exit status when the command ends
// here, with its message printed.
std::optional<int> prepareSession(Session& session, const TeamOptions& options, Command command,
                                  std::ostream& err) {
    session.readEnvironment();
    if (const Status loaded = session.loadCatalogue(catalogueToRead(session, options.catalogue)); !loaded)
        return fail(err, loaded.error());

    // Every named ship is checked before anything is said about the draw.
    std::array<std::vector<int>, 2> banned;
    for (const Player player : BothPlayers) {
        for (const ShipReference& ship : options.players[playerIndex(player)].bans) {
            const Result<std::vector<int>> found = resolve(session, ship);
            if (!found)
                return usageFailure(err, command, found.error().message);
            const std::vector<int>& indices = found.value();
            banned[playerIndex(player)].insert(banned[playerIndex(player)].end(), indices.begin(),
                                               indices.end());
        }
    }

    // A team size beyond the layout's slots is no size a team of this
    // catalogue can have.
    const int slots = session.state().LastSlot + 1;
    if (options.maxShips && *options.maxShips > slots) {
        return usageFailure(err, command,
                            "--max-ships " + std::to_string(*options.maxShips) + " is more than the " +
                                std::to_string(slots) + " slots of this catalogue's teams");
    }

    for (const Player player : BothPlayers)
        session.filter(player, poolFilter(options.players[playerIndex(player)], session.catalogue()));
    if (options.inForce.arenaShipBanned && !session.banArenaShip())
        err << ArenaBanRefused << '\n';
    for (const Player player : BothPlayers) {
        for (const int index : banned[playerIndex(player)])
            session.setBanned(player, index, true);
    }
    return std::nullopt;
}

// One team as JSON: its slots as ship numbers (0 for an empty slot), the
// ships' names beside them (null for an empty slot), its total and the ship
// numbers its player may not draw.
void printTeamJson(const Session& session, Player player, std::int64_t total, std::ostream& out) {
    const ProgramState& state = session.state();
    const Team& team = state.team(player);
    out << "{\"player\":" << playerNumber(player) << ",\"slots\":[";
    for (int slot = 0; slot <= state.LastSlot; ++slot)
        out << (slot ? "," : "") << static_cast<int>(team[static_cast<std::size_t>(slot)]);
    out << "],\"ships\":[";
    for (int slot = 0; slot <= state.LastSlot; ++slot) {
        const int number = team[static_cast<std::size_t>(slot)];
        out << (slot ? "," : "")
            << (number == 0 ? "null" : jsonString(state.Ships[static_cast<std::size_t>(number - 1)].Name));
    }
    out << "],\"total\":" << total << ",\"banned\":[";
    bool first = true;
    for (int index = 0; index < state.ShipCount; ++index) {
        if (!session.isBanned(player, index))
            continue;
        out << (first ? "" : ",") << index + 1;
        first = false;
    }
    out << "]}";
}

// Whether each goal was asked for and, when it was, whether it was met; and
// whether the house rules' margin was met, when one is set (the margin 0
// draws as the equal goal).
void printGoalsJson(const DrawReport& report, std::ostream& out) {
    out << "\"goals\":{\"exact\":" << boolText(report.goals.exact)
        << ",\"equal\":" << boolText(report.goals.equal) << ",\"exactReached\":";
    if (report.goals.exact)
        out << "[" << boolText(report.draw.exactReached[0]) << "," << boolText(report.draw.exactReached[1])
            << "]";
    else
        out << "null";
    out << ",\"equalReached\":" << (report.goals.equal ? boolText(report.draw.equalReached) : "null");
    out << ",\"marginReached\":";
    if (!report.rules.margin)
        out << "null";
    else if (report.draw.margin == 0)
        out << boolText(report.draw.equalReached);
    else
        out << boolText(report.draw.marginReached);
    out << "}";
}

// Each player's budget and the house rules in force.
void printRulesJson(const DrawSettings& settings, std::ostream& out) {
    const std::array<double, 2> budgets = playerBudgets(settings.budget, settings.rules);
    const HouseRules& rules = settings.rules;
    out << "\"budgets\":[" << jsonNumber(budgets[0]) << "," << jsonNumber(budgets[1]) << "],\"rules\":{";
    out << "\"handicap\":";
    if (rules.handicap)
        out << "{\"player\":" << playerNumber(rules.handicap->player)
            << ",\"points\":" << rules.handicap->points << "}";
    else
        out << "null";
    out << ",\"cap\":";
    if (rules.cap)
        out << "{\"cost\":" << rules.cap->cost << ",\"count\":" << rules.cap->count << "}";
    else
        out << "null";
    out << ",\"maxShips\":";
    if (rules.maxShips)
        out << *rules.maxShips;
    else
        out << "null";
    out << ",\"margin\":";
    if (rules.margin)
        out << *rules.margin;
    else
        out << "null";
    out << ",\"mirror\":" << boolText(rules.mirror) << "}";
}

// The house rules in words, when any is set.
std::string houseRulesText(const DrawSettings& settings) {
    return settings.rules.any() ? rulesInWords(settings.budget, settings.rules) : std::string();
}

// The house rules in words, on a line of their own, when any is set.
void printRulesText(const DrawSettings& settings, std::ostream& out) {
    if (settings.rules.any())
        out << "Rules: " << houseRulesText(settings) << "\n";
}

// The match code of the teams in the session, or null when there are no
// teams to share.
std::string codeJson(const Session& session) {
    const std::string code = session.matchCode();
    return code.empty() ? std::string("null") : jsonString(code);
}

// The files a save wrote and, when it went well, its message.
void printSavedJson(const SaveOutcome& saved, std::ostream& out) {
    out << ",\"saved\":[";
    for (std::size_t i = 0; i < saved.written.size(); ++i)
        out << (i ? "," : "") << jsonString(saved.written[i]);
    out << "]";
    if (saved.kind == SaveOutcome::Kind::Saved)
        out << ",\"message\":" << jsonString(saved.message);
}

void printTeamsJson(std::uint64_t seed, const Session& session, const DrawSettings& settings,
                    const DrawReport& report, const SaveOutcome* saved, std::ostream& out) {
    const std::array<std::int64_t, 2> totals = report.totals();
    out << "{\"seed\":" << seed << ",\"code\":" << codeJson(session) << ",\"teams\":[";
    for (const Player player : BothPlayers) {
        out << (player == Player::Two ? "," : "");
        printTeamJson(session, player, totals[playerIndex(player)], out);
    }
    out << "],";
    printGoalsJson(report, out);
    out << ",";
    printRulesJson(settings, out);
    if (saved)
        printSavedJson(*saved, out);
    out << "}\n";
}

std::string shipText(const Ship& ship) {
    return utf8::displayText(ship.Name) + " (" + std::to_string(ship.Cost) + ")";
}

// The filled slots of a team, one line each, counted from 1.
void printTeamLines(const ProgramState& state, Player player, std::ostream& out) {
    const Team& team = state.team(player);
    bool any = false;
    for (int slot = 0; slot <= state.LastSlot; ++slot) {
        const int number = team[static_cast<std::size_t>(slot)];
        if (number == 0)
            continue;
        any = true;
        out << rightAligned(std::to_string(slot + 1), 4) << ". "
            << shipText(state.Ships[static_cast<std::size_t>(number - 1)]) << "\n";
    }
    if (!any)
        out << "     (empty team)\n";
}

// The line "Match code: ..." of the teams in the session, when there are
// teams to share.
void printCodeLine(const Session& session, std::ostream& out) {
    if (const std::string code = session.matchCode(); !code.empty())
        out << matchCodeLine(code) << "\n";
}

// Both teams as draw and match print them: the seed when there is one, the
// rules (`rules`, a line of its own when it is not empty), each player's
// team, and the match code.
void printTeamsText(const std::optional<std::uint64_t>& seed, const Session& session,
                    const std::string& rules, const std::array<std::int64_t, 2>& totals,
                    const std::array<std::string, 2>& names, std::ostream& out) {
    if (seed)
        out << "Seed: " << *seed << "\n";
    if (!rules.empty())
        out << "Rules: " << utf8::displayText(rules) << "\n";
    for (const Player player : BothPlayers) {
        out << "Player " << playerNumber(player) << " (" << utf8::displayText(names[playerIndex(player)])
            << "): total " << totals[playerIndex(player)] << "\n";
        printTeamLines(session.state(), player, out);
    }
    printCodeLine(session, out);
}

// What a save printed as text: the files written and, when it went well,
// its message; then the exit status, with a refusal or a failure said on
// stderr.
void printSavedText(const SaveOutcome& outcome, std::ostream& out) {
    for (const std::string& path : outcome.written) {
        const bool replaced =
            std::find(outcome.replaced.begin(), outcome.replaced.end(), path) != outcome.replaced.end();
        out << "Saved: " << utf8::displayText(path) << (replaced ? " (replaced)" : "") << "\n";
    }
    if (outcome.kind == SaveOutcome::Kind::Saved)
        out << utf8::displayText(outcome.message) << "\n";
}

// Chooses where --save writes: the folder given, or the one detection
// finds, with the notice on stderr when no game lists that one.
void chooseSavingFolder(Session& session, const std::optional<std::string>& folder, std::ostream& err) {
    session.setSaveFront(SaveFront::Tool);
    if (folder) {
        session.setSavingFolder(*folder);
        return;
    }
    session.detectSavingFolder();
    if (const std::vector<Message> notice = session.noGameFolderNotice(); !notice.empty())
        err << utf8::displayText(messageText(notice, " ")) << '\n';
}

int saveStatus(const SaveOutcome& outcome, std::ostream& err) {
    switch (outcome.kind) {
    case SaveOutcome::Kind::Saved:
        return ExitSuccess;
    case SaveOutcome::Kind::Refused:
        // A refusal is a plain message box: its text as it stands.
        err << utf8::displayText(outcome.message) << '\n';
        return ExitFailure;
    case SaveOutcome::Kind::Failed:
        break;
    }
    return fail(err, outcome.error());
}

} // namespace

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    Session session(programFolder());
    const std::string path = catalogueToRead(session, options.catalogue);
    if (const Status loaded = session.loadCatalogue(path); !loaded)
        return fail(err, loaded.error());
    if (options.json)
        printCheckJson(session, out);
    else
        printCheckText(path, session, out);
    return ExitSuccess;
}

int runDraw(const DrawOptions& options, std::ostream& out, std::ostream& err) {
    Session session(programFolder());
    if (const std::optional<int> ended = prepareSession(session, options, Command::Draw, err))
        return *ended;

    // Player 1 draws from the seed and player 2 from the same engine going
    // on, so one seed repeats both teams. Without --seed the clock gives the
    // seed, which is reported so that the draw can be repeated.
    const std::uint64_t seed = options.seed ? *options.seed : pickedSeed();
    Random random(seed);
    const ProgramState& state = session.state();
    const DrawSettings settings = drawSettings(options, state, DrawGoals{options.exact, options.equal});
    const DrawReport report = session.drawTeams(settings, random, random);
    const std::array<std::int64_t, 2> totals = report.totals();
    // A missed goal is the window's plain box, an empty team's cause its
    // status bar: the teams stand all the same.
    if (const std::optional<std::string> notice = Session::drawNotice(report))
        err << *notice << '\n';
    if (const std::optional<std::string> notice = session.emptyTeamsNotice(settings))
        err << utf8::displayText(*notice) << '\n';

    const std::array<std::string, 2> names{options.name1, options.name2};
    if (!options.save) {
        if (options.json)
            printTeamsJson(seed, session, settings, report, nullptr, out);
        else
            printTeamsText(seed, session, houseRulesText(settings), totals, names, out);
        return ExitSuccess;
    }

    chooseSavingFolder(session, options.folder, err);
    const SaveOutcome outcome = session.saveBothTeams(options.name1, options.name2);
    // Team 1's file comes first, so the files written name the teams saved.
    const std::vector<Player> saved(
        BothPlayers.begin(), BothPlayers.begin() + static_cast<std::ptrdiff_t>(outcome.written.size()));
    if (const std::optional<std::string> notice = session.emptySaveNotice(saved))
        err << *notice << '\n';

    if (options.json) {
        printTeamsJson(seed, session, settings, report, &outcome, out);
    } else {
        printTeamsText(seed, session, houseRulesText(settings), totals, names, out);
        printSavedText(outcome, out);
    }
    return saveStatus(outcome, err);
}

int runReroll(const RerollOptions& options, std::ostream& out, std::ostream& err) {
    Session session(programFolder());
    if (const std::optional<int> ended = prepareSession(session, options, Command::Reroll, err))
        return *ended;

    // The teams must fit the loaded catalogue's layout and name its ships.
    const ProgramState& state = session.state();
    const int slots = state.LastSlot + 1;
    if (options.team.size() > static_cast<std::size_t>(slots)) {
        return usageFailure(err, Command::Reroll,
                            "--team lists " + std::to_string(options.team.size()) +
                                " slots, but teams of this catalogue have " + std::to_string(slots));
    }
    if (options.slot > slots) {
        return usageFailure(err, Command::Reroll,
                            "--slot " + std::to_string(options.slot) +
                                " is past the last slot: teams of this catalogue have " +
                                std::to_string(slots) + " slots");
    }
    const auto teamOf = [&](const std::string& option,
                            const std::vector<std::uint64_t>& numbers) -> Result<Team> {
        if (numbers.size() > static_cast<std::size_t>(slots)) {
            return Error{option + " lists " + std::to_string(numbers.size()) +
                         " slots, but teams of this catalogue have " + std::to_string(slots)};
        }
        Team team{};
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i] > state.ShipCount) {
                return Error{"ship number " + std::to_string(numbers[i]) + " in " + option +
                             " is not in the catalogue, which has " + shipCountText(state.ShipCount)};
            }
            team[i] = static_cast<std::uint8_t>(numbers[i]);
        }
        return team;
    };
    const Player player = options.player;
    const Player other = otherPlayer(player);
    const Result<Team> team = teamOf("--team", options.team);
    if (!team)
        return usageFailure(err, Command::Reroll, team.error().message);
    const DrawSettings settings = drawSettings(options, state);
    // The other player's team, which the margin compares with; mirror
    // teams are the same team unless it is given.
    std::optional<Team> otherTeam;
    if (options.otherTeam) {
        const Result<Team> given = teamOf("--other-team", *options.otherTeam);
        if (!given)
            return usageFailure(err, Command::Reroll, given.error().message);
        otherTeam = given.value();
    } else if (settings.rules.mirror) {
        otherTeam = team.value();
    }
    // The checks above give a team that does not fit the catalogue its usage
    // error; the session, which checks every team it is given, agrees.
    if (const Status set = session.setTeam(player, team.value()); !set)
        return usageFailure(err, Command::Reroll, set.error().message);
    if (otherTeam) {
        if (const Status set = session.setTeam(other, *otherTeam); !set)
            return usageFailure(err, Command::Reroll, set.error().message);
    }

    const int slot = options.slot - 1;
    const int replaced = team.value()[static_cast<std::size_t>(slot)];
    const std::uint64_t seed = options.seed ? *options.seed : pickedSeed();
    Random random(seed);
    const std::optional<std::int64_t> total = session.rerollSlot(player, slot, settings, random);
    if (!total) {
        const RerollChoice choice = session.rerollChoice(player, slot, settings);
        const RerollStop stop = choice.stop.value_or(RerollStop::NoOtherShip);
        const bool plainStop = stop == RerollStop::NoOtherShip || stop == RerollStop::Budget ||
                               stop == RerollStop::DuplicateLimit;
        if (plainStop && !settings.rules.any()) {
            err << "No ship fits slot " << options.slot << ": no other ship of player "
                << playerNumber(player)
                << "'s pool keeps the team within the budget and the duplicate limit.\n";
        } else {
            err << "No ship fits slot " << options.slot << ". " << rerollStopSentence(stop, settings.rules)
                << "\n";
        }
        return ExitFailure;
    }

    const int drawn = state.team(player)[static_cast<std::size_t>(slot)];
    if (options.json) {
        out << "{\"seed\":" << seed << ",\"code\":" << codeJson(session) << ",\"slot\":" << options.slot
            << ",\"replaced\":" << replaced << ",\"team\":";
        printTeamJson(session, player, *total, out);
        if (otherTeam) {
            out << ",\"otherTeam\":";
            printTeamJson(session, other, session.teamTotal(other), out);
        }
        out << ",";
        printRulesJson(settings, out);
        out << "}\n";
        return ExitSuccess;
    }
    const Ship& ship = state.Ships[static_cast<std::size_t>(drawn - 1)];
    out << "Seed: " << seed << "\n";
    printRulesText(settings, out);
    out << "Slot " << options.slot << ": ";
    if (replaced == 0)
        out << "empty, now " << shipText(ship) << "\n";
    else
        out << shipText(state.Ships[static_cast<std::size_t>(replaced - 1)]) << " replaced by "
            << shipText(ship) << "\n";
    out << "Player " << playerNumber(player) << ": total " << *total << "\n";
    printTeamLines(state, player, out);
    // Mirror teams took the ship in both teams.
    if (settings.rules.mirror) {
        out << "Player " << playerNumber(other) << ": total " << session.teamTotal(other) << "\n";
        printTeamLines(state, other, out);
    }
    // The code holds both teams as they stand: the other one as given with
    // --other-team (or as mirror teams make it), else empty.
    printCodeLine(session, out);
    return ExitSuccess;
}

int runMatch(const MatchOptions& options, std::ostream& out, std::ostream& err) {
    Session session(programFolder());
    session.readEnvironment();
    if (const Status loaded = session.loadCatalogue(catalogueToRead(session, options.catalogue)); !loaded)
        return fail(err, loaded.error());
    // The pools are the whole catalogue's, less the code's bans: the code
    // says which ships each player may not draw, and a re-roll in the
    // window would draw from these pools.
    for (const Player player : BothPlayers)
        session.filter(player, poolFilter(PlayerOptions{}, session.catalogue()));
    const Result<DrawSettings> applied = session.applyMatchCode(options.code);
    if (!applied)
        return fail(err, applied.error());
    const DrawSettings& settings = applied.value();
    const std::array<std::int64_t, 2> totals{session.teamTotal(Player::One), session.teamTotal(Player::Two)};
    const std::array<std::string, 2> names{options.name1, options.name2};

    const auto printJson = [&](const SaveOutcome* saved) {
        out << "{\"code\":" << codeJson(session) << ",\"teams\":[";
        for (const Player player : BothPlayers) {
            out << (player == Player::Two ? "," : "");
            printTeamJson(session, player, totals[playerIndex(player)], out);
        }
        out << "],\"goals\":{\"exact\":" << boolText(settings.goals.exact)
            << ",\"equal\":" << boolText(settings.goals.equal)
            << "},\"maxDupes\":" << jsonNumber(settings.maxDupes) << ",";
        printRulesJson(settings, out);
        if (saved)
            printSavedJson(*saved, out);
        out << "}\n";
    };
    // Every rule of the code in words, the bans and the duplicate limit
    // too: the player who reads it has not seen the other's window.
    const MatchSettings code =
        matchSettings(settings.budget, settings.maxDupes, settings.goals, settings.rules,
                      {session.bans(Player::One), session.bans(Player::Two)});
    const std::string rules = matchRulesInWords(code, session.state().Ships, session.state().ShipCount);
    const auto printText = [&] { printTeamsText(std::nullopt, session, rules, totals, names, out); };
    if (!options.save) {
        if (options.json)
            printJson(nullptr);
        else
            printText();
        return ExitSuccess;
    }

    chooseSavingFolder(session, options.folder, err);
    // Team 1's file comes first, so the files written name the teams saved.
    const std::vector<Player> players = options.only
                                            ? std::vector<Player>{*options.only}
                                            : std::vector<Player>(BothPlayers.begin(), BothPlayers.end());
    const SaveOutcome outcome = options.only
                                    ? session.saveTeam(*options.only, names[playerIndex(*options.only)],
                                                       names[playerIndex(otherPlayer(*options.only))])
                                    : session.saveBothTeams(options.name1, options.name2);
    const std::vector<Player> saved(
        players.begin(),
        players.begin() + static_cast<std::ptrdiff_t>(std::min(outcome.written.size(), players.size())));
    if (const std::optional<std::string> notice = session.emptySaveNotice(saved))
        err << *notice << '\n';
    if (options.json) {
        printJson(&outcome);
    } else {
        printText();
        printSavedText(outcome, out);
    }
    return saveStatus(outcome, err);
}

} // namespace velkoran::cli

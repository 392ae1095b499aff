#include "cli/commands.h"

#include "cli/codeinput.h"
#include "cli/json.h"
#include "cli/report.h"
#include "cli/textout.h"
#include "common/errorbox.h"
#include "common/programfolder.h"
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

// Prints a failure: the program's name, then the error box's text, the
// message with the box's period and the lines below it. A failure at a line
// of a file starts "FILE:LINE: ", as compilers write it, where the box has a
// line of its own.
int fail(std::ostream& err, const Error& error) {
    err << "velkoran-cli: " << terminalLines(errorLinesWithPlace(error)) << '\n';
    return ExitFailure;
}

// A failure as the tool says it. A save into a folder that is missing, is a
// file or is not set fails with the window's "Invalid filename", which
// says nothing of the folder; the line below it that names the folder's
// fault comes first instead.
Error toolError(const SaveOutcome& outcome) {
    Error error = outcome.error();
    const bool invalidFilename =
        outcome.words.size() == 1 && outcome.words.front().id == MessageId::ErrorInvalidFilename;
    if (!invalidFilename || outcome.detailWords.empty())
        return error;
    switch (outcome.detailWords.front().id) {
    case MessageId::DetailIsFile:
    case MessageId::DetailNotFolder:
    case MessageId::DetailFolderMissing:
    case MessageId::DetailNoSavingFolder: {
        const std::size_t lineEnd = error.detail.find('\n');
        Error folder{error.detail.substr(0, lineEnd)};
        if (lineEnd != std::string::npos)
            folder.detail = error.detail.substr(lineEnd + 1);
        return folder;
    }
    default:
        return error;
    }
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
            return Error{"ship number " + terminalText(ship.text) + " in " + ship.option +
                         " is not in the catalogue, which has " + shipCountText(count)};
        }
        return std::vector<int>{static_cast<int>(*ship.number) - 1};
    }
    std::vector<int> found = session.shipsNamed(ship.text);
    if (found.empty()) {
        return Error{"unknown ship \"" + terminalText(ship.text) + "\" in " + ship.option +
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

    // A team size is one that a team of this catalogue can have.
    const int slots = session.state().LastSlot + 1;
    if (options.maxShipsRefused) {
        return usageFailure(err, command,
                            "\"" + terminalText(*options.maxShipsRefused) +
                                "\" is not a team size from 1 to " + std::to_string(slots) +
                                " for --max-ships");
    }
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

// The exit status of a save, with a refusal or a failure said on stderr.
int saveStatus(const SaveOutcome& outcome, std::ostream& err) {
    switch (outcome.kind) {
    case SaveOutcome::Kind::Saved:
        return ExitSuccess;
    case SaveOutcome::Kind::Refused:
        // A refusal is a plain message box: its text as it stands.
        err << "velkoran-cli: " << terminalLines(outcome.message) << '\n';
        return ExitFailure;
    case SaveOutcome::Kind::Failed:
        break;
    }
    return fail(err, toolError(outcome));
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
        err << terminalLines(messageText(notice, " ")) << '\n';
}

} // namespace

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    Session session(programFolder());
    const std::string path = catalogueToRead(session, options.catalogue);
    if (const Status loaded = session.loadCatalogue(path); !loaded)
        return fail(err, loaded.error());
    if (options.json)
        out << checkJson(session).dump() << "\n";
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
        err << terminalLines(*notice) << '\n';
    if (const std::optional<std::string> notice = session.emptyTeamsNotice(settings))
        err << terminalLines(*notice) << '\n';

    std::optional<SaveOutcome> outcome;
    if (options.save) {
        chooseSavingFolder(session, options.folder, err);
        outcome = session.saveBothTeams(options.name1, options.name2);
        // Team 1's file comes first, so the files written name the teams saved.
        const std::vector<Player> saved(
            BothPlayers.begin(), BothPlayers.begin() + static_cast<std::ptrdiff_t>(outcome->written.size()));
        if (const std::optional<std::string> notice = session.emptySaveNotice(saved))
            err << terminalLines(*notice) << '\n';
    }

    if (options.json) {
        Json json = Json::object();
        setSeed(json, seed);
        json.set("code", codeJson(session));
        json.set("teams", Json::array()
                              .add(teamJson(session, Player::One, totals[0]))
                              .add(teamJson(session, Player::Two, totals[1])));
        json.set("goals", goalsJson(report));
        setRules(json, settings);
        if (outcome)
            setSaved(json, *outcome);
        out << json.dump() << "\n";
    } else {
        printTeamsText(seed, session, houseRulesText(settings), totals, {options.name1, options.name2}, out);
        if (outcome)
            printSavedText(*outcome, out);
    }
    return outcome ? saveStatus(*outcome, err) : ExitSuccess;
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
        // The core's sentence names the rule that stops the slot, as the
        // window's menu item does.
        const RerollChoice choice = session.rerollChoice(player, slot, settings);
        err << "velkoran-cli: No ship fits slot " << options.slot << ". "
            << rerollStopSentence(choice.stop.value_or(RerollStop::NoOtherShip), settings.rules) << "\n";
        return ExitFailure;
    }

    const int drawn = state.team(player)[static_cast<std::size_t>(slot)];
    if (options.json) {
        Json json = Json::object();
        setSeed(json, seed);
        json.set("code", codeJson(session));
        json.set("slot", options.slot);
        json.set("replaced", replaced);
        json.set("team", teamJson(session, player, *total));
        if (otherTeam)
            json.set("otherTeam", teamJson(session, other, session.teamTotal(other)));
        setRules(json, settings);
        out << json.dump() << "\n";
        return ExitSuccess;
    }
    const Ship& ship = state.Ships[static_cast<std::size_t>(drawn - 1)];
    out << "Seed: " << seed << "\n";
    if (const std::string rules = houseRulesText(settings); !rules.empty())
        out << "Rules: " << terminalText(rules) << "\n";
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

int runMatch(const MatchOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // The code comes first: "-" reads it from standard input, whatever
    // becomes of the catalogue.
    const std::string code = options.codeFromInput ? readCodeText(in) : options.code;
    Session session(programFolder());
    session.readEnvironment();
    if (const Status loaded = session.loadCatalogue(catalogueToRead(session, options.catalogue)); !loaded)
        return fail(err, loaded.error());
    // The pools are the whole catalogue's, less the code's bans: the code
    // says which ships each player may not draw, and a re-roll in the
    // window would draw from these pools.
    for (const Player player : BothPlayers)
        session.filter(player, poolFilter(PlayerOptions{}, session.catalogue()));
    const Result<DrawSettings> applied = session.applyMatchCode(code);
    if (!applied)
        return fail(err, applied.error());
    const DrawSettings& settings = applied.value();
    const std::array<std::int64_t, 2> totals{session.teamTotal(Player::One), session.teamTotal(Player::Two)};

    std::optional<SaveOutcome> outcome;
    if (options.save) {
        chooseSavingFolder(session, options.folder, err);
        // Team 1's file comes first, so the files written name the teams saved.
        const std::vector<Player> players = options.only
                                                ? std::vector<Player>{*options.only}
                                                : std::vector<Player>(BothPlayers.begin(), BothPlayers.end());
        const std::array<std::string, 2> names{options.name1, options.name2};
        outcome = options.only ? session.saveTeam(*options.only, names[playerIndex(*options.only)],
                                                  names[playerIndex(otherPlayer(*options.only))])
                               : session.saveBothTeams(options.name1, options.name2);
        const std::vector<Player> saved(
            players.begin(),
            players.begin() + static_cast<std::ptrdiff_t>(std::min(outcome->written.size(), players.size())));
        if (const std::optional<std::string> notice = session.emptySaveNotice(saved))
            err << terminalLines(*notice) << '\n';
    }

    if (options.json) {
        Json json = Json::object();
        json.set("code", codeJson(session));
        json.set("teams", Json::array()
                              .add(teamJson(session, Player::One, totals[0]))
                              .add(teamJson(session, Player::Two, totals[1])));
        json.set("goals",
                 Json::object().set("exact", settings.goals.exact).set("equal", settings.goals.equal));
        json.set("maxDupes", settings.maxDupes);
        setRules(json, settings);
        if (outcome)
            setSaved(json, *outcome);
        out << json.dump() << "\n";
    } else {
        // Every rule of the code in words, the bans and the duplicate limit
        // too: the player who reads it has not seen the other's window.
        const MatchSettings matched =
            matchSettings(settings.budget, settings.maxDupes, settings.goals, settings.rules,
                          {session.bans(Player::One), session.bans(Player::Two)});
        const std::string rules =
            matchRulesInWords(matched, session.state().Ships, session.state().ShipCount);
        printTeamsText(std::nullopt, session, rules, totals, {options.name1, options.name2}, out);
        if (outcome)
            printSavedText(*outcome, out);
    }
    return outcome ? saveStatus(*outcome, err) : ExitSuccess;
}

} // namespace velkoran::cli

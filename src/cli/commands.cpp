#include "cli/commands.h"

#include "cli/textout.h"
#include "common/errorbox.h"
#include "common/programfolder.h"
#include "common/utf8.h"
#include "session/session.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace velkoran::cli {
namespace {

// The window's budget field reads a value below 0 as 0 and one above 1e16 as
// 1e16; the tool reads --budget the same way.
constexpr double BudgetLimit = 1e16;

// The catalogue the tool reads when none is named: the default one beside
// the program, as the window loads it at start-up.
std::string catalogueToRead(const Session& session, const std::optional<std::string>& named) {
    if (!named)
        return session.defaultCataloguePath();
    // The load's messages name the catalogue by its full path, as the window's
    // open-file dialog gives it.
    if (named->empty() || named->front() == '/')
        return *named;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(*named, error);
    return error ? *named : absolute.string();
}

// Prints the error box's text for a failed operation: the message with the
// box's period, and nothing else.
int fail(std::ostream& err, const std::string& message) {
    err << utf8::displayText(errorBoxText(message)) << '\n';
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
    out << count << (count == 1 ? " ship" : " ships") << "; lowest cost " << loaded.lowestCost
        << ", highest cost " << loaded.highestCost << "; last slot " << static_cast<int>(state.LastSlot)
        << (state.HasSc3 ? " (Star Control 3 layout)" : " (standard layout)")
        << "; Project 6014 ships: " << (state.HasP6014 ? "yes" : "no")
        << "; Star Control 3 ships: " << (state.HasSc3 ? "yes" : "no") << "\n";
}

PoolFilter poolFilter(const PlayerOptions& player, const CatalogueFacts& catalogue) {
    PoolFilter filter;
    filter.sc1 = player.sc1;
    filter.sc2 = player.sc2;
    filter.sc3 = player.sc3;
    filter.p6014 = player.p6014;
    filter.alliance = player.alliance;
    filter.hierarchy = player.hierarchy;
    filter.neutral = player.neutral;
    filter.newAlliance = player.newAlliance;
    filter.lowestCost = player.cost.lowest.value_or(catalogue.lowestCost);
    filter.highestCost = player.cost.highest.value_or(catalogue.highestCost);
    return filter;
}

void printTeamsJson(std::uint64_t seed, const ProgramState& state, const std::array<std::int64_t, 2>& totals,
                    const SaveOutcome* saved, std::ostream& out) {
    out << "{\"seed\":" << seed << ",\"teams\":[";
    for (const Player player : BothPlayers) {
        out << (player == Player::Two ? "," : "") << "{\"player\":" << playerNumber(player) << ",\"slots\":[";
        const Team& team = state.team(player);
        for (int slot = 0; slot <= state.LastSlot; ++slot)
            out << (slot ? "," : "") << static_cast<int>(team[static_cast<std::size_t>(slot)]);
        out << "],\"total\":" << totals[playerIndex(player)] << "}";
    }
    out << "]";
    if (saved) {
        out << ",\"saved\":[";
        for (std::size_t i = 0; i < saved->written.size(); ++i)
            out << (i ? "," : "") << jsonString(saved->written[i]);
        out << "]";
        if (saved->kind == SaveOutcome::Kind::Saved)
            out << ",\"message\":" << jsonString(saved->message);
    }
    out << "}\n";
}

void printTeamsText(std::uint64_t seed, const ProgramState& state, const std::array<std::int64_t, 2>& totals,
                    const DrawOptions& options, std::ostream& out) {
    out << "Seed: " << seed << "\n";
    for (const Player player : BothPlayers) {
        const std::string& name = player == Player::One ? options.name1 : options.name2;
        out << "Player " << playerNumber(player) << " (" << utf8::displayText(name) << "): total "
            << totals[playerIndex(player)] << "\n";
        const Team& team = state.team(player);
        bool any = false;
        for (int slot = 0; slot <= state.LastSlot; ++slot) {
            const int number = team[static_cast<std::size_t>(slot)];
            if (number == 0)
                continue;
            any = true;
            const Ship& ship = state.Ships[static_cast<std::size_t>(number - 1)];
            out << rightAligned(std::to_string(slot + 1), 4) << ". " << utf8::displayText(ship.Name) << " ("
                << ship.Cost << ")\n";
        }
        if (!any)
            out << "     (empty team)\n";
    }
}

} // namespace

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    Session session(programFolder());
    const std::string path = catalogueToRead(session, options.catalogue);
    if (const Status loaded = session.loadCatalogue(path); !loaded)
        return fail(err, loaded.error().message);
    if (options.json)
        printCheckJson(session, out);
    else
        printCheckText(path, session, out);
    return ExitSuccess;
}

int runDraw(const DrawOptions& options, std::ostream& out, std::ostream& err) {
    Session session(programFolder());
    session.readEnvironment();
    if (const Status loaded = session.loadCatalogue(catalogueToRead(session, options.catalogue)); !loaded)
        return fail(err, loaded.error().message);
    for (const Player player : BothPlayers)
        session.filter(player, poolFilter(options.players[playerIndex(player)], session.catalogue()));

    // Player 1 draws from the seed and player 2 from the same engine going
    // on, so one seed repeats both teams. Without --seed the clock gives the
    // seed, which is reported so that the draw can be repeated.
    const std::uint64_t seed = options.seed ? *options.seed : clockSeed();
    Random random(seed);
    const DrawSettings settings{std::clamp(options.budget, 0.0, BudgetLimit), options.maxDupes, {}};
    const std::array<std::int64_t, 2> totals = session.drawTeams(settings, random, random).totals();
    const ProgramState& state = session.state();

    if (!options.save) {
        if (options.json)
            printTeamsJson(seed, state, totals, nullptr, out);
        else
            printTeamsText(seed, state, totals, options, out);
        return ExitSuccess;
    }

    if (options.folder)
        session.setSavingFolder(*options.folder);
    else
        session.detectSavingFolder();
    const SaveOutcome outcome = session.saveBothTeams(options.name1, options.name2);

    if (options.json) {
        printTeamsJson(seed, state, totals, &outcome, out);
    } else {
        printTeamsText(seed, state, totals, options, out);
        for (const std::string& path : outcome.written)
            out << "Saved: " << utf8::displayText(path) << "\n";
        if (outcome.kind == SaveOutcome::Kind::Saved)
            out << utf8::displayText(outcome.message) << "\n";
    }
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
    return fail(err, outcome.message);
}

} // namespace velkoran::cli

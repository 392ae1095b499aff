#include "cli/commands.h"

#include "app/programstate.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogueparse.h"
#include "catalogue/fileread.h"
#include "cli/textout.h"
#include "common/errorbox.h"
#include "common/programfolder.h"
#include "generator/generator.h"
#include "generator/random.h"
#include "pools/poolfilter.h"
#include "teamfiles/savecommands.h"
#include "teamfiles/savingfolder.h"

#include <algorithm>
#include <cstdlib>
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
std::string catalogueToRead(const std::optional<std::string>& named) {
    if (!named)
        return joinPath(programFolder(), "ships/uqm.csv");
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
    err << displayText(errorBoxText(message)) << '\n';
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
    const std::size_t count = characterCount(text);
    return count >= width ? text : text + std::string(width - count, ' ');
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

const char* boolText(bool value) {
    return value ? "true" : "false";
}

void printCheckJson(const LoadedCatalogue& loaded, std::uint8_t lastSlot, std::ostream& out) {
    out << "{\"ships\":[";
    for (std::size_t i = 0; i < loaded.ships.size(); ++i) {
        const Ship& ship = loaded.ships[i];
        out << (i ? "," : "") << "{\"number\":" << i + 1 << ",\"name\":" << jsonString(ship.Name)
            << ",\"cost\":" << ship.Cost << ",\"picture\":" << jsonString(loaded.pictureFiles[i])
            << ",\"game\":" << jsonString(ship.Game) << ",\"alliance\":" << boolText(ship.Alliance)
            << ",\"hierarchy\":" << boolText(ship.Hierarchy) << ",\"neutral\":" << boolText(ship.Neutral)
            << ",\"newAlliance\":" << boolText(ship.NewAlliance) << "}";
    }
    out << "],\"hasP6014\":" << boolText(loaded.hasP6014) << ",\"hasSc3\":" << boolText(loaded.hasSc3)
        << ",\"lastSlot\":" << static_cast<int>(lastSlot) << ",\"lowestCost\":" << loaded.lowestCost
        << ",\"highestCost\":" << loaded.highestCost << "}\n";
}

void printCheckText(const std::string& path, const LoadedCatalogue& loaded, std::uint8_t lastSlot,
                    std::ostream& out) {
    std::vector<std::string> names, games, pictures, costs;
    std::size_t nameWidth = 4, gameWidth = 4, costWidth = 4, factionWidth = 8;
    for (std::size_t i = 0; i < loaded.ships.size(); ++i) {
        names.push_back(displayText(loaded.ships[i].Name));
        games.push_back(displayText(loaded.ships[i].Game));
        pictures.push_back(displayText(loaded.pictureFiles[i]));
        costs.push_back(std::to_string(loaded.ships[i].Cost));
        nameWidth = std::max(nameWidth, characterCount(names.back()));
        gameWidth = std::max(gameWidth, characterCount(games.back()));
        costWidth = std::max(costWidth, costs.back().size());
        factionWidth = std::max(factionWidth, factionsText(loaded.ships[i]).size());
    }

    out << "Catalogue: " << displayText(path) << "\n";
    if (!loaded.ships.empty()) {
        out << rightAligned("#", 2) << "  " << padded("Name", nameWidth) << "  "
            << rightAligned("Cost", costWidth) << "  " << padded("Game", gameWidth) << "  "
            << padded("Factions", factionWidth) << "  Picture\n";
        for (std::size_t i = 0; i < loaded.ships.size(); ++i) {
            out << rightAligned(std::to_string(i + 1), 2) << "  " << padded(names[i], nameWidth) << "  "
                << rightAligned(costs[i], costWidth) << "  " << padded(games[i], gameWidth) << "  "
                << padded(factionsText(loaded.ships[i]), factionWidth) << "  " << pictures[i] << "\n";
        }
    }
    out << loaded.ships.size() << (loaded.ships.size() == 1 ? " ship" : " ships") << "; lowest cost "
        << loaded.lowestCost << ", highest cost " << loaded.highestCost << "; last slot "
        << static_cast<int>(lastSlot) << (loaded.hasSc3 ? " (Star Control 3 layout)" : " (standard layout)")
        << "; Project 6014 ships: " << (loaded.hasP6014 ? "yes" : "no")
        << "; Star Control 3 ships: " << (loaded.hasSc3 ? "yes" : "no") << "\n";
}

PoolFilter poolFilter(const PlayerOptions& player, const LoadedCatalogue& catalogue) {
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

std::string environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void printTeamsJson(std::uint64_t seed, const ProgramState& state, const std::int64_t (&totals)[2],
                    const SaveOutcome* saved, std::ostream& out) {
    out << "{\"seed\":" << seed << ",\"teams\":[";
    for (int player = 1; player <= 2; ++player) {
        out << (player > 1 ? "," : "") << "{\"player\":" << player << ",\"slots\":[";
        const Team& team = state.team(player);
        for (int slot = 0; slot <= state.LastSlot; ++slot)
            out << (slot ? "," : "") << static_cast<int>(team[static_cast<std::size_t>(slot)]);
        out << "],\"total\":" << totals[player - 1] << "}";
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

void printTeamsText(std::uint64_t seed, const ProgramState& state, const std::int64_t (&totals)[2],
                    const DrawOptions& options, std::ostream& out) {
    out << "Seed: " << seed << "\n";
    for (int player = 1; player <= 2; ++player) {
        const std::string& name = player == 1 ? options.name1 : options.name2;
        out << "Player " << player << " (" << displayText(name) << "): total " << totals[player - 1] << "\n";
        const Team& team = state.team(player);
        bool any = false;
        for (int slot = 0; slot <= state.LastSlot; ++slot) {
            const int number = team[static_cast<std::size_t>(slot)];
            if (number == 0)
                continue;
            any = true;
            const Ship& ship = state.Ships[static_cast<std::size_t>(number - 1)];
            out << rightAligned(std::to_string(slot + 1), 4) << ". " << displayText(ship.Name) << " ("
                << ship.Cost << ")\n";
        }
        if (!any)
            out << "     (empty team)\n";
    }
}

} // namespace

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    const std::string path = catalogueToRead(options.catalogue);
    auto loaded = readCatalogue(path, programFolder());
    if (!loaded)
        return fail(err, loaded.error().message);
    const LoadedCatalogue& catalogue = loaded.value();

    // The layout follows the program state's own rule.
    ProgramState state;
    state.HasSc3 = catalogue.hasSc3;
    state.applyLayout();

    if (options.json)
        printCheckJson(catalogue, state.LastSlot, out);
    else
        printCheckText(path, catalogue, state.LastSlot, out);
    return ExitSuccess;
}

int runDraw(const DrawOptions& options, std::ostream& out, std::ostream& err) {
    auto loaded = readCatalogue(catalogueToRead(options.catalogue), programFolder());
    if (!loaded)
        return fail(err, loaded.error().message);
    LoadedCatalogue catalogue = std::move(loaded).value();

    // The pools are computed from the catalogue's derived costs before its
    // records move into the program state.
    const PoolFilter filter1 = poolFilter(options.players[0], catalogue);
    const PoolFilter filter2 = poolFilter(options.players[1], catalogue);

    ProgramState state;
    state.AppDataDir = environmentText("APPDATA");
    state.takeCatalogue(std::move(catalogue));
    state.Pool1 = computePool(state.Ships, filter1);
    state.Pool2 = computePool(state.Ships, filter2);
    state.emptyTeams();
    state.applyLayout();

    // Player 1 draws from the seed and player 2 from the same engine going
    // on, so one seed repeats both teams. Without --seed the clock gives the
    // seed, which is reported so that the draw can be repeated.
    const std::uint64_t seed = options.seed ? *options.seed : clockSeed();
    Random random(seed);
    const double budget = std::clamp(options.budget, 0.0, BudgetLimit);
    std::int64_t totals[2] = {};
    for (int player = 1; player <= 2; ++player) {
        totals[player - 1] = GenerateTeam(state.team(player), state.pool(player), state.Ships,
                                          state.ShipCount, state.LastSlot, budget, options.maxDupes, random);
    }

    if (!options.save) {
        if (options.json)
            printTeamsJson(seed, state, totals, nullptr, out);
        else
            printTeamsText(seed, state, totals, options, out);
        return ExitSuccess;
    }

    if (options.folder) {
        state.SavingFolder = *options.folder;
    } else {
        state.SavingFolder = AutoDetectSavingFolder(programFolder(), state.AppDataDir, homeFolder(),
                                                    state.HasSc3, state.HasP6014, isExistingFolder)
                                 .folder;
    }
    const SaveContext context{state.SavingFolder, state.HasSc3, state.LastSlot};
    const SaveOutcome outcome =
        saveBothTeams(state.team(1), options.name1, state.team(2), options.name2, context);

    if (options.json) {
        printTeamsJson(seed, state, totals, &outcome, out);
    } else {
        printTeamsText(seed, state, totals, options, out);
        for (const std::string& path : outcome.written)
            out << "Saved: " << displayText(path) << "\n";
        if (outcome.kind == SaveOutcome::Kind::Saved)
            out << displayText(outcome.message) << "\n";
    }
    switch (outcome.kind) {
    case SaveOutcome::Kind::Saved:
        return ExitSuccess;
    case SaveOutcome::Kind::Refused:
        // A refusal is a plain message box: its text as it stands.
        err << displayText(outcome.message) << '\n';
        return ExitFailure;
    case SaveOutcome::Kind::Failed:
        break;
    }
    return fail(err, outcome.message);
}

} // namespace velkoran::cli

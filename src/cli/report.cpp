/*
 * Turns the session's catalogue, teams, rules and save outcome into output of two shapes: Json
 * values, returned or set on an object that the caller passes in, and lines written to the
 * caller's stream. The session is only read. Ship numbers count from 1 in both shapes while the
 * ship array counts from 0, and 0 marks an empty slot, so a number is lowered by one before it is
 * used as an index. A rule or goal that is not set stays in the JSON as null, so its key is there
 * either way. Names and paths pass through terminalText before they are printed.
 */
#include "cli/report.h"

#include "cli/textout.h"
#include "common/message.h"
#include "common/utf8.h"
#include "generator/rulewords.h"
#include "matchcode/matchtext.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace velkoran::cli {
namespace {

// A ship may belong to several factions, so the names are joined in the fixed order of the table:
// Alliance and Neutral both set give "Alliance, Neutral". With none set the text is "none", so the
// column is not left blank.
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

// Pads text for the terminal with spaces to a width counted in characters.
std::string padded(const std::string& text, std::size_t width) {
    const std::size_t count = utf8::characterCount(text);
    return count >= width ? text : text + std::string(width - count, ' ');
}

// Counts bytes, not characters as padded does, which comes to the same for the ASCII it is given
// here: numbers, "#" and "Cost". A text wider than the column is returned whole rather than cut.
std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The largest number below which every whole number is a double of its own.
constexpr std::uint64_t ExactInDouble = std::uint64_t{1} << 53;

} // namespace

Json checkJson(const Session& session) {
    const ProgramState& state = session.state();
    const CatalogueFacts& loaded = session.catalogue();
    Json ships = Json::array();
    // The picture file names are a list of their own in the catalogue facts, matched to the ships
    // by index, so both must be read with the same i.
    for (std::size_t i = 0; i < state.ShipCount; ++i) {
        const Ship& ship = state.Ships[i];
        ships.add(Json::object()
                      .set("number", i + 1)
                      .set("name", Json::text(ship.Name))
                      .set("cost", ship.Cost)
                      .set("picture", Json::text(loaded.pictureFiles[i]))
                      .set("game", Json::text(ship.Game))
                      .set("alliance", ship.Alliance)
                      .set("hierarchy", ship.Hierarchy)
                      .set("neutral", ship.Neutral)
                      .set("newAlliance", ship.NewAlliance));
    }
    return Json::object()
        .set("ships", std::move(ships))
        .set("hasP6014", state.HasP6014)
        .set("hasSc3", state.HasSc3)
        .set("lastSlot", static_cast<int>(state.LastSlot))
        .set("lowestCost", loaded.lowestCost)
        .set("highestCost", loaded.highestCost);
}

void printCheckText(const std::string& path, const Session& session, std::ostream& out) {
    const ProgramState& state = session.state();
    const CatalogueFacts& loaded = session.catalogue();
    const std::size_t count = state.ShipCount;
    // The first pass collects the texts and measures them, and the second prints them. They are
    // measured after terminalText because escaping makes them longer: a tab in a name takes two
    // characters as "\t".
    std::vector<std::string> names, games, pictures, costs;
    // The widths start at the lengths of the headings "Name", "Game", "Cost" and "Factions", so a
    // column is never narrower than its heading. Picture comes last and needs no width.
    std::size_t nameWidth = 4, gameWidth = 4, costWidth = 4, factionWidth = 8;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(terminalText(state.Ships[i].Name));
        games.push_back(terminalText(state.Ships[i].Game));
        pictures.push_back(terminalText(loaded.pictureFiles[i]));
        costs.push_back(std::to_string(state.Ships[i].Cost));
        nameWidth = std::max(nameWidth, utf8::characterCount(names.back()));
        gameWidth = std::max(gameWidth, utf8::characterCount(games.back()));
        costWidth = std::max(costWidth, costs.back().size());
        factionWidth = std::max(factionWidth, factionsText(state.Ships[i]).size());
    }

    out << "Catalogue: " << terminalText(path) << "\n";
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
        out << terminalText(messageText(*loaded.noShipsReason)) << "\n";
        return;
    }
    // The casts to int here and in checkJson have the last slot written as a number, whatever
    // small integer type holds it.
    out << count << (count == 1 ? " ship" : " ships") << "; lowest cost " << loaded.lowestCost
        << ", highest cost " << loaded.highestCost << "; last slot " << static_cast<int>(state.LastSlot)
        << (state.HasSc3 ? " (Star Control 3 layout)" : " (standard layout)")
        << "; Project 6014 ships: " << (state.HasP6014 ? "yes" : "no")
        << "; Star Control 3 ships: " << (state.HasSc3 ? "yes" : "no") << "\n";
}

void setSeed(Json& object, std::uint64_t seed) {
    object.set("seed", seed);
    // 2^53 itself is still exact and gets no text. The first seed that does is 9007199254740993,
    // which a double would round to 9007199254740992.
    if (seed > ExactInDouble)
        object.set("seedText", Json::text(std::to_string(seed)));
}

Json teamJson(const Session& session, Player player, std::int64_t total) {
    const ProgramState& state = session.state();
    const Team& team = state.team(player);
    Json slots = Json::array();
    Json ships = Json::array();
    // LastSlot is the index of the last slot, not a count, hence "<=". Both arrays get one entry
    // per slot, so that entry n of "ships" names the ship of entry n of "slots".
    for (int slot = 0; slot <= state.LastSlot; ++slot) {
        const int number = team[static_cast<std::size_t>(slot)];
        slots.add(number);
        ships.add(number == 0 ? Json() : Json::text(state.Ships[static_cast<std::size_t>(number - 1)].Name));
    }
    Json banned = Json::array();
    // Bans are asked for by index from 0 and reported as ship numbers: a ban on index 4 is listed
    // as 5, the number the same ship has in "slots".
    for (int index = 0; index < state.ShipCount; ++index) {
        if (session.isBanned(player, index))
            banned.add(index + 1);
    }
    return Json::object()
        .set("player", playerNumber(player))
        .set("slots", std::move(slots))
        .set("ships", std::move(ships))
        .set("total", total)
        .set("banned", std::move(banned));
}

Json goalsJson(const DrawReport& report) {
    const GoalDraw& draw = report.draw;
    // Stays null unless the exact goal was asked for, so a reader can tell "not asked" from "asked
    // and missed".
    Json exactReached;
    if (report.goals.exact)
        exactReached = Json::array().add(draw.exactReached[0]).add(draw.exactReached[1]);
    Json marginReached;
    // Whether a margin is set comes from the rules, and how it went from the draw. With a margin
    // of 0 and no equal goal asked for, "marginReached" holds the result while "equalReached" is
    // null.
    if (report.rules.margin)
        marginReached = draw.margin == 0 ? draw.equalReached : draw.marginReached;
    return Json::object()
        .set("exact", report.goals.exact)
        .set("equal", report.goals.equal)
        .set("exactReached", std::move(exactReached))
        .set("equalReached", report.goals.equal ? Json(draw.equalReached) : Json())
        // The margin 0 draws as the equal goal.
        .set("marginReached", std::move(marginReached));
}

void setRules(Json& object, const DrawSettings& settings) {
    const std::array<double, 2> budgets = playerBudgets(settings.budget, settings.rules);
    const HouseRules& rules = settings.rules;
    // Each of these starts as null and is filled only when its rule is set. mirror is a plain yes
    // or no and needs no such step.
    Json handicap, cap, maxShips, margin;
    if (rules.handicap) {
        handicap = Json::object()
                       .set("player", playerNumber(rules.handicap->player))
                       .set("points", rules.handicap->points);
    }
    if (rules.cap)
        cap = Json::object().set("cost", rules.cap->cost).set("count", rules.cap->count);
    if (rules.maxShips)
        maxShips = *rules.maxShips;
    if (rules.margin)
        margin = *rules.margin;
    object.set("budgets", Json::array().add(budgets[0]).add(budgets[1]));
    object.set("rules", Json::object()
                            .set("handicap", std::move(handicap))
                            .set("cap", std::move(cap))
                            .set("maxShips", std::move(maxShips))
                            .set("margin", std::move(margin))
                            .set("mirror", rules.mirror));
}

Json codeJson(const Session& session) {
    const std::string code = session.matchCode();
    return code.empty() ? Json() : Json::text(code);
}

// The files are listed whatever the outcome, so a save that stopped after writing one of them
// still names it. The message is set only for the outcome Saved.
void setSaved(Json& object, const SaveOutcome& saved) {
    Json written = Json::array();
    for (const std::string& path : saved.written)
        written.add(Json::path(path));
    object.set("saved", std::move(written));
    if (saved.kind == SaveOutcome::Kind::Saved)
        object.set("message", Json::text(saved.message));
}

std::string houseRulesText(const DrawSettings& settings) {
    return settings.rules.any() ? rulesInWords(settings.budget, settings.rules) : std::string();
}

std::string shipText(const Ship& ship) {
    return terminalText(ship.Name) + " (" + std::to_string(ship.Cost) + ")";
}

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

void printCodeLine(const Session& session, std::ostream& out) {
    // An empty code means there is nothing to share, and then no line is printed, where codeJson
    // gives null.
    if (const std::string code = session.matchCode(); !code.empty())
        out << matchCodeLine(code) << "\n";
}

void printTeamsText(const std::optional<std::uint64_t>& seed, const Session& session,
                    const std::string& rules, const std::array<std::int64_t, 2>& totals,
                    const std::array<std::string, 2>& names, std::ostream& out) {
    if (seed)
        out << "Seed: " << *seed << "\n";
    if (!rules.empty())
        out << "Rules: " << terminalText(rules) << "\n";
    // totals and names are indexed by playerIndex, so the caller must fill both in that order;
    // playerNumber gives the number that is shown.
    for (const Player player : BothPlayers) {
        out << "Player " << playerNumber(player) << " (" << terminalText(names[playerIndex(player)])
            << "): total " << totals[playerIndex(player)] << "\n";
        printTeamLines(session.state(), player, out);
    }
    printCodeLine(session, out);
}

void printSavedText(const SaveOutcome& outcome, std::ostream& out) {
    for (const std::string& path : outcome.written) {
        // The paths are compared as strings, so a replaced file is marked only when both lists
        // spell its path alike.
        const bool replaced =
            std::find(outcome.replaced.begin(), outcome.replaced.end(), path) != outcome.replaced.end();
        out << "Saved: " << terminalText(path) << (replaced ? " (replaced)" : "") << "\n";
    }
    if (outcome.kind == SaveOutcome::Kind::Saved)
        out << terminalText(outcome.message) << "\n";
}

} // namespace velkoran::cli

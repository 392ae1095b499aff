#include "session/session.h"

#include "catalogue/catalogue.h"
#include "common/programfolder.h"
#include "common/utf8.h"
#include "generator/generator.h"
#include "generator/reroll.h"

#include <utility>

namespace velkoran {
namespace {

// The lower-case partner of an upper-case letter of the alphabets that the
// games' editions write ship names in, or the character itself.
char32_t lowerCase(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    switch (c) {
    case 0x178: // Latin capital Y with diaeresis pairs with Latin-1's small one
        return 0xFF;
    case 0x386: // the Greek capitals with tonos
        return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
        return c + 0x25;
    case 0x38C:
        return 0x3CC;
    case 0x38E:
    case 0x38F:
        return c + 0x3F;
    case 0x3C2: // the final sigma is a sigma
        return 0x3C3;
    case 0x130: // the dotted capital I has no one-character lower case
        return c;
    default:
        break;
    }
    // Latin Extended-A puts each capital just before its small letter: on
    // even code points up to U+0137 and from U+014A, on odd ones in between.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c % 2 == 0 ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 == 1 ? c + 1 : c;
    return c;
}

std::string_view withoutOuterSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// A name as the characters it compares by. A byte outside well-formed UTF-8
// stands for itself, above every code point, so it matches only itself.
std::u32string caseless(std::string_view name) {
    std::u32string folded;
    while (!name.empty()) {
        const utf8::Character character = utf8::decodeFront(name);
        folded += character.valid ? lowerCase(character.codePoint)
                                  : 0x110000 + static_cast<unsigned char>(name.front());
        name.remove_prefix(character.length);
    }
    return folded;
}

} // namespace

Session::Session(std::string programFolder) : m_programFolder(std::move(programFolder)) {}

void Session::readEnvironment() {
    m_environment = currentSavingEnvironment();
    m_state.AppDataDir = m_environment.appDataDir;
}

std::string Session::defaultCataloguePath() const {
    return joinPath(m_programFolder, "ships/uqm.csv");
}

std::string Session::translatedCataloguePath() const {
    return joinPath(m_programFolder, "ships/uqm-lang.csv");
}

Status Session::loadCatalogue(const std::string& path, BanKeeping bans) {
    Result<LoadedCatalogue> read = readCatalogue(path, m_programFolder);
    if (!read)
        return read.error();
    LoadedCatalogue loaded = std::move(read).value();

    // Records from the new count on keep what they held: only the loaded
    // ships are replaced.
    for (std::size_t i = 0; i < loaded.ships.size(); ++i)
        m_state.Ships[i] = std::move(loaded.ships[i]);
    m_state.ShipCount = static_cast<std::uint8_t>(loaded.ships.size());
    m_state.HasP6014 = loaded.hasP6014;
    m_state.HasSc3 = loaded.hasSc3;
    m_catalogue = {loaded.lowestCost, loaded.highestCost, std::move(loaded.pictureFiles)};

    // Every load empties all 25 slots of both teams, whatever the layout.
    m_state.Teams = {};
    if (bans == BanKeeping::Clear)
        m_bans = {};
    m_state.LastSlot = lastSlotFor(m_state.HasSc3);
    return success();
}

void Session::filter(Player player, const PoolFilter& settings) {
    m_filters[playerIndex(player)] = settings;
    m_state.pool(player) = computePool(m_state.Ships, settings, bans(player));
}

bool Session::isBanned(Player player, int index) const {
    return index >= 0 && index < ShipTableSize && bans(player)[static_cast<std::size_t>(index)];
}

void Session::setBanned(Player player, int index, bool banned) {
    if (index < 0 || index >= ShipTableSize)
        return;
    BannedShips changed = bans(player);
    changed[static_cast<std::size_t>(index)] = banned;
    setBans(player, changed);
}

void Session::setBans(Player player, const BannedShips& banned) {
    m_bans[playerIndex(player)] = banned;
    filter(player, m_filters[playerIndex(player)]);
}

void Session::allowAll(Player player) {
    setBans(player, BannedShips{});
}

std::vector<int> Session::shipsNamed(std::string_view name) const {
    name = withoutOuterSpaces(name);
    const auto matching = [this](auto same) {
        std::vector<int> found;
        for (int i = 0; i < m_state.ShipCount; ++i) {
            if (same(withoutOuterSpaces(m_state.Ships[static_cast<std::size_t>(i)].Name)))
                found.push_back(i);
        }
        return found;
    };
    std::vector<int> exact = matching([name](std::string_view shipName) { return shipName == name; });
    if (!exact.empty())
        return exact;
    const std::u32string wanted = caseless(name);
    return matching([&wanted](std::string_view shipName) { return caseless(shipName) == wanted; });
}

bool Session::banArenaShip() {
    if (m_state.HasSc3 || m_state.ShipCount < ArenaBannedShipNumber)
        return false;
    for (const Player player : BothPlayers)
        setBanned(player, ArenaBannedShipNumber - 1, true);
    return true;
}

DrawRules Session::drawRules(Player player, const DrawSettings& settings) const {
    return {m_state.Ships,    m_state.pool(player), m_state.ShipCount,
            m_state.LastSlot, settings.budget,      settings.maxDupes};
}

DrawReport Session::drawTeams(const DrawSettings& settings, Random& first, Random& second) {
    DrawReport report{settings.goals,
                      drawWithGoals(drawRules(Player::One, settings), drawRules(Player::Two, settings),
                                    settings.goals, first, second)};
    for (const Player player : BothPlayers)
        m_state.team(player) = report.draw.teams[playerIndex(player)].team;
    return report;
}

std::optional<std::string> Session::drawNotice(const DrawReport& report) {
    const GoalDraw& draw = report.draw;
    std::string notice;
    const auto line = [&notice](const std::string& text) {
        if (!notice.empty())
            notice += '\n';
        notice += text;
    };
    if (report.goals.exact) {
        for (const Player player : BothPlayers) {
            const std::size_t p = playerIndex(player);
            if (draw.exactReached[p])
                continue;
            const std::int64_t total = draw.teams[p].total;
            if (draw.target) {
                line("Team " + std::to_string(playerNumber(player)) + " falls " +
                     std::to_string(*draw.target - total) + " points short of the budget: it has " +
                     std::to_string(total) + " of " + std::to_string(*draw.target) + " points.");
            } else {
                line("Team " + std::to_string(playerNumber(player)) +
                     " cannot spend the whole budget: the budget is not a number of points.");
            }
        }
    }
    if (report.goals.equal && !draw.equalReached) {
        line("No total was drawn for both teams: team 1 has " + std::to_string(draw.teams[0].total) +
             " points and team 2 has " + std::to_string(draw.teams[1].total) + ".");
    }
    if (notice.empty())
        return std::nullopt;
    return notice;
}

std::vector<std::uint8_t> Session::rerollCandidates(Player player, int slot,
                                                    const DrawSettings& settings) const {
    return velkoran::rerollCandidates(drawRules(player, settings), m_state.team(player), slot);
}

std::optional<std::int64_t> Session::rerollSlot(Player player, int slot, const DrawSettings& settings,
                                                Random& random) {
    const std::optional<DrawnTeam> redrawn =
        velkoran::rerollSlot(drawRules(player, settings), m_state.team(player), slot, random);
    if (!redrawn)
        return std::nullopt;
    m_state.team(player) = redrawn->team;
    return redrawn->total;
}

std::int64_t Session::teamTotal(Player player) const {
    return velkoran::teamTotal(m_state.team(player), m_state.Ships, m_state.LastSlot);
}

SaveContext Session::saveContext() const {
    return {m_state.SavingFolder, m_state.HasSc3, m_state.LastSlot, m_savingFolderCreation};
}

SaveOutcome Session::saveTeam(Player player, std::string_view name) const {
    return saveOneTeam(player, m_state.team(player), name, saveContext());
}

SaveOutcome Session::saveBothTeams(std::string_view name1, std::string_view name2) const {
    return velkoran::saveBothTeams(m_state.team(Player::One), name1, m_state.team(Player::Two), name2,
                                   saveContext());
}

SavingFolderChoice Session::detectSavingFolder() {
    // AppDataDir is the program state's own copy of APPDATA, which detection
    // reads where the rules look under it.
    SavingEnvironment environment = m_environment;
    environment.appDataDir = m_state.AppDataDir;
    SavingFolderChoice choice = AutoDetectSavingFolder(m_programFolder, environment, m_state.HasSc3,
                                                       m_state.HasP6014, isExistingFolder, isWritableFolder);
    m_state.SavingFolder = choice.folder;
    m_savingFolderCreation = choice.creation;
    return choice;
}

void Session::setSavingFolder(std::string folder) {
    m_state.SavingFolder = std::move(folder);
    m_savingFolderCreation = FolderCreation::Never;
}

} // namespace velkoran

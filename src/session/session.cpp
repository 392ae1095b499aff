#include "session/session.h"

#include "catalogue/catalogue.h"
#include "common/programfolder.h"
#include "generator/generator.h"

#include <cstdlib>
#include <utility>

namespace velkoran {

Session::Session(std::string programFolder) : m_programFolder(std::move(programFolder)) {}

void Session::readEnvironment() {
    const char* appData = std::getenv("APPDATA");
    m_state.AppDataDir = appData != nullptr ? appData : "";
}

std::string Session::defaultCataloguePath() const {
    return joinPath(m_programFolder, "ships/uqm.csv");
}

std::string Session::translatedCataloguePath() const {
    return joinPath(m_programFolder, "ships/uqm-lang.csv");
}

Status Session::loadCatalogue(const std::string& path) {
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
    m_state.LastSlot = lastSlotFor(m_state.HasSc3);
    return success();
}

void Session::filter(Player player, const PoolFilter& settings) {
    m_state.pool(player) = computePool(m_state.Ships, settings);
}

std::int64_t Session::drawTeam(Player player, const DrawSettings& settings, Random& random) {
    DrawnTeam drawn = GenerateTeam(m_state.pool(player), m_state.Ships, m_state.ShipCount, m_state.LastSlot,
                                   settings.budget, settings.maxDupes, random);
    m_state.team(player) = drawn.team;
    return drawn.total;
}

std::array<std::int64_t, 2> Session::drawTeams(const DrawSettings& settings, Random& first, Random& second) {
    const std::int64_t total1 = drawTeam(Player::One, settings, first);
    const std::int64_t total2 = drawTeam(Player::Two, settings, second);
    return {total1, total2};
}

SaveContext Session::saveContext() const {
    return {m_state.SavingFolder, m_state.HasSc3, m_state.LastSlot};
}

SaveOutcome Session::saveTeam(Player player, std::string_view name) const {
    return saveOneTeam(player, m_state.team(player), name, saveContext());
}

SaveOutcome Session::saveBothTeams(std::string_view name1, std::string_view name2) const {
    return velkoran::saveBothTeams(m_state.team(Player::One), name1, m_state.team(Player::Two), name2,
                                   saveContext());
}

SavingFolderChoice Session::detectSavingFolder() {
    SavingFolderChoice choice = AutoDetectSavingFolder(m_programFolder, m_state.AppDataDir, homeFolder(),
                                                       m_state.HasSc3, m_state.HasP6014, isExistingFolder);
    m_state.SavingFolder = choice.folder;
    return choice;
}

void Session::setSavingFolder(std::string folder) {
    m_state.SavingFolder = std::move(folder);
}

} // namespace velkoran

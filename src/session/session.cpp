/*
 * Carries one run's state from catalogue to saved team files, for callers that only read it. A
 * load replaces the ships and empties the teams; each player's pool is then recomputed from the
 * stored filter settings and the bans, and draws and re-rolls take their ships from those pools.
 * Draws, re-rolls and applied match codes write the teams and then record the settings and bans
 * behind them, and the shared match is built from that record. Loading comes first, then filtering
 * for both players, then drawing; choosing the saving folder also needs the loaded catalogue's
 * flags.
 */
#include "session/session.h"

#include "catalogue/catalogue.h"
#include "common/ascii.h"
#include "common/programfolder.h"
#include "common/utf8.h"
#include "generator/emptyteam.h"
#include "generator/generator.h"
#include "generator/reroll.h"
#include "generator/rulewords.h"
#include "matchcode/matchtext.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace velkoran {

Session::Session(std::string programFolder) : m_programFolder(std::move(programFolder)) {}

// The given state is taken as it stands: LastSlot and the pools are not recomputed from the ships.
// No drawn settings are recorded, so teams already in `start` give no match until a draw, a
// re-roll or a code.
Session::Session(std::string programFolder, ProgramState start)
    : m_state(std::move(start)), m_programFolder(std::move(programFolder)) {}

// Overwrites the AppDataDir of a given start state. Detection takes the other places from
// m_environment, so this must run before detectSavingFolder for them to be known.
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
    // Leaving here, before the first assignment, is what keeps the old catalogue, teams and bans
    // whole after a failed read.
    if (!read)
        return read.error();
    LoadedCatalogue& loaded = read.value();

    // Records from the new count on keep what they held: only the loaded
    // ships are replaced.
    for (std::size_t i = 0; i < loaded.ships.size(); ++i)
        m_state.Ships[i] = std::move(loaded.ships[i]);
    m_state.ShipCount = static_cast<std::uint8_t>(loaded.ships.size());
    m_state.HasP6014 = loaded.hasP6014;
    m_state.HasSc3 = loaded.hasSc3;
    // Only the CatalogueFacts part is moved out of `loaded`. The ships, the count and the flags
    // are taken before this, while `loaded` is still complete.
    m_catalogue = std::move(static_cast<CatalogueFacts&>(loaded));

    // Every load empties all 25 slots of both teams, whatever the layout.
    m_state.Teams = {};
    // The emptied teams come from no draw, and the old settings and bans belonged to the previous
    // teams.
    m_drawnSettings.reset();
    if (bans == BanKeeping::Clear) {
        m_bans = {};
        m_ownBans = {};
    }
    // Reads the flag set above, so it has to follow that assignment: with Star Control 3 ships the
    // last slot becomes 24, otherwise 13.
    m_state.LastSlot = lastSlotFor(m_state.HasSc3);
    return success();
}

// Stores the settings before computing, because setBans and applyMatch replay the stored ones.
// Until the first call these are the defaults, whose cost range is 0 to 0, so a change of bans
// before it would leave only ships that cost 0 in the pool.
void Session::filter(Player player, const PoolFilter& settings) {
    m_filters[playerIndex(player)] = settings;
    m_state.pool(player) = computePool(m_state.Ships, settings, bans(player));
}

// An index outside the table counts as not banned. Indices from ShipCount up to the table's end
// are valid here and simply read their flag.
bool Session::isBanned(Player player, int index) const {
    return index >= 0 && index < ShipTableSize && bans(player)[static_cast<std::size_t>(index)];
}

// Tests the record against the stored settings instead of looking at the pool, since a ship
// missing from the pool may be missing through its ban alone.
bool Session::isFilteredOut(Player player, int index) const {
    return index >= 0 && index < ShipTableSize &&
           !passesFilter(m_state.Ships[static_cast<std::size_t>(index)], m_filters[playerIndex(player)]);
}

// Changes one flag in two sets that may differ. If a code banned record 4 and the player now bans
// record 7, the bans in force become 4 and 7 while the player's own gain only 7. An index outside
// the table changes nothing.
void Session::setBanned(Player player, int index, bool banned) {
    if (index < 0 || index >= ShipTableSize)
        return;
    // The player's own bans take this one change, whatever a match code
    // brought besides.
    BannedShips own = ownBans(player);
    own[static_cast<std::size_t>(index)] = banned;
    BannedShips changed = bans(player);
    changed[static_cast<std::size_t>(index)] = banned;
    setBans(player, changed);
    // Must come after setBans, which has just copied all bans in force over the player's own;
    // without this line a code's bans would become the player's.
    m_ownBans[playerIndex(player)] = own;
}

// Makes the given set both the bans in force and the player's own, dropping whatever a code
// brought, then recomputes the pool so that it never lags behind the bans.
void Session::setBans(Player player, const BannedShips& banned) {
    m_bans[playerIndex(player)] = banned;
    m_ownBans[playerIndex(player)] = banned;
    filter(player, m_filters[playerIndex(player)]);
}

void Session::allowAll(Player player) {
    setBans(player, BannedShips{});
}

std::vector<int> Session::shipsNamed(std::string_view name) const {
    name = trimSpaces(name);
    // Collects the loaded records whose trimmed name passes the given test. Both passes below
    // share it, so they trim alike and stop at ShipCount, leaving out records kept from a larger
    // earlier catalogue.
    const auto matching = [this](auto same) {
        std::vector<int> found;
        for (int i = 0; i < m_state.ShipCount; ++i) {
            if (same(trimSpaces(m_state.Ships[static_cast<std::size_t>(i)].Name)))
                found.push_back(i);
        }
        return found;
    };
    // An exact match ends the search, so two ships whose names differ only in case can still be
    // told apart by typing one of them exactly.
    std::vector<int> exact = matching([name](std::string_view shipName) { return shipName == name; });
    if (!exact.empty())
        return exact;
    // The key of the wanted name is made once, outside the loop over the ships.
    const std::u32string wanted = utf8::caselessKey(name);
    return matching([&wanted](std::string_view shipName) { return utf8::caselessKey(shipName) == wanted; });
}

bool Session::banArenaShip() {
    return setArenaShipBanned(true);
}

// The return value says whether the catalogue takes this ban, not whether a flag changed: it is
// true for lifting the ban, and for a ship already banned.
bool Session::setArenaShipBanned(bool banned) {
    if (m_state.HasSc3 || m_state.ShipCount < ArenaBannedShipNumber)
        return false;
    // Ship numbers count from 1 and records from 0, so ship 19 is record 18. setBanned also
    // changes the players' own bans and recomputes each pool.
    for (const Player player : BothPlayers)
        setBanned(player, ArenaBannedShipNumber - 1, banned);
    return true;
}

bool Session::arenaShipBannedForBoth() const {
    if (m_state.HasSc3 || m_state.ShipCount < ArenaBannedShipNumber)
        return false;
    return isBanned(Player::One, ArenaBannedShipNumber - 1) &&
           isBanned(Player::Two, ArenaBannedShipNumber - 1);
}

// Gathers the state and the settings into the one set of rules that draws, re-rolls and the
// empty-team notice share. The pools are taken as last computed, so filter must have run for both
// players since the last load.
MatchRules Session::matchRules(const DrawSettings& settings) const {
    return {m_state.Ships,     {m_state.Pool1, m_state.Pool2},
            m_state.ShipCount, m_state.LastSlot,
            settings.budget,   settings.maxDupes,
            settings.goals,    settings.rules};
}

DrawReport Session::drawTeams(const DrawSettings& settings, Random& first, Random& second) {
    DrawReport report{settings.goals, drawBothTeams(matchRules(settings), first, second), settings.rules};
    // Only the teams go into the state; totals and goals met stay in the report, which the notices
    // are made from.
    for (const Player player : BothPlayers)
        m_state.team(player) = report.draw.teams[playerIndex(player)].team;
    keepDrawnSettings(settings);
    return report;
}

// Copies the bans along with the settings, so a ban changed after the draw does not alter the
// match code of teams drawn without it. Callers must have the final bans in force before calling.
void Session::keepDrawnSettings(const DrawSettings& settings) {
    m_drawnSettings = settings;
    m_drawnBans = m_bans;
}

// Uses the bans recorded at the draw, not those in force now. Having settings is not enough, since
// a draw may leave both teams empty; one team with a ship is enough for a match.
std::optional<Match> Session::shownMatch() const {
    if (!m_drawnSettings || (isTeamEmpty(Player::One) && isTeamEmpty(Player::Two)))
        return std::nullopt;
    const DrawSettings& settings = *m_drawnSettings;
    return Match{m_state.Teams, matchSettings(settings.budget, settings.maxDupes, settings.goals,
                                              settings.rules, m_drawnBans)};
}

std::string Session::matchCode() const {
    const std::optional<Match> match = shownMatch();
    return match ? encodeMatchCode(*match, m_state.Ships, m_state.ShipCount) : std::string();
}

std::string Session::matchText() const {
    const std::optional<Match> match = shownMatch();
    return match ? matchChatText(*match, m_state.Ships, m_state.ShipCount) : std::string();
}

Result<Match> Session::readMatchCode(std::string_view text) const {
    return decodeMatchCode(withoutCodeLabel(text), m_state.Ships, m_state.ShipCount);
}

// The code is decoded in full before anything is applied, so an unreadable one returns while the
// state is untouched.
Result<DrawSettings> Session::applyMatchCode(std::string_view text) {
    Result<Match> read = readMatchCode(text);
    if (!read)
        return read.error();
    return applyMatch(read.value());
}

DrawSettings Session::applyMatch(const Match& match) {
    const MatchSettings& code = match.settings;
    // The teams of a code fit the catalogue that read it; slots beyond the
    // layout are empty.
    m_state.Teams = match.teams;
    for (const Player player : BothPlayers) {
        // Writes the bans in force directly, because setBans would also replace the player's own
        // bans with the code's.
        m_bans[playerIndex(player)] = code.bans[playerIndex(player)];
        filter(player, m_filters[playerIndex(player)]);
    }
    const DrawSettings settings{static_cast<double>(code.maxPoints), static_cast<double>(code.maxDupes),
                                code.goals, code.rules};
    // Runs after the loop so that the bans recorded with the teams are the code's and not those in
    // force before it. The match code shown next then describes the same match.
    keepDrawnSettings(settings);
    return settings;
}

namespace {

// The line of the notice for a team that missed the exact goal. A team
// under a handicap aims at its own budget, mirror teams at the lower one,
// and the line says so.
enum class ShortTeam { Mirror, MirrorLowerBudget, Team, TeamUnderHandicap };

// Builds one line from the total and the target. With target 100 and total 97 the values are 3, 97
// and 100 in that order; a line for a single team gets the player's number in front, while a
// mirror line names no player.
Message shortOfBudgetLine(ShortTeam team, Player player, std::int64_t total,
                          const std::optional<std::int64_t>& target) {
    const bool mirror = team == ShortTeam::Mirror || team == ShortTeam::MirrorLowerBudget;
    const std::string number = std::to_string(playerNumber(player));
    // Without a target there is no shortfall to compute, so the line says only that, and for a
    // single team whose it is.
    if (!target) {
        if (mirror)
            return {MessageId::NoticeMirrorNotNumber};
        return {MessageId::NoticeTeamNotNumber, {number}};
    }
    std::vector<std::string> numbers{std::to_string(*target - total), std::to_string(total),
                                     std::to_string(*target)};
    switch (team) {
    case ShortTeam::Mirror:
        return {MessageId::NoticeMirrorShort, numbers};
    case ShortTeam::MirrorLowerBudget:
        return {MessageId::NoticeMirrorShortLower, numbers};
    case ShortTeam::Team:
    case ShortTeam::TeamUnderHandicap:
        break;
    }
    numbers.insert(numbers.begin(), number);
    return {team == ShortTeam::Team ? MessageId::NoticeTeamShort : MessageId::NoticeTeamShortHandicap,
            numbers};
}

} // namespace

// Works from the report alone, so it needs no session and is unaffected by later changes to the
// state. The exact goal is judged first, then equal totals or the margin.
std::vector<Message> Session::drawNoticeMessages(const DrawReport& report) {
    const GoalDraw& draw = report.draw;
    const HouseRules& rules = report.rules;
    std::vector<Message> notice;
    // A handicap of 0 points is treated as none, so the lines do not speak of a budget that
    // differs from the common one.
    const bool handicapped = rules.handicap && rules.handicap->points != 0;
    if (report.goals.exact && rules.mirror) {
        // Both players have the one team: one line says it for both.
        if (!draw.exactReached[0]) {
            notice.push_back(shortOfBudgetLine(handicapped ? ShortTeam::MirrorLowerBudget : ShortTeam::Mirror,
                                               Player::One, draw.teams[0].total, draw.targets[0]));
        }
    } else if (report.goals.exact) {
        for (const Player player : BothPlayers) {
            const std::size_t p = playerIndex(player);
            if (draw.exactReached[p])
                continue;
            // Only the player who has the handicap gets the handicap wording: with a handicap on
            // player 2, player 1's line stays the plain one.
            const bool ownBudget = handicapped && rules.handicap->player == player;
            notice.push_back(shortOfBudgetLine(ownBudget ? ShortTeam::TeamUnderHandicap : ShortTeam::Team,
                                               player, draw.teams[p].total, draw.targets[p]));
        }
    }
    const std::string total1 = std::to_string(draw.teams[0].total);
    const std::string total2 = std::to_string(draw.teams[1].total);
    // A margin of 0 asks for the same thing as equal totals, so it takes that line, and at most
    // one of the two lines below appears. An unset margin does not compare equal to 0.
    const bool equalTotals = report.goals.equal || draw.margin == 0;
    if (equalTotals && !draw.equalReached)
        notice.push_back({MessageId::NoticeNoEqualTotals, {total1, total2}});
    if (!equalTotals && draw.margin && !draw.marginReached)
        notice.push_back({MessageId::NoticeNoMargin, {pointsNumber(*draw.margin), total1, total2}});
    return notice;
}

std::optional<std::string> Session::drawNotice(const DrawReport& report) {
    const std::vector<Message> notice = drawNoticeMessages(report);
    if (notice.empty())
        return std::nullopt;
    return messageText(notice, "\n");
}

std::vector<Message> Session::emptyTeamsNoticeMessages(const DrawSettings& settings) const {
    const MatchRules rules = matchRules(settings);
    std::vector<Message> notice;
    for (const Player player : BothPlayers) {
        // The cause is looked up only for an empty team, and an empty team for which none is found
        // adds no line.
        if (!isTeamEmpty(player))
            continue;
        // Mirror teams are one draw from the ships both pools hold.
        const std::optional<Message> cause = emptyTeamCauseMessage(
            player, settings.rules.mirror ? rules.mirrorRules() : rules.drawRules(player));
        // A cause that both teams share is said once.
        if (!cause || std::find(notice.begin(), notice.end(), *cause) != notice.end())
            continue;
        notice.push_back(*cause);
    }
    return notice;
}

std::optional<std::string> Session::emptyTeamsNotice(const DrawSettings& settings) const {
    const std::vector<Message> notice = emptyTeamsNoticeMessages(settings);
    if (notice.empty())
        return std::nullopt;
    return messageText(notice, " ");
}

bool Session::isTeamEmpty(Player player) const {
    const Team& team = m_state.team(player);
    // LastSlot is an index, so the range below ends one past it: 13 covers the first 14 slots. The
    // clamp keeps that end inside the array whatever LastSlot holds.
    const std::size_t lastSlot = std::min<std::size_t>(m_state.LastSlot, team.size() - 1);
    return std::all_of(team.begin(), team.begin() + static_cast<std::ptrdiff_t>(lastSlot) + 1,
                       [](std::uint8_t ship) { return ship == 0; });
}

std::optional<Message> Session::emptySaveNoticeMessage(const std::vector<Player>& saved) const {
    std::vector<Player> empty;
    for (const Player player : saved) {
        // Each empty player is kept once even if `saved` names a player twice, so a size of 2
        // below really means both teams.
        if (isTeamEmpty(player) && std::find(empty.begin(), empty.end(), player) == empty.end())
            empty.push_back(player);
    }
    if (empty.empty())
        return std::nullopt;
    if (empty.size() == 2)
        return Message{MessageId::SavedEmptyBoth};
    return Message{MessageId::SavedEmptyTeam, {std::to_string(playerNumber(empty.front()))}};
}

std::optional<std::string> Session::emptySaveNotice(const std::vector<Player>& saved) const {
    if (const std::optional<Message> notice = emptySaveNoticeMessage(saved))
        return messageText(*notice);
    return std::nullopt;
}

RerollChoice Session::rerollChoice(Player player, int slot, const DrawSettings& settings) const {
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function, which takes the rules and both teams. rerollSlot, teamTotal and saveBothTeams
    // do the same.
    return velkoran::rerollCandidates(matchRules(settings), m_state.Teams, player, slot);
}

std::vector<std::uint8_t> Session::rerollCandidates(Player player, int slot,
                                                    const DrawSettings& settings) const {
    return rerollChoice(player, slot, settings).ships;
}

std::optional<std::int64_t> Session::rerollSlot(Player player, int slot, const DrawSettings& settings,
                                                Random& random) {
    const std::optional<std::array<DrawnTeam, 2>> redrawn =
        velkoran::rerollSlot(matchRules(settings), m_state.Teams, player, slot, random);
    // With no fitting ship the teams and the recorded settings stay as they were, so the existing
    // match code still holds.
    if (!redrawn)
        return std::nullopt;
    // Both teams are written back, not just the player's, since with mirror teams the slot changes
    // in both.
    for (const Player each : BothPlayers)
        m_state.team(each) = (*redrawn)[playerIndex(each)].team;
    // The teams now obey the re-roll's settings, which a code of them
    // carries.
    keepDrawnSettings(settings);
    return (*redrawn)[playerIndex(player)].total;
}

// Checks every slot before writing, so a refusal leaves the old team whole. With LastSlot 13, a
// ship at index 14 is refused as slot 15 of teams that have 14 slots.
Status Session::setTeam(Player player, const Team& team) {
    for (std::size_t slot = 0; slot < team.size(); ++slot) {
        const int number = team[slot];
        if (number == 0)
            continue;
        if (number > m_state.ShipCount) {
            return Error{"Ship number " + std::to_string(number) + " is not in the catalogue, which has " +
                         std::to_string(m_state.ShipCount) + (m_state.ShipCount == 1 ? " ship" : " ships")};
        }
        if (slot > m_state.LastSlot) {
            return Error{"Slot " + std::to_string(slot + 1) +
                         " holds a ship, but teams of this catalogue have " +
                         std::to_string(m_state.LastSlot + 1) + " slots"};
        }
    }
    m_state.team(player) = team;
    // A team put in by hand was not produced by the recorded settings, so the match is forgotten
    // for both players, even though the other team is unchanged.
    m_drawnSettings.reset();
    return success();
}

std::int64_t Session::teamTotal(Player player) const {
    return velkoran::teamTotal(m_state.team(player), m_state.Ships, m_state.LastSlot);
}

// Snapshots what a save needs at the moment it is asked for, so a folder chosen or a catalogue
// loaded since the last save is taken into account.
SaveContext Session::saveContext() const {
    SaveContext context{m_state.SavingFolder, m_state.HasSc3, m_state.LastSlot, m_savingFolderCreation,
                        m_savingFolderGame};
    // Names go in record order, so ship number n is found at index n - 1. Records past ShipCount
    // are left out.
    for (std::size_t i = 0; i < m_state.ShipCount; ++i)
        context.shipNames.push_back(m_state.Ships[i].Name);
    context.hasP6014 = m_state.HasP6014;
    context.front = m_saveFront;
    return context;
}

SaveOutcome Session::saveTeam(Player player, std::string_view name, std::string_view otherTeamName) const {
    return saveOneTeam(player, m_state.team(player), name, saveContext(), otherTeamName);
}

// False until detection has run and again after the user picks a folder, because
// DetectedGame::None alone would also be true in both cases.
bool Session::savesWhereNoGameLists() const {
    return m_detected && !m_state.HasSc3 && m_savingFolderGame == DetectedGame::None;
}

std::vector<Message> Session::noGameFolderNotice() const {
    if (!savesWhereNoGameLists())
        return {};
    if (m_saveFront == SaveFront::Window)
        return {{MessageId::NoGameFolderFound}, {MessageId::NoGameFolderAdvice}};
    return {{MessageId::NoGameFolderFound},
            {MessageId::TeamsSavedUnlisted, {m_state.SavingFolder}},
            {MessageId::NoGameFolderAdviceTool}};
}

SaveOutcome Session::saveBothTeams(std::string_view name1, std::string_view name2) const {
    return velkoran::saveBothTeams(m_state.team(Player::One), name1, m_state.team(Player::Two), name2,
                                   saveContext());
}

// Depends on the catalogue's two flags, so it must follow a load and be repeated when another
// catalogue changes them; loading does not touch the saving folder.
SavingFolderChoice Session::detectSavingFolder() {
    // AppDataDir is the program state's own copy of APPDATA, which detection
    // reads where the rules look under it.
    SavingEnvironment environment = m_environment;
    // Only the local copy is changed, so m_environment keeps what was read at the start.
    environment.appDataDir = m_state.AppDataDir;
    SavingFolderChoice choice = AutoDetectSavingFolder(m_programFolder, environment, m_state.HasSc3,
                                                       m_state.HasP6014, isExistingFolder, isWritableFolder);
    // Folder, creation and game describe one choice and are replaced together; later saves read
    // them through saveContext.
    m_state.SavingFolder = choice.folder;
    m_savingFolderCreation = choice.creation;
    m_savingFolderGame = choice.game;
    m_detected = true;
    return choice;
}

// Replaces everything detection recorded: leaving the old creation rule would let a save make the
// user's folder, and leaving m_detected set would bring up the notice that no game's folder was
// found.
void Session::setSavingFolder(std::string folder) {
    m_state.SavingFolder = std::move(folder);
    m_savingFolderCreation = FolderCreation::Never;
    m_savingFolderGame = DetectedGame::None;
    m_detected = false;
}

} // namespace velkoran

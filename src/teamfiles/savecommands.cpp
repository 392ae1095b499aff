#include "teamfiles/savecommands.h"

#include "common/programfolder.h"
#include "teamfiles/fileio.h"
#include "teamfiles/teamfile.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace velkoran {

namespace {

constexpr const char* InvalidFilename = "Invalid filename";
// ERROR_INVALID_NAME: the message of a name that the file system refuses.
constexpr const char* InvalidName = "I/O error 123";

// A save without a folder: the first load failed before detection ran, or
// the tool was given an empty folder.
Error noSavingFolder() {
    return errorOf({MessageId::ErrorInvalidFilename}, "No saving folder is set.");
}

SaveOutcome refusedOutcome(const Message& said) {
    return {SaveOutcome::Kind::Refused, messageText(said), {}, {}, said};
}

std::string teamLabel(Player player) {
    return "Team " + std::to_string(playerNumber(player));
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) about a literal
// added in front of a temporary string.
std::string refusalPart(std::string_view name) {
    std::string part;
    part.reserve(name.size() + 6);
    part += '"';
    part.append(name);
    part += ".mle\"";
    return part;
}

// The refusal of names whose files the game would never list (see
// isListedFileName), or nothing when every name is listed.
std::optional<std::string> unlistedRefusal(std::initializer_list<std::string_view> names, bool hasSc3) {
    std::vector<std::string_view> unlisted;
    for (const std::string_view name : names) {
        if (!isListedFileName(name, hasSc3))
            unlisted.push_back(name);
    }
    if (unlisted.empty())
        return std::nullopt;
    std::string message = "The game does not list ";
    for (std::size_t i = 0; i < unlisted.size(); ++i) {
        if (i > 0)
            message += " or ";
        message += refusalPart(unlisted[i]);
    }
    message +=
        ": a file whose name begins with \".\" is hidden. Please choose a team name that does not begin "
        "with \".\".";
    return message;
}

// A fleet file counts ship numbers 1 to 25 only; a team holding a higher
// number would lose that ship without a word, so it is refused instead.
Status checkFleetShips(Player player, const Team& team, const SaveContext& context) {
    if (!context.hasSc3)
        return success();
    const std::size_t lastSlotInUse = std::min<std::size_t>(context.lastSlot, team.size() - 1);
    for (std::size_t slot = 0; slot <= lastSlotInUse; ++slot) {
        if (team[slot] > FleetShipNumbers) {
            return Error{teamLabel(player) +
                         " cannot be saved as a Star Control 3 fleet file: it holds ship number " +
                         std::to_string(team[slot]) + ", and a fleet file counts ship numbers 1 to 25 only"};
        }
    }
    return success();
}

// The game's name in the refusal of ships it cannot load.
const char* detectedGameName(DetectedGame game) {
    return game == DetectedGame::UrQuanMastersHd ? "The Ur-Quan Masters HD" : "The Ur-Quan Masters";
}

std::string shipName(std::uint8_t shipNumber, const SaveContext& context) {
    if (shipNumber >= 1 && shipNumber <= context.shipNames.size())
        return context.shipNames[shipNumber - 1u];
    return "ship number " + std::to_string(shipNumber);
}

} // namespace

std::optional<std::string> unloadableShipsRefusal(const std::vector<PlayerTeam>& teams,
                                                  const SaveContext& context) {
    if (context.hasSc3 || (context.detectedGame != DetectedGame::UrQuanMasters &&
                           context.detectedGame != DetectedGame::UrQuanMastersHd))
        return std::nullopt;
    // The game loads ship numbers 1 to 25 and turns any higher one into an
    // empty slot. A team file holds the first 14 slots.
    constexpr std::uint8_t GameShips = 25;
    constexpr std::size_t FileSlots = 14;
    const std::string kind = context.hasP6014 ? "Project 6014 ship" : "ship numbered above 25";
    std::string holders;
    std::size_t droppedSlots = 0;
    for (const PlayerTeam& entry : teams) {
        std::vector<std::uint8_t> ships;
        for (std::size_t slot = 0; slot < FileSlots; ++slot) {
            const std::uint8_t shipNumber = (*entry.team)[slot];
            if (shipNumber <= GameShips)
                continue;
            ++droppedSlots;
            if (std::find(ships.begin(), ships.end(), shipNumber) == ships.end())
                ships.push_back(shipNumber);
        }
        if (ships.empty())
            continue;
        std::string names;
        for (const std::uint8_t shipNumber : ships)
            names += (names.empty() ? "" : ", ") + shipName(shipNumber, context);
        // "Team 1 holds ..." or, for the second team named, "... and team 2
        // holds ...".
        holders += holders.empty() ? "Team " : " and team ";
        holders += std::to_string(playerNumber(entry.player));
        holders += ships.size() == 1 ? " holds a " + kind + " (" + names + ")"
                                     : " holds " + kind + "s (" + names + ")";
    }
    if (holders.empty())
        return std::nullopt;
    std::string message = holders + ", which " + detectedGameName(context.detectedGame) +
                          " cannot load: its teams folder would get " +
                          (droppedSlots == 1 ? "an empty slot" : "empty slots") + " instead. ";
    message +=
        context.hasP6014
            ? "Start Project 6014 once, so that its folder exists, or untick autodetect and choose a folder."
            : "Untick autodetect and choose a folder.";
    return message;
}

Result<std::string> SaveTeam(Player player, const Team& team, std::string_view name,
                             const SaveContext& context) {
    // Without a known folder the path would name a file at the root of the
    // file system; nothing is written.
    if (context.savingFolder.empty())
        return noSavingFolder();
    if (Status fleetCheck = checkFleetShips(player, team, context); !fleetCheck)
        return fleetCheck.error();

    std::string target;
    std::vector<unsigned char> bytes;
    if (context.hasSc3) {
        target = joinPath(context.savingFolder,
                          std::string("FLEET00") + static_cast<char>('0' + playerIndex(player)) + ".SAV");
        bytes = fleetFileBytes(team, context.lastSlot, name);
    } else {
        // The name check runs before a save, but the path must never leave
        // the saving folder or be cut short at a 0 byte, whoever calls this.
        if (std::any_of(name.begin(), name.end(), [](char c) { return isPathSeparator(c, RunningPlatform); }))
            return Error{InvalidFilename,
                         "The team name holds a folder separator, so its file would not be in "
                         "the saving folder."};
        if (name.find('\0') != std::string_view::npos)
            return Error{InvalidName, "The team name holds a 0 byte, which no file name can hold."};
        target = joinPath(context.savingFolder, std::string(name) + ".mle");
        bytes = teamFileBytes(team, name);
    }
    if (Status made = createFolder(context.savingFolder, context.folderCreation); !made)
        return made.error();
    if (Status written = writeFileAtomically(context.savingFolder, target, bytes); !written)
        return written.error();
    return target;
}

SaveOutcome saveOneTeam(Player player, const Team& team, std::string_view name, const SaveContext& context) {
    if (!IsValidFileName(name, context.hasSc3))
        return refusedOutcome({MessageId::InvalidFilename, {refusalPart(name)}});
    if (std::optional<std::string> refusal = unlistedRefusal({name}, context.hasSc3))
        return {SaveOutcome::Kind::Refused, std::move(*refusal), {}};
    if (std::optional<std::string> refusal = unloadableShipsRefusal({{player, &team}}, context))
        return {SaveOutcome::Kind::Refused, std::move(*refusal), {}};
    Result<std::string> saved = SaveTeam(player, team, name, context);
    if (!saved)
        return {
            SaveOutcome::Kind::Failed, saved.error().message, {}, saved.error().detail, saved.error().said};
    const Message said{MessageId::TeamSaved, {std::to_string(playerNumber(player))}};
    return {SaveOutcome::Kind::Saved, messageText(said), {std::move(saved).value()}, {}, said};
}

SaveOutcome saveBothTeams(const Team& team1, std::string_view name1, const Team& team2,
                          std::string_view name2, const SaveContext& context) {
    if (!IsValidFileName(name1, context.hasSc3) || !IsValidFileName(name2, context.hasSc3)) {
        return refusedOutcome({MessageId::InvalidFilenames, {refusalPart(name1), refusalPart(name2)}});
    }
    if (std::optional<std::string> refusal = unlistedRefusal({name1, name2}, context.hasSc3))
        return {SaveOutcome::Kind::Refused, std::move(*refusal), {}};
    // Two names that give one file would leave team 2 in it and team 1 lost.
    // Fleet files have a name of their own for each player.
    if (!context.hasSc3 && isSameTeamFile(name1, name2, RunningPlatform)) {
        return refusedOutcome({MessageId::SameTeamFile, {refusalPart(name1)}});
    }
    // Everything that can be known before writing is checked for both teams
    // first, so that a refusal never leaves team 1 saved and team 2 not.
    if (std::optional<std::string> refusal =
            unloadableShipsRefusal({{Player::One, &team1}, {Player::Two, &team2}}, context))
        return {SaveOutcome::Kind::Refused, std::move(*refusal), {}};
    if (context.savingFolder.empty())
        return {
            SaveOutcome::Kind::Failed, InvalidFilename, {}, noSavingFolder().detail, noSavingFolder().said};
    if (Status check = checkFleetShips(Player::One, team1, context); !check)
        return {SaveOutcome::Kind::Failed, check.error().message, {}};
    if (Status check = checkFleetShips(Player::Two, team2, context); !check)
        return {SaveOutcome::Kind::Failed, check.error().message, {}};

    const Message said{MessageId::BothTeamsSaved};
    SaveOutcome outcome{SaveOutcome::Kind::Saved, messageText(said), {}, {}, said};
    Result<std::string> first = SaveTeam(Player::One, team1, name1, context);
    if (!first)
        return {
            SaveOutcome::Kind::Failed, first.error().message, {}, first.error().detail, first.error().said};
    outcome.written.push_back(std::move(first).value());
    Result<std::string> second = SaveTeam(Player::Two, team2, name2, context);
    if (!second) {
        outcome.kind = SaveOutcome::Kind::Failed;
        outcome.message = second.error().message;
        outcome.words = second.error().said;
        outcome.detail = second.error().detail;
        if (!outcome.detail.empty())
            outcome.detail += '\n';
        outcome.detail += messageText({MessageId::TeamOneSavedAs, {outcome.written.front()}});
        return outcome;
    }
    outcome.written.push_back(std::move(second).value());
    return outcome;
}

} // namespace velkoran

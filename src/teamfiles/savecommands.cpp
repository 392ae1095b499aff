#include "teamfiles/savecommands.h"

#include "common/programfolder.h"
#include "teamfiles/fileio.h"
#include "teamfiles/teamfile.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace velkoran {

namespace {

// ERROR_INVALID_NAME: the message of a name that the file system refuses.
constexpr unsigned long InvalidNameError = 123;

// A failure with one line of detail.
Error errorWithDetail(Message said, Message detail) {
    Error error = errorOf(std::move(said));
    addDetail(error, std::move(detail));
    return error;
}

// A save without a folder: the first load failed before detection ran, or
// the tool was given an empty folder.
Error noSavingFolder() {
    return errorWithDetail({MessageId::ErrorInvalidFilename}, {MessageId::DetailNoSavingFolder});
}

SaveOutcome refusedOutcome(std::vector<Message> said) {
    return {SaveOutcome::Kind::Refused, messageText(said, ""), {}, {}, std::move(said)};
}

SaveOutcome failedOutcome(const Error& error) {
    std::vector<Message> words;
    if (error.said)
        words.push_back(*error.said);
    return {SaveOutcome::Kind::Failed, error.message, {}, error.detail, std::move(words), error.detailSaid};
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
std::optional<Message> unlistedRefusal(std::initializer_list<std::string_view> names, bool hasSc3) {
    std::vector<std::string> unlisted;
    for (const std::string_view name : names) {
        if (!isListedFileName(name, hasSc3))
            unlisted.push_back(refusalPart(name));
    }
    if (unlisted.empty())
        return std::nullopt;
    return Message{unlisted.size() == 1 ? MessageId::UnlistedName : MessageId::UnlistedNames,
                   std::move(unlisted)};
}

// A fleet file counts ship numbers 1 to 25 only; a team holding a higher
// number would lose that ship without a word, so it is refused instead.
Status checkFleetShips(Player player, const Team& team, const SaveContext& context) {
    if (!context.hasSc3)
        return success();
    const std::size_t lastSlotInUse = std::min<std::size_t>(context.lastSlot, team.size() - 1);
    for (std::size_t slot = 0; slot <= lastSlotInUse; ++slot) {
        if (team[slot] > FleetShipNumbers) {
            return errorOf({MessageId::FleetShipNumber,
                            {std::to_string(playerNumber(player)), std::to_string(team[slot])}});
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

std::optional<std::vector<Message>> unloadableShipsRefusal(const std::vector<PlayerTeam>& teams,
                                                           const SaveContext& context) {
    if (context.hasSc3 || (context.detectedGame != DetectedGame::UrQuanMasters &&
                           context.detectedGame != DetectedGame::UrQuanMastersHd))
        return std::nullopt;
    // The game loads ship numbers 1 to 25 and turns any higher one into an
    // empty slot. A team file holds the first 14 slots.
    constexpr std::uint8_t GameShips = 25;
    constexpr std::size_t FileSlots = 14;
    std::vector<Message> refusal;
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
        const bool first = refusal.empty();
        const MessageId holds = context.hasP6014
                                    ? (first ? MessageId::HoldsP6014Ships : MessageId::AlsoP6014Ships)
                                    : (first ? MessageId::HoldsShipsAbove25 : MessageId::AlsoShipsAbove25);
        refusal.push_back(
            {holds, {std::to_string(playerNumber(entry.player)), names, std::to_string(ships.size())}});
    }
    if (refusal.empty())
        return std::nullopt;
    refusal.push_back(
        {MessageId::CannotLoadShips, {detectedGameName(context.detectedGame), std::to_string(droppedSlots)}});
    const bool tool = context.front == SaveFront::Tool;
    refusal.push_back({context.hasP6014 ? (tool ? MessageId::AdviceStartP6014Tool : MessageId::AdviceStartP6014)
                                        : (tool ? MessageId::AdviceChooseFolderTool : MessageId::AdviceChooseFolder)});
    return refusal;
}

Result<SavedFile> SaveTeam(Player player, const Team& team, std::string_view name, const SaveContext& context) {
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
            return errorWithDetail({MessageId::ErrorInvalidFilename}, {MessageId::DetailNameSeparator});
        if (name.find('\0') != std::string_view::npos)
            return errorWithDetail(windowsErrorWords(InvalidNameError), {MessageId::DetailNameZeroByte});
        target = joinPath(context.savingFolder, std::string(name) + ".mle");
        bytes = teamFileBytes(team, name);
    }
    if (Status made = createFolder(context.savingFolder, context.folderCreation); !made)
        return made.error();
    Result<bool> written = writeFileAtomically(context.savingFolder, target, bytes);
    if (!written)
        return written.error();
    return SavedFile{std::move(target), written.value()};
}

namespace {

// Keeps a file that a save wrote in the outcome.
void noteWritten(SaveOutcome& outcome, SavedFile saved) {
    if (saved.replaced)
        outcome.replaced.push_back(saved.path);
    outcome.written.push_back(std::move(saved.path));
}

} // namespace

SaveOutcome saveOneTeam(Player player, const Team& team, std::string_view name, const SaveContext& context,
                        std::optional<std::string_view> otherTeamName) {
    if (!IsValidFileName(name, context.hasSc3))
        return refusedOutcome({{MessageId::InvalidFilename, {refusalPart(name)}}});
    if (std::optional<Message> refusal = teamNameRefusal(player, name))
        return refusedOutcome({std::move(*refusal)});
    if (std::optional<Message> refusal = unlistedRefusal({name}, context.hasSc3))
        return refusedOutcome({std::move(*refusal)});
    // The other team's file would be replaced: the same refusal as "Save
    // both teams" gives one name for both.
    if (!context.hasSc3 && otherTeamName && isSameTeamFile(name, *otherTeamName, RunningPlatform)) {
        return refusedOutcome({{MessageId::SameFileAsOtherTeam,
                                {std::to_string(playerNumber(player)), refusalPart(name),
                                 std::to_string(playerNumber(otherPlayer(player)))}}});
    }
    if (std::optional<std::vector<Message>> refusal = unloadableShipsRefusal({{player, &team}}, context))
        return refusedOutcome(std::move(*refusal));
    Result<SavedFile> saved = SaveTeam(player, team, name, context);
    if (!saved)
        return failedOutcome(saved.error());
    const Message said{MessageId::TeamSaved, {std::to_string(playerNumber(player))}};
    SaveOutcome outcome{SaveOutcome::Kind::Saved, messageText(said), {}, {}, {said}};
    noteWritten(outcome, std::move(saved).value());
    return outcome;
}

SaveOutcome saveBothTeams(const Team& team1, std::string_view name1, const Team& team2,
                          std::string_view name2, const SaveContext& context) {
    if (!IsValidFileName(name1, context.hasSc3) || !IsValidFileName(name2, context.hasSc3)) {
        return refusedOutcome({{MessageId::InvalidFilenames, {refusalPart(name1), refusalPart(name2)}}});
    }
    for (const auto& [player, name] : {std::pair{Player::One, name1}, std::pair{Player::Two, name2}}) {
        if (std::optional<Message> refusal = teamNameRefusal(player, name))
            return refusedOutcome({std::move(*refusal)});
    }
    if (std::optional<Message> refusal = unlistedRefusal({name1, name2}, context.hasSc3))
        return refusedOutcome({std::move(*refusal)});
    // Two names that give one file would leave team 2 in it and team 1 lost.
    // Fleet files have a name of their own for each player.
    if (!context.hasSc3 && isSameTeamFile(name1, name2, RunningPlatform)) {
        return refusedOutcome({{MessageId::SameTeamFile, {refusalPart(name1)}}});
    }
    // Everything that can be known before writing is checked for both teams
    // first, so that a refusal never leaves team 1 saved and team 2 not.
    if (std::optional<std::vector<Message>> refusal =
            unloadableShipsRefusal({{Player::One, &team1}, {Player::Two, &team2}}, context))
        return refusedOutcome(std::move(*refusal));
    if (context.savingFolder.empty())
        return failedOutcome(noSavingFolder());
    if (Status check = checkFleetShips(Player::One, team1, context); !check)
        return failedOutcome(check.error());
    if (Status check = checkFleetShips(Player::Two, team2, context); !check)
        return failedOutcome(check.error());

    const Message said{MessageId::BothTeamsSaved};
    SaveOutcome outcome{SaveOutcome::Kind::Saved, messageText(said), {}, {}, {said}};
    Result<SavedFile> first = SaveTeam(Player::One, team1, name1, context);
    if (!first)
        return failedOutcome(first.error());
    noteWritten(outcome, std::move(first).value());
    Result<SavedFile> second = SaveTeam(Player::Two, team2, name2, context);
    if (!second) {
        // The failure of team 2, with a last line that says where team 1 went.
        Error failure = second.error();
        addDetail(failure, {MessageId::TeamOneSavedAs, {outcome.written.front()}});
        SaveOutcome failed = failedOutcome(failure);
        failed.written = std::move(outcome.written);
        failed.replaced = std::move(outcome.replaced);
        return failed;
    }
    noteWritten(outcome, std::move(second).value());
    return outcome;
}

} // namespace velkoran

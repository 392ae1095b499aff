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
            return Error{teamLabel(player) + " cannot be saved as a Star Control 3 fleet file: it holds ship number "
                         + std::to_string(team[slot]) + ", and a fleet file counts ship numbers 1 to 25 only"};
        }
    }
    return success();
}

} // namespace

Result<std::string> SaveTeam(Player player, const Team& team, std::string_view name,
                             const SaveContext& context) {
    // Without a known folder the path would name a file at the root of the
    // file system; nothing is written.
    if (context.savingFolder.empty())
        return Error{InvalidFilename};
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
            return Error{InvalidFilename};
        if (name.find('\0') != std::string_view::npos)
            return Error{InvalidName};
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
        return {SaveOutcome::Kind::Refused, "Invalid filename: " + refusalPart(name), {}};
    if (std::optional<std::string> refusal = unlistedRefusal({name}, context.hasSc3))
        return {SaveOutcome::Kind::Refused, std::move(*refusal), {}};
    Result<std::string> saved = SaveTeam(player, team, name, context);
    if (!saved)
        return {SaveOutcome::Kind::Failed, saved.error().message, {}};
    return {SaveOutcome::Kind::Saved, teamLabel(player) + " saved.", {std::move(saved).value()}};
}

SaveOutcome saveBothTeams(const Team& team1, std::string_view name1, const Team& team2,
                          std::string_view name2, const SaveContext& context) {
    if (!IsValidFileName(name1, context.hasSc3) || !IsValidFileName(name2, context.hasSc3)) {
        return {SaveOutcome::Kind::Refused,
                "Invalid filename: " + refusalPart(name1) + " and/or " + refusalPart(name2),
                {}};
    }
    if (std::optional<std::string> refusal = unlistedRefusal({name1, name2}, context.hasSc3))
        return {SaveOutcome::Kind::Refused, std::move(*refusal), {}};
    // Two names that give one file would leave team 2 in it and team 1 lost.
    // Fleet files have a name of their own for each player.
    if (!context.hasSc3 && isSameTeamFile(name1, name2, RunningPlatform)) {
        return {SaveOutcome::Kind::Refused,
                "Both teams would be saved as " + refusalPart(name1) +
                    ", and team 2 would replace team 1. Please give the teams different names.",
                {}};
    }
    // Everything that can be known before writing is checked for both teams
    // first, so that a refusal never leaves team 1 saved and team 2 not.
    if (context.savingFolder.empty())
        return {SaveOutcome::Kind::Failed, InvalidFilename, {}};
    if (Status check = checkFleetShips(Player::One, team1, context); !check)
        return {SaveOutcome::Kind::Failed, check.error().message, {}};
    if (Status check = checkFleetShips(Player::Two, team2, context); !check)
        return {SaveOutcome::Kind::Failed, check.error().message, {}};

    SaveOutcome outcome{SaveOutcome::Kind::Saved, "Both teams saved.", {}};
    Result<std::string> first = SaveTeam(Player::One, team1, name1, context);
    if (!first)
        return {SaveOutcome::Kind::Failed, first.error().message, {}};
    outcome.written.push_back(std::move(first).value());
    Result<std::string> second = SaveTeam(Player::Two, team2, name2, context);
    if (!second) {
        outcome.kind = SaveOutcome::Kind::Failed;
        outcome.message = second.error().message;
        return outcome;
    }
    outcome.written.push_back(std::move(second).value());
    return outcome;
}

} // namespace velkoran

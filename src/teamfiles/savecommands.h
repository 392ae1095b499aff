#pragma once

#include "common/result.h"
#include "common/team.h"
#include "teamfiles/fileio.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// What a save needs of the program state, read at the moment of saving.
struct SaveContext {
    std::string savingFolder;
    bool hasSc3 = false;
    std::uint8_t lastSlot = 0;
    // Whether a save makes the saving folder when it is missing: only where
    // detection chose a game's teams folder or the program's own data folder.
    FolderCreation folderCreation = FolderCreation::Never;
};

// The result of one of the three save commands, ready for the window's boxes
// or the command-line tool. Saved: `message` is the confirmation for the
// plain box. Refused: the refusal text for the plain box. Failed: the failure
// message as the core writes it; the error box adds its period through
// errorBoxText. `written` lists the full paths of the files written, also
// those written before a failure.
struct SaveOutcome {
    enum class Kind { Saved, Refused, Failed };
    Kind kind;
    std::string message;
    std::vector<std::string> written;
};

// Writes one player's team into the saving folder: a team
// file "<name>.mle" in the standard layout, or FLEET000.SAV / FLEET001.SAV in
// the Star Control 3 layout. The name is not checked here; callers check it
// with IsValidFileName first. The file is written to a hidden temporary file
// in the same folder, flushed to disk and renamed over the target
// (writeFileAtomically), so a failure never leaves a half-written file and
// never destroys the earlier one. A missing saving folder is made first
// where context.folderCreation allows it. Returns the path written, or the failure's message.
Result<std::string> SaveTeam(Player player, const Team& team, std::string_view name,
                             const SaveContext& context);

// "Save Team 1" / "Save Team 2": checks the name (IsValidFileName, then
// isListedFileName), then saves that team.
SaveOutcome saveOneTeam(Player player, const Team& team, std::string_view name, const SaveContext& context);

// "Save both teams": checks both names and both teams before writing either
// file, then saves team 1 and team 2 in that order. Two names that give one
// team file (isSameTeamFile on the running platform) are refused, since team
// 2 would replace team 1.
SaveOutcome saveBothTeams(const Team& team1, std::string_view name1, const Team& team2,
                          std::string_view name2, const SaveContext& context);

} // namespace velkoran

#pragma once

#include "common/message.h"
#include "common/result.h"
#include "common/team.h"
#include "teamfiles/fileio.h"
#include "teamfiles/savingfolder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// The program that saves, as far as its advice differs.
enum class SaveFront { Window, Tool };

// What a save needs of the program state, read at the moment of saving.
struct SaveContext {
    std::string savingFolder;
    bool hasSc3 = false;
    std::uint8_t lastSlot = 0;
    // Whether a save makes the saving folder when it is missing: only where
    // detection chose a game's teams folder or the program's own data folder.
    FolderCreation folderCreation = FolderCreation::Never;
    // The game whose teams folder detection chose; None for a folder that
    // the user chose and for the program's own folders.
    DetectedGame detectedGame = DetectedGame::None;
    // The loaded ships' names by record (ship number k is shipNames[k-1]),
    // for the messages that name ships, and whether the catalogue holds
    // Project 6014 ships.
    std::vector<std::string> shipNames{};
    bool hasP6014 = false;
    // Who is told how to choose a folder: the window, whose autodetect box
    // can be unticked, or the command-line tool, which takes --folder.
    SaveFront front = SaveFront::Window;
};

// The result of one of the three save commands, ready for the window's boxes
// or the command-line tool. Saved: `message` is the confirmation for the
// plain box. Refused: the refusal text for the plain box. Failed: the failure
// message as the core writes it, and in `detail` the lines below it: the path
// concerned with the system's reason, and, when team 1 was saved before team
// 2 failed, where team 1 went; the error box adds its period to the first
// line through errorBoxText (see error()). `written` lists the full paths of
// the files written, also those written before a failure.
struct SaveOutcome {
    enum class Kind { Saved, Refused, Failed };
    Kind kind;
    std::string message;
    std::vector<std::string> written;
    std::string detail{};
    // The message as ids with their arguments (common/message.h), which the
    // window shows in the player's language: one message, or a refusal
    // written in parts that follow each other with nothing between them.
    std::vector<Message> words{};
    // The detail lines as ids, one for each line, where the core has words
    // for every line (Error::detailSaid).
    std::vector<Message> detailWords{};
    // The files of `written` that replaced a file of the same name.
    std::vector<std::string> replaced{};

    // A failure as the error box and the tool's stderr show it.
    Error error() const {
        std::optional<Message> said;
        if (words.size() == 1)
            said = words.front();
        return Error{message, detail, {}, 0, said, detailWords};
    }
};

// Writes one player's team into the saving folder: a team
// file "<name>.mle" in the standard layout, or FLEET000.SAV / FLEET001.SAV in
// the Star Control 3 layout. The name is not checked here; callers check it
// with IsValidFileName first. The file is written to a hidden temporary file
// in the same folder, flushed to disk and renamed over the target
// (writeFileAtomically), so a failure never leaves a half-written file and
// never destroys the earlier one. A missing saving folder is made first
// where context.folderCreation allows it. Returns the path written and
// whether it replaced a file, or the failure's message.
struct SavedFile {
    std::string path;
    bool replaced = false;
};
Result<SavedFile> SaveTeam(Player player, const Team& team, std::string_view name, const SaveContext& context);

// "Save Team 1" / "Save Team 2": checks the name (IsValidFileName,
// teamNameRefusal, then isListedFileName) and the team
// (unloadableShipsRefusal), then saves that team. A name that gives the
// file of the other team's name (`otherTeamName`, isSameTeamFile on the
// running platform) is refused as "Save both teams" refuses one name for
// both, since the save would replace the other team's file; nothing is
// compared when no other name is given.
SaveOutcome saveOneTeam(Player player, const Team& team, std::string_view name, const SaveContext& context,
                        std::optional<std::string_view> otherTeamName = std::nullopt);

// "Save both teams": checks both names and both teams before writing either
// file, then saves team 1 and team 2 in that order. Two names that give one
// team file (isSameTeamFile on the running platform) are refused, since team
// 2 would replace team 1, and so are both teams when either holds a ship
// that the detected game cannot load (unloadableShipsRefusal).
SaveOutcome saveBothTeams(const Team& team1, std::string_view name1, const Team& team2,
                          std::string_view name2, const SaveContext& context);

// One team and its player, for unloadableShipsRefusal.
struct PlayerTeam {
    Player player;
    const Team* team;
};

// The refusal of teams that hold ships beyond The Ur-Quan Masters' 25 (ship
// numbers 26 and up) when detection chose the folder of The Ur-Quan Masters
// or of its HD edition: those games load such a ship as an empty slot, and
// only Project 6014 reads them. One sentence, in parts, names each team's ships in slot
// order and says how to reach a folder that keeps them (as context.front
// can choose one). Nothing for any
// other folder: one that the user chose is never second-guessed.
std::optional<std::vector<Message>> unloadableShipsRefusal(const std::vector<PlayerTeam>& teams,
                                                           const SaveContext& context);

} // namespace velkoran

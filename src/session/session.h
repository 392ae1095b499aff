#pragma once

// The program's state and every operation that changes it, written once for
// the window and the command-line tool. Neither of them repeats a step: they
// read their controls or options into plain values, call the Session, and
// show what it returns.

#include "common/result.h"
#include "common/team.h"
#include "generator/random.h"
#include "pools/poolfilter.h"
#include "session/programstate.h"
#include "teamfiles/savecommands.h"
#include "teamfiles/savingfolder.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// What a completed catalogue load derives besides the program state: the
// cost range that the cost fields take, and each ship's picture column as
// written (the tool lists it).
struct CatalogueFacts {
    std::int32_t lowestCost = 10000;
    std::int32_t highestCost = 0;
    std::vector<std::string> pictureFiles;
};

// The generator's two fields as they stand at the press.
struct DrawSettings {
    double budget = 200;
    double maxDupes = 1;
};

class Session {
public:
    // `programFolder` is the folder of the running program, whose ships/,
    // pics/ and teams/ the program uses.
    explicit Session(std::string programFolder);

    ProgramState& state() { return m_state; }
    const ProgramState& state() const { return m_state; }
    const std::string& programFolder() const { return m_programFolder; }
    const CatalogueFacts& catalogue() const { return m_catalogue; }

    // Reads APPDATA into AppDataDir, once at the start of a run.
    void readEnvironment();

    // The two catalogues beside the program.
    std::string defaultCataloguePath() const;
    std::string translatedCataloguePath() const;

    // Reads a catalogue with all its pictures and, only when the whole read
    // succeeded, takes it into the state: the ships, ShipCount, both flags,
    // the cost range, LastSlot by the layout rule, and both teams emptied.
    // The pools are the caller's next step (filter), since they follow the
    // cost fields that the new range sets; so is the saving folder. On
    // failure nothing of the state changes and the Error holds the message.
    Status loadCatalogue(const std::string& path);

    // Recomputes one player's pool from that player's filter settings.
    void filter(Player player, const PoolFilter& settings);

    // Draws one player's team from that player's pool into the state and
    // returns its total.
    std::int64_t drawTeam(Player player, const DrawSettings& settings, Random& random);

    // Draws both teams, player 1 from `first`, then player 2 from `second`
    // (which may be the same source, so that one seed repeats both).
    std::array<std::int64_t, 2> drawTeams(const DrawSettings& settings, Random& first, Random& second);

    // "Save Team 1", "Save Team 2" and "Save both teams" on the state as it
    // stands: the saving folder, the layout and the teams.
    SaveOutcome saveTeam(Player player, std::string_view name) const;
    SaveOutcome saveBothTeams(std::string_view name1, std::string_view name2) const;

    // Chooses the saving folder from the games' folders and the program
    // folder, and returns the choice with the text that tells the user.
    SavingFolderChoice detectSavingFolder();

    // A folder that the user chose.
    void setSavingFolder(std::string folder);

private:
    SaveContext saveContext() const;

    ProgramState m_state;
    std::string m_programFolder;
    CatalogueFacts m_catalogue;
};

} // namespace velkoran

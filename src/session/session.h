#pragma once

// The program's state and every operation that changes it, written once for
// the window and the command-line tool. Neither of them repeats a step: they
// read their controls or options into plain values, call the Session, and
// show what it returns.

#include "catalogue/catalogue.h"
#include "common/result.h"
#include "common/rules.h"
#include "common/team.h"
#include "generator/goals.h"
#include "generator/random.h"
#include "generator/reroll.h"
#include "matchcode/matchcode.h"
#include "pools/poolfilter.h"
#include "session/programstate.h"
#include "teamfiles/savecommands.h"
#include "teamfiles/savingfolder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// The generator's two fields as they stand at the press, the goals for the
// totals and the house rules in force. Without house rules a draw is the
// plain draw with its goals, seed for seed.
struct DrawSettings {
    double budget = DefaultBudget; // "Max points": the budget of both before a handicap
    double maxDupes = DefaultMaxDupes;
    DrawGoals goals{};
    HouseRules rules{};
};

// What a draw of both teams gave: the teams are in the state; this keeps
// their totals and whether the goals and the margin were met.
struct DrawReport {
    DrawGoals goals;
    GoalDraw draw;
    HouseRules rules{};
    std::array<std::int64_t, 2> totals() const { return {draw.teams[0].total, draw.teams[1].total}; }
};

// Whether a load keeps the players' bans: only a switch between the default
// catalogue and its translation (the same ships in the same order) does.
enum class BanKeeping { Clear, Keep };

class Session {
public:
    // `programFolder` is the folder of the running program, whose ships/,
    // pics/ and teams/ the program uses.
    explicit Session(std::string programFolder);
    // A session that starts from a given state instead of the empty one at
    // the start of a run; tests build the states they need this way.
    Session(std::string programFolder, ProgramState start);

    // The state is the session's alone to change, through the operations
    // below; everyone else reads it.
    const ProgramState& state() const { return m_state; }
    const std::string& programFolder() const { return m_programFolder; }
    const CatalogueFacts& catalogue() const { return m_catalogue; }

    // Reads what detection needs of the environment, once at the start of a
    // run: APPDATA into AppDataDir where the program runs on Windows, the
    // games' folders' whereabouts elsewhere (see currentSavingEnvironment).
    void readEnvironment();

    // The two catalogues beside the program.
    std::string defaultCataloguePath() const;
    std::string translatedCataloguePath() const;

    // Reads a catalogue with all its pictures and, only when the whole read
    // succeeded, takes it into the state: the ships, ShipCount, both flags,
    // the cost range, LastSlot by the layout rule, and both teams emptied;
    // the bans are cleared unless `bans` keeps them. The pools are the
    // caller's next step (filter), since they follow the cost fields that
    // the new range sets; so is the saving folder. On failure nothing of the
    // state changes and the Error holds the message.
    Status loadCatalogue(const std::string& path, BanKeeping bans = BanKeeping::Clear);

    // Recomputes one player's pool from that player's filter settings and
    // bans. The settings are kept for the next change of the bans.
    void filter(Player player, const PoolFilter& settings);

    // One player's banned ships, by record. A banned ship leaves that
    // player's pool at once and is never drawn.
    const BannedShips& bans(Player player) const { return m_bans[playerIndex(player)]; }
    // The bans that the player chose, which the window remembers between
    // runs: the bans in force, less what a match code brought. A code's bans
    // are in force for its match but never become the player's own; a ban
    // the player sets or lifts afterwards changes both.
    const BannedShips& ownBans(Player player) const { return m_ownBans[playerIndex(player)]; }
    bool isBanned(Player player, int index) const;
    // Whether the player's filter settings leave record `index` out of the
    // pool, bans aside.
    bool isFilteredOut(Player player, int index) const;
    void setBanned(Player player, int index, bool banned);
    void setBans(Player player, const BannedShips& banned);
    void allowAll(Player player);

    // The loaded ships called `name`, as record indices in catalogue order:
    // those whose name is exactly these bytes or, when none is, those whose
    // name differs only in case. Spaces at either end of either name do not
    // count. Case is ignored for the letters of ASCII, Latin-1, Latin
    // Extended-A, Greek and Cyrillic, which covers the games' localized
    // editions; any other character, and any byte outside well-formed UTF-8,
    // must match exactly.
    std::vector<int> shipsNamed(std::string_view name) const;

    // Bans the arena's ship for both players when the loaded catalogue lists
    // The Ur-Quan Masters' ships in their order (no Star Control 3 ship, at
    // least 19 ships); returns whether it did.
    bool banArenaShip();
    // Bans the arena's ship for both players, or allows it for both, as a
    // rule preset sets it; only where banArenaShip would ban it, which it
    // returns. Another catalogue's ship of that number is some other ship,
    // whose bans stay as they are.
    bool setArenaShipBanned(bool banned);
    // Whether the loaded catalogue takes the arena's ban and both players
    // have banned the arena's ship.
    bool arenaShipBannedForBoth() const;

    // Draws both teams into the state under every rule of the settings
    // (drawBothTeams), player 1 from `first`, player 2 from `second` (which
    // may be the same engine, so that one seed repeats both). The settings
    // are kept as those of the teams in the state (drawnSettings).
    DrawReport drawTeams(const DrawSettings& settings, Random& first, Random& second);

    // The settings of the draw that produced the teams in the state: kept by
    // drawTeams, replaced by those of a re-roll of a slot (the teams then
    // obey them) and by an applied match code; nothing when the teams came
    // from a load (empty) or from setTeam.
    const std::optional<DrawSettings>& drawnSettings() const { return m_drawnSettings; }
    // The bans in force at that draw, re-roll or code, beside drawnSettings.
    const std::array<BannedShips, 2>& drawnBans() const { return m_drawnBans; }

    // The teams in the state as a match: both teams and the settings and
    // bans that produced them. Nothing when no draw, re-roll or code
    // produced them, or when neither team holds a ship: there are no teams
    // to share.
    std::optional<Match> shownMatch() const;
    // The match code of the teams in the state, or an empty string when
    // there is no match (shownMatch).
    std::string matchCode() const;
    // The short text for a chat about the teams in the state (the teams, the
    // rules and the code), or an empty string when there is no match.
    std::string matchText() const;

    // Reads a code for the loaded catalogue; a leading "Match code:" label
    // and spaces around the code are ignored. Changes nothing.
    Result<Match> readMatchCode(std::string_view text) const;
    // Applies a code as one operation: both teams take the code's teams and
    // both players' bans in force the code's bans (the pools follow, each
    // with its player's filter settings as they stand; the player's own
    // bans stay as they are). Returns the settings the window's fields and
    // goals must take, which become drawnSettings. A code that cannot be
    // read changes nothing and gives its sentence.
    Result<DrawSettings> applyMatchCode(std::string_view text);
    // The same for a match that a code gave (readMatchCode), for this
    // catalogue.
    DrawSettings applyMatch(const Match& match);

    // The plain box's text when a draw missed a goal or the margin, or
    // nothing. Each missed rule has a line of its own that names it.
    static std::optional<std::string> drawNotice(const DrawReport& report);
    // The same lines as messages (common/message.h), for the window; empty
    // when nothing was missed.
    static std::vector<Message> drawNoticeMessages(const DrawReport& report);

    // The notice after a draw under `settings` that left a team without a
    // ship: for each empty team the first cause that applies
    // (emptyTeamCause), a cause that both teams share said once; nothing
    // when both teams hold a ship.
    std::optional<std::string> emptyTeamsNotice(const DrawSettings& settings) const;
    // The same sentences as messages (common/message.h), for the window.
    std::vector<Message> emptyTeamsNoticeMessages(const DrawSettings& settings) const;

    // Whether a player's team holds no ship in the slots of the layout in
    // force.
    bool isTeamEmpty(Player player) const;

    // The notice after a save that wrote a team without a ship ("Team 2 was
    // saved empty.", "Both teams were saved empty."), or nothing. `saved`
    // lists the players whose files the save wrote.
    std::optional<std::string> emptySaveNotice(const std::vector<Player>& saved) const;
    // The same sentence as a message (common/message.h), for the window.
    std::optional<Message> emptySaveNoticeMessage(const std::vector<Player>& saved) const;

    // The ships that may replace the one in a slot of a player's team under
    // every rule of the settings, with both teams as they stand (see the
    // re-roll of both teams in generator/reroll.h), or the rule that leaves
    // the slot none; rerollCandidates gives the ships alone. With mirror
    // teams the slot changes in both teams.
    RerollChoice rerollChoice(Player player, int slot, const DrawSettings& settings) const;
    std::vector<std::uint8_t> rerollCandidates(Player player, int slot, const DrawSettings& settings) const;
    // The redraw itself, which returns the player's new total, or nothing
    // when no ship fits (rerollChoice says why). With mirror teams the other
    // team's slot takes the same ship.
    std::optional<std::int64_t> rerollSlot(Player player, int slot, const DrawSettings& settings,
                                           Random& random);

    // Puts a team given slot by slot (the tool's --team) into a player's
    // place. Refused, changing nothing, when a slot names a ship that the
    // loaded catalogue does not have, or when a slot past LastSlot holds a
    // ship: the layout in force has no such slot.
    Status setTeam(Player player, const Team& team);

    // The sum of the costs of a player's team.
    std::int64_t teamTotal(Player player) const;

    // "Save Team 1", "Save Team 2" and "Save both teams" on the state as it
    // stands: the saving folder, the layout and the teams. A single save
    // is given the other team's name too, whose file it must not replace
    // (saveOneTeam).
    SaveOutcome saveTeam(Player player, std::string_view name, std::string_view otherTeamName) const;
    SaveOutcome saveBothTeams(std::string_view name1, std::string_view name2) const;

    // Who the saves' advice speaks to: the window (the default) or the
    // command-line tool (see SaveFront).
    void setSaveFront(SaveFront front) { m_saveFront = front; }

    // After detection: whether it found no game's folder for teams that a
    // game would list (a Star Control 3 catalogue's fleet files go beside
    // the program on purpose), and then the notice that says so, for the
    // window's status bar or, naming the folder, the tool's stderr.
    bool savesWhereNoGameLists() const;
    std::vector<Message> noGameFolderNotice() const;

    // Chooses the saving folder from the games' folders and the program
    // folder, and returns the choice with the text that tells the user. A
    // game's teams folder that detection chose, and the program's own data
    // folder, are made by the next save when they are missing.
    SavingFolderChoice detectSavingFolder();

    // A folder that the user chose. A save never makes it.
    void setSavingFolder(std::string folder);

private:
    SaveContext saveContext() const;
    MatchRules matchRules(const DrawSettings& settings) const;
    // The teams in the state come from `settings` under the bans in force.
    void keepDrawnSettings(const DrawSettings& settings);

    ProgramState m_state;
    std::array<PoolFilter, 2> m_filters{};
    std::array<BannedShips, 2> m_bans{};
    std::array<BannedShips, 2> m_ownBans{};
    std::string m_programFolder;
    CatalogueFacts m_catalogue;
    SavingEnvironment m_environment;
    FolderCreation m_savingFolderCreation = FolderCreation::Never;
    std::optional<DrawSettings> m_drawnSettings;
    std::array<BannedShips, 2> m_drawnBans{};
    DetectedGame m_savingFolderGame = DetectedGame::None;
    bool m_detected = false;
    SaveFront m_saveFront = SaveFront::Window;
};

} // namespace velkoran

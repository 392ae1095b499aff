#pragma once

// A match in words, for the people who share it: what a field that takes a
// code shows while the code is typed, the summary of a code's match before
// it is applied, the list of the player's settings that applying it would
// change, and the short text for a chat that holds the teams, the rules and
// the code. The window and the command-line tool both word a match here, so
// that they say the same.

#include "common/message.h"
#include "common/ship.h"
#include "matchcode/matchcode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// The label before a code in the tool's output and in a match's chat text:
// "Match code: VK1...". A field that takes a code ignores it.
inline constexpr std::string_view MatchCodeLabel = "Match code:";

// The line that gives a code: the label, a space and the code.
std::string matchCodeLine(std::string_view code);

// A pasted or typed text without the spaces and line breaks at either end
// and without a leading "Match code:" label (in any case), which is what
// "Copy teams as text" and the tool put before the code.
std::string_view withoutCodeLabel(std::string_view text);

// What a code field holds as it is typed.
struct CodeEntry {
    enum class Kind {
        Empty,      // nothing but spaces (or the label alone)
        Incomplete, // a beginning of a code that may still be completed
        Wrong,      // a code that cannot be read, whatever follows
        Whole,      // a code of this catalogue's match
    };
    Kind kind = Kind::Empty;
    // The sentence to show under the field: empty for Empty and Whole,
    // IncompleteCodeText for Incomplete, the decoder's own sentence for
    // Wrong.
    std::string reason;
    // The same sentence as a message (common/message.h), for the window;
    // none for Empty and Whole.
    std::optional<Message> said;
    std::optional<Match> match; // with Whole
};

// The sentence for a code that is still being typed.
inline constexpr std::string_view IncompleteCodeText = "The code is not complete yet.";
// A code long enough to be whole whose check does not match yet: a longer
// code of the catalogue may still follow, or a character is wrong.
inline constexpr std::string_view UnfinishedCodeText =
    "The code is not complete yet, or a character in it is mistyped.";

// Reads a code field's text (withoutCodeLabel first) for this catalogue.
// A text whose characters are all symbols and separators, that begins as a
// code begins, and that is shorter than the shortest code, is Incomplete;
// so is one whose check fails while it is shorter than the catalogue's
// longest code (with UnfinishedCodeText, since it may be either). Every
// other failure is Wrong with the decoder's sentence.
CodeEntry readCodeEntry(std::string_view text, const ShipTable& ships, std::uint8_t shipCount);

// The sum of the costs of a team's ships in the catalogue's layout.
std::int64_t matchTeamTotal(const Team& team, const ShipTable& ships, std::uint8_t shipCount);

// A match's settings in words, sentence by sentence: each player's budget
// and the house rules (rulesInWords), "Max duplicate ships: 1.", the goals
// that are on ("Spend the whole budget.", "Equal totals.") and the bans
// ("Banned for both players: Thraddash Torch.", or one sentence per player;
// "No bans." when there are none).
std::string matchRulesInWords(const MatchSettings& settings, const ShipTable& ships, std::uint8_t shipCount);
// The same sentences as messages.
std::vector<Message> matchRulesMessages(const MatchSettings& settings, const ShipTable& ships,
                                        std::uint8_t shipCount);

// The summary of a code's match: its rules in words, then both totals
// ("Team 1: 198 points. Team 2: 200 points.") on a line of their own.
std::string matchSummary(const Match& match, const ShipTable& ships, std::uint8_t shipCount);
// The same as messages: the summary's two lines, each a row of sentences
// that matchSummary joins with a space.
std::vector<std::vector<Message>> matchSummaryMessages(const Match& match, const ShipTable& ships,
                                                       std::uint8_t shipCount);

// One changed setting: its name, its value now and the code's, which read
// "Max points: 300 → 200"; a change of bans has no value now and reads
// "Bans: Chmmr Avatar allowed for player 1".
struct SettingChange {
    Message setting;
    std::optional<Message> from;
    Message to;

    bool operator==(const SettingChange&) const = default;
};

// A change's line in English, as settingChanges gives it.
std::string settingChangeText(const SettingChange& change);

// The player's settings that applying `code` over `current` would change,
// one line each, in the order of the window's controls:
//   "Max points: 300 → 200", "Max duplicate ships: 2 → 1",
//   "Spend the whole budget: on → off", "Equal totals: off → on",
//   "Handicap: none → player 2, -10 points",
//   "Cap on costly ships: none → at most one ship of 30 points or more",
//   "Team size: at most 10 ships → no limit",
//   "Totals within: no margin → 5 points", "Mirror teams: off → on",
//   "Bans: Thraddash Torch banned for both players",
//   "Bans: Chmmr Avatar allowed for player 1".
// Empty when the code sets everything as it stands.
std::vector<std::string> settingChanges(const MatchSettings& current, const MatchSettings& code,
                                        const ShipTable& ships, std::uint8_t shipCount);
// The same changes as messages, for the window.
std::vector<SettingChange> settingChangeMessages(const MatchSettings& current, const MatchSettings& code,
                                                 const ShipTable& ships, std::uint8_t shipCount);

// The short text for a chat: each player's ships with their costs and the
// team's total, the rules in words and the code's line, one per line, for
// example:
//   Player 1 (186 points): Arilou Skiff (16), Chmmr Avatar (30), ...
//   Player 2 (190 points): ...
//   Rules: Each player: 200 points. Max duplicate ships: 1. ...
//   Match code: VK1P-...
// An empty team reads "no ships".
std::string matchChatText(const Match& match, const ShipTable& ships, std::uint8_t shipCount);

} // namespace velkoran

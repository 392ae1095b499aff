#pragma once

// Rule presets: named sets of the rules that players agree on before a
// match. A preset sets "Max points", "Max duplicate ships", the arena ship's
// ban for both players and every house rule (what it does not name is off);
// it leaves the two goals as they are. Four are built in; a player may save
// more in the window, which the tool reads as well. A player's preset is
// kept as one line of text, which this module writes and reads.

#include "common/message.h"
#include "common/result.h"
#include "common/rules.h"
#include "generator/houserules.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// Everything a preset sets.
struct RuleSet {
    double maxPoints = DefaultBudget;
    double maxDupes = DefaultMaxDupes;
    // The arena's ship (ArenaBannedShipNumber) banned for both players.
    bool arenaShipBanned = false;
    HouseRules rules{};

    bool operator==(const RuleSet&) const = default;
};

struct BuiltInPreset {
    std::string_view name;     // as the window lists it: "Two of each"
    std::string_view toolName; // as velkoran-cli --rules takes it: "two-of-each"
    RuleSet values;
};

// "Arena" (200, 1, the Thraddash Torch banned), "Two of each" (the arena
// with 2 of each ship), "No 30-point ships" and "One 30-point ship" (the
// arena with the cap 30:0 and 30:1), in this order.
std::span<const BuiltInPreset> builtInPresets();

// The built-in preset that velkoran-cli calls `toolName` (exactly), or
// nullptr.
const BuiltInPreset* builtInPresetForTool(std::string_view toolName);

// The word that velkoran-cli --rules takes for no rules at all.
inline constexpr std::string_view NoRulesToolName = "none";

// Whether two names of presets are the same name: spaces at either end do
// not count, nor does case (utf8::caselessKey), so that a name means the
// same preset on every system, whose settings stores differ in that.
bool samePresetName(std::string_view a, std::string_view b);

// A player's preset has a name of at most this many characters (the Rules
// dialog's field takes no more); a longer one that the settings file holds
// is shown cut (shownPresetName).
inline constexpr std::size_t PresetNameCharacters = 40;

// The sentence that refuses a name for a player's preset, or nothing when
// the name may be used: an empty one, one of more than PresetNameCharacters
// characters, and the names of the built-in presets in the window and in the
// tool (and the tool's "none"), which a player's preset may not hide. The
// window gives the built-in presets' names in each of its languages too
// (`translatedBuiltInNames`), since a player may switch the language.
std::optional<std::string> presetNameRefusal(std::string_view name,
                                             std::span<const std::string> translatedBuiltInNames = {});
// The same sentence as a message (common/message.h), for the window.
std::optional<Message> presetNameRefusalMessage(std::string_view name,
                                                std::span<const std::string> translatedBuiltInNames = {});

// A saved preset's name as the window lists it: at most
// PresetNameCharacters characters, cut with "…" where it is longer.
std::string shownPresetName(std::string_view name);

// A player's preset as one line of text, and back. The line begins with its
// format version, then names each value once, e.g.
//   v1 points=200 dupes=2 arena=1 handicap=2:-10 cap=30:1 ships=10 margin=5 mirror=1
// where a house rule that is off is left out. Reading refuses, with a
// sentence, a line of another version, an unknown or repeated name, a value
// out of its range and a margin together with a handicap; nothing of such
// a line is used.
std::string presetText(const RuleSet& values);
Result<RuleSet> parsePresetText(std::string_view text);

// What a preset sets, in words: the budgets, the duplicate limit, the
// arena ship's ban and the house rules (rulesInWords).
std::string ruleSetInWords(const RuleSet& values);
// The same sentences as messages (common/message.h), for the window.
std::vector<Message> ruleSetInWordsMessages(const RuleSet& values);

// "Max points" and the handicap that give the two players these budgets:
// the higher budget is "Max points" and the other player's handicap takes
// the difference; equal budgets need no handicap. Nothing when the budgets
// differ by a fraction of a point, which a handicap cannot hold.
struct BudgetSplit {
    double maxPoints = DefaultBudget;
    std::optional<Handicap> handicap;
};
std::optional<BudgetSplit> splitBudgets(double budget1, double budget2);

} // namespace velkoran

#pragma once

// Drawing another ship for one slot of a drawn team.

#include "common/message.h"
#include "generator/generator.h"
#include "generator/goals.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velkoran {

// The ships that may take slot `slot` of `team`: pool ships below shipCount,
// other than the one the slot holds, that keep the team's total within the
// budget and each ship's count within the duplicate limit once the slot's
// ship is replaced, and keep the cap and the team size (see the re-roll of
// both teams below). Slots above lastSlot take no ship.
std::vector<std::uint8_t> rerollCandidates(const DrawRules& rules, const Team& team, int slot);

// The team with slot `slot` holding a ship drawn uniformly from
// rerollCandidates, with its new total; nothing when no ship fits.
std::optional<DrawnTeam> rerollSlot(const DrawRules& rules, const Team& team, int slot, Random& random);

// The rule that leaves a slot without a candidate. The re-roll applies the
// rules in this order, and names the first one after which no ship is left.
enum class RerollStop : std::uint8_t {
    NoSuchSlot,     // the slot is outside the layout's slots
    NoOtherShip,    // the pool holds no ship but the slot's own
    TeamSize,       // the slot is empty and the team already has the most ships allowed
    Budget,         // every other ship would take the total over the budget
    DuplicateLimit, // every other ship is in the team as often as the limit allows
    Cap,            // every other ship would be one ship over the cap on costly ships
    WholeBudget,    // no other ship keeps the total at the budget
    EqualTotals,    // no other ship keeps the totals equal
    Margin,         // no other ship keeps the totals within the margin
};

// The ships that may take a slot, in ship order, or the rule that leaves it
// none (set exactly when `ships` is empty).
struct RerollChoice {
    std::vector<std::uint8_t> ships;
    std::optional<RerollStop> stop;
};

// The re-roll of slot `slot` of `player`'s team under every rule of the
// settings. `teams` are both players' teams as they stand. A candidate is a
// ship other than the slot's own that:
// - is in the player's pool (with mirror teams: in both pools);
// - when the slot is empty, leaves the team no bigger than the team size;
// - keeps the team's total within the player's budget and each ship within
//   the duplicate limit;
// - does not add a ship of the cap's cost or more to a team that already has
//   as many as the cap allows (so a team that breaks a cap set after its
//   draw may still lose a costly ship, never gain one);
// - with "Spend the whole budget", leaves the total no further from the
//   player's target than it is: at the target it stays there, and a team
//   short of it may only come closer or stay as near;
// - with equal totals or a margin, leaves the two totals within the margin,
//   or, when they are not within it now, no further apart than they are.
// With mirror teams the slot changes in both teams, so a candidate must keep
// each player's rules for that player's own team (the teams are the same
// after a mirror draw, and then so are the totals: the goals for the two
// totals hold at once, and the targets are the lower budget's whole part).
RerollChoice rerollCandidates(const MatchRules& settings, const std::array<Team, 2>& teams, Player player,
                              int slot);

// Both teams after slot `slot` of `player`'s team took a ship drawn
// uniformly from the candidates above (with mirror teams, the other team's
// slot as well), with their totals; nothing when there is no candidate.
std::optional<std::array<DrawnTeam, 2>> rerollSlot(const MatchRules& settings,
                                                   const std::array<Team, 2>& teams, Player player, int slot,
                                                   Random& random);

// The sentence that tells the user why a slot has no candidate, for the
// window's context menu and the tool's error, e.g. "No other ship keeps the
// totals within 5 points." It names the rule that stops the re-roll; the
// numbers come from `rules`.
std::string rerollStopSentence(RerollStop stop, const HouseRules& rules);
// The same sentence as a message (common/message.h), for the window.
Message rerollStopMessage(RerollStop stop, const HouseRules& rules);

} // namespace velkoran

#pragma once

// Draws of both teams with goals for the totals (each team spends the whole
// budget, both teams are worth the same or within a margin) and with the
// house rules. Every goal repeats today's draw and keeps draws that meet it,
// so a team is distributed like the plain draw restricted to the totals that
// meet the goal; nothing else biases the pick.

#include "generator/generator.h"
#include "generator/houserules.h"

#include <array>
#include <cstdint>
#include <optional>

namespace velkoran {

// How many times a goal draw repeats the plain draw for each team at most.
// A draw from the default catalogue takes about a microsecond, so both teams
// together stay well within 100 ms even when a goal cannot be met; a total
// that one draw in 10,000 reaches is still found 86 times in 100.
inline constexpr int GoalDrawBound = 20000;

struct DrawGoals {
    bool exact = false; // each team's total is its own budget's whole part
    bool equal = false; // both teams' totals are equal
};

// What the goal draw kept, and whether each goal was met: what a notice of
// a missed goal needs (the totals are in `teams`).
struct GoalDraw {
    std::array<DrawnTeam, 2> teams;
    // Each team's target for the exact goal: its budget's whole part (set
    // when that is a number a total can have). With mirror teams both aim at
    // the lower budget's.
    std::array<std::optional<std::int64_t>, 2> targets;
    // The margin the totals had to keep, if any: 0 under the equal goal or
    // a house-rule margin of 0, which draw the same way.
    std::optional<std::int64_t> margin;
    std::array<bool, 2> exactReached{true, true}; // with the exact goal
    bool equalReached = true;                     // with a margin of 0
    bool marginReached = true;                    // with a margin above 0
    // Plain draws made for each team; with mirror teams player 2 makes none.
    std::array<int, 2> draws{0, 0};
};

// Draws both teams towards the goals. Player 1 draws from `first`, player 2
// from `second` (which may be the same engine); with goals the two take
// turns, one draw each, so that neither stops before the other needs it.
//
// Without goals: one plain draw each. With goals, each team draws at least
// once whatever the bound.
// Exact alone: each team repeats its draw until its total is its target;
// when the bound is reached first, the team keeps its highest total drawn.
// Equal (with or without exact): both teams draw until both have drawn the
// highest total that a draw of each can reach (the lower target) or the
// bound is reached; the teams are then the first draws of the highest total
// that both drew. With exact as well and equal budgets, that total is the
// target whenever both teams drew it. When no total is common, the closest
// pair of totals is kept (the higher pair among equally close ones).
GoalDraw drawWithGoals(const DrawRules& player1, const DrawRules& player2, DrawGoals goals, Random& first,
                       Random& second, int bound = GoalDrawBound);

// Everything a draw of both teams reads, in one value: the loaded ships,
// each player's pool, the generator's two fields, the goals for the totals
// and the house rules. The session fills it from its state and its settings
// at the press; drawBothTeams and the re-roll (reroll.h) take it, so that
// both apply the same rules in the same way.
struct MatchRules {
    const ShipTable& ships;
    std::array<Pool, 2> pools{};
    std::uint8_t shipCount = 0;
    std::uint8_t lastSlot = 0;
    double maxPoints = 0; // "Max points": the budget of both before a handicap
    double maxDupes = 0;  // "Max duplicate ships"
    DrawGoals goals{};
    HouseRules rules{};

    // One player's draw: that player's pool and budget (playerBudgets), the
    // duplicate limit, the cap and the team size.
    DrawRules drawRules(Player player) const;

    // The draw of the one team that mirror teams give both players: the
    // ships that both pools hold, within the lower of the two budgets, and
    // the other rules as each player's draw has them.
    DrawRules mirrorRules() const;

    // The margin that the two totals must keep, if any: 0 under "Equal
    // totals" (the stricter, when a margin is set as well), else the house
    // rule's margin, where 0 is equal totals too.
    std::optional<std::int64_t> totalsMargin() const;
};

// Draws both teams under every rule of the settings. Player 1 draws from
// `first`, player 2 from `second` (which may be the same engine).
//
// Without house rules this is drawWithGoals, seed for seed. The cap and the
// team size bear on each draw (GenerateTeam); a handicap gives each player
// its own budget and, with the exact goal, its own target.
//
// Margin 0 is "Equal totals" and draws exactly as drawWithGoals does with the
// equal goal. A margin M above 0 without the exact goal repeats the plain
// draw in rounds, player 1 and then player 2 as the other goals take turns,
// and keeps the first round whose two teams have totals at most M apart. A round's pair is only
// compared with itself, never with the draws of other rounds: pairing a new
// draw with an earlier one of the other player would find a pair sooner, but
// the earlier draws that failed to pair are no longer a fair sample (they
// lean towards totals that are rare for the other player), and the kept pair
// would lean with them. Taken round by round, the kept pair is two
// independent plain draws restricted to the margin. When no round meets the
// margin within the bound, the draws of all rounds are paired after all, by
// the rule for the exact goal below, so that the teams still keep the margin
// when any two draws do; marginReached tells whether they do.
// A margin above 0 with the exact goal draws as the equal goal does (until
// both teams have drawn their targets, or the bound) and keeps, among the
// pairs of totals drawn that are within the margin, the one with the highest
// sum (then the smaller gap, then the higher total for player 1); with equal
// budgets that is both targets whenever both were drawn. When no pair is
// within the margin, the closest pair is kept (the higher among equally
// close ones).
//
// Mirror teams: one team is drawn from `first` with mirrorRules() and given
// to both players; player 2 draws nothing (`draws` counts for player 1
// only). With the exact goal it repeats until its total is the lower
// budget's whole part, like the exact goal alone; equal totals and every
// margin are met at once.
GoalDraw drawBothTeams(const MatchRules& settings, Random& first, Random& second, int bound = GoalDrawBound);

// The budget's whole part, when it is a number that a total can have.
std::optional<std::int64_t> wholeBudget(double budget);

// How far apart two totals are, without overflow.
std::uint64_t totalsGap(std::int64_t a, std::int64_t b);

// Whether two totals are at most `margin` points apart; a margin below 0
// holds for no pair.
bool withinMargin(std::int64_t a, std::int64_t b, std::int64_t margin);

} // namespace velkoran

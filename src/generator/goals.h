#pragma once

// Draws with a goal for the totals: each team spends the whole budget, or
// both teams are worth the same. Both repeat today's draw and keep a draw
// that meets the goal, so a team is distributed like the plain draw
// restricted to the totals that meet it; nothing else biases the pick.

#include "generator/generator.h"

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
    bool exact = false; // each team's total is the budget's whole part
    bool equal = false; // both teams' totals are equal
};

// What the goal draw kept, and whether each goal was met. `target` is the
// budget's whole part (set when it is a number a total can have).
struct GoalDraw {
    std::array<DrawnTeam, 2> teams;
    std::optional<std::int64_t> target;
    std::array<bool, 2> exactReached{true, true}; // with the exact goal
    bool equalReached = true;                     // with the equal goal
    std::array<int, 2> draws{0, 0};               // plain draws made for each team
};

// Draws both teams towards the goals. Player 1 draws from `first`, player 2
// from `second` (which may be the same engine); with goals the two take
// turns, one draw each, so that neither stops before the other needs it.
//
// Without goals: one plain draw each.
// Exact alone: each team repeats its draw until its total is the target;
// when the bound is reached first, the team keeps its highest total drawn.
// Equal (with or without exact): both teams draw until both have drawn the
// highest total a draw can reach (the target) or the bound is reached; the
// teams are then the first draws of the highest total that both drew. With
// exact as well, that total is the target whenever both reached it. When no
// total is common, the closest pair of totals is kept (the higher pair among
// equally close ones).
GoalDraw drawWithGoals(const DrawRules& player1, const DrawRules& player2, DrawGoals goals, Random& first,
                       Random& second, int bound = GoalDrawBound);

// The budget's whole part, when it is a number that a total can have.
std::optional<std::int64_t> wholeBudget(double budget);

} // namespace velkoran

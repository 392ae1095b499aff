#include "generator/goals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace velkoran {
namespace {

// One player's draws so far: the first draw of every total (the equal goal
// and the margin pair them) and the first draw of the highest total.
struct PlayerDraws {
    std::map<std::int64_t, DrawnTeam> firstByTotal;
    DrawnTeam best;
    bool any = false;
    int count = 0;
    // A total that the equal goal waits for both players to draw, and
    // whether this player has.
    std::optional<std::int64_t> awaited;
    bool drewAwaited = false;

    void add(const DrawnTeam& drawn, bool keepEveryTotal) {
        ++count;
        if (!any || drawn.total > best.total)
            best = drawn;
        any = true;
        if (keepEveryTotal)
            firstByTotal.try_emplace(drawn.total, drawn);
        if (awaited && drawn.total == *awaited)
            drewAwaited = true;
    }
    bool drew(std::int64_t total) const { return firstByTotal.count(total) != 0; }
    bool reached(const std::optional<std::int64_t>& target) const {
        return target && any && best.total == *target;
    }
};

using Totals = std::array<std::int64_t, 2>;

// The pair of totals for the equal goal: the highest common total, else the
// closest pair, the higher among equally close ones.
Totals choosePair(const PlayerDraws& one, const PlayerDraws& two, bool& equal) {
    for (auto it = one.firstByTotal.rbegin(); it != one.firstByTotal.rend(); ++it) {
        if (two.drew(it->first)) {
            equal = true;
            return {it->first, it->first};
        }
    }
    equal = false;
    Totals pair{one.best.total, two.best.total};
    std::int64_t bestGap = -1;
    std::int64_t bestLow = 0;
    auto a = one.firstByTotal.begin();
    auto b = two.firstByTotal.begin();
    while (a != one.firstByTotal.end() && b != two.firstByTotal.end()) {
        const std::int64_t gap = a->first > b->first ? a->first - b->first : b->first - a->first;
        const std::int64_t low = std::min(a->first, b->first);
        if (bestGap < 0 || gap < bestGap || (gap == bestGap && low > bestLow)) {
            bestGap = gap;
            bestLow = low;
            pair = {a->first, b->first};
        }
        if (a->first < b->first)
            ++a;
        else
            ++b;
    }
    return pair;
}

// Whether one pair of totals is to be kept over another under a margin: the
// higher sum, then the smaller gap, then the higher total for player 1. The
// sums are compared through differences, which cannot overflow where the sum
// of two extreme totals could.
bool betterPair(const Totals& pair, const Totals& than) {
    const std::int64_t firstGain = pair[0] - than[0];
    const std::int64_t secondLoss = than[1] - pair[1];
    if (firstGain != secondLoss)
        return firstGain > secondLoss;
    const std::uint64_t gap = totalsGap(pair[0], pair[1]);
    const std::uint64_t thanGap = totalsGap(than[0], than[1]);
    if (gap != thanGap)
        return gap < thanGap;
    return pair[0] > than[0];
}

// The pair of totals for a margin above 0: the best pair (betterPair) among
// those within the margin; when none is, the closest pair as for the equal
// goal. Each map holds at most a few hundred totals, so trying every pair
// costs little next to the draws that filled them.
Totals choosePairWithin(const PlayerDraws& one, const PlayerDraws& two, std::int64_t margin) {
    std::optional<Totals> chosen;
    for (const auto& entryOne : one.firstByTotal) {
        for (const auto& entryTwo : two.firstByTotal) {
            const Totals pair{entryOne.first, entryTwo.first};
            if (withinMargin(pair[0], pair[1], margin) && (!chosen || betterPair(pair, *chosen)))
                chosen = pair;
        }
    }
    if (chosen)
        return *chosen;
    bool equal = false;
    return choosePair(one, two, equal);
}

// The two players' rules and engines, indexed by player.
struct Players {
    std::array<const DrawRules*, 2> rules;
    std::array<Random*, 2> engines;

    DrawnTeam draw(std::size_t p) const { return GenerateTeam(*rules[p], *engines[p]); }
};

// Takes turns, one draw for each player that `done` does not exclude, until
// both are done or the bound is reached.
template <class Done>
void drawInTurns(const Players& players, std::array<PlayerDraws, 2>& draws, bool keepEveryTotal, int bound,
                 Done done) {
    for (int round = 0; round < bound; ++round) {
        bool drewAny = false;
        for (std::size_t p = 0; p < 2; ++p) {
            if (done(p))
                continue;
            draws[p].add(players.draw(p), keepEveryTotal);
            drewAny = true;
        }
        if (!drewAny)
            break;
    }
}

void keepPair(GoalDraw& result, const std::array<PlayerDraws, 2>& draws, const Totals& pair) {
    for (std::size_t p = 0; p < 2; ++p) {
        result.teams[p] = draws[p].firstByTotal.at(pair[p]);
        result.draws[p] = draws[p].count;
    }
}

// Equal totals, with or without the exact goal, as drawWithGoals describes.
void drawEqualTotals(const Players& players, bool exact, GoalDraw& result, int bound) {
    const auto& targets = result.targets;
    std::optional<std::int64_t> ceiling;
    if (targets[0] && targets[1])
        ceiling = std::min(*targets[0], *targets[1]);
    std::array<PlayerDraws, 2> draws;
    for (PlayerDraws& playerDraws : draws)
        playerDraws.awaited = ceiling;
    drawInTurns(players, draws, true, bound,
                [&](std::size_t) { return draws[0].drewAwaited && draws[1].drewAwaited; });
    bool equal = false;
    const Totals pair = choosePair(draws[0], draws[1], equal);
    keepPair(result, draws, pair);
    result.equalReached = equal;
    for (std::size_t p = 0; p < 2; ++p)
        result.exactReached[p] = !exact || (targets[p] && pair[p] == *targets[p]);
}

// A margin above 0 without the exact goal: the first round whose own pair is
// within the margin (see drawBothTeams for why rounds are not mixed).
void drawWithinMargin(const Players& players, std::int64_t margin, GoalDraw& result, int bound) {
    std::array<PlayerDraws, 2> draws;
    for (int round = 0; round < bound; ++round) {
        const DrawnTeam one = players.draw(0);
        const DrawnTeam two = players.draw(1);
        draws[0].add(one, true);
        draws[1].add(two, true);
        if (withinMargin(one.total, two.total, margin)) {
            result.teams = {one, two};
            result.draws = {draws[0].count, draws[1].count};
            return;
        }
    }
    const Totals pair = choosePairWithin(draws[0], draws[1], margin);
    keepPair(result, draws, pair);
    result.marginReached = withinMargin(pair[0], pair[1], margin);
}

// A margin above 0 with the exact goal.
void drawExactWithinMargin(const Players& players, std::int64_t margin, GoalDraw& result, int bound) {
    const auto& targets = result.targets;
    std::array<PlayerDraws, 2> draws;
    drawInTurns(players, draws, true, bound,
                [&](std::size_t) { return draws[0].reached(targets[0]) && draws[1].reached(targets[1]); });
    const Totals pair = choosePairWithin(draws[0], draws[1], margin);
    keepPair(result, draws, pair);
    result.marginReached = withinMargin(pair[0], pair[1], margin);
    for (std::size_t p = 0; p < 2; ++p)
        result.exactReached[p] = targets[p] && pair[p] == *targets[p];
}

// Both players' draws under the rules given, towards the exact goal and the
// margin, where a margin of 0 is the equal goal.
GoalDraw drawPair(const DrawRules& player1, const DrawRules& player2, bool exact,
                  std::optional<std::int64_t> margin, Random& first, Random& second, int bound) {
    const Players players{{&player1, &player2}, {&first, &second}};
    GoalDraw result;
    result.margin = margin;
    // Every goal keeps one of the draws made, so each team draws at least
    // once whatever bound the caller gives.
    bound = std::max(bound, 1);
    if (!exact && !margin) {
        for (std::size_t p = 0; p < 2; ++p)
            result.teams[p] = players.draw(p);
        result.draws = {1, 1};
        return result;
    }

    // No draw passes its budget, so the budget's whole part is also the
    // highest total any draw can reach: once a team has drawn it, nothing
    // better can come.
    result.targets = {wholeBudget(player1.budget), wholeBudget(player2.budget)};
    if (margin && *margin == 0) {
        drawEqualTotals(players, exact, result, bound);
        return result;
    }
    if (margin) {
        if (exact)
            drawExactWithinMargin(players, *margin, result, bound);
        else
            drawWithinMargin(players, *margin, result, bound);
        return result;
    }

    std::array<PlayerDraws, 2> draws;
    drawInTurns(players, draws, false, bound,
                [&](std::size_t p) { return draws[p].reached(result.targets[p]); });
    for (std::size_t p = 0; p < 2; ++p) {
        result.teams[p] = draws[p].best;
        result.draws[p] = draws[p].count;
        result.exactReached[p] = draws[p].reached(result.targets[p]);
    }
    return result;
}

// Mirror teams: one team for both (see drawBothTeams).
GoalDraw drawMirror(const DrawRules& rules, bool exact, std::optional<std::int64_t> margin, Random& random,
                    int bound) {
    GoalDraw result;
    result.margin = margin;
    PlayerDraws draws;
    if (!exact) {
        draws.add(GenerateTeam(rules, random), false);
    } else {
        const std::optional<std::int64_t> target = wholeBudget(rules.budget);
        result.targets = {target, target};
        for (int round = 0; round < std::max(bound, 1) && !draws.reached(target); ++round)
            draws.add(GenerateTeam(rules, random), false);
        const bool reached = draws.reached(target);
        result.exactReached = {reached, reached};
    }
    result.teams = {draws.best, draws.best};
    result.draws = {draws.count, 0};
    return result;
}

} // namespace

std::optional<std::int64_t> wholeBudget(double budget) {
    // Totals are 64-bit; a budget beyond what they can hold (or NaN) has no
    // whole part that a total could equal.
    if (!(budget >= -9.0e18 && budget <= 9.0e18))
        return std::nullopt;
    return static_cast<std::int64_t>(std::floor(budget));
}

std::uint64_t totalsGap(std::int64_t a, std::int64_t b) {
    // The difference of two 64-bit numbers fits 64 unsigned bits, and
    // unsigned arithmetic gives it without overflow.
    return a > b ? static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b)
                 : static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
}

bool withinMargin(std::int64_t a, std::int64_t b, std::int64_t margin) {
    return margin >= 0 && totalsGap(a, b) <= static_cast<std::uint64_t>(margin);
}

GoalDraw drawWithGoals(const DrawRules& player1, const DrawRules& player2, DrawGoals goals, Random& first,
                       Random& second, int bound) {
    std::optional<std::int64_t> margin;
    if (goals.equal)
        margin = 0;
    return drawPair(player1, player2, goals.exact, margin, first, second, bound);
}

DrawRules MatchRules::drawRules(Player player) const {
    const std::size_t p = playerIndex(player);
    return {ships,    pools[p],  shipCount,     lastSlot, playerBudgets(maxPoints, rules)[p],
            maxDupes, rules.cap, rules.maxShips};
}

DrawRules MatchRules::mirrorRules() const {
    DrawRules mirror = drawRules(Player::One);
    for (std::size_t i = 0; i < mirror.pool.size(); ++i)
        mirror.pool[i] = pools[0][i] && pools[1][i];
    const std::array<double, 2> budgets = playerBudgets(maxPoints, rules);
    mirror.budget = lowerBudget(budgets[0], budgets[1]);
    return mirror;
}

std::optional<std::int64_t> MatchRules::totalsMargin() const {
    if (goals.equal)
        return 0;
    return rules.margin;
}

GoalDraw drawBothTeams(const MatchRules& settings, Random& first, Random& second, int bound) {
    if (settings.rules.mirror)
        return drawMirror(settings.mirrorRules(), settings.goals.exact, settings.totalsMargin(), first,
                          bound);
    return drawPair(settings.drawRules(Player::One), settings.drawRules(Player::Two), settings.goals.exact,
                    settings.totalsMargin(), first, second, bound);
}

} // namespace velkoran

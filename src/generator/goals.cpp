#include "generator/goals.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace velkoran {
namespace {

// One player's draws so far: the first draw of every total (the equal goal
// pairs them) and the first draw of the highest total.
struct PlayerDraws {
    std::map<std::int64_t, DrawnTeam> firstByTotal;
    DrawnTeam best;
    bool any = false;
    int count = 0;

    void add(const DrawnTeam& drawn, bool keepEveryTotal) {
        ++count;
        if (!any || drawn.total > best.total)
            best = drawn;
        any = true;
        if (keepEveryTotal)
            firstByTotal.try_emplace(drawn.total, drawn);
    }
    bool drew(std::int64_t total) const { return firstByTotal.count(total) != 0; }
};

// The pair of totals for the equal goal: the highest common total, else the
// closest pair, the higher among equally close ones.
std::array<std::int64_t, 2> choosePair(const PlayerDraws& one, const PlayerDraws& two, bool& equal) {
    for (auto it = one.firstByTotal.rbegin(); it != one.firstByTotal.rend(); ++it) {
        if (two.drew(it->first)) {
            equal = true;
            return {it->first, it->first};
        }
    }
    equal = false;
    std::array<std::int64_t, 2> pair{one.best.total, two.best.total};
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

} // namespace

std::optional<std::int64_t> wholeBudget(double budget) {
    // Totals are 64-bit; a budget beyond what they can hold (or NaN) has no
    // whole part that a total could equal.
    if (!(budget >= -9.0e18 && budget <= 9.0e18))
        return std::nullopt;
    return static_cast<std::int64_t>(std::floor(budget));
}

GoalDraw drawWithGoals(const DrawRules& player1, const DrawRules& player2, DrawGoals goals, Random& first,
                       Random& second, int bound) {
    GoalDraw result;
    const std::array<const DrawRules*, 2> rules{&player1, &player2};
    const std::array<Random*, 2> engines{&first, &second};
    if (!goals.exact && !goals.equal) {
        for (std::size_t p = 0; p < 2; ++p)
            result.teams[p] = GenerateTeam(*rules[p], *engines[p]);
        result.draws = {1, 1};
        return result;
    }

    // No draw passes the budget, so its whole part is also the highest total
    // any draw can reach: once a team has drawn it, nothing better can come.
    const std::optional<std::int64_t> target = wholeBudget(player1.budget);
    result.target = target;
    std::array<PlayerDraws, 2> draws;
    const auto reached = [&](std::size_t p) {
        return target && draws[p].any && draws[p].best.total == *target;
    };
    const auto done = [&](std::size_t p) {
        if (goals.equal)
            return reached(0) && reached(1);
        return reached(p);
    };
    for (int round = 0; round < bound; ++round) {
        bool drewAny = false;
        for (std::size_t p = 0; p < 2; ++p) {
            if (done(p))
                continue;
            draws[p].add(GenerateTeam(*rules[p], *engines[p]), goals.equal);
            drewAny = true;
        }
        if (!drewAny)
            break;
    }

    for (std::size_t p = 0; p < 2; ++p)
        result.draws[p] = draws[p].count;
    if (!goals.equal) {
        for (std::size_t p = 0; p < 2; ++p) {
            result.teams[p] = draws[p].best;
            result.exactReached[p] = reached(p);
        }
        return result;
    }
    bool equal = false;
    const std::array<std::int64_t, 2> pair = choosePair(draws[0], draws[1], equal);
    result.equalReached = equal;
    for (std::size_t p = 0; p < 2; ++p) {
        result.teams[p] = draws[p].firstByTotal.at(pair[p]);
        result.exactReached[p] = target && pair[p] == *target;
    }
    if (!goals.exact)
        result.exactReached = {true, true};
    return result;
}

} // namespace velkoran

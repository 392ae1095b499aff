#include "generator/emptyteam.h"

#include "generator/goals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace velkoran {

namespace {

// A limit's whole part as the sentence shows it, rounded towards 0 as a
// limit of 0.5 allows no pick at all. A value too large for a whole number
// is no cause of an empty team, so its text is never needed.
std::string wholeText(double value) {
    if (std::isnan(value))
        return "not a number";
    if (!(std::fabs(value) < 9.0e18))
        return value > 0 ? "unlimited" : "below every number";
    return std::to_string(static_cast<std::int64_t>(std::trunc(value)));
}

} // namespace

std::optional<Message> emptyTeamCauseMessage(Player player, const DrawRules& rules) {
    // The generator's fields, which empty both teams alike, come first, then
    // the player's pool, then the budget, then the house rules: the first
    // cause is the one that the user most likely set by mistake.
    if (!(rules.maxDupes >= 1))
        return Message{MessageId::EmptyDupes, {wholeText(rules.maxDupes)}};
    if (rules.maxShips && *rules.maxShips < 1)
        return Message{MessageId::EmptyTeamSize, {std::to_string(*rules.maxShips)}};

    const int loaded = std::min<int>(rules.shipCount, ShipTableSize);
    if (loaded == 0)
        return Message{MessageId::EmptyNoShips};
    std::vector<std::int32_t> poolCosts;
    for (int i = 0; i < loaded; ++i) {
        if (rules.pool[static_cast<std::size_t>(i)])
            poolCosts.push_back(rules.ships[static_cast<std::size_t>(i)].Cost);
    }
    const std::string owner = std::to_string(playerNumber(player));
    if (poolCosts.empty())
        return Message{MessageId::EmptyPool, {owner}};

    if (std::isnan(rules.budget))
        return Message{MessageId::EmptyBudgetNotNumber, {owner}};
    // The draw's own test: a ship fits while the total with it, from an
    // empty team's 0, is at most the budget.
    const auto fits = [&rules](std::int32_t cost) { return static_cast<double>(cost) <= rules.budget; };
    std::vector<std::int32_t> fitting;
    std::copy_if(poolCosts.begin(), poolCosts.end(), std::back_inserter(fitting), fits);
    if (fitting.empty()) {
        // The budget is below a ship's cost, a 32-bit number, so it has a
        // whole part unless it is minus infinity.
        const std::optional<std::int64_t> whole = wholeBudget(rules.budget);
        return Message{MessageId::EmptyNoShipFits,
                       {owner, whole ? std::to_string(*whole) : wholeText(rules.budget)}};
    }
    // A team takes ships only while its total is below the budget.
    if (!(0 < rules.budget))
        return Message{MessageId::EmptyBudgetNotPositive, {owner, wholeText(rules.budget)}};
    if (rules.cap && rules.cap->count < 1) {
        const std::int32_t capCost = rules.cap->cost;
        if (std::all_of(fitting.begin(), fitting.end(),
                        [capCost](std::int32_t cost) { return cost >= capCost; })) {
            return Message{MessageId::EmptyCap, {std::to_string(capCost), owner}};
        }
    }
    return std::nullopt;
}

std::optional<std::string> emptyTeamCause(Player player, const DrawRules& rules) {
    if (const std::optional<Message> cause = emptyTeamCauseMessage(player, rules))
        return messageText(*cause);
    return std::nullopt;
}

} // namespace velkoran

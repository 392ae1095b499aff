#pragma once

// The rules that players agree on before a match besides the budget, the
// duplicate limit and the two goals: a handicap, a cap on costly ships, a
// team size, a margin for the totals and mirror teams. Each is a plain value
// that a draw takes; a rule left unset draws exactly as if it did not exist,
// so a draw without house rules is the plain draw, seed for seed.

#include "common/team.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace velkoran {

// One player's budget differs from the "Max points" field by a signed number
// of points; the other player's is the field's. A budget that would fall
// below 0 counts as 0, as the field's own lowest value.
struct Handicap {
    Player player = Player::Two;
    std::int64_t points = 0;
    bool operator==(const Handicap&) const = default;
};

// At most `count` ships costing `cost` or more in a team; a count of 0 means
// none of them.
struct ShipCap {
    std::int32_t cost = 30;
    int count = 1;
    bool operator==(const ShipCap&) const = default;
};

struct HouseRules {
    std::optional<Handicap> handicap;
    std::optional<ShipCap> cap;
    // At most this many ships in a team, from 1 to the layout's slot count;
    // the slot count itself is no limit.
    std::optional<int> maxShips;
    // The two totals differ by at most this many points. The margin 0 is the
    // equal-totals goal. A margin, like that goal, compares two teams of
    // equal standing and is not used together with a handicap.
    std::optional<std::int64_t> margin;
    // One team, drawn from the ships that both players may draw within the
    // lower budget, given to both players slot by slot.
    bool mirror = false;

    bool operator==(const HouseRules&) const = default;
    bool any() const { return handicap || cap || maxShips || margin || mirror; }
};

// Each player's budget: the field's value, and under a handicap the field's
// value plus the handicap's points for that player, at least 0.
inline std::array<double, 2> playerBudgets(double maxPoints, const HouseRules& rules) {
    std::array<double, 2> budgets{maxPoints, maxPoints};
    if (rules.handicap) {
        double& budget = budgets[playerIndex(rules.handicap->player)];
        budget += static_cast<double>(rules.handicap->points);
        if (budget < 0)
            budget = 0;
    }
    return budgets;
}

// The lower of two budgets, which mirror teams keep; NaN, which admits no
// ship, when either is NaN.
inline double lowerBudget(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<double>::quiet_NaN();
    return std::min(a, b);
}

} // namespace velkoran

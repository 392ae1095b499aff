#include "generator/reroll.h"

#include "generator/rulewords.h"

#include <algorithm>
#include <cmath>

namespace velkoran {
namespace {

// One team as the re-roll judges a candidate for one of its slots: the
// player's rules, and the team as it stands and without the slot's ship.
struct TeamJudge {
    const DrawRules& rules;
    std::optional<std::int64_t> target; // with the exact goal
    std::uint8_t current = 0;           // the slot's ship, 0 when it is empty
    std::int64_t total = 0;             // the team's total as it stands
    std::int64_t restTotal = 0;         // and without the slot's ship
    std::array<int, ShipTableSize + 1> copies{};
    int ships = 0;  // ships without the slot's
    int costly = 0; // ships of the cap's cost or more without the slot's

    TeamJudge(const DrawRules& drawRules, const Team& team, int slot) : rules(drawRules) {
        current = team[static_cast<std::size_t>(slot)];
        total = teamTotal(team, rules.ships, rules.lastSlot);
        Team rest = team;
        rest[static_cast<std::size_t>(slot)] = 0;
        restTotal = teamTotal(rest, rules.ships, rules.lastSlot);
        const int lastSlotInUse = std::min<int>(rules.lastSlot, TeamSlots - 1);
        for (int s = 0; s <= lastSlotInUse; ++s) {
            const std::uint8_t number = rest[static_cast<std::size_t>(s)];
            if (number < 1 || number > ShipTableSize)
                continue;
            ++copies[number];
            ++ships;
            if (rules.cap && rules.ships[number - 1u].Cost >= rules.cap->cost)
                ++costly;
        }
    }

    std::int32_t cost(std::uint8_t number) const { return rules.ships[number - 1u].Cost; }
    std::int64_t totalWith(std::uint8_t number) const { return restTotal + cost(number); }

    bool inPool(std::uint8_t number) const {
        return number <= std::min<int>(rules.shipCount, ShipTableSize) && rules.pool[number - 1u];
    }
    // Only an empty slot that takes a ship makes the team bigger.
    bool keepsTeamSize(std::uint8_t) const {
        return current != 0 || !rules.maxShips || ships < *rules.maxShips;
    }
    // "Not at least" rather than "below" in the budget and the limit, so that
    // a NaN limit or budget admits nothing, as in the draw.
    bool keepsBudget(std::uint8_t number) const {
        return static_cast<double>(totalWith(number)) <= rules.budget;
    }
    bool keepsDuplicateLimit(std::uint8_t number) const {
        return static_cast<double>(copies[number] + 1) <= std::floor(rules.maxDupes);
    }
    bool keepsCap(std::uint8_t number) const {
        return !rules.cap || cost(number) < rules.cap->cost || costly < std::max(rules.cap->count, 0);
    }
    bool keepsWholeBudget(std::uint8_t number) const {
        return !target || totalsGap(totalWith(number), *target) <= totalsGap(total, *target);
    }
};

// The candidates for a slot, narrowed rule by rule in RerollStop's order.
class Narrowing {
public:
    RerollChoice choice;

    // Keeps the ships that `keeps` admits; the first rule that leaves none
    // is the stop.
    template <class Keeps> void narrow(RerollStop stop, Keeps keeps) {
        if (choice.stop)
            return;
        std::erase_if(choice.ships, [&](std::uint8_t number) { return !keeps(number); });
        if (choice.ships.empty())
            choice.stop = stop;
    }

    // Every rule of one player's draw, for each of the teams the slot
    // changes in.
    void narrowByDrawRules(const std::vector<const TeamJudge*>& judges) {
        const auto all = [&](auto rule) {
            return [&judges, rule](std::uint8_t number) {
                return std::all_of(judges.begin(), judges.end(),
                                   [&](const TeamJudge* judge) { return (judge->*rule)(number); });
            };
        };
        narrow(RerollStop::NoOtherShip, all(&TeamJudge::inPool));
        narrow(RerollStop::TeamSize, all(&TeamJudge::keepsTeamSize));
        narrow(RerollStop::Budget, all(&TeamJudge::keepsBudget));
        narrow(RerollStop::DuplicateLimit, all(&TeamJudge::keepsDuplicateLimit));
        narrow(RerollStop::Cap, all(&TeamJudge::keepsCap));
        narrow(RerollStop::WholeBudget, all(&TeamJudge::keepsWholeBudget));
    }
};

bool slotInLayout(const DrawRules& rules, int slot) {
    return slot >= 0 && slot <= std::min<int>(rules.lastSlot, TeamSlots - 1);
}

// Every ship of the loaded catalogue but the slot's own, before any rule.
Narrowing startNarrowing(const DrawRules& rules, std::uint8_t current) {
    Narrowing narrowing;
    const int loaded = std::min<int>(rules.shipCount, ShipTableSize);
    for (int number = 1; number <= loaded; ++number) {
        if (number != current)
            narrowing.choice.ships.push_back(static_cast<std::uint8_t>(number));
    }
    if (narrowing.choice.ships.empty())
        narrowing.choice.stop = RerollStop::NoOtherShip;
    return narrowing;
}

} // namespace

std::vector<std::uint8_t> rerollCandidates(const DrawRules& rules, const Team& team, int slot) {
    if (!slotInLayout(rules, slot))
        return {};
    const TeamJudge judge(rules, team, slot);
    Narrowing narrowing = startNarrowing(rules, judge.current);
    narrowing.narrowByDrawRules({&judge});
    return std::move(narrowing.choice.ships);
}

std::optional<DrawnTeam> rerollSlot(const DrawRules& rules, const Team& team, int slot, Random& random) {
    const std::vector<std::uint8_t> candidates = rerollCandidates(rules, team, slot);
    if (candidates.empty())
        return std::nullopt;
    DrawnTeam drawn{team, 0};
    drawn.team[static_cast<std::size_t>(slot)] = candidates[random.below(candidates.size())];
    drawn.total = teamTotal(drawn.team, rules.ships, rules.lastSlot);
    return drawn;
}

RerollChoice rerollCandidates(const MatchRules& settings, const std::array<Team, 2>& teams, Player player,
                              int slot) {
    const std::size_t own = playerIndex(player);
    const std::size_t other = playerIndex(otherPlayer(player));
    const std::array<DrawRules, 2> rules{settings.drawRules(Player::One), settings.drawRules(Player::Two)};
    if (!slotInLayout(rules[own], slot))
        return {{}, RerollStop::NoSuchSlot};

    const bool mirror = settings.rules.mirror;
    std::array<TeamJudge, 2> judges{TeamJudge(rules[0], teams[0], slot), TeamJudge(rules[1], teams[1], slot)};
    if (settings.goals.exact) {
        // Mirror teams aim both at the lower budget's whole part, as their
        // draw does.
        const std::array<double, 2> budgets{rules[0].budget, rules[1].budget};
        for (std::size_t p = 0; p < 2; ++p)
            judges[p].target = wholeBudget(mirror ? lowerBudget(budgets[0], budgets[1]) : budgets[p]);
    }
    std::vector<const TeamJudge*> changed{&judges[own]};
    if (mirror)
        changed.push_back(&judges[other]);

    Narrowing narrowing = startNarrowing(rules[own], judges[own].current);
    narrowing.narrowByDrawRules(changed);
    if (const std::optional<std::int64_t> margin = settings.totalsMargin()) {
        // Totals that are not within the margin now may not move further
        // apart; a margin below 0 holds for no pair, so only that applies.
        const std::uint64_t gapNow = totalsGap(judges[own].total, judges[other].total);
        const std::uint64_t allowed =
            *margin >= 0 ? std::max(static_cast<std::uint64_t>(*margin), gapNow) : gapNow;
        const auto keepsTotals = [&](std::uint8_t number) {
            const std::int64_t otherTotal = mirror ? judges[other].totalWith(number) : judges[other].total;
            return totalsGap(judges[own].totalWith(number), otherTotal) <= allowed;
        };
        narrowing.narrow(*margin == 0 ? RerollStop::EqualTotals : RerollStop::Margin, keepsTotals);
    }
    return std::move(narrowing.choice);
}

std::optional<std::array<DrawnTeam, 2>> rerollSlot(const MatchRules& settings,
                                                   const std::array<Team, 2>& teams, Player player, int slot,
                                                   Random& random) {
    const RerollChoice choice = rerollCandidates(settings, teams, player, slot);
    if (choice.ships.empty())
        return std::nullopt;
    const std::uint8_t picked = choice.ships[random.below(choice.ships.size())];
    std::array<DrawnTeam, 2> redrawn{DrawnTeam{teams[0], 0}, DrawnTeam{teams[1], 0}};
    redrawn[playerIndex(player)].team[static_cast<std::size_t>(slot)] = picked;
    if (settings.rules.mirror)
        redrawn[playerIndex(otherPlayer(player))].team[static_cast<std::size_t>(slot)] = picked;
    for (DrawnTeam& drawn : redrawn)
        drawn.total = teamTotal(drawn.team, settings.ships, settings.lastSlot);
    return redrawn;
}

Message rerollStopMessage(RerollStop stop, const HouseRules& rules) {
    switch (stop) {
    case RerollStop::NoSuchSlot:
        return {MessageId::RerollNoSuchSlot};
    case RerollStop::NoOtherShip:
        return {MessageId::RerollNoOtherShip};
    case RerollStop::TeamSize:
        return {MessageId::RerollTeamSize, {std::to_string(rules.maxShips.value_or(0))}};
    case RerollStop::Budget:
        return {MessageId::RerollBudget};
    case RerollStop::DuplicateLimit:
        return {MessageId::RerollDuplicateLimit};
    case RerollStop::Cap: {
        const ShipCap cap = rules.cap.value_or(ShipCap{});
        const int count = std::max(cap.count, 0);
        const std::string cost = pointsNumber(std::int64_t{cap.cost});
        if (count == 0)
            return {MessageId::RerollCapNone, {cost}};
        if (count == 1)
            return {MessageId::RerollCapOne, {cost}};
        return {MessageId::RerollCapMany, {std::to_string(count), cost}};
    }
    case RerollStop::WholeBudget:
        return {MessageId::RerollWholeBudget};
    case RerollStop::EqualTotals:
        return {MessageId::RerollEqualTotals};
    case RerollStop::Margin:
        return {MessageId::RerollMargin, {pointsNumber(rules.margin.value_or(0))}};
    }
    return {MessageId::RerollNoSuchSlot};
}

std::string rerollStopSentence(RerollStop stop, const HouseRules& rules) {
    return messageText(rerollStopMessage(stop, rules));
}

} // namespace velkoran

/*
 * Turns point values and a match's house rules into the wording shown to players. The pointsNumber
 * overloads format a bare number, and every sentence here that carries points takes its text from
 * them. rulesInWordsMessages picks the messages in a fixed order, budgets first, and rulesInWords
 * renders that same list as text, so the two forms cannot drift apart. Nothing is kept between
 * calls.
 */
#include "generator/rulewords.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

namespace velkoran {
std::string pointsNumber(double points) {
    // The shortest fixed-point text that reads back as the same number, so a
    // whole budget shows no fraction and 1e16 shows all its digits. A number
    // so close to 0 that its fixed-point text runs past a line's worth of
    // zeros (a budget of 1e-300) takes the shortest text of any form.
    constexpr std::ptrdiff_t LongestFixed = 24;
    // Holds any finite double in fixed form: 5e-324, for example, takes 326 characters.
    std::array<char, 400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), points, std::chars_format::fixed);
    if (written.ec != std::errc())
        return std::to_string(points);
    // 1e16 takes 17 characters and stays fixed; 1e30 would take 31, so it becomes "1e+30".
    if (written.ptr - buffer.data() <= LongestFixed)
        return std::string(buffer.data(), written.ptr);
    const auto shortest = std::to_chars(buffer.data(), buffer.data() + buffer.size(), points);
    return std::string(buffer.data(), shortest.ptr);
}

std::string pointsNumber(std::int64_t points) {
    return std::to_string(points);
}

std::string pointsText(double points) {
    // Only exactly 1 is singular: 0 and 1.5 both take "points".
    return pointsNumber(points) + (points == 1 ? " point" : " points");
}

std::string pointsText(std::int64_t points) {
    return pointsNumber(points) + (points == 1 ? " point" : " points");
}

std::string budgetSentence(Player player, double budget) {
    return messageText(
        Message{MessageId::RulesPlayerBudget, {std::to_string(playerNumber(player)), pointsNumber(budget)}});
}

std::vector<Message> rulesInWordsMessages(double maxPoints, const HouseRules& rules) {
    std::vector<Message> words;
    const std::array<double, 2> budgets = playerBudgets(maxPoints, rules);
    // Compares the resulting budgets, not the settings behind them, so equal budgets share one
    // sentence. The mirror sentence below depends on this too.
    const bool budgetsDiffer = budgets[0] != budgets[1];
    if (budgetsDiffer) {
        for (const Player player : BothPlayers) {
            words.push_back(
                {MessageId::RulesPlayerBudget,
                 {std::to_string(playerNumber(player)), pointsNumber(budgets[playerIndex(player)])}});
        }
    } else {
        words.push_back({MessageId::RulesEachPlayer, {pointsNumber(budgets[0])}});
    }
    if (rules.cap) {
        // A negative count reads as 0, as in the re-roll's cap check.
        const int count = std::max(rules.cap->count, 0);
        // The explicit 64-bit type selects the integer overload; a plain int would convert equally
        // well to double and be ambiguous.
        const std::string cost = pointsNumber(std::int64_t{rules.cap->cost});
        if (count == 0)
            words.push_back({MessageId::RulesCapNone, {cost}});
        else if (count == 1)
            words.push_back({MessageId::RulesCapOne, {cost}});
        else
            words.push_back({MessageId::RulesCapMany, {std::to_string(count), cost}});
    }
    if (rules.maxShips) {
        if (*rules.maxShips == 1)
            words.push_back({MessageId::RulesMaxShipsOne});
        else
            words.push_back({MessageId::RulesMaxShips, {std::to_string(*rules.maxShips)}});
    }
    if (rules.margin) {
        // A margin of 0 means equal totals, so it gets its own sentence.
        if (*rules.margin == 0)
            words.push_back({MessageId::RulesEqualTotals});
        else
            words.push_back({MessageId::RulesMargin, {pointsNumber(*rules.margin)}});
    }
    if (rules.mirror)
        words.push_back({budgetsDiffer ? MessageId::RulesMirrorLowerBudget : MessageId::RulesMirror});
    return words;
}

std::string rulesInWords(double maxPoints, const HouseRules& rules) {
    return messageText(rulesInWordsMessages(maxPoints, rules), " ");
}

} // namespace velkoran

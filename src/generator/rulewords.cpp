#include "generator/rulewords.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace velkoran {
namespace {

std::string countedShips(int count) {
    return count == 1 ? "one ship" : std::to_string(count) + " ships";
}

} // namespace

std::string pointsText(double points) {
    // The shortest fixed-point text that reads back as the same number, so a
    // whole budget shows no fraction and 1e16 shows all its digits.
    std::array<char, 400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), points, std::chars_format::fixed);
    const std::string number =
        written.ec == std::errc() ? std::string(buffer.data(), written.ptr) : std::to_string(points);
    return number + (points == 1 ? " point" : " points");
}

std::string pointsText(std::int64_t points) {
    return std::to_string(points) + (points == 1 ? " point" : " points");
}

std::string budgetSentence(Player player, double budget) {
    return "Player " + std::to_string(playerNumber(player)) + ": " + pointsText(budget) + ".";
}

std::string rulesInWords(double maxPoints, const HouseRules& rules) {
    std::string words;
    const auto sentence = [&words](const std::string& text) {
        if (!words.empty())
            words += ' ';
        words += text;
    };
    const std::array<double, 2> budgets = playerBudgets(maxPoints, rules);
    const bool budgetsDiffer = budgets[0] != budgets[1];
    if (budgetsDiffer) {
        for (const Player player : BothPlayers)
            sentence(budgetSentence(player, budgets[playerIndex(player)]));
    } else {
        sentence("Each player: " + pointsText(budgets[0]) + ".");
    }
    if (rules.cap) {
        const int count = std::max(rules.cap->count, 0);
        const std::string costly = " of " + pointsText(std::int64_t{rules.cap->cost}) + " or more.";
        sentence(count == 0 ? "No ship" + costly : "At most " + countedShips(count) + costly);
    }
    if (rules.maxShips)
        sentence("At most " + countedShips(*rules.maxShips) + ".");
    if (rules.margin)
        sentence(*rules.margin == 0 ? std::string("Equal totals.")
                                    : "Totals within " + pointsText(*rules.margin) + ".");
    if (rules.mirror) {
        sentence(budgetsDiffer ? "Mirror teams: both players get the same team, within the lower budget."
                               : "Mirror teams: both players get the same team.");
    }
    return words;
}

} // namespace velkoran

#pragma once

// The house rules in words, as the rules dialog shows them beside its
// controls, the command-line tool prints them and a match's text carries
// them: "Player 1: 200 points. Player 2: 190 points. At most one ship of 30
// points or more. At most 10 ships. Totals within 5 points."

#include "common/message.h"
#include "common/team.h"
#include "generator/houserules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velkoran {

// A number of points as the program writes it: a whole number without a
// fraction, a fraction as short as it reads back exactly ("100.5"), a
// number too close to 0 for its zeros in exponent form ("1e-300"), and
// "point" for exactly one: "200 points", "1 point".
std::string pointsText(double points);
std::string pointsText(std::int64_t points);
// The number alone, as pointsText writes it: "200", "100.5".
std::string pointsNumber(double points);
std::string pointsNumber(std::int64_t points);

// One player's budget: "Player 2: 190 points."
std::string budgetSentence(Player player, double budget);

// What the rules give, sentence by sentence, for a "Max points" of
// `maxPoints`: both budgets ("Each player: 200 points." or, under a
// handicap, one sentence per player), then the cap, the team size, the
// margin and mirror teams, each only when it is set.
std::string rulesInWords(double maxPoints, const HouseRules& rules);
// The same sentences as messages (common/message.h), for the window.
std::vector<Message> rulesInWordsMessages(double maxPoints, const HouseRules& rules);

} // namespace velkoran

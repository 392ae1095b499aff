#pragma once

// Why a draw gives a player no ship at all. Whether a draw picks a first
// ship does not depend on the seed: the first pick looks only at the rules,
// and a goal that repeats the draw repeats the same rules. So an empty team
// always has a cause that the rules alone show, and the window and the tool
// can say it instead of showing an empty team without a word.

#include "common/message.h"
#include "common/team.h"
#include "generator/generator.h"

#include <optional>
#include <string>

namespace velkoran {

// The first of these that holds for one player's draw, as one sentence, or
// nothing when the draw picks a ship:
// 1. the duplicate limit is below 1 ("Max duplicate ships is 0, so no ship
//    may be drawn.");
// 2. the team size is below 1;
// 3. no ship is loaded;
// 4. the player's pool is empty ("Player 1's pool is empty: every ship is
//    banned or filtered out.");
// 5. no pool ship fits the budget ("No ship of player 1's pool costs 4
//    points or less.", with the budget's whole part);
// 6. the budget is not above 0, so even a ship of cost 0 is not drawn;
// 7. the cap allows no costly ship and every pool ship within the budget is
//    costly.
// Each cause reads as the draw reads the rules (GenerateTeam), so a draw
// under `rules` comes out empty exactly when a cause is returned.
std::optional<std::string> emptyTeamCause(Player player, const DrawRules& rules);
// The same sentence as a message (common/message.h), for the window.
std::optional<Message> emptyTeamCauseMessage(Player player, const DrawRules& rules);

} // namespace velkoran

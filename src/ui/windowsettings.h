#pragma once

// What the main window keeps between runs, in the desktop's usual settings
// store (QSettings under the application's organisation and name: on Linux
// ~/.config/Velkoran/Velkoran.conf). Only the two goals of the draw, each
// player's bans of the default catalogues and the rule presets the player
// saved are kept; everything else starts as the window's design sets it,
// and a new run starts without house rules.
//
// Keys:
//   goals/spendWholeBudget   true or false
//   goals/equalTotals        true or false
//   bans/player1, bans/player2
//                            the banned ships' numbers (counted from 1, as
//                            the catalogue lines), e.g. "19" or "8, 19"
//   presets/<name>           a rule preset saved in the rules dialog, as one
//                            line of text (generator/presets.h), e.g.
//                            "v1 points=200 dupes=1 arena=1 cap=30:1"; the
//                            name with "%", "/" and "\" written as %25, %2F
//                            and %5C. settings/presetstore.h reads and
//                            writes them, for the window and for
//                            velkoran-cli --rules alike; a line that cannot
//                            be read is passed over.
//
// The bans belong to the default catalogue and its translation, which list
// the same ships in the same order; bans chosen in another catalogue refer
// to other ships and are never stored.

#include "common/team.h"
#include "generator/goals.h"
#include "pools/poolfilter.h"

namespace windowsettings {

velkoran::DrawGoals goals();
void setGoals(const velkoran::DrawGoals& goals);

velkoran::BannedShips bans(velkoran::Player player);
void setBans(velkoran::Player player, const velkoran::BannedShips& banned);

} // namespace windowsettings

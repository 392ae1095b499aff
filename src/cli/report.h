#pragma once

// What the commands print: the catalogue, the teams and the rules, as text
// for the terminal (cli/textout.h) or as one line of JSON (cli/json.h).

#include "cli/json.h"
#include "session/session.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace velkoran::cli {

void printCheckText(const std::string& path, const Session& session, std::ostream& out);
Json checkJson(const Session& session);

// The seed as a JSON number, and beside it as a string ("seedText") when
// it is above 2^53, where a reader that holds numbers as doubles (jq,
// JavaScript) would change its last digits.
void setSeed(Json& object, std::uint64_t seed);

// One team: its slots as ship numbers (0 for an empty slot), the ships'
// names beside them (null for an empty slot), its total and the ship
// numbers its player may not draw.
Json teamJson(const Session& session, Player player, std::int64_t total);

// Whether each goal was asked for and, when it was, whether it was met; and
// whether the house rules' margin was met, when one is set.
Json goalsJson(const DrawReport& report);

// Each player's budget ("budgets") and the house rules in force ("rules").
void setRules(Json& object, const DrawSettings& settings);

// The match code of the teams in the session, or null when there are no
// teams to share.
Json codeJson(const Session& session);

// The files a save wrote ("saved") and, when it went well, its message.
void setSaved(Json& object, const SaveOutcome& saved);

// The house rules in words, when any is set.
std::string houseRulesText(const DrawSettings& settings);

// "Name (cost)".
std::string shipText(const Ship& ship);

// The filled slots of a team, one line each, counted from 1.
void printTeamLines(const ProgramState& state, Player player, std::ostream& out);

// The line "Match code: ..." of the teams in the session, when there are
// teams to share.
void printCodeLine(const Session& session, std::ostream& out);

// Both teams as draw and match print them: the seed when there is one, the
// rules (`rules`, a line of its own when it is not empty), each player's
// team, and the match code.
void printTeamsText(const std::optional<std::uint64_t>& seed, const Session& session,
                    const std::string& rules, const std::array<std::int64_t, 2>& totals,
                    const std::array<std::string, 2>& names, std::ostream& out);

// The files a save wrote, each that replaced a file saying so, and, when it
// went well, its message.
void printSavedText(const SaveOutcome& outcome, std::ostream& out);

} // namespace velkoran::cli

/*
 * Words a match for people and sorts the text of a code field into empty, incomplete, wrong or
 * whole. A typed text loses its label, is tested as a beginning of a code, and goes to the decoder
 * if those tests give no answer. Rules, summaries and setting changes are built as lists of
 * messages first, and their string forms are rendered from the same lists, so the two cannot drift
 * apart. Nothing here keeps state: the ship table and ship count come in with each call and must
 * belong to the same catalogue as the match.
 */
#include "matchcode/matchtext.h"

#include "common/ascii.h"
#include "generator/generator.h"
#include "generator/rulewords.h"
#include "matchcode/codetext.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace velkoran {
namespace {

// The six blanks are compared one by one, so the answer does not depend on the locale and a
// negative char is no problem, as it would be for std::isspace. Blanks outside ASCII are not
// recognised.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The result is a view into the caller's characters, not a copy. A text of blanks alone ends as an
// empty view, and the test for empty comes first in both loops because front() and back() need a
// character.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The symbols of a code's beginning: "V", "K", the version.
constexpr std::uint8_t PrefixFirst = 27;  // "V"
constexpr std::uint8_t PrefixSecond = 19; // "K"
// The header (prefix, version, ship count, fingerprint), one symbol of the
// match and the check: no code is shorter (see matchcode.h).
constexpr std::size_t ShortestCode = 2 + 1 + 1 + 4 + 1 + matchcode::CheckSymbols;

// The index counts from 0 and is not checked here; the callers keep it below shipsOf.
std::string shipName(const ShipTable& ships, std::size_t index) {
    return ships[index].Name;
}

// The separator goes in only once there is text before it: "a" and "b" with ", " give "a, b", one
// item stands alone and no items give an empty string.
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty())
            text += separator;
        text += item;
    }
    return text;
}

// Bounds the loops over ships and bans: a count above the table's size is cut to that size, and a
// count of 0 makes the loops run no turns. The type is named for std::min because its two
// arguments may differ in type.
int shipsOf(std::uint8_t shipCount) {
    return std::min<int>(shipCount, ShipTableSize);
}

// The ships banned in `bans`, by name, in catalogue order.
std::vector<std::string> bannedNames(const BannedShips& bans, const ShipTable& ships,
                                     std::uint8_t shipCount) {
    std::vector<std::string> names;
    for (int k = 0; k < shipsOf(shipCount); ++k) {
        if (bans[static_cast<std::size_t>(k)])
            names.push_back(shipName(ships, static_cast<std::size_t>(k)));
    }
    return names;
}

// Splits the bans so that no ship is named twice. With A and B banned for player 1 and B and C for
// player 2, B goes into the sentence for both, A into player 1's and C into player 2's. A group
// without ships gets no sentence.
std::vector<Message> bansInWords(const std::array<BannedShips, 2>& bans, const ShipTable& ships,
                                 std::uint8_t shipCount) {
    BannedShips both{};
    std::array<BannedShips, 2> own{};
    for (int k = 0; k < shipsOf(shipCount); ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The shared bans must be known first, since the next two lines take them out of each
        // player's own set.
        both[i] = bans[0][i] && bans[1][i];
        own[0][i] = bans[0][i] && !both[i];
        own[1][i] = bans[1][i] && !both[i];
    }
    std::vector<Message> sentences;
    if (const std::vector<std::string> names = bannedNames(both, ships, shipCount); !names.empty())
        sentences.push_back({MessageId::MatchBannedBoth, {joined(names, ", ")}});
    for (const Player player : BothPlayers) {
        const std::vector<std::string> names = bannedNames(own[playerIndex(player)], ships, shipCount);
        if (!names.empty()) {
            sentences.push_back(
                {MessageId::MatchBannedPlayer, {std::to_string(playerNumber(player)), joined(names, ", ")}});
        }
    }
    // The caller thus gets at least one sentence, even when nothing is banned.
    if (sentences.empty())
        sentences.push_back({MessageId::MatchNoBans});
    return sentences;
}

Message onOff(bool on) {
    return {on ? MessageId::ValueOn : MessageId::ValueOff};
}

Message numberValue(std::int64_t value) {
    return {MessageId::ValueNumber, {std::to_string(value)}};
}

// Builds a change that has a value on both sides. Bans have no value before the change, so
// settingChangeMessages builds those entries itself.
SettingChange change(MessageId setting, Message from, Message to) {
    return {{setting}, std::move(from), std::move(to)};
}

// The player's number is the first argument and the points the second. The points keep their sign
// in both wordings, so -10 is passed on as -10 and not as 10.
Message handicapText(const std::optional<Handicap>& handicap) {
    if (!handicap)
        return {MessageId::ValueNone};
    const std::string player = std::to_string(playerNumber(handicap->player));
    if (handicap->points > 0)
        return {MessageId::ValueHandicapMore, {player, pointsNumber(handicap->points)}};
    return {MessageId::ValueHandicapLess, {player, pointsNumber(handicap->points)}};
}

// The wording follows the count: 0 or less forbids ships of that cost and names the cost alone, 1
// has a singular sentence that also needs only the cost, and 3, for example, passes "3" and then
// the cost.
Message capText(const std::optional<ShipCap>& cap) {
    if (!cap)
        return {MessageId::ValueNone};
    const std::string cost = pointsNumber(std::int64_t{cap->cost});
    if (cap->count <= 0)
        return {MessageId::ValueCapNone, {cost}};
    if (cap->count == 1)
        return {MessageId::ValueCapOne, {cost}};
    return {MessageId::ValueCapMany, {std::to_string(cap->count), cost}};
}

// No value means no limit. A limit of 1 has its own singular sentence, and other numbers go into
// the plural one.
Message sizeText(const std::optional<int>& maxShips) {
    if (!maxShips)
        return {MessageId::ValueNoLimit};
    if (*maxShips == 1)
        return {MessageId::ValueSizeOne};
    return {MessageId::ValueSizeMany, {std::to_string(*maxShips)}};
}

// A margin of 0 is a real margin and is worded as points; only an absent value reads as no margin.
Message marginText(const std::optional<std::int64_t>& margin) {
    if (!margin)
        return {MessageId::ValueNoMargin};
    return {MessageId::ValuePoints, {pointsNumber(*margin)}};
}

// How one ship's bans change: the players for whom it becomes banned and
// those for whom it becomes allowed.
enum class BanChange { None, BannedBoth, BannedOne, BannedTwo, AllowedBoth, AllowedOne, AllowedTwo };

// Gives no entry for a ship whose bans stay as they are, and two when the players change in
// opposite directions. If the ban moves from player 1 to player 2, banned2 and allowed1 hold and
// the result is BannedTwo, then AllowedOne. None is never put in the list.
std::vector<BanChange> banChanges(bool was1, bool was2, bool is1, bool is2) {
    std::vector<BanChange> changes;
    const bool banned1 = !was1 && is1, banned2 = !was2 && is2;
    const bool allowed1 = was1 && !is1, allowed2 = was2 && !is2;
    if (banned1 && banned2)
        changes.push_back(BanChange::BannedBoth);
    else if (banned1)
        changes.push_back(BanChange::BannedOne);
    else if (banned2)
        changes.push_back(BanChange::BannedTwo);
    if (allowed1 && allowed2)
        changes.push_back(BanChange::AllowedBoth);
    else if (allowed1)
        changes.push_back(BanChange::AllowedOne);
    else if (allowed2)
        changes.push_back(BanChange::AllowedTwo);
    return changes;
}

// A change of bans: the ships' names and what becomes of them.
Message banChangeWords(BanChange change, const std::string& names) {
    // The player's number is written out in the cases because the enumerator already says which
    // player is meant; both players share one message with the number as second argument.
    switch (change) {
    case BanChange::BannedBoth:
        return {MessageId::BansBannedBoth, {names}};
    case BanChange::BannedOne:
        return {MessageId::BansBannedPlayer, {names, "1"}};
    case BanChange::BannedTwo:
        return {MessageId::BansBannedPlayer, {names, "2"}};
    case BanChange::AllowedBoth:
        return {MessageId::BansAllowedBoth, {names}};
    case BanChange::AllowedOne:
        return {MessageId::BansAllowedPlayer, {names, "1"}};
    case BanChange::AllowedTwo:
        return {MessageId::BansAllowedPlayer, {names, "2"}};
    case BanChange::None:
        break;
    }
    // Reached for None, which banChanges does not produce; the return keeps the function from
    // running off its end.
    return {MessageId::ValueNumber, {names}};
}

// Slots hold ship numbers counted from 1, with 0 for an empty slot. Slots of 3, 0, 1 therefore
// list ships[2] and then ships[0], in slot order, and a ship that fills two slots is listed twice.
std::string teamShipsText(const Team& team, const ShipTable& ships, std::uint8_t shipCount) {
    std::vector<std::string> items;
    // matchLastSlot gives an index, so the number of slots is one more.
    const int slots = matchLastSlot(ships, shipCount) + 1;
    for (int slot = 0; slot < slots; ++slot) {
        const int number = team[static_cast<std::size_t>(slot)];
        // A number beyond the catalogue is passed over like an empty slot, which keeps the index
        // below within the table.
        if (number == 0 || number > shipsOf(shipCount))
            continue;
        const Ship& ship = ships[static_cast<std::size_t>(number - 1)];
        items.push_back(ship.Name + " (" + std::to_string(ship.Cost) + ")");
    }
    return items.empty() ? std::string("no ships") : joined(items, ", ");
}

} // namespace

// withoutCodeLabel undoes this line: it drops the label and trims the space after it.
std::string matchCodeLine(std::string_view code) {
    return std::string(MatchCodeLabel) + " " + std::string(code);
}

// The view returned points into the caller's text and must not outlive it. For "Rules: ...\nMatch
// code: VK1P-AB\nbye" it is "VK1P-AB"; without a label it is the whole text, trimmed.
std::string_view withoutCodeLabel(std::string_view text) {
    text = trimBlanks(text);
    // The label is looked for anywhere, so that a whole chat text pasted at
    // once gives its code line; the code ends with that line.
    const std::string lower = asciiLower(text);
    // Both sides are lowered so that the label matches in any case. The position found in the
    // lowered copy is then used in the text itself, which relies on asciiLower keeping the length.
    const std::string label = asciiLower(MatchCodeLabel);
    // The last label wins, so when several chat texts are pasted together the code of the last one
    // is read.
    const std::size_t at = lower.rfind(label);
    if (at == std::string::npos)
        return text;
    text.remove_prefix(at + label.size());
    const std::size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string_view::npos)
        text = text.substr(0, lineEnd);
    return trimBlanks(text);
}

// The tests before decoding only pick out texts that may still grow into a code. Whatever they let
// through is settled by decodeMatchCode, so past them the entry is either Wrong or Whole.
CodeEntry readCodeEntry(std::string_view text, const ShipTable& ships, std::uint8_t shipCount) {
    text = withoutCodeLabel(text);
    CodeEntry entry;
    // A text above the limit skips the symbol tests and goes straight to the decoder, whose
    // sentence is shown if it refuses the text.
    if (text.size() <= matchcode::MaxTextBytes) {
        const Result<std::vector<std::uint8_t>> read = matchcode::readSymbols(text);
        // This must come before symbols[0] is read below. The entry still has its default kind,
        // Empty, and no sentence.
        if (read && read.value().empty())
            return entry; // Empty
        // If a character cannot be read as a symbol, no typing after it can help, so the decoder
        // gets the text and words the failure.
        if (read) {
            const std::vector<std::uint8_t>& symbols = read.value();
            const bool codeLike =
                symbols[0] == PrefixFirst && (symbols.size() < 2 || symbols[1] == PrefixSecond);
            // A lone "V" already counts as a beginning, and so does "VK1" with its three symbols;
            // neither is called wrong while the shortest code is still out of reach.
            if (codeLike && symbols.size() < ShortestCode) {
                entry.kind = CodeEntry::Kind::Incomplete;
                entry.said = Message{MessageId::CodeIncomplete};
                // The string is rendered from the message, so the field's two forms of the
                // sentence agree.
                entry.reason = messageText(*entry.said);
                return entry;
            }
            const std::span<const std::uint8_t> checked(symbols.data(),
                                                        symbols.size() - matchcode::CheckSymbols);
            const std::uint16_t check = matchcode::crc10(checked);
            const bool checkHolds =
                symbols[symbols.size() - 2] == (check >> 5) && symbols.back() == (check & 31u);
            // A failed check proves nothing while a longer code could still follow. At the
            // catalogue's longest length nothing more can come, so the same failure goes on to the
            // decoder and is reported as Wrong.
            if (codeLike && !checkHolds && symbols.size() < longestMatchCode(ships, shipCount)) {
                entry.kind = CodeEntry::Kind::Incomplete;
                entry.said = Message{MessageId::CodeUnfinished};
                entry.reason = messageText(*entry.said);
                return entry;
            }
        }
    }
    Result<Match> decoded = decodeMatchCode(text, ships, shipCount);
    if (!decoded) {
        entry.kind = CodeEntry::Kind::Wrong;
        entry.reason = decoded.error().message;
        entry.said = decoded.error().said;
        return entry;
    }
    entry.kind = CodeEntry::Kind::Whole;
    entry.match = std::move(decoded).value();
    return entry;
}

// Ends at the same last slot as teamShipsText, so the total in a chat text covers the slots whose
// ships are listed beside it.
std::int64_t matchTeamTotal(const Team& team, const ShipTable& ships, std::uint8_t shipCount) {
    return teamTotal(team, ships, matchLastSlot(ships, shipCount));
}

// The order here is the order in which people read the rules: budget and house rules, duplicates,
// goals, bans. The duplicates sentence and the ban sentences are there whatever the settings, so
// the list is not empty.
std::vector<Message> matchRulesMessages(const MatchSettings& settings, const ShipTable& ships,
                                        std::uint8_t shipCount) {
    std::vector<Message> words =
        rulesInWordsMessages(static_cast<double>(settings.maxPoints), settings.rules);
    words.push_back({MessageId::MatchMaxDupes, {std::to_string(settings.maxDupes)}});
    // A goal is mentioned only when it is on. For the equal goal below, an absent margin compares
    // unequal to 0, so the sentence is added then too.
    if (settings.goals.exact)
        words.push_back({MessageId::MatchSpendWhole});
    // A margin of 0 says "Equal totals." among the house rules already.
    if (settings.goals.equal && settings.rules.margin != std::int64_t{0})
        words.push_back({MessageId::RulesEqualTotals});
    for (Message& ban : bansInWords(settings.bans, ships, shipCount))
        words.push_back(std::move(ban));
    return words;
}

std::string matchRulesInWords(const MatchSettings& settings, const ShipTable& ships, std::uint8_t shipCount) {
    return messageText(matchRulesMessages(settings, ships, shipCount), " ");
}

// Gives exactly two rows, the rules and then the totals in player order; matchSummary puts a line
// break between the rows and spaces within them.
std::vector<std::vector<Message>> matchSummaryMessages(const Match& match, const ShipTable& ships,
                                                       std::uint8_t shipCount) {
    std::vector<Message> totals;
    for (const Player player : BothPlayers) {
        totals.push_back(
            {MessageId::MatchTeamTotal,
             {std::to_string(playerNumber(player)),
              pointsNumber(matchTeamTotal(match.teams[playerIndex(player)], ships, shipCount))}});
    }
    return {matchRulesMessages(match.settings, ships, shipCount), std::move(totals)};
}

std::string matchSummary(const Match& match, const ShipTable& ships, std::uint8_t shipCount) {
    std::string summary;
    for (const std::vector<Message>& line : matchSummaryMessages(match, ships, shipCount)) {
        if (!summary.empty())
            summary += "\n";
        summary += messageText(line, " ");
    }
    return summary;
}

// A change without an old value leaves out the arrow, so a ban reads "Bans: ..." followed directly
// by what happens to the ships.
std::string settingChangeText(const SettingChange& change) {
    std::string text = messageText(change.setting) + ": ";
    if (change.from)
        text += messageText(*change.from) + " \u2192 ";
    return text + messageText(change.to);
}

// Gives one line for one message and keeps their order, so an index means the same change in both
// lists.
std::vector<std::string> settingChanges(const MatchSettings& current, const MatchSettings& code,
                                        const ShipTable& ships, std::uint8_t shipCount) {
    std::vector<std::string> lines;
    for (const SettingChange& each : settingChangeMessages(current, code, ships, shipCount))
        lines.push_back(settingChangeText(each));
    return lines;
}

// `current` supplies the old value and `code` the new one, so swapping them turns each arrow
// round. Both are compared as they are given: nothing is normalised here.
std::vector<SettingChange> settingChangeMessages(const MatchSettings& current, const MatchSettings& code,
                                                 const ShipTable& ships, std::uint8_t shipCount) {
    std::vector<SettingChange> changes;
    if (current.maxPoints != code.maxPoints)
        changes.push_back(
            change(MessageId::SettingMaxPoints, numberValue(current.maxPoints), numberValue(code.maxPoints)));
    if (current.maxDupes != code.maxDupes)
        changes.push_back(
            change(MessageId::SettingMaxDupes, numberValue(current.maxDupes), numberValue(code.maxDupes)));
    if (current.goals.exact != code.goals.exact) {
        changes.push_back(
            change(MessageId::SettingSpendWhole, onOff(current.goals.exact), onOff(code.goals.exact)));
    }
    if (current.goals.equal != code.goals.equal) {
        changes.push_back(
            change(MessageId::SettingEqualTotals, onOff(current.goals.equal), onOff(code.goals.equal)));
    }
    const HouseRules& was = current.rules;
    const HouseRules& is = code.rules;
    // The optional rules compare as wholes: two absent ones are equal, and an absent one differs
    // from any present one. Switching a rule on or off is thus a change just as a new number is.
    if (was.handicap != is.handicap)
        changes.push_back(
            change(MessageId::SettingHandicap, handicapText(was.handicap), handicapText(is.handicap)));
    if (was.cap != is.cap)
        changes.push_back(change(MessageId::SettingCap, capText(was.cap), capText(is.cap)));
    if (was.maxShips != is.maxShips)
        changes.push_back(change(MessageId::SettingTeamSize, sizeText(was.maxShips), sizeText(is.maxShips)));
    if (was.margin != is.margin)
        changes.push_back(change(MessageId::SettingMargin, marginText(was.margin), marginText(is.margin)));
    if (was.mirror != is.mirror)
        changes.push_back(change(MessageId::SettingMirror, onOff(was.mirror), onOff(is.mirror)));

    // The ships whose bans change alike go on one line, in catalogue order.
    std::vector<std::pair<BanChange, std::vector<std::string>>> bans;
    // A vector of pairs keeps the groups in the order of their first ship. If ships 0 and 2 become
    // banned for both and ship 1 allowed for player 1, the first line names 0 and 2 and the second
    // names 1.
    for (int k = 0; k < shipsOf(shipCount); ++k) {
        const auto i = static_cast<std::size_t>(k);
        // One ship can land in two groups, when one player gains the ban and the other loses it.
        for (const BanChange each :
             banChanges(current.bans[0][i], current.bans[1][i], code.bans[0][i], code.bans[1][i])) {
            // The iterator is taken from insert when a group is added, because growing the vector
            // invalidates the one that find returned.
            auto line =
                std::find_if(bans.begin(), bans.end(), [each](const auto& l) { return l.first == each; });
            if (line == bans.end())
                line = bans.insert(bans.end(), {each, {}});
            line->second.push_back(shipName(ships, i));
        }
    }
    for (const auto& [kind, names] : bans)
        changes.push_back(
            {{MessageId::SettingBans}, std::nullopt, banChangeWords(kind, joined(names, ", "))});
    return changes;
}

// The code's line comes last and on its own, which is the form withoutCodeLabel looks for when the
// whole text is pasted back into a code field.
std::string matchChatText(const Match& match, const ShipTable& ships, std::uint8_t shipCount) {
    std::string text;
    for (const Player player : BothPlayers) {
        const Team& team = match.teams[playerIndex(player)];
        text += "Player " + std::to_string(playerNumber(player)) + " (" +
                pointsText(matchTeamTotal(team, ships, shipCount)) +
                "): " + teamShipsText(team, ships, shipCount) + "\n";
    }
    // The rules are worded from normalised settings, while matchSummary words the settings it is
    // given. The encoder receives the match as it stands.
    text +=
        "Rules: " + matchRulesInWords(normaliseSettings(match.settings, ships, shipCount), ships, shipCount) +
        "\n";
    text += matchCodeLine(encodeMatchCode(match, ships, shipCount)) + "\n";
    return text;
}

} // namespace velkoran

/*
 * Turns rule sets into one line of text and back, checks the names players give them, and phrases
 * their rules as messages. Writing joins name=value words behind a version word; reading splits
 * the line at spaces, checks the version, then passes each word to readRule, which fills one
 * RuleSet that is returned only if the whole line passes. Readers report failure as an empty
 * optional, which becomes a sentence naming the bad value. The built-in presets are a constant
 * table that the name checks also consult, so a player's preset cannot take one of their names.
 */
#include "generator/presets.h"

#include "common/ascii.h"
#include "common/textlimit.h"
#include "common/utf8.h"
#include "generator/rulewords.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace velkoran {
namespace {

// The base of each built-in preset: the others copy it and change one value, so a change here
// reaches all four.
RuleSet arena() {
    return {ArenaBudget, ArenaMaxDupes, true, {}};
}

// A count of 0 still sets the cap, and then means no such ship at all; leaving the cap unset would
// mean no limit.
RuleSet arenaWithCap(int count) {
    RuleSet values = arena();
    values.rules.cap = ShipCap{ThirtyPointCost, count};
    return values;
}

RuleSet twoOfEach() {
    RuleSet values = arena();
    values.maxDupes = TwoOfEachMaxDupes;
    return values;
}

// The entries call the functions above when the table is initialized. Callers get spans and
// pointers into this table, so it has to stay constant and outlive them.
const std::array<BuiltInPreset, 4> BuiltIns{{
    {"Arena", "arena", arena()},
    {"Two of each", "two-of-each", twoOfEach()},
    {"No 30-point ships", "no-30", arenaWithCap(0)},
    {"One 30-point ship", "one-30", arenaWithCap(1)},
}};

// The version that presetText writes; a line of another version is not read.
constexpr std::string_view TextVersion = "v1";

// std::to_chars ignores the locale, so the decimal separator is a point on every system and
// readDecimal can read it back. 200 becomes "200" and 0.5 becomes "0.5".
std::string decimalText(double value) {
    // The shortest text that reads back as the same number.
    std::array<char, 64> buffer{};
    // The error code needs no check: the shortest form of a double takes far fewer than 64
    // characters.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

// The whole text must be one finite number. "200" and "2e2" both give 200; "200x" fails because
// reading stops before the end, and "inf" and "nan", which std::from_chars accepts, fail the
// finite check.
std::optional<double> readDecimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Like readDecimal, accepts only text used up to its last character. A number too large for
// Integer is refused rather than wrapped, as is a leading plus sign; a minus sign is read only for
// signed types.
template <class Integer> std::optional<Integer> readInteger(std::string_view text) {
    Integer value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<bool> readFlag(std::string_view text) {
    if (text == "0" || text == "1")
        return text == "1";
    return std::nullopt;
}

// "A:B" as two parts.
std::optional<std::pair<std::string_view, std::string_view>> pairOf(std::string_view text) {
    // Splits at the first colon, so a second one stays in the right part, where the integer
    // readers refuse it: "30:1:2" gives "30" and "1:2". The parts are views into the caller's
    // text.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return std::pair{text.substr(0, colon), text.substr(colon + 1)};
}

// "2:-10" gives player two 10 points less than the budget field. The points may have either sign
// and are limited only by the range of a 64-bit integer.
std::optional<Handicap> readHandicap(std::string_view text) {
    const auto parts = pairOf(text);
    if (!parts || (parts->first != "1" && parts->first != "2"))
        return std::nullopt;
    const std::optional<std::int64_t> points = readInteger<std::int64_t>(parts->second);
    if (!points)
        return std::nullopt;
    return Handicap{parts->first == "1" ? Player::One : Player::Two, *points};
}

std::optional<ShipCap> readCap(std::string_view text) {
    const auto parts = pairOf(text);
    if (!parts)
        return std::nullopt;
    const std::optional<std::int32_t> cost = readInteger<std::int32_t>(parts->first);
    const std::optional<int> count = readInteger<int>(parts->second);
    // A count of 0 is allowed, since it forbids the costly ships altogether; the cost is not
    // range-checked here.
    if (!cost || !count || *count < 0)
        return std::nullopt;
    return ShipCap{*cost, *count};
}

std::string quoted(std::string_view text) {
    return "\"" + utf8::displayText(text) + "\"";
}

// Reads one name=value of a line into `values`; the reason when it cannot.
std::optional<std::string> readRule(std::string_view name, std::string_view value, RuleSet& values) {
    // Builds its sentence only when called, so a value that is accepted costs no text.
    const auto refused = [&] {
        return "its value " + quoted(value) + " for " + std::string(name) + " is out of range";
    };
    HouseRules& rules = values.rules;
    if (name == "points") {
        const std::optional<double> points = readDecimal(value);
        if (!points || *points < LowestBudget || *points > HighestBudget)
            return refused();
        values.maxPoints = *points;
    } else if (name == "dupes") {
        const std::optional<double> dupes = readDecimal(value);
        if (!dupes)
            return refused();
        values.maxDupes = *dupes;
    } else if (name == "arena") {
        const std::optional<bool> banned = readFlag(value);
        if (!banned)
            return refused();
        values.arenaShipBanned = *banned;
    } else if (name == "handicap") {
        // The assignment is also the test: a failed read leaves the handicap empty and refuses the
        // line. The cap, ship count and margin work the same way, storing first and checking
        // after; this is harmless because the caller drops the whole RuleSet on a refusal.
        if (!(rules.handicap = readHandicap(value)))
            return refused();
    } else if (name == "cap") {
        if (!(rules.cap = readCap(value)))
            return refused();
    } else if (name == "ships") {
        rules.maxShips = readInteger<int>(value);
        if (!rules.maxShips || *rules.maxShips < 1 || *rules.maxShips > TeamSlots)
            return refused();
    } else if (name == "margin") {
        rules.margin = readInteger<std::int64_t>(value);
        // A margin of 0 passes, because it is a rule of its own (equal totals) and differs from an
        // unset margin.
        if (!rules.margin || *rules.margin < 0)
            return refused();
    } else if (name == "mirror") {
        const std::optional<bool> mirror = readFlag(value);
        if (!mirror)
            return refused();
        rules.mirror = *mirror;
    } else {
        return "it holds " + quoted(std::string(name) + "=" + std::string(value)) +
               ", which is no rule of its version";
    }
    return std::nullopt;
}

// Puts the limit in words by its whole part: 2.7 reads as at most 2, and a limit of TeamSlots or
// more as unlimited, since a team has no more slots to repeat a ship in.
Message duplicatesMessage(double maxDupes) {
    const double most = std::floor(maxDupes);
    // Written as a negated comparison so that NaN also lands here; with "most < 1" it would pass
    // every test and be reported as unlimited.
    if (!(most >= 1))
        return {MessageId::DupesNone};
    if (most == 1)
        return {MessageId::DupesNoDuplicates};
    if (most < TeamSlots)
        return {MessageId::DupesAtMost, {std::to_string(static_cast<int>(most))}};
    return {MessageId::DupesUnlimited};
}

} // namespace

std::span<const BuiltInPreset> builtInPresets() {
    return BuiltIns;
}

// Compares exactly, case included, unlike samePresetName. The pointer leads into the constant
// table, so the caller must not free it.
const BuiltInPreset* builtInPresetForTool(std::string_view toolName) {
    for (const BuiltInPreset& preset : BuiltIns) {
        if (preset.toolName == toolName)
            return &preset;
    }
    return nullptr;
}

bool samePresetName(std::string_view a, std::string_view b) {
    return utf8::caselessKey(trimSpaces(a)) == utf8::caselessKey(trimSpaces(b));
}

// The first reason that applies is returned. Length is counted in characters after trimming, so
// spaces at either end neither use up the limit nor make a blank name acceptable.
std::optional<Message> presetNameRefusalMessage(std::string_view name,
                                                std::span<const std::string> translatedBuiltInNames) {
    if (trimSpaces(name).empty())
        return Message{MessageId::PresetNeedsName};
    if (utf8::characterCount(trimSpaces(name)) > PresetNameCharacters)
        return Message{MessageId::PresetNameTooLong, {std::to_string(PresetNameCharacters)}};
    if (samePresetName(name, NoRulesToolName))
        return Message{MessageId::PresetNameIsNone, {quoted(trimSpaces(name))}};
    for (const BuiltInPreset& preset : BuiltIns) {
        if (samePresetName(name, preset.name) || samePresetName(name, preset.toolName))
            return Message{MessageId::PresetNameIsBuiltIn, {quoted(trimSpaces(name))}};
    }
    for (const std::string& translated : translatedBuiltInNames) {
        if (samePresetName(name, translated))
            return Message{MessageId::PresetNameIsBuiltIn, {quoted(trimSpaces(name))}};
    }
    return std::nullopt;
}

std::optional<std::string> presetNameRefusal(std::string_view name,
                                             std::span<const std::string> translatedBuiltInNames) {
    if (const std::optional<Message> refusal = presetNameRefusalMessage(name, translatedBuiltInNames))
        return messageText(*refusal);
    return std::nullopt;
}

std::string shownPresetName(std::string_view name) {
    return shortenedText(name, PresetNameCharacters);
}

std::string presetText(const RuleSet& values) {
    std::string text = std::string(TextVersion) + " points=" + decimalText(values.maxPoints) +
                       " dupes=" + decimalText(values.maxDupes) +
                       " arena=" + (values.arenaShipBanned ? "1" : "0");
    // From here on a word is written only for a rule that is set. Testing the optional rather than
    // its value keeps a margin of 0 or a cap count of 0 in the line.
    const HouseRules& rules = values.rules;
    if (rules.handicap) {
        text += " handicap=" + std::to_string(playerNumber(rules.handicap->player)) + ":" +
                std::to_string(rules.handicap->points);
    }
    if (rules.cap)
        text += " cap=" + std::to_string(rules.cap->cost) + ":" + std::to_string(rules.cap->count);
    if (rules.maxShips)
        text += " ships=" + std::to_string(*rules.maxShips);
    if (rules.margin)
        text += " margin=" + std::to_string(*rules.margin);
    if (rules.mirror)
        text += " mirror=1";
    return text;
}

Result<RuleSet> parsePresetText(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t space = text.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        // Empty stretches are skipped, so repeated, leading or trailing spaces do no harm.
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The size test comes first because the next ones read the first character and what follows
    // it. "v2" passes here and is refused below as another version, while "hello" is no line of
    // rules at all.
    if (words.empty() || words.front().size() < 2 || words.front()[0] != 'v' ||
        !readInteger<unsigned>(words.front().substr(1)))
        return Error{"it is not a line of rules"};
    if (words.front() != TextVersion)
        return Error{"it was saved by another version of Velkoran"};

    // Starts from the defaults, so a line without an arena word leaves the ship allowed and each
    // house rule not named stays off.
    RuleSet values;
    std::vector<std::string_view> named;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        const std::string_view name = words[i].substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : words[i].substr(equals + 1);
        if (equals == std::string_view::npos)
            return Error{"it holds " + quoted(words[i]) + ", which is no rule of its version"};
        // Without this check a repeated name would silently let the later value win.
        for (const std::string_view earlier : named) {
            if (earlier == name)
                return Error{"it names " + quoted(name) + " twice"};
        }
        named.push_back(name);
        if (const std::optional<std::string> refused = readRule(name, value, values))
            return Error{*refused};
    }
    // Only these two must be named, as falling back to their defaults would change the preset
    // unnoticed.
    for (const std::string_view required : {std::string_view("points"), std::string_view("dupes")}) {
        if (std::find(named.begin(), named.end(), required) == named.end())
            return Error{"it does not name " + std::string(required)};
    }
    if (values.rules.handicap && values.rules.margin)
        return Error{"it sets a margin together with a handicap"};
    return values;
}

std::vector<Message> ruleSetInWordsMessages(const RuleSet& values) {
    std::vector<Message> words = rulesInWordsMessages(values.maxPoints, values.rules);
    words.push_back(duplicatesMessage(values.maxDupes));
    if (values.arenaShipBanned)
        words.push_back({MessageId::RulesArenaBanned});
    return words;
}

std::string ruleSetInWords(const RuleSet& values) {
    return messageText(ruleSetInWordsMessages(values), " ");
}

std::optional<BudgetSplit> splitBudgets(double budget1, double budget2) {
    if (std::isnan(budget1) || std::isnan(budget2))
        return std::nullopt;
    if (budget1 == budget2)
        return BudgetSplit{budget1, std::nullopt};
    const double higher = std::max(budget1, budget2);
    const double lower = std::min(budget1, budget2);
    // Zero or negative, as the higher budget is subtracted. Budgets 200 and 190 give -10 for
    // player two; 200 and 189.5 give -10.5, which is no whole number and is refused. The bound of
    // -9.0e18 keeps the later cast within 64 bits and also stops an infinite difference. Adding
    // back catches rounding: for 1e17 and 1 the difference rounds to -1e17, which would return 0
    // instead of 1.
    const double difference = lower - higher;
    // The handicap must give the lower budget back exactly.
    if (difference != std::floor(difference) || difference < -9.0e18 || higher + difference != lower)
        return std::nullopt;
    const Player handicapped = budget1 < budget2 ? Player::One : Player::Two;
    return BudgetSplit{higher, Handicap{handicapped, static_cast<std::int64_t>(difference)}};
}

} // namespace velkoran

/*
 * Turns a drawn match into a short line of base 32 text for one catalogue, and such text back into
 * a match. Both directions first derive a CodeLimits from the catalogue, because it fixes the
 * radix of the digits. Encoding normalises the settings, writes the digits with matchSymbols, puts
 * headerSymbols in front and appends a checksum. Decoding tests length, prefix, checksum, version
 * and catalogue in that order, and only then lets takeMatch read the digits. matchSymbols,
 * takeMatch and longestMatchCode walk the same digits in the same order, so a change to one of
 * them has to be made in all three.
 */
#include "matchcode/matchcode.h"

#include "common/message.h"
#include "matchcode/codetext.h"
#include "matchcode/mixedradix.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace velkoran {
namespace {

using matchcode::DigitReader;
using matchcode::DigitWriter;

// The symbols before the match's number: "VK", the version, the ship count
// and the fingerprint.
constexpr std::uint8_t PrefixFirst = 27;  // "V"
constexpr std::uint8_t PrefixSecond = 19; // "K"
constexpr std::uint8_t FormatVersion = 1;
// Each symbol carries five bits, so four of them hold the 20 bits that headerSymbols shifts out of
// the 32-bit hash.
constexpr std::size_t FingerprintSymbols = 4;
constexpr std::size_t HeaderSymbols = 2 + 1 + 1 + FingerprintSymbols;
constexpr std::size_t ShortestCode = HeaderSymbols + 1 + matchcode::CheckSymbols;

// Both are slot indexes counted from 0, so the layouts have 14 and 25 slots; limitsOf adds the 1.
constexpr std::uint8_t StandardLastSlot = 13; // 7 x 2 team grid
constexpr std::uint8_t Sc3LastSlot = 24;      // 5 x 5 team grid

constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();

// Adds without signed overflow, which would be undefined. Each test subtracts b from the limit it
// could cross, so the test itself cannot overflow either.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > Int64Max - b)
        return Int64Max;
    if (b < 0 && a < Int64Min - b)
        return Int64Min;
    return a + b;
}

// What a code may store for one catalogue: the ranges of its digits.
struct CodeLimits {
    int ships = 0;
    int slots = 0;
    // The money fields are 64 bits wide because a cost is a 32-bit value, and a product with the
    // slots or the difference of two costs can leave 32 bits.
    std::int64_t budgetCap = 1;   // budgets lie from 0 to this
    std::int64_t capCostLow = 0;  // the cap's cost lies from here
    std::int64_t capCostHigh = 0; // to here
    std::int64_t widestGap = 0;   // margins lie from 0 to this
};

// Both directions must call this with the same catalogue: a radix that differs by one would shift
// every digit after it.
CodeLimits limitsOf(const ShipTable& ships, std::uint8_t shipCount) {
    CodeLimits limits;
    // A count beyond the table is cut to the table's size, which keeps the loops over ships inside
    // the array.
    limits.ships = std::min<int>(shipCount, ShipTableSize);
    limits.slots = matchLastSlot(ships, shipCount) + 1;
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    for (int k = 0; k < limits.ships; ++k) {
        const std::int64_t cost = ships[static_cast<std::size_t>(k)].Cost;
        // The first ship sets both ends, so a catalogue whose costs are all positive gets its real
        // lowest cost and not 0. Without ships both stay 0.
        lowest = k == 0 ? cost : std::min(lowest, cost);
        highest = k == 0 ? cost : std::max(highest, cost);
    }
    const std::int64_t slots = limits.slots;
    // Before each pick a team holds at most slots - 1 ships of at most the
    // highest cost, so a budget of slots * highest affords every pick; with
    // no positive cost, a budget of 1 already lets every pick begin.
    limits.budgetCap = std::max<std::int64_t>(slots * std::max<std::int64_t>(highest, 0), 1);
    limits.capCostLow = lowest;
    // A cap cost ends up in a 32-bit field, so the step to one above the dearest ship is left out
    // when that ship already costs the largest 32-bit value.
    limits.capCostHigh = highest < std::numeric_limits<std::int32_t>::max() ? highest + 1 : highest;
    // An empty team totals 0, so 0 takes part at both ends: 14 slots with costs from 5 to 30 give
    // 14 * (30 - 0) = 420, not 14 * 25.
    limits.widestGap = slots * (std::max<std::int64_t>(highest, 0) - std::min<std::int64_t>(lowest, 0));
    return limits;
}

std::int64_t wholePart(double value) {
    // NaN has to be caught first: it passes through clamp unchanged, and converting it to an
    // integer is undefined.
    if (std::isnan(value))
        return 0;
    // Far beyond any budget or limit a catalogue can use, and within range.
    constexpr double Bound = 4e18;
    // Clamping comes before the cast because a double outside the 64-bit range cannot be
    // converted. Floor rounds downwards, so 199.9 gives 199 and -0.5 gives -1.
    return static_cast<std::int64_t>(std::floor(std::clamp(value, -Bound, Bound)));
}

// Counts up to the last filled slot, gaps included: 3, 0, 5 followed by empty slots gives 3. The
// last used slot is therefore never empty, which putTeam relies on.
int usedSlots(const Team& team, int slots) {
    int used = 0;
    for (int k = 0; k < slots; ++k) {
        if (team[static_cast<std::size_t>(k)] != 0)
            used = k + 1;
    }
    return used;
}

// Whether the first `used` slots hold different ships and no gap.
bool isDistinctRun(const Team& team, int used) {
    std::array<bool, 256> seen{};
    for (int k = 0; k < used; ++k) {
        const std::uint8_t ship = team[static_cast<std::size_t>(k)];
        if (ship == 0 || seen[ship])
            return false;
        seen[ship] = true;
    }
    return true;
}

bool sameSlots(const Team& a, const Team& b, int slots) {
    return std::equal(a.begin(), a.begin() + slots, b.begin());
}

// Binomial coefficients C(n, k) for n up to the table size; C(30, 15), the
// largest, fits in 32 bits.
std::uint64_t binomial(int n, int k) {
    // Built by Pascal's rule on the first call and kept for the rest of the run.
    static const auto table = [] {
        std::array<std::array<std::uint64_t, ShipTableSize + 1>, ShipTableSize + 1> c{};
        for (int i = 0; i <= ShipTableSize; ++i) {
            c[i][0] = 1;
            for (int j = 1; j <= i; ++j)
                c[i][j] = c[i - 1][j - 1] + (j < i ? c[i - 1][j] : 0);
        }
        return c;
    }();
    // The 0 for k above n is more than a guard: it ends the downward search in takeBans, since 0
    // is never greater than the rank.
    if (k < 0 || k > n || n < 0 || n > ShipTableSize)
        return 0;
    return table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// --- Writing -----------------------------------------------------------------

void putTeam(DigitWriter& out, const Team& team, const Team* first, const CodeLimits& limits) {
    const int n = limits.ships;
    const int slots = limits.slots;
    if (n == 0)
        return; // a catalogue without ships has only empty teams
    const int used = usedSlots(team, slots);
    // The count runs from 0 to slots, and team 2 has one value more for "same as team 1". With 14
    // slots the radices are 15 and 16, and the digit 15 means the same team.
    const std::uint64_t usedRadix = static_cast<std::uint64_t>(slots) + (first ? 2 : 1);
    // Two empty teams are written with the count 0 and not as "the same", and takeTeam refuses the
    // other spelling.
    if (first && used != 0 && sameSlots(team, *first, slots)) {
        out.put(static_cast<std::uint64_t>(slots) + 1, usedRadix);
        return;
    }
    out.put(static_cast<std::uint64_t>(used), usedRadix);
    if (used == 0)
        return;
    // More used slots than ships forces a repeat or a gap, so the form digit is left out then;
    // takeTeam makes the same test before it reads one.
    if (used <= n) {
        const bool distinct = isDistinctRun(team, used);
        out.put(distinct ? 0 : 1, 2);
        if (distinct) {
            std::vector<std::uint8_t> unused;
            for (int ship = 1; ship <= n; ++ship)
                unused.push_back(static_cast<std::uint8_t>(ship));
            // The radix shrinks with each pick. With 5 ships the team 3, 1, 5 gives 2 of radix 5,
            // then 0 of radix 4 (left: 1, 2, 4, 5), then 2 of radix 3 (left: 2, 4, 5).
            for (int k = 0; k < used; ++k) {
                const auto at = std::find(unused.begin(), unused.end(), team[static_cast<std::size_t>(k)]);
                out.put(static_cast<std::uint64_t>(at - unused.begin()), unused.size());
                unused.erase(at);
            }
            return;
        }
    }
    for (int k = 0; k + 1 < used; ++k)
        out.put(team[static_cast<std::size_t>(k)], static_cast<std::uint64_t>(n) + 1);
    // The last used slot holds a ship, so its number from 1 to n is stored as 0 to n - 1 and needs
    // one value less than the slots before it.
    out.put(team[static_cast<std::size_t>(used - 1)] - 1u, static_cast<std::uint64_t>(n));
}

// Ranks the set by summing C(ship, position) over the banned ships in rising order, with ships
// counted from 0. For ships 1 and 3 out of 5 the rank is C(1, 1) + C(3, 2) = 1 + 3 = 4, below C(5,
// 2) = 10.
void putBans(DigitWriter& out, const BannedShips& bans, int n) {
    int count = 0;
    std::uint64_t rank = 0;
    for (int ship = 0; ship < n; ++ship) {
        if (bans[static_cast<std::size_t>(ship)])
            rank += binomial(ship, ++count);
    }
    out.put(static_cast<std::uint64_t>(count), static_cast<std::uint64_t>(n) + 1);
    out.put(rank, binomial(n, count));
}

// One value for no cap, then one for each pair of cost and count. Costs from 5 to 31 and 14 slots
// give 1 + 27 * 15 = 406.
std::uint64_t capRadix(const CodeLimits& limits) {
    const auto costs = static_cast<std::uint64_t>(limits.capCostHigh - limits.capCostLow + 1);
    return 1 + costs * static_cast<std::uint64_t>(limits.slots + 1);
}

// Needs settings from normaliseSettings, because a value outside its range would not fit its
// radix. Some digits are written only when an earlier one calls for them, and the reader decides
// by the same earlier digit.
std::vector<std::uint8_t> matchSymbols(const Team& team1, const Team& team2, const MatchSettings& settings,
                                       const CodeLimits& limits) {
    const auto slots = static_cast<std::uint64_t>(limits.slots);
    const auto budgetCap = static_cast<std::uint64_t>(limits.budgetCap);
    const HouseRules& rules = settings.rules;
    DigitWriter out;
    putTeam(out, team1, nullptr, limits);
    putTeam(out, team2, &team1, limits);
    out.put(static_cast<std::uint64_t>(settings.maxPoints), budgetCap + 1);
    out.put(static_cast<std::uint64_t>(settings.maxDupes), slots + 1);
    putBans(out, settings.bans[0], limits.ships);
    out.put((settings.goals.exact ? 1u : 0u) + (settings.goals.equal ? 2u : 0u), 4);
    // Cost and count share one digit. With a lowest cost of 5 and 14 slots, a cap at cost 20 with
    // count 3 is 1 + 15 * 15 + 3 = 229; the reader takes off the 1 and gets 15 and 3 back by
    // dividing by 15.
    out.put(rules.cap ? 1 + static_cast<std::uint64_t>(rules.cap->cost - limits.capCostLow) * (slots + 1) +
                            static_cast<std::uint64_t>(rules.cap->count)
                      : 0,
            capRadix(limits));
    const bool differentBans = settings.bans[0] != settings.bans[1];
    out.put(differentBans ? 1 : 0, 2);
    if (differentBans)
        putBans(out, settings.bans[1], limits.ships);
    out.put(rules.handicap ? static_cast<std::uint64_t>(playerNumber(rules.handicap->player)) : 0, 3);
    if (rules.handicap) {
        // The holder's budget is stored instead of the points and always differs from maxPoints,
        // so that value is skipped and the radix is budgetCap, not budgetCap + 1. With maxPoints
        // 200, a budget of 150 stays 150 and one of 250 becomes 249.
        const std::int64_t other = settings.maxPoints + rules.handicap->points;
        out.put(static_cast<std::uint64_t>(other < settings.maxPoints ? other : other - 1), budgetCap);
    }
    // The shift by one keeps 0 for "no limit" apart from a limit of 0, which is stored as 1. A
    // normalised limit is below slots, so the digit stays within its radix. The margin below is
    // shifted in the same way.
    out.put(rules.maxShips ? static_cast<std::uint64_t>(*rules.maxShips) + 1 : 0, slots + 1);
    out.put(rules.mirror ? 1 : 0, 2);
    out.put(rules.margin ? static_cast<std::uint64_t>(*rules.margin) + 1 : 0,
            static_cast<std::uint64_t>(limits.widestGap) + 2);
    return out.symbols();
}

// --- Reading -----------------------------------------------------------------

// Reads a team; false when the digits spell a team in a form that its
// encoding never takes (so that every match has exactly one code).
bool takeTeam(DigitReader& in, Team& team, const Team* first, const CodeLimits& limits) {
    const int n = limits.ships;
    const int slots = limits.slots;
    team = {};
    if (n == 0)
        return true;
    const auto used = static_cast<int>(in.take(static_cast<std::uint64_t>(slots) + (first ? 2 : 1)));
    // Only team 2's radix reaches this value, so first is not null here.
    if (used == slots + 1) {
        team = *first;
        return usedSlots(*first, slots) != 0;
    }
    if (used == 0)
        return true;
    // The test of used comes first on purpose: when it fails, the writer put no form digit, and
    // taking one would shift the rest.
    if (used <= n && in.take(2) == 0) {
        std::vector<std::uint8_t> unused;
        for (int ship = 1; ship <= n; ++ship)
            unused.push_back(static_cast<std::uint8_t>(ship));
        for (int k = 0; k < used; ++k) {
            const auto at = unused.begin() + static_cast<std::ptrdiff_t>(in.take(unused.size()));
            team[static_cast<std::size_t>(k)] = *at;
            unused.erase(at);
        }
        return true;
    }
    for (int k = 0; k + 1 < used; ++k)
        team[static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(in.take(static_cast<std::uint64_t>(n) + 1));
    team[static_cast<std::size_t>(used - 1)] =
        static_cast<std::uint8_t>(in.take(static_cast<std::uint64_t>(n)) + 1);
    // A team of different ships without a gap is always written by rank.
    return used > n || !isDistinctRun(team, used);
}

// Undoes putBans. For 5 ships, count 2 and rank 4: C(4, 2) = 6 is too large, C(3, 2) = 3 fits and
// leaves 1, then C(2, 1) = 2 is too large and C(1, 1) = 1 fits, so ships 3 and 1 are banned.
BannedShips takeBans(DigitReader& in, int n) {
    BannedShips bans{};
    const auto count = static_cast<int>(in.take(static_cast<std::uint64_t>(n) + 1));
    std::uint64_t rank = in.take(binomial(n, count));
    // The largest ship whose binomial fits the rest of the rank, from the
    // highest chosen ship down: the combinatorial number system.
    int ship = n;
    for (int chosen = count; chosen >= 1; --chosen) {
        // Lowering ship before the test means that no ship is chosen twice. With a rank below C(n,
        // count) the search stops at chosen - 1 at the latest, where the binomial is 0, so ship
        // never falls below 0.
        do {
            --ship;
        } while (binomial(ship, chosen) > rank);
        rank -= binomial(ship, chosen);
        bans[static_cast<std::size_t>(ship)] = true;
    }
    return bans;
}

std::optional<Match> takeMatch(std::span<const std::uint8_t> symbols, const CodeLimits& limits) {
    const auto slots = static_cast<std::uint64_t>(limits.slots);
    const auto budgetCap = static_cast<std::uint64_t>(limits.budgetCap);
    DigitReader in(symbols);
    Match match;
    MatchSettings& settings = match.settings;
    HouseRules& rules = settings.rules;
    bool canonical = takeTeam(in, match.teams[0], nullptr, limits);
    // takeTeam stands to the left of && so that team 2's digits are taken even when team 1 was
    // refused, which keeps the later digits in step.
    canonical = takeTeam(in, match.teams[1], &match.teams[0], limits) && canonical;
    settings.maxPoints = static_cast<std::int64_t>(in.take(budgetCap + 1));
    settings.maxDupes = static_cast<std::int64_t>(in.take(slots + 1));
    settings.bans[0] = takeBans(in, limits.ships);
    const std::uint64_t goals = in.take(4);
    settings.goals.exact = (goals & 1u) != 0;
    settings.goals.equal = (goals & 2u) != 0;
    if (const std::uint64_t cap = in.take(capRadix(limits)); cap != 0) {
        rules.cap = ShipCap{
            static_cast<std::int32_t>(limits.capCostLow + static_cast<std::int64_t>((cap - 1) / (slots + 1))),
            static_cast<int>((cap - 1) % (slots + 1))};
    }
    // Equal bans are the default, and a second set that repeats the first is refused, because the
    // writer spells that case with the flag alone.
    settings.bans[1] = settings.bans[0];
    if (in.take(2) != 0) {
        settings.bans[1] = takeBans(in, limits.ships);
        canonical = canonical && settings.bans[1] != settings.bans[0];
    }
    if (const std::uint64_t holder = in.take(3); holder != 0) {
        const auto budget = static_cast<std::int64_t>(in.take(budgetCap));
        // Steps over maxPoints again: with maxPoints 200 a stored 249 means 250, while 150 stays
        // 150. The points therefore never come out as 0.
        const std::int64_t other = budget < settings.maxPoints ? budget : budget + 1;
        rules.handicap = Handicap{holder == 1 ? Player::One : Player::Two, other - settings.maxPoints};
    }
    if (const std::uint64_t size = in.take(slots + 1); size != 0)
        rules.maxShips = static_cast<int>(size - 1);
    rules.mirror = in.take(2) != 0;
    if (const std::uint64_t margin = in.take(static_cast<std::uint64_t>(limits.widestGap) + 2); margin != 0)
        rules.margin = static_cast<std::int64_t>(margin - 1);
    // Tested only after the last digit, since only then can the reader tell whether the number was
    // used up.
    if (!canonical || !in.finishedCleanly())
        return std::nullopt;
    return match;
}

std::vector<std::uint8_t> headerSymbols(const ShipTable& ships, std::uint8_t shipCount) {
    // Shifting by 32 - 20 = 12 keeps the highest 20 bits, which the loop below cuts into groups of
    // five, highest first.
    const std::uint32_t stored = catalogueFingerprint(ships, shipCount) >> (32 - 5 * FingerprintSymbols);
    std::vector<std::uint8_t> header{PrefixFirst, PrefixSecond, FormatVersion,
                                     static_cast<std::uint8_t>(std::min<int>(shipCount, ShipTableSize))};
    for (std::size_t k = FingerprintSymbols; k-- > 0;)
        header.push_back(static_cast<std::uint8_t>((stored >> (5 * k)) & 31u));
    return header;
}

} // namespace

// The sum saturates because matchSettings may deliver values of up to 4e18 either way. A budget of
// 200 with -250 points becomes 0, not -50.
std::array<std::int64_t, 2> MatchSettings::budgets() const {
    std::array<std::int64_t, 2> result{maxPoints, maxPoints};
    if (rules.handicap) {
        std::int64_t& budget = result[playerIndex(rules.handicap->player)];
        budget = std::max<std::int64_t>(saturatingAdd(budget, rules.handicap->points), 0);
    }
    return result;
}

// Compares the whole ban arrays, flags beyond a catalogue included, so settings that draw alike
// can still differ here until both are normalised.
bool MatchSettings::operator==(const MatchSettings& other) const {
    return maxPoints == other.maxPoints && maxDupes == other.maxDupes && goals.exact == other.goals.exact &&
           goals.equal == other.goals.equal && rules == other.rules && bans == other.bans;
}

// Only drops fractions and sets no range, because the ranges depend on a catalogue;
// normaliseSettings applies them later.
MatchSettings matchSettings(double maxPoints, double maxDupes, DrawGoals goals, const HouseRules& rules,
                            const std::array<BannedShips, 2>& bans) {
    MatchSettings settings;
    settings.maxPoints = wholePart(maxPoints);
    settings.maxDupes = wholePart(maxDupes);
    settings.goals = goals;
    settings.rules = rules;
    settings.bans = bans;
    return settings;
}

std::uint8_t matchLastSlot(const ShipTable& ships, std::uint8_t shipCount) {
    const int count = std::min<int>(shipCount, ShipTableSize);
    const bool hasSc3 = std::any_of(ships.begin(), ships.begin() + count,
                                    [](const Ship& ship) { return ship.Game == GameSc3; });
    return hasSc3 ? Sc3LastSlot : StandardLastSlot;
}

MatchSettings normaliseSettings(const MatchSettings& settings, const ShipTable& ships,
                                std::uint8_t shipCount) {
    const CodeLimits limits = limitsOf(ships, shipCount);
    MatchSettings result;
    // Taken from the settings as given, before maxPoints is clamped. With a cap of 420, 500 points
    // and a handicap of -100 give budgets of 420 and 400, so the points become -20. With 900
    // points both budgets end at 420 and the handicap disappears.
    const std::array<std::int64_t, 2> budgets = settings.budgets();
    result.maxPoints = std::clamp<std::int64_t>(settings.maxPoints, 0, limits.budgetCap);
    if (settings.rules.handicap) {
        const Player holder = settings.rules.handicap->player;
        const std::int64_t budget =
            std::clamp<std::int64_t>(budgets[playerIndex(holder)], 0, limits.budgetCap);
        if (budget != result.maxPoints)
            result.rules.handicap = Handicap{holder, budget - result.maxPoints};
    }
    result.maxDupes = std::clamp<std::int64_t>(settings.maxDupes, 0, limits.slots);
    result.goals = settings.goals;
    if (const auto& cap = settings.rules.cap) {
        result.rules.cap = ShipCap{static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                       cap->cost, limits.capCostLow, limits.capCostHigh)),
                                   std::clamp(cap->count, 0, limits.slots)};
    }
    // A limit of slots or more is left unset, so all spellings of "no limit" end as the same digit
    // 0.
    if (const auto& size = settings.rules.maxShips; size && *size < limits.slots)
        result.rules.maxShips = std::max(*size, 0);
    if (const auto& margin = settings.rules.margin)
        result.rules.margin = std::clamp<std::int64_t>(*margin, 0, limits.widestGap);
    result.rules.mirror = settings.rules.mirror;
    for (std::size_t player = 0; player < 2; ++player) {
        for (int ship = 0; ship < limits.ships; ++ship)
            result.bans[player][static_cast<std::size_t>(ship)] =
                settings.bans[player][static_cast<std::size_t>(ship)];
    }
    return result;
}

// The result goes into each code's header, so any change to the order, the widths or the constants
// makes existing codes fail as drawn from another catalogue.
std::uint32_t catalogueFingerprint(const ShipTable& ships, std::uint8_t shipCount) {
    const int count = std::min<int>(shipCount, ShipTableSize);
    std::uint32_t hash = 2166136261u;
    const auto add = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    const auto addWord = [&add](std::uint32_t word) {
        // Shifting the bytes out lowest first gives the same hash on machines of either byte
        // order.
        for (int shift = 0; shift < 32; shift += 8)
            add(static_cast<std::uint8_t>(word >> shift));
    };
    add(static_cast<std::uint8_t>(count));
    for (int k = 0; k < count; ++k) {
        const Ship& ship = ships[static_cast<std::size_t>(k)];
        addWord(static_cast<std::uint32_t>(ship.Cost));
        // The length goes in before the text, so the end of one game code cannot be taken for the
        // start of the data that follows it.
        addWord(static_cast<std::uint32_t>(ship.Game.size()));
        for (const char c : ship.Game)
            add(static_cast<std::uint8_t>(c));
        add(static_cast<std::uint8_t>((ship.Alliance ? 1 : 0) | (ship.Hierarchy ? 2 : 0) |
                                      (ship.Neutral ? 4 : 0) | (ship.NewAlliance ? 8 : 0)));
    }
    // Spreads each input bit over the whole word, which matters because headerSymbols keeps only
    // the upper bits.
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

std::string encodeMatchCode(const Match& match, const ShipTable& ships, std::uint8_t shipCount) {
    const CodeLimits limits = limitsOf(ships, shipCount);
    std::array<Team, 2> teams{};
    for (std::size_t player = 0; player < 2; ++player) {
        for (std::size_t slot = 0; slot < TeamSlots; ++slot) {
            const std::uint8_t ship = match.teams[player][slot];
            // Ship 0 is an empty slot and passes this test inside the layout; beyond the layout
            // the assertion accepts nothing but 0.
            const bool valid = slot < static_cast<std::size_t>(limits.slots) && ship <= limits.ships;
            assert(valid || ship == 0);
            teams[player][slot] = valid ? ship : 0;
        }
    }
    std::vector<std::uint8_t> symbols = headerSymbols(ships, shipCount);
    const std::vector<std::uint8_t> number =
        matchSymbols(teams[0], teams[1], normaliseSettings(match.settings, ships, shipCount), limits);
    symbols.insert(symbols.end(), number.begin(), number.end());
    // Covers the header and the number, so it has to be computed before the check symbols are
    // appended. Its ten bits are split into two symbols: 677 becomes 21 and 5, as 21 * 32 + 5 =
    // 677.
    const std::uint16_t check = matchcode::crc10(symbols);
    symbols.push_back(static_cast<std::uint8_t>(check >> 5));
    symbols.push_back(static_cast<std::uint8_t>(check & 31u));
    return matchcode::groupedText(symbols);
}

// The order of the tests decides which message the user sees, and later steps rely on earlier
// ones: the indexing and subtraction below need the length test.
Result<Match> decodeMatchCode(std::string_view text, const ShipTable& ships, std::uint8_t shipCount) {
    if (text.size() > matchcode::MaxTextBytes)
        return errorOf({MessageId::CodeTooLong});
    Result<std::vector<std::uint8_t>> read = matchcode::readSymbols(text);
    if (!read)
        return read.error();
    const std::vector<std::uint8_t>& symbols = read.value();
    if (symbols.empty())
        return errorOf({MessageId::CodeEmpty});
    // A single symbol is compared with the first prefix symbol alone, so someone who has typed
    // only "V" is told that the code is too short, not that the prefix is wrong.
    if (symbols[0] != PrefixFirst || (symbols.size() > 1 && symbols[1] != PrefixSecond))
        return errorOf({MessageId::CodeNoPrefix});
    if (symbols.size() < ShortestCode)
        return errorOf({MessageId::CodeTooShort});
    // The bound is that of any catalogue, because the header has not been compared yet; a long
    // code from a wider catalogue can so still get the message about its catalogue.
    if (symbols.size() > longestMatchCodeOfAnyCatalogue())
        return errorOf({MessageId::CodeTooLong});

    // A view into the symbols that read owns, as is number further down, so neither may outlive
    // it.
    const std::span<const std::uint8_t> checked(symbols.data(), symbols.size() - matchcode::CheckSymbols);
    const std::uint16_t check = matchcode::crc10(checked);
    // The check comes before the version and the catalogue, so that a mistyped header symbol is
    // reported as a typing error and not as a newer format or another catalogue.
    if (symbols[symbols.size() - 2] != (check >> 5) || symbols.back() != (check & 31u))
        return errorOf({MessageId::CodeCheckFails});
    if (symbols[2] != FormatVersion)
        return errorOf({MessageId::CodeNewer});
    const std::vector<std::uint8_t> header = headerSymbols(ships, shipCount);
    if (symbols[3] != header[3]) {
        return errorOf(
            {MessageId::CodeOtherShipCount, {std::to_string(symbols[3]), std::to_string(header[3])}});
    }
    // Prefix, version and ship count have matched by now, so a difference here can only lie in the
    // fingerprint.
    if (!std::equal(header.begin(), header.end(), symbols.begin())) {
        return errorOf({MessageId::CodeOtherCatalogue, {std::to_string(header[3])}});
    }

    const std::span<const std::uint8_t> number = checked.subspan(HeaderSymbols);
    // One number has one spelling: a 0 in front is a symbol too many.
    std::optional<Match> match;
    if (number.size() == 1 || number[0] != 0)
        match = takeMatch(number, limitsOf(ships, shipCount));
    // Empty either because the number has a 0 in front, so takeMatch was never called, or because
    // takeMatch refused the digits.
    if (!match)
        return errorOf({MessageId::CodeNoMatch});
    return *match;
}

std::size_t longestMatchCode(const ShipTable& ships, std::uint8_t shipCount) {
    // Every digit at the top of the largest radix it can have: more than
    // any match spells, since a few of these radices exclude each other.
    const CodeLimits limits = limitsOf(ships, shipCount);
    const auto n = static_cast<std::uint64_t>(limits.ships);
    const auto slots = static_cast<std::uint64_t>(limits.slots);
    DigitWriter out;
    const auto putMax = [&out](std::uint64_t radix) { out.put(radix - 1, radix); };
    // Without ships putTeam writes no digits at all, so none are counted here.
    if (n != 0) {
        for (const std::uint64_t usedRadix : {slots + 1, slots + 2}) {
            putMax(usedRadix);
            putMax(2);
            // n + 1 is the radix of a slot in the longer form and at least as large as any radix
            // of the ranked form, so it bounds both.
            for (std::uint64_t k = 0; k < slots; ++k)
                putMax(n + 1);
        }
    }
    // The number of sets peaks at half the ships, so the widest count is searched for; 30 ships
    // give C(30, 15) = 155117520.
    std::uint64_t widestBans = 1;
    for (int count = 0; count <= limits.ships; ++count)
        widestBans = std::max(widestBans, binomial(limits.ships, count));
    const auto putBansMax = [&] {
        putMax(n + 1);
        putMax(widestBans);
    };
    putMax(static_cast<std::uint64_t>(limits.budgetCap) + 1);
    putMax(slots + 1);
    putBansMax();
    putMax(4);
    putMax(capRadix(limits));
    putMax(2);
    putBansMax();
    putMax(3);
    putMax(static_cast<std::uint64_t>(limits.budgetCap));
    putMax(slots + 1);
    putMax(2);
    putMax(static_cast<std::uint64_t>(limits.widestGap) + 2);
    return HeaderSymbols + out.symbols().size() + matchcode::CheckSymbols;
}

std::size_t longestMatchCodeOfAnyCatalogue() {
    // The widest catalogue: 30 ships, the Star Control 3 layout and costs
    // at both ends of their range.
    static const std::size_t longest = [] {
        ShipTable ships{};
        for (Ship& ship : ships)
            ship.Game = GameSc3;
        // The two extreme costs make the cap and margin digits as wide as they can be: 2^32 costs
        // times 26 counts plus 1 for the cap, which still fits in 64 bits.
        ships[0].Cost = std::numeric_limits<std::int32_t>::min();
        ships[1].Cost = std::numeric_limits<std::int32_t>::max();
        return longestMatchCode(ships, ShipTableSize);
    }();
    return longest;
}

} // namespace velkoran

/*
 * Checks which ships a filter admits to the pool. The tests build a ship table from short rows,
 * run computePool on it with a filter and sometimes a set of bans, and turn the resulting flags
 * into a list of indices to compare. A ship gets in when its game is ticked, at least one of its
 * factions is ticked, its cost lies within both bounds and it is not banned.
 */
#include "pools/poolfilter.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

namespace velkoran {
namespace {

// Rows are filled by position, so the order of the four flags matters: swapping two of them still
// compiles but moves the ship to another faction.
struct ShipRow {
    const char* game;
    std::int32_t cost;
    bool alliance, hierarchy, neutral, newAlliance;
};

// Puts the rows at the start of the table in the order given, so a row's position is the index the
// tests expect. The index is not checked: there must be no more than ShipTableSize rows.
ShipTable tableOf(std::initializer_list<ShipRow> rows) {
    // Records past the last row stay value-initialized, without a game or faction, and so never
    // enter a pool.
    ShipTable table{};
    std::size_t i = 0;
    for (const ShipRow& row : rows) {
        Ship& ship = table[i];
        ship.Name = "Ship " + std::to_string(i);
        ship.Game = row.game;
        ship.Cost = row.cost;
        ship.Alliance = row.alliance;
        ship.Hierarchy = row.hierarchy;
        ship.Neutral = row.neutral;
        ship.NewAlliance = row.newAlliance;
        ++i;
    }
    return table;
}

// Scans upwards, so the indices come out in ascending order and expected lists must be written
// that way too.
std::vector<int> members(const std::array<bool, ShipTableSize>& pool) {
    std::vector<int> indices;
    for (int i = 0; i < ShipTableSize; ++i) {
        if (pool[static_cast<std::size_t>(i)])
            indices.push_back(i);
    }
    return indices;
}

// Sets only the cost bounds and leaves the game and faction boxes at their defaults, which the
// tests rely on being ticked.
PoolFilter everything() {
    PoolFilter filter;
    filter.lowestCost = 0;
    filter.highestCost = 100;
    return filter;
}

// Factions and costs stay wide open, so a test that ticks one game again sees that game alone
// decide.
PoolFilter noGames() {
    PoolFilter filter = everything();
    filter.sc1 = filter.sc2 = filter.sc3 = filter.p6014 = false;
    return filter;
}

PoolFilter noFactions() {
    PoolFilter filter = everything();
    filter.alliance = filter.hierarchy = filter.neutral = filter.newAlliance = false;
    return filter;
}

// One ship per game and faction, plus the odd records that no filter admits.
const ShipTable sampleTable = tableOf({
    {"sc1", 10, true, false, false, false},  // 0: sc1, Alliance
    {"sc2", 20, false, true, false, false},  // 1: sc2, Hierarchy
    {"sc3", 30, false, false, true, false},  // 2: sc3, Neutral
    {"p6014", 40, false, false, false, true}, // 3: p6014, New Alliance
    {"sc1", 15, true, true, false, false},   // 4: sc1, Alliance and Hierarchy
    {"SC3", 10, true, true, true, true},     // 5: wrong case: no game
    {"sc3 ", 10, true, true, true, true},    // 6: trailing space: no game
    {"sc2", 10, false, false, false, false}, // 7: no faction at all
    {"", 0, false, false, false, false},     // 8: an empty record
});

TEST(PoolFilter, BoxesAndCostsSelectExactlyTheMatchingShips) {
    struct Case {
        const char* what;
        PoolFilter filter;
        std::vector<int> expected;
    };
    std::vector<Case> cases;
    cases.push_back({"everything ticked, wide cost range", everything(), {0, 1, 2, 3, 4}});
    cases.push_back({"all four game boxes unticked", noGames(), {}});
    cases.push_back({"all four faction boxes unticked", noFactions(), {}});
    {
        PoolFilter f = noGames();
        f.sc1 = true;
        cases.push_back({"only Star Control 1", f, {0, 4}});
    }
    {
        PoolFilter f = noGames();
        f.sc2 = true;
        cases.push_back({"only Star Control 2", f, {1}});
    }
    {
        PoolFilter f = noGames();
        f.sc3 = true;
        cases.push_back({"only Star Control 3 (exact code only)", f, {2}});
    }
    {
        PoolFilter f = noGames();
        f.p6014 = true;
        cases.push_back({"only Project 6014", f, {3}});
    }
    {
        PoolFilter f = noFactions();
        f.alliance = true;
        cases.push_back({"only Alliance", f, {0, 4}});
    }
    {
        PoolFilter f = noFactions();
        f.hierarchy = true;
        // Ship 4 is both Alliance and Hierarchy, so it appears here as well as in the Alliance
        // case.
        cases.push_back({"only Hierarchy: a two-faction ship needs one of them", f, {1, 4}});
    }
    {
        PoolFilter f = noFactions();
        f.neutral = true;
        cases.push_back({"only Neutral", f, {2}});
    }
    {
        PoolFilter f = noFactions();
        f.newAlliance = true;
        cases.push_back({"only New Alliance", f, {3}});
    }
    {
        PoolFilter f = everything();
        // Ships 4 and 2 cost exactly 15 and 30 and are admitted; ships 0 at 10 and 3 at 40 fall
        // outside.
        f.lowestCost = 15;
        f.highestCost = 30;
        cases.push_back({"both bounds inclusive", f, {1, 2, 4}});
    }
    {
        PoolFilter f = everything();
        f.lowestCost = 16;
        f.highestCost = 29;
        cases.push_back({"one inside each bound excludes the ships at the bounds", f, {1}});
    }
    {
        PoolFilter f = everything();
        f.lowestCost = 20;
        f.highestCost = 20;
        cases.push_back({"a one-value range", f, {1}});
    }
    {
        PoolFilter f = everything();
        f.lowestCost = 31;
        f.highestCost = 30;
        cases.push_back({"lowest above highest empties the pool", f, {}});
    }
    {
        PoolFilter f = everything();
        // Record 8 costs 0 and fits this range, but having no game or faction keeps it out.
        f.lowestCost = 0;
        f.highestCost = 1;
        cases.push_back({"range below every ship", f, {}});
    }
    {
        PoolFilter f = everything();
        // Ship 4 still matches through Hierarchy, so only its unticked game removes it; ship 0
        // fails on both counts.
        f.sc1 = false;
        f.alliance = false;
        cases.push_back({"game and faction unticked together", f, {1, 2, 3}});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(members(computePool(sampleTable, c.filter)), c.expected);
    }
}

TEST(PoolFilter, EveryRecordOfTheTableIsComputedLoadedOrNot) {
    // Records beyond a short catalogue keep an earlier catalogue's ships; the
    // filter tests them like the rest, including the very last record.
    ShipTable table{};
    // The higher index is filled first, yet the result lists 17 before 29 because it follows table
    // order.
    table[29] = tableOf({{"sc2", 12, false, false, true, false}})[0];
    table[17] = tableOf({{"sc1", 12, true, false, false, false}})[0];
    EXPECT_EQ(members(computePool(table, everything())), (std::vector<int>{17, 29}));
}

TEST(PoolFilter, ExtremeCostsAndBoundsCompareWithoutWrapping) {
    const ShipTable table = tableOf({
        {"sc1", INT32_MIN, true, false, false, false},
        {"sc1", INT32_MAX, true, false, false, false},
        {"sc1", -1, true, false, false, false},
    });
    struct Case {
        const char* what;
        std::int64_t lowest, highest;
        std::vector<int> expected;
    };
    // Bounds are 64-bit while costs are 32-bit. If the bounds were cut to 32 bits, INT32_MAX + 1
    // would wrap to INT32_MIN and the last range would admit nothing instead of ship 1. The casts
    // widen before adding, since the sums could otherwise overflow.
    const Case cases[] = {
        {"full 32-bit range", INT32_MIN, INT32_MAX, {0, 1, 2}},
        {"beyond the 32-bit range", INT64_MIN, INT64_MAX, {0, 1, 2}},
        {"negative costs only", INT32_MIN, -1, {0, 2}},
        {"just above the lowest cost", static_cast<std::int64_t>(INT32_MIN) + 1, 0, {2}},
        {"highest cost only", INT32_MAX, static_cast<std::int64_t>(INT32_MAX) + 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PoolFilter filter = everything();
        filter.lowestCost = c.lowest;
        filter.highestCost = c.highest;
        EXPECT_EQ(members(computePool(table, filter)), c.expected);
    }
}

TEST(PoolFilter, BannedShipsLeaveThePoolWhateverTheFilter) {
    const ShipTable table = tableOf({
        {"sc1", 10, true, false, false, false},
        {"sc2", 10, false, true, false, true},
        {"sc2", 20, false, false, true, false},
        {"sc1", 30, true, false, false, false},
    });
    BannedShips banned{};
    struct Case {
        const char* what;
        std::vector<int> bannedIndices;
        PoolFilter filter;
        std::vector<int> expected;
    };
    PoolFilter cheap = everything();
    // Admits ships 0 and 1, which both cost 10. Banning 0 therefore leaves 1, while banning 3, at
    // cost 30, changes nothing.
    cheap.highestCost = 15;
    const Case cases[] = {
        {"no ban", {}, everything(), {0, 1, 2, 3}},
        {"one ban", {1}, everything(), {0, 2, 3}},
        {"a ban sharing factions and cost with an allowed ship", {0}, cheap, {1}},
        {"a ship the filter leaves out anyway", {3}, cheap, {0, 1}},
        {"every ship", {0, 1, 2, 3}, everything(), {}},
        {"a record beyond the catalogue", {29}, everything(), {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bans are shared by all cases and must be cleared each time; otherwise the ban on
        // ship 1 would carry over into the next case, which expects exactly that ship.
        banned = {};
        for (const int index : c.bannedIndices)
            banned[static_cast<std::size_t>(index)] = true;
        EXPECT_EQ(members(computePool(table, c.filter, banned)), c.expected);
    }
}

} // namespace
} // namespace velkoran

// How long "Generate Random" takes for both players, drawing from a pool of
// all 30 ships: a median under 20 microseconds for both teams. Then the
// draws with goals for the totals and with house rules.

#include "generator/generator.h"
#include "generator/goals.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velkoran;

ShipTable thirtyShips() {
    ShipTable ships{};
    for (int i = 0; i < ShipTableSize; ++i) {
        ships[static_cast<std::size_t>(i)].Name = "Ship " + std::to_string(i + 1);
        ships[static_cast<std::size_t>(i)].Cost = 5 + (i * 7) % 26; // 5 to 30, like the default catalogue
    }
    return ships;
}

// Both players as the window draws them: each draw starts from a fresh clock
// seed. Arguments: last slot, budget, duplicate limit.
void BM_DrawBothTeams(benchmark::State& state) {
    const ShipTable ships = thirtyShips();
    Pool pool;
    pool.fill(true);
    const auto lastSlot = static_cast<std::uint8_t>(state.range(0));
    const auto budget = static_cast<double>(state.range(1));
    const auto maxDupes = static_cast<double>(state.range(2));
    for (auto _ : state) {
        Random random1(clockSeed());
        DrawnTeam team1 = GenerateTeam(pool, ships, 30, lastSlot, budget, maxDupes, random1);
        Random random2(clockSeed());
        DrawnTeam team2 = GenerateTeam(pool, ships, 30, lastSlot, budget, maxDupes, random2);
        benchmark::DoNotOptimize(team1);
        benchmark::DoNotOptimize(team2);
    }
}
BENCHMARK(BM_DrawBothTeams)
    ->Args({13, 200, 1})     // the window's defaults
    ->Args({24, 100000, 25}) // Star Control 3 layout, every slot filled
    ->Unit(benchmark::kMicrosecond);

// The draw alone, with one engine kept across draws (as the command-line tool
// draws player 2 from the engine that drew player 1).
void BM_DrawBothTeamsOneEngine(benchmark::State& state) {
    const ShipTable ships = thirtyShips();
    Pool pool;
    pool.fill(true);
    Random random(12345);
    for (auto _ : state) {
        DrawnTeam team1 = GenerateTeam(pool, ships, 30, 13, 200, 1, random);
        DrawnTeam team2 = GenerateTeam(pool, ships, 30, 13, 200, 1, random);
        benchmark::DoNotOptimize(team1);
        benchmark::DoNotOptimize(team2);
    }
}
BENCHMARK(BM_DrawBothTeamsOneEngine)->Unit(benchmark::kMicrosecond);

// The default catalogue's costs, in catalogue order.
ShipTable defaultCatalogue() {
    const std::int32_t costs[] = {15, 16, 28, 30, 17, 11, 10, 30, 18, 19, 21, 23, 20,
                                  5,  17, 18, 16, 13, 10, 7,  30, 22, 12, 23, 6};
    ShipTable ships{};
    for (std::size_t i = 0; i < std::size(costs); ++i)
        ships[i].Cost = costs[i];
    return ships;
}

// Both teams by the arena's rules (200 points, no duplicates, the Thraddash
// Torch banned) from the default catalogue, each spending the whole budget,
// with or without equal totals as well. The goal is a median under 5 ms.
void BM_ArenaTeamsSpendingTheWholeBudget(benchmark::State& state) {
    const ShipTable ships = defaultCatalogue();
    Pool pool{};
    for (std::size_t i = 0; i < 25; ++i)
        pool[i] = i != 18;
    const DrawRules rules{ships, pool, 25, 13, 200, 1};
    const DrawGoals goals{true, state.range(0) != 0};
    std::int64_t draws = 0;
    for (auto _ : state) {
        Random first(clockSeed());
        Random second(clockSeed());
        GoalDraw drawn = drawWithGoals(rules, rules, goals, first, second);
        draws += drawn.draws[0] + drawn.draws[1];
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["draws per press"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ArenaTeamsSpendingTheWholeBudget)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The arena's draw under house rules: at most one ship of 30 points or more
// with the totals within 5 points (argument 0), or mirror teams (argument 1);
// the second argument adds the whole budget. The goal is a median under 5 ms.
void BM_ArenaTeamsUnderHouseRules(benchmark::State& state) {
    const ShipTable ships = defaultCatalogue();
    Pool pool{};
    for (std::size_t i = 0; i < 25; ++i)
        pool[i] = i != 18;
    HouseRules rules;
    if (state.range(0) == 0) {
        rules.cap = ShipCap{30, 1};
        rules.margin = 5;
    } else {
        rules.mirror = true;
    }
    const MatchRules settings{ships, {pool, pool}, 25, 13, 200, 1, {state.range(1) != 0, false}, rules};
    std::int64_t draws = 0;
    for (auto _ : state) {
        Random first(clockSeed());
        Random second(clockSeed());
        GoalDraw drawn = drawBothTeams(settings, first, second);
        draws += drawn.draws[0] + drawn.draws[1];
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["draws per press"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ArenaTeamsUnderHouseRules)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// The worst case: a total no draw can reach (ships of 30 points, budget
// 200), so both teams draw until the bound. The goal is under 100 ms.
void BM_UnreachableExactTotal(benchmark::State& state) {
    ShipTable ships{};
    Pool pool{};
    for (std::size_t i = 0; i < 30; ++i) {
        ships[i].Cost = 30;
        pool[i] = true;
    }
    const DrawRules rules{ships, pool, 30, 13, 200, 1};
    for (auto _ : state) {
        Random first(clockSeed());
        Random second(clockSeed());
        GoalDraw drawn = drawWithGoals(rules, rules, {true, state.range(0) != 0}, first, second);
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_UnreachableExactTotal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

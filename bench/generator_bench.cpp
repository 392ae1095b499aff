// How long "Generate Random" takes for both players, drawing from a pool of
// all 30 ships. The goal is a median under 20 microseconds for both teams.

#include "generator/generator.h"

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

} // namespace

BENCHMARK_MAIN();

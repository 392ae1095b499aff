// How long "Save both teams" takes: both files written into a temporary
// folder, each through a hidden file that is flushed to disk and renamed.

#include "teamfiles/savecommands.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

namespace {

using namespace velkoran;
namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "velkoran-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

Team sampleTeam() {
    Team team{};
    for (std::size_t slot = 0; slot < team.size(); ++slot)
        team[slot] = static_cast<std::uint8_t>(1 + (slot * 7) % 25);
    return team;
}

// Argument: 0 for the standard layout (two team files), 1 for Star Control 3
// (two fleet files).
void BM_SaveBothTeams(benchmark::State& state) {
    BenchFolder folder;
    const bool sc3 = state.range(0) != 0;
    const SaveContext context{folder.path(), sc3, static_cast<std::uint8_t>(sc3 ? 24 : 13)};
    const auto team1 = sampleTeam(), team2 = sampleTeam();
    for (auto _ : state) {
        const SaveOutcome outcome = saveBothTeams(team1, "Random Team 1", team2, "Random Team 2", context);
        if (outcome.kind != SaveOutcome::Kind::Saved) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(outcome.written.data());
    }
}
BENCHMARK(BM_SaveBothTeams)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

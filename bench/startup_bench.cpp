// Start-up of the window program: the time from process start until the
// first activation has loaded the default catalogue and the window has
// painted it, against the floor of a bare Qt Widgets window that starts,
// paints once and ends. Goal: at most 1.5 times the floor, and under 80 MB of
// peak memory.
//
// Both programs run as child processes of this benchmark, from the folder
// the benchmark lives in: "velkoran" with VELKORAN_QUIT_WHEN_READY set (it
// then ends after that first painted load), and "startup_floor", which
// bench/startup.sh builds from bench/startup_floor.cpp. They run on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise. Each iteration
// runs the floor and then the program, so both see the same machine state;
// the program's time is the iteration's time, and the counters give the
// floor's mean, the ratio and both peaks (maximum resident set size).

#include "common/programfolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    long peakKilobytes = 0;
};

// Starts `program` with the benchmark's environment plus the offscreen
// platform (when none is chosen) and the quit-when-ready switch, and waits
// for it to end.
Run runOnce(const std::string& program) {
    std::vector<std::string> settings;
    for (char** variable = environ; *variable != nullptr; ++variable)
        settings.emplace_back(*variable);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        settings.emplace_back("QT_QPA_PLATFORM=offscreen");
    settings.emplace_back("VELKORAN_QUIT_WHEN_READY=1");
    std::vector<char*> envp;
    for (std::string& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};

    Run run;
    const auto start = std::chrono::steady_clock::now();
    // The children's diagnostics (Qt's notes about the runtime folder and
    // the like) would drown the table; they go nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

std::string beside(const char* name) {
    return velkoran::joinPath(velkoran::programFolder(), name);
}

bool runnable(benchmark::State& state, const std::string& program) {
    if (::access(program.c_str(), X_OK) == 0)
        return true;
    state.SkipWithError((program + " is missing; run bench/startup.sh").c_str());
    return false;
}

void BM_BareQtWindow(benchmark::State& state) {
    const std::string floor = beside("startup_floor");
    if (!runnable(state, floor))
        return;
    long peak = 0;
    for (auto _ : state) {
        const Run run = runOnce(floor);
        if (!run.ok) {
            state.SkipWithError("the bare window did not end normally");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartupToPaintedCatalogue(benchmark::State& state) {
    const std::string program = beside("velkoran");
    const std::string floor = beside("startup_floor");
    if (!runnable(state, program) || !runnable(state, floor))
        return;
    double programTotal = 0;
    double floorTotal = 0;
    long programPeak = 0;
    long floorPeak = 0;
    for (auto _ : state) {
        const Run bare = runOnce(floor);
        const Run run = runOnce(program);
        if (!bare.ok || !run.ok) {
            state.SkipWithError("a child program did not end normally");
            return;
        }
        state.SetIterationTime(run.seconds);
        programTotal += run.seconds;
        floorTotal += bare.seconds;
        programPeak = std::max(programPeak, run.peakKilobytes);
        floorPeak = std::max(floorPeak, bare.peakKilobytes);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorTotal / iterations * 1000.0;
    state.counters["ratio"] = floorTotal > 0 ? programTotal / floorTotal : 0.0;
    state.counters["peak_MB"] = static_cast<double>(programPeak) / 1024.0;
    state.counters["floor_peak_MB"] = static_cast<double>(floorPeak) / 1024.0;
}
BENCHMARK(BM_StartupToPaintedCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(4.0);

} // namespace

BENCHMARK_MAIN();

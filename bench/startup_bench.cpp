// Start-up of the window program: from process start until the first
// activation has loaded the default catalogue and the window has painted it,
// against the floor of a plain Qt window with the same content
// (bench/startup_floor.cpp: the same menus, status bar, group boxes, check
// boxes, spin boxes, captions and four picture grids from the same pictures,
// built with Qt's stock widgets), which starts, paints once and ends. Three
// figures are compared, each as the median of all runs:
//
//   wall time     at most 1.10 times the floor's;
//   CPU time      (user and system) at most 1.15 times the floor's;
//   peak memory   (maximum resident set size) at most 1.15 times the floor's.
//
// The programs run as child processes of this benchmark, from the folder the
// benchmark lives in: "velkoran" with VELKORAN_QUIT_WHEN_READY set (it then
// ends after that first painted load), "startup_floor", and, timed on its own
// for information, "startup_bare", an empty Qt window of the same size;
// bench/startup.sh builds the last two from bench/startup_floor.cpp and
// bench/startup_bare.cpp. They run on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise. Each iteration runs the program and the
// floor, one right after the other and in turns first, so that both see the
// same state of the machine. The program's wall time is the iteration's
// time; the counters give the medians and ratios so far, and after the last
// benchmark a table gives the three ratios over every run and whether each
// is within its goal.
//
// On a busy machine the wall time mostly measures the other processes: the
// CPU time and the peak memory are the steadier figures.

#include "common/programfolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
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
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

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
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return run;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Every run of both programs in this process, across repetitions.
struct Runs {
    std::vector<Run> program;
    std::vector<Run> floor;
};

Runs& allRuns() {
    static Runs runs;
    return runs;
}

// One of the three figures: the medians of both programs and their ratio.
struct Figure {
    const char* name;
    const char* unit;
    double Run::*value;
    double goal;
};

constexpr Figure Figures[] = {
    {"wall time", "ms", &Run::wallSeconds, 1.10},
    {"CPU time", "ms", &Run::cpuSeconds, 1.15},
    {"peak memory", "MB", &Run::peakMegabytes, 1.15},
};

double medianOf(const std::vector<Run>& runs, double Run::*value) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const Run& run : runs)
        values.push_back(run.*value);
    return median(std::move(values));
}

// Seconds are shown as milliseconds.
double shown(const Figure& figure, double value) {
    return figure.value == &Run::peakMegabytes ? value : value * 1000.0;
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

// For information: what an empty Qt window costs.
void BM_BareQtWindow(benchmark::State& state) {
    const std::string bare = beside("startup_bare");
    if (!runnable(state, bare))
        return;
    double peak = 0;
    for (auto _ : state) {
        const Run run = runOnce(bare);
        if (!run.ok) {
            state.SkipWithError("the bare window did not end normally");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// For information too: the floor on its own.
void BM_StockQtWindowWithTheSameContent(benchmark::State& state) {
    const std::string floor = beside("startup_floor");
    if (!runnable(state, floor))
        return;
    double peak = 0;
    for (auto _ : state) {
        const Run run = runOnce(floor);
        if (!run.ok) {
            state.SkipWithError("the stock window did not end normally");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_StockQtWindowWithTheSameContent)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartupToPaintedCatalogue(benchmark::State& state) {
    const std::string program = beside("velkoran");
    const std::string floor = beside("startup_floor");
    if (!runnable(state, program) || !runnable(state, floor))
        return;
    Runs& runs = allRuns();
    bool floorFirst = runs.program.size() % 2 == 0;
    for (auto _ : state) {
        Run stock;
        Run run;
        if (floorFirst) {
            stock = runOnce(floor);
            run = runOnce(program);
        } else {
            run = runOnce(program);
            stock = runOnce(floor);
        }
        floorFirst = !floorFirst;
        if (!stock.ok || !run.ok) {
            state.SkipWithError("a child program did not end normally");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        runs.program.push_back(run);
        runs.floor.push_back(stock);
    }
    for (const Figure& figure : Figures) {
        const double window = medianOf(runs.program, figure.value);
        const double stock = medianOf(runs.floor, figure.value);
        const std::string name = figure.value == &Run::wallSeconds  ? "wall"
                                 : figure.value == &Run::cpuSeconds ? "cpu"
                                                                    : "peak";
        state.counters[name + "_" + figure.unit] = shown(figure, window);
        state.counters["floor_" + name + "_" + figure.unit] = shown(figure, stock);
        state.counters[name + "_ratio"] = stock > 0 ? window / stock : 0.0;
    }
}
BENCHMARK(BM_StartupToPaintedCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(6.0);

// The three ratios over every run, each against its goal.
void printGoals() {
    const Runs& runs = allRuns();
    if (runs.program.empty())
        return;
    std::printf("\nStart-up to the painted catalogue against a stock Qt window with the same content, medians of "
                "%zu runs each:\n",
                runs.program.size());
    std::printf("  %-12s %12s %12s %8s %8s\n", "", "velkoran", "stock window", "ratio", "goal");
    bool allMet = true;
    for (const Figure& figure : Figures) {
        const double window = medianOf(runs.program, figure.value);
        const double stock = medianOf(runs.floor, figure.value);
        const double ratio = stock > 0 ? window / stock : 0.0;
        const bool met = stock > 0 && ratio <= figure.goal;
        allMet = allMet && met;
        std::printf("  %-12s %9.1f %-2s %9.1f %-2s %8.3f %8.2f  %s\n", figure.name, shown(figure, window),
                    figure.unit, shown(figure, stock), figure.unit, ratio, figure.goal,
                    met ? "within goal" : "NOT within goal");
    }
    std::printf("%s\n", allMet ? "All three goals are met." : "Not every goal is met.");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printGoals();
    return 0;
}

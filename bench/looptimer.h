#pragma once

// Measures the CPU time of a benchmark's loop as a whole and keeps the mean
// of its last run in `figure`, in microseconds, for the tables of ratios
// that benchmarks print after their runs. CPU time is the steadier figure
// on a busy machine; the benchmarks run in one thread.

#include <benchmark/benchmark.h>

#include <ctime>

namespace velkoran::benchmarking {

class LoopTimer {
public:
    LoopTimer(benchmark::State& state, double& figure) : m_state(state), m_figure(figure) {}
    ~LoopTimer() {
        if (m_state.iterations() == 0 || m_state.error_occurred())
            return;
        const double microseconds = static_cast<double>(std::clock() - m_start) * 1e6 / CLOCKS_PER_SEC;
        m_figure = microseconds / static_cast<double>(m_state.iterations());
    }
    LoopTimer(const LoopTimer&) = delete;
    LoopTimer& operator=(const LoopTimer&) = delete;

private:
    benchmark::State& m_state;
    double& m_figure;
    std::clock_t m_start = std::clock();
};

} // namespace velkoran::benchmarking

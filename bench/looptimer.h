#pragma once

// Measures the CPU time of a benchmark's loop as a whole and keeps the mean
// of its last run in `figure`, in microseconds, for the tables of ratios
// that benchmarks print after their runs; or, for a benchmark run several
// times, the least of the runs' means, which a busy machine disturbs least.
// CPU time is the steadier figure on a busy machine; the benchmarks run in
// one thread.

#include <benchmark/benchmark.h>

#include <ctime>

namespace velkoran::benchmarking {

class LoopTimer {
public:
    enum class Keep { Last, Least };

    LoopTimer(benchmark::State& state, double& figure, Keep keep = Keep::Last)
        : m_state(state), m_figure(figure), m_keep(keep) {}
    ~LoopTimer() {
        if (m_state.iterations() == 0 || m_state.error_occurred())
            return;
        const double microseconds = static_cast<double>(std::clock() - m_start) * 1e6 / CLOCKS_PER_SEC;
        const double mean = microseconds / static_cast<double>(m_state.iterations());
        if (m_keep == Keep::Last || m_figure <= 0 || mean < m_figure)
            m_figure = mean;
    }
    LoopTimer(const LoopTimer&) = delete;
    LoopTimer& operator=(const LoopTimer&) = delete;

private:
    benchmark::State& m_state;
    double& m_figure;
    Keep m_keep;
    std::clock_t m_start = std::clock();
};

} // namespace velkoran::benchmarking

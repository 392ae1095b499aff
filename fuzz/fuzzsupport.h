#pragma once

// What every fuzz target shares: a hard stop that libFuzzer records as a
// crash when a promise of the code under test is broken.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace velkoran::fuzzing {

// Stops the run with a message; abort() is what libFuzzer saves a reproducer
// for.
[[noreturn]] inline void broken(std::string_view what) {
    std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void require(bool condition, std::string_view what) {
    if (!condition)
        broken(what);
}

} // namespace velkoran::fuzzing

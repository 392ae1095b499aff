// Loading the default catalogue with all its pictures, against the floor of
// merely reading the same files' bytes. The goal is a load that costs at
// most four times the floor. Both run on a warm file cache: each benchmark
// repeats its work many times over the same files.

#include "catalogue/catalogue.h"
#include "catalogue/catalogueparse.h"
#include "catalogue/fileread.h"
#include "catalogue/picturereaders.h"
#include "catalogue/imagedecoders.h"
#include "common/programfolder.h"

#include "../tests/catalogue/imagefixtures.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace velkoran;

std::string defaultCatalogue() { return joinPath(programFolder(), "ships/uqm.csv"); }

// The catalogue and every picture file it names, as the load opens them.
std::vector<std::string> filesOfTheLoad() {
    std::vector<std::string> files{defaultCatalogue()};
    auto bytes = readInputFile(files.front());
    if (!bytes)
        return files;
    const std::string_view text =
        textBeforeNul(std::string_view(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()));
    const auto lines = splitLines(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = splitFields(lines[i]);
        if (fields.size() > 3)
            files.push_back(picturePath(programFolder(), fields[3]));
    }
    return files;
}

// Like the program, which holds the loaded ships until the next load
// replaces them, each load's result lives until the following load has
// finished, and is then released. (Releasing every result at once would
// measure the allocator handing its memory back to the system and taking it
// again, which the program never does.)
void BM_LoadDefaultCatalogue(benchmark::State& state) {
    const std::string catalogue = defaultCatalogue();
    const std::string folder = programFolder();
    LoadedCatalogue held;
    for (auto _ : state) {
        auto loaded = readCatalogue(catalogue, folder);
        if (!loaded) {
            state.SkipWithError(loaded.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(loaded.value().ships.data());
        held = std::move(loaded).value();
    }
    state.counters["ships"] = static_cast<double>(held.ships.size());
}
BENCHMARK(BM_LoadDefaultCatalogue)->Unit(benchmark::kMicrosecond);

void BM_ReadDefaultCatalogueBytes(benchmark::State& state) {
    const std::vector<std::string> files = filesOfTheLoad();
    std::size_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const std::string& file : files) {
            auto bytes = readInputFile(file);
            if (!bytes) {
                state.SkipWithError(bytes.error().message.c_str());
                return;
            }
            total += bytes.value().size();
            benchmark::DoNotOptimize(bytes.value().data());
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_ReadDefaultCatalogueBytes)->Unit(benchmark::kMicrosecond);

// The worst JPEG of at most 1 MB that the decoder's scan budget allows: the
// largest image it accepts (4096 x 4096), described by a tiny progressive
// file whose last scan is repeated until the file holds 1 MB. Each scan
// costs a pass over the whole image; the goal is well under a second.
velkoran::testing::Bytes hostileProgressiveJpeg() {
    using namespace velkoran::testing;
    JpegOptions options;
    options.width = 64;
    options.height = 64;
    options.grayscale = true;
    options.progressive = true;
    const Bytes small = jpegFile(options);
    const std::size_t end = findMarker(small, 0xD9);
    std::size_t lastScan = findMarker(small, 0xDA);
    for (std::size_t at = lastScan; at != std::string::npos && at < end; at = findMarker(small, 0xDA, at + 2))
        lastScan = at;
    const Bytes scan(small.begin() + static_cast<long>(lastScan), small.begin() + static_cast<long>(end));
    Bytes out(small.begin(), small.begin() + static_cast<long>(end));
    while (out.size() + scan.size() + 2 <= 1024 * 1024)
        out.insert(out.end(), scan.begin(), scan.end());
    out.insert(out.end(), {0xFF, 0xD9});
    const std::size_t frame = findMarker(out, 0xC2);
    out[frame + 5] = 4096 >> 8;
    out[frame + 6] = 0;
    out[frame + 7] = 4096 >> 8;
    out[frame + 8] = 0;
    return out;
}

void BM_DecodeHostileProgressiveJpeg(benchmark::State& state) {
    const auto bytes = hostileProgressiveJpeg();
    for (auto _ : state) {
        auto image = decodeJpeg(bytes);
        // The decoder must refuse it; a success would mean the budget is gone.
        if (image) {
            state.SkipWithError("the hostile JPEG decoded");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeHostileProgressiveJpeg)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

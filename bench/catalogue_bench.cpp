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

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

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

// The largest progressive image the decoder accepts: a grey one needs 4
// bytes a pixel for the picture and 2 for its coefficients, so 3344 x 3344
// is the largest square within the 64 MB cap.
constexpr unsigned LargestProgressiveSide = 3344;

// A tiny progressive grey file that claims the largest accepted size, with
// its last scan repeated `copies` more times. Each scan costs a pass over
// the whole image.
velkoran::testing::Bytes largestProgressiveJpeg(std::size_t copies) {
    using namespace velkoran::testing;
    JpegOptions options;
    options.width = 64;
    options.height = 64;
    options.grayscale = true;
    options.progressive = true;
    return withJpegFrameSize(withLastScanRepeated(jpegFile(options), copies), LargestProgressiveSide,
                             LargestProgressiveSide);
}

// The same file with as many repeated scans as fit in 1 MB: the worst JPEG
// of at most 1 MB, which the scan budget stops. The goal is well under a
// second.
velkoran::testing::Bytes hostileProgressiveJpeg() {
    const std::size_t plain = largestProgressiveJpeg(0).size();
    const std::size_t scanBytes = largestProgressiveJpeg(1).size() - plain;
    return largestProgressiveJpeg((1024 * 1024 - plain) / scanBytes);
}

// Decoding without any repeats: the whole picture is produced.
void BM_DecodeLargestProgressiveJpeg(benchmark::State& state) {
    const auto bytes = largestProgressiveJpeg(0);
    for (auto _ : state) {
        auto image = decodeJpeg(bytes);
        if (!image) {
            state.SkipWithError(image.error().message.c_str());
            return;
        }
    }
}
BENCHMARK(BM_DecodeLargestProgressiveJpeg)->Unit(benchmark::kMillisecond);

void BM_DecodeHostileProgressiveJpeg(benchmark::State& state) {
    const auto bytes = hostileProgressiveJpeg();
    for (auto _ : state) {
        auto image = decodeJpeg(bytes);
        // The decoder must stop it at the scan budget. A success would mean
        // the budget is gone; a refusal for its size, that this file no
        // longer is the worst case and the figure measures nothing.
        if (image || image.error().message != "JPEG error #" + std::to_string(JERR_BAD_PROGRESSION)) {
            state.SkipWithError("the hostile JPEG did not end at the scan budget");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeHostileProgressiveJpeg)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

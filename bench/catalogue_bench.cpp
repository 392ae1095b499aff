// Loading the default catalogue with all its pictures, against two floors:
// merely reading the same files' bytes, and reading the same picture files
// and decoding them with Qt's own QImageReader, as a Qt program would load
// them. The goals are a load that costs at most four times the first floor
// and no more than the second; a table after the benchmarks gives both
// ratios. All run on a warm file cache: each benchmark repeats its work many
// times over the same files.
//
// Then each picture reader's worst small inputs: tiny files that claim the
// largest picture the cap accepts. The goal is well under a second each.

#include "catalogue/catalogue.h"
#include "catalogue/catalogueparse.h"
#include "catalogue/fileread.h"
#include "catalogue/picturefiles.h"
#include "pictures/picturereaders.h"
#include "pictures/imagedecoders.h"
#include "common/programfolder.h"

#include "support/imagefixtures.h"

#include <benchmark/benchmark.h>

#include "looptimer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace velkoran;

std::string defaultCatalogue() { return joinPath(programFolder(), "ships/uqm.csv"); }

// The mean CPU time of one iteration of the load and of its two floors, in
// microseconds, for the table after the benchmarks (0 when one did not run).
// CPU time is the steadier figure on a busy machine; the benchmarks run in
// one thread.
struct LoadFigures {
    double load = 0;
    double bytes = 0;
    double qtDecoding = 0;
};

LoadFigures& loadFigures() {
    static LoadFigures figures;
    return figures;
}

using benchmarking::LoopTimer;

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
    const LoopTimer timer(state, loadFigures().load);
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
    const LoopTimer timer(state, loadFigures().bytes);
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

// Qt's floor: the same picture files read and decoded by QImageReader as a
// Qt program reads an image file, by its name, the format found from the
// name and the contents. Each decoded picture lives until the next round
// has decoded its own, as the load's result does.
void BM_DecodeDefaultPicturesWithQt(benchmark::State& state) {
    std::vector<QString> pictures;
    const std::vector<std::string> files = filesOfTheLoad();
    for (std::size_t i = 1; i < files.size(); ++i)
        pictures.push_back(QString::fromStdString(files[i]));
    std::vector<QImage> held(pictures.size());
    const LoopTimer timer(state, loadFigures().qtDecoding);
    for (auto _ : state) {
        std::vector<QImage> decoded(pictures.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            QImageReader reader(pictures[i]);
            if (!reader.read(&decoded[i])) {
                state.SkipWithError(qPrintable(pictures[i] + QStringLiteral(": ") + reader.errorString()));
                return;
            }
        }
        benchmark::DoNotOptimize(decoded.data());
        held = std::move(decoded);
    }
    state.counters["files"] = static_cast<double>(pictures.size());
}
BENCHMARK(BM_DecodeDefaultPicturesWithQt)->Unit(benchmark::kMicrosecond);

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

// The other readers' worst small files: pictures of the largest accepted
// size, 4096 x 4096, described in few bytes. A run-length coded bitmap: each
// row is sixteen runs of 255 pixels and an end of line.
velkoran::testing::Bytes largestRunLengthBitmap() {
    using namespace velkoran::testing;
    constexpr std::uint32_t Side = 4096;
    Bytes rows;
    for (std::uint32_t y = 0; y < Side; ++y) {
        for (int run = 0; run < 16; ++run)
            rows.insert(rows.end(), {0xFF, 0x01});
        rows.insert(rows.end(), {0x00, 0x00});
    }
    rows.insert(rows.end(), {0x00, 0x01}); // end of bitmap
    const std::uint32_t pixelOffset = 14 + 40 + 8;
    Bytes out{'B', 'M'};
    putU32(out, pixelOffset + static_cast<std::uint32_t>(rows.size()));
    putU32(out, 0);
    putU32(out, pixelOffset);
    putU32(out, 40);
    putU32(out, Side);
    putU32(out, Side);
    putU16(out, 1);
    putU16(out, 8);
    putU32(out, 1); // 8-bit run-length coding
    putU32(out, static_cast<std::uint32_t>(rows.size()));
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 2); // two palette colours
    putU32(out, 0);
    out.insert(out.end(), {0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x00});
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// An icon whose one image is a 4096 x 4096 PNG of a single colour, a few
// tens of kilobytes compressed; the directory claims 256 x 256.
velkoran::testing::Bytes largestPngIcon() {
    using namespace velkoran::testing;
    QImage image(4096, 4096, QImage::Format_ARGB32);
    image.fill(qRgba(128, 128, 128, 128));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Bytes out;
    putU16(out, 0);
    putU16(out, 1);
    putU16(out, 1);
    out.insert(out.end(), {0, 0, 0, 0}); // 256 x 256, no palette
    putU16(out, 1);
    putU16(out, 32);
    putU32(out, static_cast<std::uint32_t>(png.size()));
    putU32(out, 22);
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

template <class Decode>
void decodeEvery(benchmark::State& state, const velkoran::testing::Bytes& bytes, Decode decode) {
    for (auto _ : state) {
        auto image = decode(bytes);
        if (!image) {
            state.SkipWithError(image.error().message.c_str());
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Decoding without any repeats: the whole picture is produced.
void BM_DecodeLargestProgressiveJpeg(benchmark::State& state) {
    decodeEvery(state, largestProgressiveJpeg(0), [](const auto& bytes) { return decodeJpeg(bytes); });
}
BENCHMARK(BM_DecodeLargestProgressiveJpeg)->Unit(benchmark::kMillisecond);

void BM_DecodeLargestRunLengthBitmap(benchmark::State& state) {
    decodeEvery(state, largestRunLengthBitmap(), [](const auto& bytes) { return decodeBmp(bytes); });
}
BENCHMARK(BM_DecodeLargestRunLengthBitmap)->Unit(benchmark::kMillisecond);

void BM_DecodeLargestPngIcon(benchmark::State& state) {
    decodeEvery(state, largestPngIcon(), [](const auto& bytes) { return decodeIco(bytes); });
}
BENCHMARK(BM_DecodeLargestPngIcon)->Unit(benchmark::kMillisecond);

// The load against its two floors.
void printLoadGoals() {
    const LoadFigures& figures = loadFigures();
    if (figures.load <= 0)
        return;
    std::printf("\nLoading the default catalogue: %.1f us of CPU time\n", figures.load);
    if (figures.bytes > 0) {
        const double ratio = figures.load / figures.bytes;
        std::printf("  against reading its files' bytes (%.1f us): %.2f times, goal at most 4: %s\n",
                    figures.bytes, ratio, ratio <= 4 ? "within goal" : "NOT within goal");
    }
    if (figures.qtDecoding > 0) {
        const double ratio = figures.load / figures.qtDecoding;
        std::printf(
            "  against decoding its pictures with QImageReader (%.1f us): %.2f times, goal at most 1: %s\n",
            figures.qtDecoding, ratio, ratio <= 1 ? "within goal" : "NOT within goal");
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printLoadGoals();
    return 0;
}

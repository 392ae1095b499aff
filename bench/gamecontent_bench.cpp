// The game's own ship pictures, read from the game's real package (Debian's
// uqm-content, 10,559 entries, fetched by scripts/game-content.sh), each
// against a floor measured in the same run:
//
//   - the first start's read (finding the content, the index files, the 25
//     animations and pictures, decoding them, writing the cache) against
//     libzip opening the same archive and reading the same 51 entries
//     (uqm.rmp, the 25 animations, the 25 pictures), the pictures decoded
//     with QImageReader; goal at most 1.10 times;
//   - a later start's read from the cache against reading the catalogue's
//     own 25 pictures (data/pics) through the program's picture readers;
//     goal at most 1.10 times.
//
// A table after the benchmarks gives both ratios, each figure the least
// mean CPU time of five rounds, which a busy machine disturbs least; the
// benchmarks run in one thread on a warm file cache.

#include "catalogue/catalogueparse.h"
#include "catalogue/fileread.h"
#include "catalogue/picturefiles.h"
#include "common/programfolder.h"
#include "common/utf8path.h"
#include "gamecontent/gamepictures.h"
#include "gamecontent/resourceindex.h"

#include <benchmark/benchmark.h>

#include "looptimer.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace velkoran;
namespace fs = std::filesystem;

std::string gamePackage() {
    if (const char* set = std::getenv("VELKORAN_GAME_PACKAGE"); set != nullptr && *set != '\0')
        return set;
    return VELKORAN_GAME_PACKAGE_DEFAULT;
}

constexpr int Rounds = 5;

struct Figures {
    double firstRead = 0;
    double libzipFloor = 0;
    double cacheRead = 0;
    double ownPictures = 0;
};

Figures& figures() {
    static Figures value;
    return value;
}

using benchmarking::LoopTimer;

// A content folder of the benchmark's own: the version file, and the game's
// package linked into packages/.
class Content {
public:
    Content() {
        m_root = fs::temp_directory_path() / ("velkoran-bench-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "content" / "packages");
        std::ofstream(m_root / "content" / "version") << "0.8.0\n";
        std::error_code failed;
        fs::create_symlink(gamePackage(), m_root / "content" / "packages" / "uqm-0.8.0-content.uqm", failed);
    }
    ~Content() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    bool ready() const { return fs::is_regular_file(gamePackage()); }
    std::string folder() const { return (m_root / "content").string(); }
    std::string cache(const std::string& name) const { return (m_root / "cache" / name).string(); }

    GamePictureRequest request(const std::string& cacheFolder) const {
        GamePictureRequest out;
        out.search.chosen = folder();
        out.search.exists = [](const std::string& path) { return fs::exists(path); };
        out.search.isFile = [](const std::string& path) { return fs::is_regular_file(path); };
        for (int number = 0; number < GameShipCount; ++number)
            out.ships.push_back({number, number < 14 ? "sc1" : "sc2", "ship"});
        out.cacheFolder = cacheFolder;
        return out;
    }

private:
    fs::path m_root;
};

Content& content() {
    static Content value;
    return value;
}

void requirePackage(benchmark::State& state) {
    if (!content().ready())
        state.SkipWithError(("no game package at " + gamePackage() + " (run scripts/game-content.sh)").c_str());
}

// Each iteration is a first start: a cache folder no read has written yet.
// Its result lives until the next has finished, as the window holds its
// pictures.
void BM_FirstReadFromThePackage(benchmark::State& state) {
    requirePackage(state);
    if (state.error_occurred())
        return;
    GamePicturesRead held;
    long round = 0;
    {
        const LoopTimer timer(state, figures().firstRead, LoopTimer::Keep::Least);
        for (auto _ : state) {
            GamePicturesRead read = readGamePictures(content().request(content().cache(std::to_string(round++))));
            if (!read.problems.empty() || read.fromCache || !read.cacheWritten) {
                state.SkipWithError("the first read did not read the package whole and write its cache");
                return;
            }
            held = std::move(read);
        }
    }
    std::error_code ignored;
    fs::remove_all(fs::path(content().cache("0")).parent_path(), ignored);
    state.counters["archives"] = static_cast<double>(held.archivesOpened);
}
BENCHMARK(BM_FirstReadFromThePackage)->Unit(benchmark::kMillisecond)->Repetitions(Rounds);

// The 51 entries that the first read takes from the package.
std::vector<std::string> entriesOfTheRead(std::vector<std::string>& pictures) {
    const GamePicturesRead read = readGamePictures(content().request({}));
    std::vector<std::string> entries{"uqm.rmp"};
    zip_t* archive = zip_open(gamePackage().c_str(), ZIP_RDONLY, nullptr);
    if (archive == nullptr)
        return {};
    zip_stat_t stat;
    std::vector<char> index;
    if (zip_stat(archive, "uqm.rmp", 0, &stat) == 0) {
        index.resize(stat.size);
        zip_file_t* file = zip_fopen(archive, "uqm.rmp", 0);
        if (file != nullptr) {
            zip_fread(file, index.data(), index.size());
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    ResourceIndex keys;
    std::vector<ContentProblem> problems;
    readResourceIndex(std::string_view(index.data(), index.size()), "uqm.rmp", 1, keys, problems);
    for (const ShipPicture& ship : read.ships) {
        const auto key = keys.entries.find(meleeIconsKey(ship.raceKey));
        if (key == keys.entries.end() || ship.image.isNull())
            return {};
        entries.push_back(key->second.path);
        entries.push_back(ship.origin.entry);
        pictures.push_back(ship.origin.entry);
    }
    return entries;
}

void BM_LibzipFloorSameEntries(benchmark::State& state) {
    requirePackage(state);
    if (state.error_occurred())
        return;
    std::vector<std::string> pictures;
    const std::vector<std::string> entries = entriesOfTheRead(pictures);
    if (entries.size() != 51) {
        state.SkipWithError("the 51 entries of the read are not in the package");
        return;
    }
    std::vector<QImage> held;
    const std::string package = gamePackage();
    const LoopTimer timer(state, figures().libzipFloor, LoopTimer::Keep::Least);
    for (auto _ : state) {
        zip_t* archive = zip_open(package.c_str(), ZIP_RDONLY, nullptr);
        std::vector<QImage> decoded;
        for (const std::string& name : entries) {
            zip_stat_t stat;
            zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
            if (file == nullptr || zip_stat(archive, name.c_str(), 0, &stat) != 0) {
                state.SkipWithError(("cannot read " + name).c_str());
                return;
            }
            QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
            if (name.ends_with(".png")) {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                QImageReader reader(&buffer, "png");
                QImage image;
                if (!reader.read(&image)) {
                    state.SkipWithError(("cannot decode " + name).c_str());
                    return;
                }
                decoded.push_back(std::move(image));
            }
            benchmark::DoNotOptimize(bytes.data());
        }
        zip_discard(archive);
        held = std::move(decoded);
    }
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_LibzipFloorSameEntries)->Unit(benchmark::kMillisecond)->Repetitions(Rounds);

void BM_LaterReadFromTheCache(benchmark::State& state) {
    requirePackage(state);
    if (state.error_occurred())
        return;
    const std::string cache = content().cache("later");
    // The benchmark may run more than once; the cache is then there already.
    const GamePicturesRead first = readGamePictures(content().request(cache));
    if (!first.cacheWritten && !first.fromCache) {
        state.SkipWithError("the first read wrote no cache");
        return;
    }
    GamePicturesRead held;
    const LoopTimer timer(state, figures().cacheRead, LoopTimer::Keep::Least);
    for (auto _ : state) {
        GamePicturesRead read = readGamePictures(content().request(cache));
        if (!read.fromCache || read.archivesOpened != 0) {
            state.SkipWithError("the later read did not come from the cache");
            return;
        }
        held = std::move(read);
    }
}
BENCHMARK(BM_LaterReadFromTheCache)->Unit(benchmark::kMicrosecond)->Repetitions(Rounds);

// The catalogue's own 25 pictures, read as the catalogue load reads them.
void BM_CataloguesOwnPictures(benchmark::State& state) {
    const std::string catalogue = joinPath(programFolder(), "ships/uqm.csv");
    auto bytes = readInputFile(catalogue);
    if (!bytes) {
        state.SkipWithError(bytes.error().message.c_str());
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size());
    std::vector<std::string> names;
    const auto lines = splitLines(textBeforeNul(text));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = splitFields(lines[i]);
        if (fields.size() > 3)
            names.push_back(fields[3]);
    }
    const std::vector<std::string> folders = pictureFolders(programFolder(), catalogue);
    std::vector<PicturePtr> held;
    const LoopTimer timer(state, figures().ownPictures, LoopTimer::Keep::Least);
    for (auto _ : state) {
        std::vector<PicturePtr> loaded;
        for (const std::string& name : names) {
            auto picture = loadPicture(folders, name);
            if (!picture) {
                state.SkipWithError(picture.error().message.c_str());
                return;
            }
            loaded.push_back(std::move(picture).value());
        }
        held = std::move(loaded);
    }
    state.counters["pictures"] = static_cast<double>(names.size());
}
BENCHMARK(BM_CataloguesOwnPictures)->Unit(benchmark::kMicrosecond)->Repetitions(Rounds);

void printRatio(const char* what, double measured, const char* floorName, double floor) {
    if (measured <= 0 || floor <= 0)
        return;
    const double ratio = measured / floor;
    std::printf("%s: %.1f us of CPU time\n  against %s (%.1f us): %.2f times, goal at most 1.10: %s\n", what,
                measured, floorName, floor, ratio, ratio <= 1.10 ? "within goal" : "NOT within goal");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // What happens once per process (Qt's PNG reader set up, the package's
    // pages read into the system's file cache) is not part of either
    // figure: one read before any benchmark does it.
    if (content().ready())
        benchmark::DoNotOptimize(readGamePictures(content().request({})).ships.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    printRatio("The first start's read of the game's pictures", figures().firstRead,
               "libzip reading the same 51 entries, decoded with QImageReader", figures().libzipFloor);
    printRatio("A later start's read from the cache", figures().cacheRead,
               "reading the catalogue's own 25 pictures", figures().ownPictures);
    return 0;
}

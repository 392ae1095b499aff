// Fuzzes the whole catalogue load, pictures included. Each input is a
// catalogue followed by up to four picture files, separated by the line
// "%%". They are written into a program folder of this process's own under
// the temporary folder: the catalogue as "ships.csv", picture k as "pics/k",
// which is also reachable as k.bmp, k.ico, k.jpg, k.jpeg, k.emf and k.wmf
// through hard links, so a catalogue line can hand any picture to any reader.
// A successful load is checked against the load's promises and each picture
// is drawn once. Pictures whose decoding is legal but slow under the
// sanitizers are skipped, as in the decoders' own targets.

#include "catalogue/catalogue.h"
#include "picturefuzz.h"
#include "scratchfiles.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace velkoran;
using fuzzing::overwrite;
using fuzzing::require;
using fuzzing::scratchRoot;

namespace {

constexpr int PictureFiles = 4;
constexpr std::string_view Separator = "\n%%\n";
constexpr const char* Extensions[] = {"bmp", "ico", "jpg", "jpeg", "emf", "wmf"};

std::filesystem::path programFolder;

void removeProgramFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(programFolder, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startGuiApplication();
    std::string pattern = (scratchRoot() / "velkoran-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        fuzzing::broken("cannot create the program folder");
    programFolder = pattern;
    std::atexit(removeProgramFolder);
    std::filesystem::create_directory(programFolder / "pics");
    for (int k = 1; k <= PictureFiles; ++k) {
        const std::filesystem::path file = programFolder / "pics" / std::to_string(k);
        overwrite(file, {});
        for (const char* extension : Extensions)
            std::filesystem::create_hard_link(file, programFolder / "pics" / (std::to_string(k) + "." + extension));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string_view parts[PictureFiles + 1];
    for (std::string_view& part : parts) {
        const std::size_t end = rest.find(Separator);
        part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + Separator.size());
    }
    for (int k = 1; k <= PictureFiles; ++k) {
        if (fuzzing::claimsSlowSize(std::span<const unsigned char>(
                reinterpret_cast<const unsigned char*>(parts[k].data()), parts[k].size())))
            return -1;
    }
    const std::filesystem::path cataloguePath = programFolder / "ships.csv";
    overwrite(cataloguePath, parts[0]);
    for (int k = 1; k <= PictureFiles; ++k)
        overwrite(programFolder / "pics" / std::to_string(k), parts[k]);

    const Result<LoadedCatalogue> loaded = readCatalogue(cataloguePath.string(), programFolder.string());
    if (!loaded) {
        require(!loaded.error().message.empty(), "a failure has a message");
        return 0;
    }

    const LoadedCatalogue& catalogue = loaded.value();
    require(catalogue.ships.size() <= 30, "at most 30 ships");
    bool sc3 = false;
    bool p6014 = false;
    std::int32_t lowest = 10000;
    std::int32_t highest = 0;
    QImage canvas(40, 30, QImage::Format_ARGB32_Premultiplied);
    for (const Ship& ship : catalogue.ships) {
        require(ship.Picture != nullptr, "every ship has its picture");
        sc3 = sc3 || ship.Game == "sc3";
        p6014 = p6014 || ship.Game == "p6014";
        lowest = std::min(lowest, ship.Cost);
        highest = std::max(highest, ship.Cost);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        ship.Picture->draw(painter, QRect(2, 2, 36, 26));
    }
    require(catalogue.hasSc3 == sc3, "hasSc3 follows the game codes");
    require(catalogue.hasP6014 == p6014, "hasP6014 follows the game codes");
    require(catalogue.lowestCost == lowest && catalogue.highestCost == highest, "cost range");
    return 0;
}

// A small program for the check that a later start opens no archive
// (check_later_start.sh): it reads the game's pictures the way the window
// and the tool do, one start per run.
//
//   gamecontent_probe make-content DIR [PACKAGE]
//       makes a content folder: DIR/version and DIR/packages/game.uqm, a
//       link to PACKAGE (the game's own) or, without one, a small package of
//       two races written here with libzip
//   gamecontent_probe read DIR CACHE
//       reads the 25 ships' pictures from the content folder DIR with the
//       cache folder CACHE and prints one line per ship, then whether the
//       read came from the cache and how many archives it opened

#include "gamecontent/gamepictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace velkoran;
namespace fs = std::filesystem;

std::string png(int width, int height) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgba(0, 0, 0, 0), qRgb(200, 40, 40)});
    image.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

bool samplePackage(const std::string& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    std::vector<std::pair<std::string, std::string>> entries;
    std::string index;
    for (int number = 0; number < GameShipCount; ++number) {
        const std::string race(*raceKeyOfShipNumber(number));
        const std::string stem = std::string("base/ships/") + race + "/" + race + "-meleeicons";
        index += "ship." + race + ".meleeicons = GFXRES:" + stem + ".ani\n";
        entries.emplace_back(stem + ".ani", race + "-meleeicons-000.png 0 1 8 10\n");
        entries.emplace_back(stem + "-000.png", png(16, 21));
    }
    entries.emplace_back("uqm.rmp", index);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

int makeContent(const std::string& folder, const std::string& package) {
    fs::create_directories(fs::path(folder) / "packages");
    std::ofstream(fs::path(folder) / "version") << "0.8.0\n";
    const fs::path target = fs::path(folder) / "packages" / "game.uqm";
    if (!package.empty()) {
        std::error_code failed;
        fs::create_symlink(fs::absolute(package), target, failed);
        return failed ? 1 : 0;
    }
    return samplePackage(target.string()) ? 0 : 1;
}

int read(const std::string& folder, const std::string& cache) {
    GamePictureRequest request;
    request.search.chosen = folder;
    request.search.exists = [](const std::string& path) { return fs::exists(path); };
    request.search.isFile = [](const std::string& path) { return fs::is_regular_file(path); };
    for (int number = 0; number < GameShipCount; ++number)
        request.ships.push_back({number, number < 14 ? "sc1" : "sc2", "ship"});
    request.cacheFolder = cache;
    const GamePicturesRead result = readGamePictures(request);
    for (const ShipPicture& ship : result.ships) {
        if (!ship.image.isNull())
            std::printf("%s %dx%d %s\n", ship.raceKey.c_str(), ship.image.width(), ship.image.height(),
                        ship.origin.entry.c_str());
        else
            std::printf("%s none\n", ship.raceKey.c_str());
    }
    std::printf("from cache: %s\narchives opened: %zu\n", result.fromCache ? "yes" : "no", result.archivesOpened);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args.size() <= 3 && args[0] == "make-content")
        return makeContent(args[1], args.size() == 3 ? args[2] : std::string());
    if (args.size() == 3 && args[0] == "read")
        return read(args[1], args[2]);
    std::fprintf(stderr, "usage: gamecontent_probe make-content DIR [PACKAGE] | read DIR CACHE\n");
    return 2;
}

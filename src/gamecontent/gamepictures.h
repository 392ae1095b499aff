#pragma once

// The game's own ship pictures for a list of ships: the content found,
// read as the game reads it, or read from the cache while the content is
// unchanged. One call does it all and reports each ship as soon as its
// picture is known, so that the window can run it off its GUI thread and
// show the pictures one by one, and the command-line tool can run it
// directly. Nothing is written anywhere but the cache file, and only after
// a read without any problem.

#include "common/ship.h"
#include "gamecontent/contentfolder.h"
#include "gamecontent/contentproblem.h"
#include "gamecontent/shipraces.h"

#include <QImage>
#include <QPoint>
#include <QRectF>

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace velkoran {

struct GamePictureRequest {
    ContentSearch search;             // systemContentSearch(the player's choice)
    std::vector<ShipIdentity> ships;  // shipIdentities(the catalogue's ships)
    std::string cacheFolder;          // defaultPictureCacheFolder(); empty: no cache
    std::stop_token stop{};           // a stop ends the read after the ship at hand
};

// Where a picture was read: the archive and the path inside it, or the
// content folder and the loose file's path in it.
struct PictureOrigin {
    std::string container;
    std::string entry;
    bool inArchive = false;

    bool operator==(const PictureOrigin&) const = default;
};

struct ShipPicture {
    std::size_t ship = 0;  // its position in the list asked for
    std::string raceKey;   // empty: the game's content has no picture for it
    QImage image;          // Format_ARGB32, transparent where the game's is; null when none
    QPoint hotspot;        // in the image's pixels; drawn at the cell's centre
    int scale = 1;         // the image's pixels per pixel of the game's grid (2 or 4: HD)
    PictureOrigin origin;  // where it came from, when there is an image
    std::optional<ContentProblem> missing; // why a ship with a race key has no image
};

struct GamePicturesRead {
    std::optional<std::string> contentFolder; // the folder found
    ContentEdition edition = ContentEdition::UrQuanMasters;
    std::vector<ContentProblem> problems;     // each sentence once, in the order met
    std::vector<ShipPicture> ships;           // one per ship asked for, in its order
    bool fromCache = false;
    bool cacheWritten = false;
    std::size_t archivesOpened = 0;
};

// Finds the content, reads or recalls every ship's picture, and calls
// `onShip` (on the calling thread) for each ship as soon as its picture or
// its absence is known, in the order asked for. Safe to run on a thread of
// its own: it touches no widget and no shared state.
GamePicturesRead readGamePictures(const GamePictureRequest& request,
                                  const std::function<void(const ShipPicture&)>& onShip = {});

// The same for a catalogue's ships, on this system: the content looked
// for from the player's choice (empty for none) and the program's own cache
// folder. The window's and the command-line tool's one call.
GamePicturesRead readGamePicturesOf(const std::vector<Ship>& ships, const std::string& chosenFolder,
                                    const std::function<void(const ShipPicture&)>& onShip = {},
                                    std::stop_token stop = {});

// Where a ship's picture goes in a cell as the game places it: its hotspot
// at the cell's centre, one pixel of the game's grid per pixel of the cell
// (an HD picture shrunk by its scale).
QRectF pictureRectInCell(const ShipPicture& picture, const QRectF& cell);

} // namespace velkoran

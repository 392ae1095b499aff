#pragma once

#include "common/message.h"
#include "common/result.h"
#include "common/ship.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velkoran {

// What a load derives from a catalogue besides its ships and the program
// state's two flags: the cost range that the cost fields take, and each
// ship's picture column as written (the tool lists it). The session keeps
// these of the catalogue in force.
struct CatalogueFacts {
    std::vector<std::string> pictureFiles; // column 3 of each ship line, as written
    std::int32_t lowestCost = 10000;       // as the load derives them: start values
    std::int32_t highestCost = 0;          // 10000 and 0, widened by each ship's cost
    // Why a catalogue that loaded holds no ship: its first line ends at a
    // NUL byte (not a text ship list), or it has a header line alone.
    // Nothing when it holds ships.
    std::optional<Message> noShipsReason{};
};

// A catalogue read in full, with every picture decoded. Nothing of the
// program state changes until a read has succeeded as a whole, so a broken
// catalogue never leaves the table half-replaced.
struct LoadedCatalogue : CatalogueFacts {
    std::vector<Ship> ships; // ship line k is ships[k-1]; at most 30
    bool hasP6014 = false;
    bool hasSc3 = false;
};

// Reads the catalogue at `path` and the pictures it names, below
// programFolder + "/pics/" or, where they are not there, beside the catalogue
// (see pictureFolders). On failure the Error holds the exact message the
// error box shows (before errorBoxText adds its period).
Result<LoadedCatalogue> readCatalogue(const std::string& path, const std::string& programFolder);

} // namespace velkoran

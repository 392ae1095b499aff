#include "catalogue/catalogue.h"

#include "catalogue/catalogueparse.h"
#include "catalogue/fileread.h"
#include "catalogue/picturefiles.h"

#include <string_view>

namespace velkoran {

namespace {

// A header line and at most one ship line per record of the ship table.
constexpr std::size_t MaxCatalogueLines = ShipTableSize + 1;

// Columns 0 to 8 are read; any further ones are ignored and not kept.
constexpr std::size_t ColumnsRead = 9;

Error outOfBounds(std::size_t column) {
    return errorOf({MessageId::ErrorListIndex, {std::to_string(column)}});
}

// One ship line as read: the record and its picture column as written.
struct ShipLine {
    Ship ship;
    std::string pictureFile;
};

// Reads one ship line. Each column is looked up at the step that uses it, so
// a short line fails at the first column a step misses, and its earlier
// columns (a picture included) have been read by then.
Result<ShipLine> readShipLine(std::string_view line, const std::vector<std::string>& pictureFolders) {
    ShipLine read;
    Ship& ship = read.ship;
    const std::vector<std::string> fields = splitFields(line, ColumnsRead);
    auto missing = [&fields](std::size_t column) { return column >= fields.size(); };

    if (missing(1))
        return outOfBounds(1); // column 0 is never read
    ship.Name = fields[1];

    if (missing(2))
        return outOfBounds(2);
    auto cost = parseCost(fields[2]);
    if (!cost)
        return cost.error();
    ship.Cost = cost.value();

    if (missing(3))
        return outOfBounds(3);
    read.pictureFile = fields[3];
    auto picture = loadPicture(pictureFolders, fields[3]);
    if (!picture)
        return picture.error();
    ship.Picture = std::move(picture).value();

    if (missing(4))
        return outOfBounds(4);
    ship.Game = fields[4];

    bool* const factions[] = {&ship.Alliance, &ship.Hierarchy, &ship.Neutral, &ship.NewAlliance};
    std::size_t column = 5;
    for (bool* faction : factions) {
        if (missing(column))
            return outOfBounds(column);
        *faction = fields[column] == "1";
        ++column;
    }
    return read;
}

} // namespace

Result<LoadedCatalogue> readCatalogue(const std::string& path, const std::string& programFolder) {
    auto bytes = readInputFile(path);
    if (!bytes)
        return bytes.error();
    const std::string_view text = textBeforeNul(
        std::string_view(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()));

    // The ship table has 30 records and the ship count is one byte: a file
    // outside those limits is refused before any line is read.
    const std::size_t lineCount = countLines(text);
    if (lineCount == 0)
        return errorOf({MessageId::ErrorCatalogueNoLines, {path}});
    if (lineCount > MaxCatalogueLines)
        return errorOf({MessageId::ErrorCatalogueTooLong, {path, std::to_string(lineCount - 1)}});

    const std::vector<std::string_view> lines = splitLines(text);
    const std::vector<std::string> folders = pictureFolders(programFolder, path);
    LoadedCatalogue catalogue;
    catalogue.ships.reserve(lines.size() - 1);
    catalogue.pictureFiles.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Result<ShipLine> read = readShipLine(lines[i], folders);
        if (!read) {
            // The failure names its line as an editor counts them, the
            // header being line 1.
            Error error = read.error();
            error.file = fullPathOf(path);
            error.line = i + 1;
            return error;
        }
        auto [ship, pictureFile] = std::move(read).value();
        if (ship.Game == GameP6014)
            catalogue.hasP6014 = true;
        if (ship.Game == GameSc3)
            catalogue.hasSc3 = true;
        if (ship.Cost < catalogue.lowestCost)
            catalogue.lowestCost = ship.Cost;
        if (ship.Cost > catalogue.highestCost)
            catalogue.highestCost = ship.Cost;
        catalogue.ships.push_back(std::move(ship));
        catalogue.pictureFiles.push_back(std::move(pictureFile));
    }
    if (catalogue.ships.empty()) {
        // A binary file (or UTF-16 text) ends at a NUL byte before its
        // first line break; a text file without ship lines is a header.
        const bool cutInFirstLine = text.size() < bytes.value().size() && lines.size() == 1 &&
                                    text.find_first_of("\r\n") == std::string_view::npos;
        catalogue.noShipsReason =
            Message{cutInFirstLine ? MessageId::NoShipsNulInFirstLine : MessageId::NoShipsHeaderOnly,
                    {fullPathOf(path)}};
    }
    return catalogue;
}

} // namespace velkoran

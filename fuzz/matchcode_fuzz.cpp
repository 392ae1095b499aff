// Fuzzes the match code both ways. The first byte chooses the way and the
// catalogue. Reading: the rest is a typed code; whatever it holds, the
// reader must answer with a match or a sentence, and a match must give back
// the same code in its canonical form. Writing: the rest spells a match,
// any settings and any teams the catalogue allows; its code must read back
// as the same teams with the settings normalised.

#include "common/ship.h"
#include "common/team.h"
#include "fuzzsupport.h"
#include "matchcode/codetext.h"
#include "matchcode/matchcode.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

using namespace velkoran;
using fuzzing::require;

namespace {

struct Catalogue {
    ShipTable ships{};
    std::uint8_t count = 0;
};

// The default catalogue's costs, games and factions (1 Alliance, 2
// Hierarchy, 4 Neutral, 8 New Alliance), which the seed codes are made for.
Catalogue defaultCatalogue() {
    constexpr std::array<std::int32_t, 25> costs{15, 16, 28, 30, 17, 11, 10, 30, 18, 19, 21, 23, 20,
                                                 5,  17, 18, 16, 13, 10, 7,  30, 22, 12, 23, 6};
    constexpr std::string_view sc2 = "0001100110011010101001001"; // 1 where the game is sc2
    constexpr std::array<int, 25> factions{2, 5, 1,  8, 4, 9,  2, 2, 4, 1, 2, 12, 8,
                                           9, 4, 10, 8, 9, 10, 2, 2, 8, 2, 9, 8};
    Catalogue catalogue;
    catalogue.count = 25;
    for (std::size_t k = 0; k < 25; ++k) {
        Ship& ship = catalogue.ships[k];
        ship.Cost = costs[k];
        ship.Game = sc2[k] == '1' ? GameSc2 : GameSc1;
        ship.Alliance = (factions[k] & 1) != 0;
        ship.Hierarchy = (factions[k] & 2) != 0;
        ship.Neutral = (factions[k] & 4) != 0;
        ship.NewAlliance = (factions[k] & 8) != 0;
    }
    return catalogue;
}

// Thirty ships in the Star Control 3 layout with costs at both ends of
// their range, for the largest digits.
Catalogue widestCatalogue() {
    Catalogue catalogue;
    catalogue.count = ShipTableSize;
    for (std::size_t k = 0; k < ShipTableSize; ++k) {
        catalogue.ships[k].Cost = static_cast<std::int32_t>(k * 13 % 40) - 5;
        catalogue.ships[k].Game = k % 7 == 0 ? GameSc3 : GameP6014;
    }
    catalogue.ships[3].Cost = std::numeric_limits<std::int32_t>::min();
    catalogue.ships[4].Cost = std::numeric_limits<std::int32_t>::max();
    return catalogue;
}

const std::array<Catalogue, 4>& catalogues() {
    static const std::array<Catalogue, 4> all = [] {
        std::array<Catalogue, 4> list{defaultCatalogue(), widestCatalogue(), Catalogue{}, defaultCatalogue()};
        list[3].count = 3; // a few ships, all dearer than 0
        return list;
    }();
    return all;
}

// Takes bytes from the front of the input, zeros when it runs out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::int64_t number() {
        // Mostly small values around the ranges; now and then any 64 bits.
        const std::uint8_t kind = byte();
        if (kind < 200)
            return static_cast<std::int64_t>(static_cast<std::int8_t>(byte())) * (1 + kind % 8);
        std::uint64_t value = 0;
        for (int k = 0; k < 8; ++k)
            value = (value << 8) | byte();
        return static_cast<std::int64_t>(value);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void checkReading(std::string_view text, const Catalogue& catalogue) {
    const Result<Match> read = decodeMatchCode(text, catalogue.ships, catalogue.count);
    if (!read) {
        const std::string& message = read.error().message;
        require(!message.empty() && message.back() == '.', "a wrong code gives a sentence");
        require(message.find('\n') == std::string::npos, "the sentence is one line");
        return;
    }
    const Result<std::vector<std::uint8_t>> symbols = matchcode::readSymbols(text);
    require(symbols.ok(), "a code that reads is made of symbols and separators");
    const std::string code = encodeMatchCode(read.value(), catalogue.ships, catalogue.count);
    require(code == matchcode::groupedText(symbols.value()), "a match gives back the code it was read from");
}

void checkWriting(Bytes& bytes, const Catalogue& catalogue) {
    const int slots = matchLastSlot(catalogue.ships, catalogue.count) + 1;
    Match match;
    for (Team& team : match.teams) {
        for (int k = 0; k < slots; ++k)
            team[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(bytes.byte() % (catalogue.count + 1));
    }
    if (bytes.byte() % 4 == 0)
        match.teams[1] = match.teams[0];
    MatchSettings& settings = match.settings;
    settings.maxPoints = bytes.number();
    settings.maxDupes = bytes.number();
    const std::uint8_t flags = bytes.byte();
    settings.goals = {(flags & 1) != 0, (flags & 2) != 0};
    if (flags & 4)
        settings.rules.handicap = Handicap{(flags & 8) ? Player::One : Player::Two, bytes.number()};
    if (flags & 16) {
        settings.rules.cap =
            ShipCap{static_cast<std::int32_t>(bytes.number()), static_cast<int>(bytes.number())};
    }
    if (flags & 32)
        settings.rules.maxShips = static_cast<int>(bytes.number());
    if (flags & 64)
        settings.rules.margin = bytes.number();
    settings.rules.mirror = (flags & 128) != 0;
    for (BannedShips& bans : settings.bans) {
        for (std::size_t k = 0; k < ShipTableSize; k += 8) {
            const std::uint8_t bits = bytes.byte();
            for (std::size_t b = 0; b < 8 && k + b < ShipTableSize; ++b)
                bans[k + b] = ((bits >> b) & 1) != 0;
        }
    }

    const std::string code = encodeMatchCode(match, catalogue.ships, catalogue.count);
    require(code.size() <= matchcode::MaxTextBytes, "a code fits the reader's limit");
    const Result<Match> read = decodeMatchCode(code, catalogue.ships, catalogue.count);
    require(read.ok(), "every code written reads");
    require(read.value().teams == match.teams, "the teams come back slot by slot");
    require(read.value().settings == normaliseSettings(settings, catalogue.ships, catalogue.count),
            "the settings come back normalised");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Catalogue& catalogue = catalogues()[data[0] % catalogues().size()];
    if ((data[0] & 0x80) == 0) {
        checkReading(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), catalogue);
    } else {
        Bytes bytes(data + 1, size - 1);
        checkWriting(bytes, catalogue);
    }
    return 0;
}

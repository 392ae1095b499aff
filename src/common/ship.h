#pragma once

#include "common/picture.h"

#include <array>
#include <cstdint>
#include <string>

namespace velkoran {

// One ship of the loaded catalogue. Texts are the catalogue's 8-bit bytes as
// they stand; nothing converts them.
struct Ship {
    std::string Name;
    std::int32_t Cost = 0;
    PicturePtr Picture;
    std::string Game;
    bool Alliance = false;
    bool Hierarchy = false;
    bool Neutral = false;
    bool NewAlliance = false;
};

// The ship table holds 30 records; a catalogue has at most 30 ship lines.
inline constexpr int ShipTableSize = 30;
using ShipTable = std::array<Ship, ShipTableSize>;

// The game codes, compared exactly and case-sensitively.
inline constexpr const char* GameSc1 = "sc1";
inline constexpr const char* GameSc2 = "sc2";
inline constexpr const char* GameSc3 = "sc3";
inline constexpr const char* GameP6014 = "p6014";

} // namespace velkoran

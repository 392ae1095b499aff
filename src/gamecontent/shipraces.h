#pragma once

// Which of the game's races draws each ship's picture. A ship is known by
// its number in the game, the number a team file stores (its position in a
// catalogue in the game's order), so the translated list and any list in
// the game's order get the same pictures. Project 6014's own ships have
// numbers that differ between its versions; they are known by their name,
// and only its own content has their pictures. Star Control 3's ships have
// none.

#include "common/ship.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// Whose content was found: The Ur-Quan Masters (and its HD edition), or
// Project 6014, which ships packages named "P6014-<version>-content.uqm".
enum class ContentEdition { UrQuanMasters, Project6014 };

// The 25 ships of The Ur-Quan Masters' Super Melee.
inline constexpr int GameShipCount = 25;

struct ShipIdentity {
    int numberInGame = 0; // the catalogue position, counted from 0
    std::string game;     // the catalogue's game code ("sc1", "sc2", "sc3", "p6014")
    std::string name;     // the catalogue's English name
};

// The race key of a ship number 0..24 ("androsynth" .. "zoqfotpik").
std::optional<std::string_view> raceKeyOfShipNumber(int numberInGame);

// The race key whose pictures a ship shows in the content of `edition`, or
// nothing when that content has no picture for it.
std::optional<std::string> raceKeyFor(const ShipIdentity& ship, ContentEdition edition);

// The identities of a catalogue's ships, numbered by their position.
std::vector<ShipIdentity> shipIdentities(const std::vector<Ship>& ships);

// The key of a race's Super Melee grid picture: "ship.<race>.meleeicons".
std::string meleeIconsKey(std::string_view race);

} // namespace velkoran

/*
 * Finds the race key under which a ship's pictures are filed, by one of two constant tables: one
 * indexed by ship number, the other searched by name. shipIdentities supplies the numbers and
 * names that raceKeyFor looks up, and meleeIconsKey builds a resource key from the race found. No
 * state is kept between calls.
 */
#include "gamecontent/shipraces.h"

#include <array>
#include <utility>

namespace velkoran {

namespace {

// The position is the ship number, so reordering the names would give ships each other's pictures.
constexpr std::array<std::string_view, GameShipCount> UrQuanMastersRaces = {
    "androsynth", "arilou",   "chenjesu", "chmmr",     "druuge",    "earthling", "ilwrath",
    "kohrah",     "melnorme", "mmrnmhrm", "mycon",     "orz",       "pkunk",     "shofixti",
    "slylandro",  "spathi",   "supox",    "syreen",    "thraddash", "umgah",     "urquan",
    "utwig",      "vux",      "yehat",    "zoqfotpik",
};

// Project 6014's own ships, by their English name, and the race keys of its
// content.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Project6014Races = {{
    {"Baul", "baul"},
    {"Foon-foon", "foonfoon"},
    {"Lurg", "lurg"},
    {"ISD", "isd"},
    {"Chmmr Explorer", "explorer"},
}};

} // namespace

// 24 gives "zoqfotpik"; -1 and 25 give nothing. The view points at a string literal and stays
// valid after the call.
std::optional<std::string_view> raceKeyOfShipNumber(int numberInGame) {
    if (numberInGame < 0 || numberInGame >= GameShipCount)
        return std::nullopt;
    return UrQuanMastersRaces[static_cast<std::size_t>(numberInGame)];
}

std::optional<std::string> raceKeyFor(const ShipIdentity& ship, ContentEdition edition) {
    // These ships get the same key in either edition, so `edition` is not consulted here.
    if (ship.game == GameSc1 || ship.game == GameSc2) {
        if (const auto race = raceKeyOfShipNumber(ship.numberInGame))
            return std::string(*race);
        return std::nullopt;
    }
    if (ship.game == GameP6014 && edition == ContentEdition::Project6014) {
        for (const auto& [name, race] : Project6014Races) {
            if (ship.name == name)
                return std::string(race);
        }
    }
    return std::nullopt;
}

std::vector<ShipIdentity> shipIdentities(const std::vector<Ship>& ships) {
    std::vector<ShipIdentity> out;
    out.reserve(ships.size());
    // Ships of every game are counted, so one placed before the numbered ships would shift their
    // race keys.
    for (std::size_t i = 0; i < ships.size(); ++i)
        out.push_back({static_cast<int>(i), ships[i].Game, ships[i].Name});
    return out;
}

std::string meleeIconsKey(std::string_view race) {
    return "ship." + std::string(race) + ".meleeicons";
}

} // namespace velkoran

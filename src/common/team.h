#pragma once

#include "common/ship.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace velkoran {

// The two players. Everything per player (pool, team, name, file) is indexed
// by this type, so no other number can stand for a player.
enum class Player : std::uint8_t { One = 1, Two = 2 };

inline constexpr std::array<Player, 2> BothPlayers{Player::One, Player::Two};

// 1 or 2, as the user reads it ("Team 1", FLEET000.SAV for player 1).
constexpr int playerNumber(Player player) {
    return static_cast<int>(player);
}

// 0 or 1, for arrays of two.
constexpr std::size_t playerIndex(Player player) {
    return static_cast<std::size_t>(player) - 1;
}

constexpr Player otherPlayer(Player player) {
    return player == Player::One ? Player::Two : Player::One;
}

// Slots 0 to 24 of one team: 0 is an empty slot, k is ship number k, that is
// record k-1 of the ship table.
inline constexpr int TeamSlots = 25;
using Team = std::array<std::uint8_t, TeamSlots>;

// One flag per record of the ship table: whether the player may draw it.
using Pool = std::array<bool, ShipTableSize>;

} // namespace velkoran

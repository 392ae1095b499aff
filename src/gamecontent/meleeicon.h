#pragma once

// Decoding one of the game's ship pictures: an 8-bit paletted PNG whose
// tRNS chunk holds its transparency.

#include "gamecontent/contentproblem.h"

#include <QImage>

#include <span>
#include <string>
#include <variant>

namespace velkoran {

// No picture of the game's is decoded past this size, in either direction;
// a larger one is refused from its header.
inline constexpr int MaxGamePictureSide = 4096;

// The picture in Format_ARGB32, or the problem naming `description`: bytes
// that are not a PNG, a PNG larger than 4096 x 4096 (refused before any
// pixel is decoded), a PNG that does not decode. A paletted picture without
// transparency of its own takes the animation's transparent colour index
// (-1 for none), as the game does.
std::variant<QImage, ContentProblem> decodeGamePicture(std::span<const unsigned char> bytes,
                                                       const std::string& description, int transparentIndex);

} // namespace velkoran

#pragma once

#include "pictures/metafile_picture.h"

#include <memory>
#include <span>

namespace velkoran::metafile {

// Whether the bytes start with a Windows metafile: the placeable header's key
// 0x9AC6CDD7, or directly the standard header (type 1 or 2, header size 9
// words, version 0x0100 or 0x0300).
bool looksLikeWmf(std::span<const unsigned char> bytes);

// Reads and plays a Windows metafile; nullptr when its structure is broken
// or it asks for more than the player's limits.
std::shared_ptr<MetafilePicture> readWmf(std::span<const unsigned char> bytes);

} // namespace velkoran::metafile

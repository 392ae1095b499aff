#pragma once

#include "pictures/metafile_picture.h"

#include <memory>
#include <span>

namespace velkoran::metafile {

// Whether the bytes start with an enhanced metafile's header record: type 1
// with the " EMF" signature at offset 40.
bool looksLikeEmf(std::span<const unsigned char> bytes);

// Reads and plays an enhanced metafile; nullptr when its structure is broken
// or it asks for more than the player's limits.
std::shared_ptr<MetafilePicture> readEmf(std::span<const unsigned char> bytes);

} // namespace velkoran::metafile

#pragma once

#include "common/picture.h"
#include "common/result.h"

#include <cstddef>
#include <span>

namespace velkoran {

// Reads an enhanced (EMF) or Windows (WMF) metafile; the content decides which.
// Any file that breaks the format's structure fails with
// "Metafile is not valid". The picture stretches to fill a cell when drawn.
Result<PicturePtr> readMetafile(std::span<const unsigned char> bytes);

} // namespace velkoran

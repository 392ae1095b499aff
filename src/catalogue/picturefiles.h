#pragma once

// Where a catalogue's pictures are found and how one is loaded: the reader
// that the picture name's extension chooses, over the bytes of the file.

#include "common/picture.h"
#include "common/result.h"

#include <string>
#include <string_view>

namespace velkoran {

// The path of a picture that the catalogue names: the program folder, "pics"
// and column 3 as written, where a "\" counts as a folder separator so that
// catalogues written on Windows work unchanged.
std::string picturePath(const std::string& programFolder, std::string_view name);

// Loads the picture named in column 3: picks the reader by the name's
// extension (failing with "Unknown picture file extension (.<ext>)" as
// written), reads the file and decodes it.
Result<PicturePtr> loadPicture(const std::string& programFolder, std::string_view name);

} // namespace velkoran
